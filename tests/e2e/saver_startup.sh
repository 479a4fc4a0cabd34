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

# Waits for the saver's standard error box (captioned with its title); sets box.
find_error_box() {
  box=$(visible_window "KX:ORB Rarerivude Screen Saver")
}

# A release year that is not a whole number: the conversion error in the
# standard error box, then the program ends with 0.
mkdir -p "$XDG_CONFIG_HOME"
printf '[Release Date]\nYear=19x9\n' >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
"$SAVER" /s >"$WORK/saver.out" 2>"$WORK/saver.err" &
SAVER_PID=$!
find_error_box
if [ -n "$box" ]; then
  import -window "$box" "$WORK/box.png" 2>/dev/null
  pass "error box shown"
  xdotool key --window "$box" Return
  ends_within 5 && pass "program ends with 0 after the box" || fail "did not end after the box"
else
  fail "no error box for year 19x9"
fi
stop_saver

# SIGTERM while the box is up ends the program all the same: the box's own
# loop must not keep it waiting.
"$SAVER" /s >"$WORK/saver2.out" 2>"$WORK/saver2.err" &
SAVER_PID=$!
find_error_box
if [ -n "$box" ]; then
  kill -TERM $SAVER_PID
  ends_within 5 && pass "SIGTERM ends it while the error box is up" || fail "SIGTERM left it waiting in the box"
else
  fail "no error box for the SIGTERM check"
fi
stop_saver
grep -q "'19x9' is not a valid integer value" "$WORK/saver.err" \
  && pass "the box says: $(cat "$WORK/saver.err")" || fail "error text: $(cat "$WORK/saver.err")"
finish
