#!/usr/bin/env bash
# The saver window covers the screen in black with the yellow countdown in its
# top-left corner, hides the pointer, and ends exactly on the input that
# should end it.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start

# --- the window as a person sees it ---
# Xvfb only moves its pointer once a window is mapped, so the moves below are
# taken relative to wherever the pointer is when the saver starts.
eval "$(xdotool getmouselocation --shell)"
X0=$X Y0=$Y
if start_saver /s; then
  sleep 1
  geometry=$(xdotool getwindowgeometry "$SAVER_WINDOW")
  case "$geometry" in
    *"Geometry: 1024x768"*) pass "window covers the screen" ;;
    *) fail "window geometry: $geometry" ;;
  esac
  # Tools tell it apart by its name and class.
  props=$(xprop -id "$SAVER_WINDOW" WM_NAME WM_CLASS)
  echo "$props" | grep -q 'WM_NAME(STRING) = "kxorb-saver"' && echo "$props" | grep -q 'WM_CLASS(STRING) = "kxorb-saver", "kxorb-saver"' \
    && pass "named and classed kxorb-saver" || fail "window properties: $props"
  import -window root "$WORK/shot.png" 2>/dev/null
  # Yellow text in the top-left area, black elsewhere.
  yellow_top_left=$(convert "$WORK/shot.png" -crop 440x50+16+16 -fx 'r>0.6&&g>0.6&&b<0.3' \
                    -format '%[fx:mean*w*h]' info:)
  nonblack_elsewhere=$(convert "$WORK/shot.png" -crop 1024x600+0+168 -fx 'r+g+b>0.05' \
                       -format '%[fx:mean*w*h]' info:)
  [ "${yellow_top_left%.*}" -gt 100 ] && pass "yellow countdown top-left ($yellow_top_left px)" \
    || fail "no yellow text top-left ($yellow_top_left px)"
  # Until the robot is drawn the lower screen is black; once it is, it covers
  # only a small part of it.
  [ "${nonblack_elsewhere%.*}" -lt 200000 ] && pass "black background" \
    || fail "screen not black ($nonblack_elsewhere non-black px)"
  visible=$("$CURSOR_PROBE")
  [ "$visible" = 0 ] && pass "pointer hidden" || fail "pointer visible ($visible px)"

  # A second copy on the same display ends at once with 0, says why, and
  # leaves the first running.
  start=$(date +%s%N)
  "$SAVER" /s 2>"$WORK/second.err"; rc=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $rc -eq 0 ] && [ $ms -lt 2000 ] && pass "second copy ended at once ($ms ms)" \
    || fail "second copy: status $rc after $ms ms"
  grep -q "another copy is already running on this display" "$WORK/second.err" \
    && pass "second copy says why it ends" || fail "second copy said: $(cat "$WORK/second.err")"
  "$SAVER" /c; rc=$?
  [ $rc -eq 0 ] && pass "second copy in configure mode ended at once" || fail "second /c: $rc"
  kill -0 $SAVER_PID 2>/dev/null && pass "first copy undisturbed" || fail "first copy died"

  # Moves that must not end it: 5 px or less in each direction.
  xdotool mousemove $((X0 + 5)) $Y0
  running_after 0.5 && pass "5 px move does not end it" || fail "ended on a 5 px move"
  xdotool mousemove $X0 $((Y0 + 3))
  running_after 0.5 && pass "3 px vertical move does not end it" || fail "ended on a 3 px vertical move"
  xdotool mousemove $((X0 - 5)) $((Y0 - 5))
  running_after 0.5 && pass "5 px left and up does not end it" || fail "ended on 5 px left and up"
  xdotool mouseup 1
  running_after 0.5 && pass "button release alone does not end it" || fail "ended on a release"
  xdotool click 4
  running_after 0.5 && pass "wheel does not end it" || fail "ended on the wheel"
  xdotool mousemove $X0 $((Y0 + 10))
  ends_within 5 && pass "10 px vertical move ends it with 0" || fail "10 px vertical move did not end it"
  visible=$("$CURSOR_PROBE")
  [ "$visible" != 0 ] && pass "pointer visible again" || fail "pointer still hidden"
else
  fail "no saver window"
fi
stop_saver

if start_saver /s; then
  sleep 0.5
  xdotool mousemove $((X0 + 6)) $Y0
  ends_within 5 && pass "6 px sideways move ends it" || fail "6 px sideways move did not end it"
else
  fail "no saver window (sideways move)"
fi
stop_saver

if start_saver /s; then
  sleep 0.5
  xdotool key a
  ends_within 5 && pass "key press ends it" || fail "key press did not end it"
else
  fail "no saver window (key test)"
fi
stop_saver

if start_saver -S; then
  sleep 0.5
  xdotool mousedown 1
  ends_within 5 && pass "button press ends it" || fail "button press did not end it"
  xdotool mouseup 1
else
  fail "no saver window (button test)"
fi
stop_saver

if start_saver s; then
  sleep 0.5
  kill -TERM $SAVER_PID
  ends_within 2 143 && pass "SIGTERM ends it promptly, by the signal" || fail "SIGTERM did not end it"
  # The lock went with it: a new copy runs.
  if start_saver /s; then pass "lock released after SIGTERM"; else fail "lock kept"; fi
else
  fail "no saver window (SIGTERM test)"
fi
stop_saver
finish
