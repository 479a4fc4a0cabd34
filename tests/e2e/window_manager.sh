#!/usr/bin/env bash
# Under a window manager, as on a desktop: the saver goes full screen, its own
# focus changes while it appears don't end it, and another window taking the
# focus does.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start
openbox >"$WORK/openbox.log" 2>&1 & WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

if start_saver /s; then
  sleep 1.5
  kill -0 $SAVER_PID 2>/dev/null && pass "still running after appearing under the window manager" \
    || fail "ended by its own appearance"
  geometry=$(xdotool getwindowgeometry "$SAVER_WINDOW")
  case "$geometry" in
    *"Position: 0,0"*"Geometry: 1024x768"*) pass "full screen under the window manager" ;;
    *) fail "window: $geometry" ;;
  esac
  [ "$(xdotool search --all --pid $SAVER_PID --name --class '^kxorb-saver$' | head -n1)" = "$SAVER_WINDOW" ] \
    && pass "the window manager's tools find it by name and class" || fail "not found by name and class"
  xmessage -timeout 20 "another window" >/dev/null 2>&1 & OTHER=$!
  ends_within 5 && pass "another window taking the focus ends it" || fail "still running after losing the focus"
  kill $OTHER 2>/dev/null
else
  fail "no saver window under the window manager"
fi
stop_saver
kill $WM_PID 2>/dev/null
finish
