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
xvfb_start

PICS=$WORK/pics
mkdir -p "$PICS"
printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$PICS" \
  >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"

now_ns() { date +%s%N; }

# a_decode_is_running: true while the saver has a decode thread (named kxorb-jpeg).
a_decode_is_running() {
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

the_hole_was_passed_over() {  # one line on stderr says so
  grep -qxF "kxorb-saver: picture skipped: $PICS/hole.jpg: Corrupt JPEG data: more than 4194304 bytes of filler" \
    "$WORK/saver.err"
}

# attempt INPUT WHEN: one run of the saver, ended by INPUT once WHEN holds;
# sets ms (or "never") and rc, and says what it saw.
attempt() {
  ms=never rc=
  if ! start_saver /s --seed $SEED; then
    echo "  no saver window"
  elif ! await $2 10; then
    echo "  $2 never held; stderr: $(head -c 300 "$WORK/saver.err")"
  else
    end_by $1
    echo "  $1 sent once $2: ended after $ms ms, status ${rc:-none}"
  fi
  stop_saver
  local others
  others=$(grep -v '^kxorb-saver: picture skipped: ' "$WORK/saver.err" | head -n 3)
  [ -z "$others" ] || { echo "  other lines on stderr: $others"; ms=never; }
}

# check INPUT WHEN: the saver ends on INPUT within the limit, with status 0
# (by its own SIGTERM for that input, 143). A machine busy with other tests
# can push one run past the limit: the best of three runs counts, which a
# decode holding the exit fails all the same.
check() {
  local try want=0
  [ "$1" = sigterm ] && want=143
  for try in 1 2 3; do
    attempt "$1" "$2"
    [ "$ms" != never ] && [ "$ms" -le $LIMIT_MS ] && [ "$rc" -eq $want ] \
      && { pass "$1 ended it $ms ms after it was sent once ${2//_/ }, status $rc"; return; }
  done
  fail "$1 once ${2//_/ }: not within $LIMIT_MS ms in three runs"
}

# --- the hole ---
"$WRITE_JPEG" "$PICS/hole.jpg" 300 200 hole-gb=40 || fail "cannot write the hole"
size=$(stat -c %s "$PICS/hole.jpg")
[ "$size" -gt 42000000000 ] && pass "hole.jpg is $size bytes, $(du -k "$PICS/hole.jpg" | cut -f1) KB on disk" \
  || fail "hole.jpg is $size bytes"
for input in key sigterm; do
  check $input the_hole_was_passed_over
done
rm -f "$PICS/hole.jpg"

# --- a decode under way ---
"$WRITE_JPEG" "$PICS/slow.jpg" 11000 11000 empty-scans || fail "cannot write the slow picture"
for input in key sigterm; do
  check $input a_decode_is_running
done
finish
