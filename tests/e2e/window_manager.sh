#!/usr/bin/env bash
# Under a window manager, as on a desktop: the saver covers the screen, its
# own focus changes while it appears don't end it, and another window that
# appears stays under it.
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
  # Another window appears, and the window manager gives it the focus: the
  # saver holds the keyboard and stays on top, so the window is not seen,
  # and keys still come to the saver.
  xmessage -timeout 20 "another window" >/dev/null 2>&1 & OTHER=$!
  other=$(visible_window "^xmessage$")
  sleep 1
  # The root's children from the top down: the first one on the screen.
  top=
  for w in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    xwininfo -id "$w" 2>/dev/null | grep -q "Map State: IsViewable" && top=$w && break
  done
  [ -n "$other" ] && [ "$((top))" = "$((SAVER_WINDOW))" ] && kill -0 $SAVER_PID 2>/dev/null \
    && pass "another window appearing leaves the saver on top and running" \
    || fail "another window ($other) over the saver (top $top) or the saver ended"
  xdotool key a
  ends_within 5 && pass "a key then ends it" || fail "a key did not end it"
  kill $OTHER 2>/dev/null
else
  fail "no saver window under the window manager"
fi
stop_saver
kill $WM_PID 2>/dev/null
finish
