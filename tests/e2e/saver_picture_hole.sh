#!/usr/bin/env bash
# A picture folder holding a JPEG with a sparse hole of 40 GB before its first
# scan (no disk), or one whose decoding is long work (64 empty scans of an
# 11000 x 11000 frame, about a second): the saver passes over the hole in
# milliseconds, and a key or SIGTERM ends it within 200 ms of being sent,
# for the slow file while its decode is running.
# Usage: saver_picture_hole.sh SAVER CURSOR_PROBE REGION_PROBE WRITE_TEST_JPEG
. "$(dirname "$0")/e2e_lib.sh"
WRITE_JPEG=$4
LIMIT_MS=200
# Seed 553 draws the folder's one file at frame 69, a little over a second in.
SEED=553
start_xvfb

PICS=$WORK/pics
mkdir -p "$PICS"
printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$PICS" \
  >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"

now_ns() { date +%s%N; }

# decoding: true while the saver has a decode thread (named kxorb-jpeg).
decoding() {
  grep -qx kxorb-jpeg /proc/$SAVER_PID/task/*/comm 2>/dev/null
}

# await CONDITION SECONDS: polls CONDITION as fast as it can, up to SECONDS.
await() {
  local end=$(( $(now_ns) + $2 * 1000000000 ))
  until $1; do
    [ "$(now_ns)" -lt $end ] || return 1
    kill -0 $SAVER_PID 2>/dev/null || return 1
  done
}

# end_by INPUT: sends the input and waits, polling without a pause, for the
# saver to end; sets ms to the time from just before sending to its end.
end_by() {
  local start end
  start=$(now_ns)
  case $1 in
    key) xdotool key a ;;
    sigterm) kill -TERM $SAVER_PID ;;
  esac
  end=$(( start + 5000000000 ))
  while kill -0 $SAVER_PID 2>/dev/null && [ "$(now_ns)" -lt $end ]; do :; done
  ms=$(( ($(now_ns) - start) / 1000000 ))
  if kill -0 $SAVER_PID 2>/dev/null; then
    ms=never
    stop_saver
  else
    wait $SAVER_PID; rc=$?
    SAVER_PID=
  fi
}

skipped_hole() {
  grep -qxF "kxorb-saver: picture skipped: $PICS/hole.jpg: Corrupt JPEG data: more than 4194304 bytes of filler" \
    "$WORK/saver.err"
}

# --- the hole ---
"$WRITE_JPEG" "$PICS/hole.jpg" 300 200 hole-gb=40 || fail "cannot write the hole"
size=$(stat -c %s "$PICS/hole.jpg")
[ "$size" -gt 42000000000 ] && pass "hole.jpg is $size bytes, $(du -k "$PICS/hole.jpg" | cut -f1) KB on disk" \
  || fail "hole.jpg is $size bytes"
for input in key sigterm; do
  if start_saver /s --seed $SEED; then
    if await skipped_hole 10; then
      pass "the hole was passed over (one line on stderr)"
      end_by $input
      [ "$ms" != never ] && [ "$ms" -le $LIMIT_MS ] && [ "$rc" -eq 0 ] \
        && pass "$input ended it $ms ms after the hole, status $rc" \
        || fail "$input after the hole: ended after $ms ms, status ${rc:-none}"
    else
      fail "the hole was never reported; stderr: $(head -c 300 "$WORK/saver.err")"
    fi
  else
    fail "no saver window ($input, hole)"
  fi
  stop_saver
  lines=$(grep -cv '^kxorb-saver: picture skipped: ' "$WORK/saver.err")
  [ "$lines" -eq 0 ] || fail "other lines on stderr: $(head -n 3 "$WORK/saver.err")"
done
rm -f "$PICS/hole.jpg"

# --- a decode under way ---
"$WRITE_JPEG" "$PICS/slow.jpg" 11000 11000 empty-scans || fail "cannot write the slow picture"
for input in key sigterm; do
  if start_saver /s --seed $SEED; then
    if await decoding 10; then
      end_by $input
      [ "$ms" != never ] && [ "$ms" -le $LIMIT_MS ] && [ "$rc" -eq 0 ] \
        && pass "$input ended it $ms ms after it was sent during the decode, status $rc" \
        || fail "$input during the decode: ended after $ms ms, status ${rc:-none}"
    else
      fail "no decode was seen"
    fi
  else
    fail "no saver window ($input, slow)"
  fi
  stop_saver
done
finish
