#!/usr/bin/env bash
# Start-up paths: modes that end at once, a missing display or GLX, and a
# release year that is not a number.
. "$(dirname "$0")/e2e_lib.sh"

# No display at all: one line on stderr, status 1.
DISPLAY= "$SAVER" /s 2>"$WORK/err"; rc=$?
lines=$(wc -l <"$WORK/err")
[ $rc -eq 1 ] && [ "$lines" -eq 1 ] && grep -qi display "$WORK/err" \
  && pass "no display: $(cat "$WORK/err")" || fail "no display: status $rc, stderr: $(cat "$WORK/err")"

# A Wayland session without XWayland: the line says the saver needs X, and
# does not send the user to Xvfb.
env -u DISPLAY WAYLAND_DISPLAY=wayland-0 "$SAVER" /s 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q "needs X" "$WORK/err" \
  && grep -q XWayland "$WORK/err" && ! grep -qi xvfb "$WORK/err" \
  && pass "Wayland only: $(cat "$WORK/err")" || fail "Wayland only: status $rc, stderr: $(cat "$WORK/err")"
# Without Wayland either, the line shows how to try it under Xvfb.
env -u DISPLAY -u WAYLAND_DISPLAY "$SAVER" /s 2>"$WORK/err"
grep -q xvfb-run "$WORK/err" && pass "no display names xvfb-run" || fail "no display: $(cat "$WORK/err")"

# A display without GLX.
xvfb_start -extension GLX
"$SAVER" /s 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q GLX "$WORK/err" \
  && pass "no GLX: $(cat "$WORK/err")" || fail "no GLX: status $rc, stderr: $(cat "$WORK/err")"
xvfb_stop

xvfb_start
for args in "/p 123" "/P" "/a" "/a 0x1234"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  "$SAVER" $args & pid=$!
  sleep 0.2
  windows=$(xdotool search --pid $pid 2>/dev/null | wc -l)
  wait $pid; rc=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $rc -eq 0 ] && [ "$windows" -eq 0 ] && pass "$args ends at once without a window ($ms ms)" \
    || fail "$args: status $rc, $windows windows"
done

# A release year that is not a whole number, or none at all, is no reason
# for a dead saver: one line on stderr, the default year, and the saver runs
# (its window shows, SIGTERM ends it).
mkdir -p "$XDG_CONFIG_HOME"
for year in 19x9 ""; do
  printf '[Release Date]\nYear=%s\n' "$year" >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
  "$SAVER" /s >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  win=$(visible_window kxorb-saver)
  if [ -n "$win" ] && [ -z "$(visible_window "KX:ORB Rarerivude Screen Saver" 1)" ]; then
    pass "year \"$year\": the saver runs, no box"
  else
    fail "year \"$year\": saver window \"$win\", or a box over it"
  fi
  kill -TERM $SAVER_PID
  ends_within 5 && pass "year \"$year\": SIGTERM ends it" || fail "year \"$year\": SIGTERM left it running"
  stop_saver
  grep -q "'$year' is not a valid integer value; 1999 is used" "$WORK/saver.err" \
    && pass "stderr says: $(cat "$WORK/saver.err")" || fail "stderr: $(cat "$WORK/saver.err")"
done

# A trace that cannot be written ends the saver as it ends a headless trace
# run: status 1 and the failure said once, naming the file, not a line a
# frame and not a saver that goes on drawing.
rm -f "$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
timeout 20 "$SAVER" /s --trace /dev/full >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q '"/dev/full"' "$WORK/err" \
  && pass "/s --trace /dev/full: status 1, $(cat "$WORK/err")" \
  || fail "/s --trace /dev/full: status $rc, stderr: $(head -c 400 "$WORK/err")"
timeout 20 "$SAVER" --trace /dev/full --frames 100 >/dev/null 2>"$WORK/err.headless"; rc_headless=$?
[ $rc_headless -eq 1 ] && cmp -s "$WORK/err" "$WORK/err.headless" \
  && pass "the headless --trace /dev/full ends and says the same" \
  || fail "headless --trace /dev/full: status $rc_headless, stderr: $(head -c 400 "$WORK/err.headless")"
finish
