#!/usr/bin/env bash
# One X screen split into two RandR monitors of different shapes, 1280 x 720
# and 1024 x 768, as a desk with two screens has it: the saver covers the
# whole screen, no desktop colour is left, and the robot stands centred in
# each monitor at that monitor's own aspect. A monitor taken away or added
# while it runs is picked up. --root on the bare root window does the same.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/two_monitors.sh"
two_monitors

if start_saver /s --seed 5; then
  size=$(xwininfo -id "$SAVER_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
  [ "$size" = 2304x768 ] && pass "the window covers the whole screen ($size)" || fail "window $size"
  if shot_when_centred "$WORK/two.png"; then
    pass "the robot stands centred in each monitor (A: $A_BOX, B: $B_BOX)"
  else
    fail "not centred in both: A ${A_BOX:-nothing}, B ${B_BOX:-nothing}"
    cp "$WORK/two.png" /tmp/kxorb-monitors-failed.png 2>/dev/null
  fi
  left=$(magenta "$WORK/two.png")
  [ "${left%.*}" -eq 0 ] && pass "no desktop colour left" || fail "$left pixels of desktop colour"

  # Monitor B goes: its part of the screen stays black, A keeps its robot.
  xrandr --delmonitor B >/dev/null
  gone=
  for _ in $(seq 40); do
    import -window root "$WORK/one.png" 2>/dev/null
    [ -z "$(robot_box "$WORK/one.png" 1024 768 1280)" ] && [ -n "$(robot_box "$WORK/one.png" 1280 720 0)" ] && gone=1 && break
    sleep 0.25
  done
  [ -n "$gone" ] && kill -0 $SAVER_PID 2>/dev/null && [ "$(magenta "$WORK/one.png")" = 0 ] \
    && pass "a monitor taken away is picked up: black there, the robot on the other" \
    || fail "after removing monitor B: ${gone:-B still drawn}"
  # And comes back.
  xrandr --setmonitor B 1024/271x768/203+1280+0 none >/dev/null
  shot_when_centred "$WORK/back.png" && pass "a monitor added is picked up (B: $B_BOX)" \
    || fail "after adding monitor B back: A ${A_BOX:-nothing}, B ${B_BOX:-nothing}"
else
  fail "no saver window: $(cat "$WORK/saver.err")"
fi
stop_saver

# --root with no host: the bare root window, every monitor.
xsetroot -solid '#ff00ff'
env -u XSCREENSAVER_WINDOW "$SAVER" --root --seed 5 >"$WORK/saver.out" 2>"$WORK/saver.err" &
SAVER_PID=$!
if shot_when_centred "$WORK/root.png"; then
  pass "--root on the root window: the robot centred in each monitor (A: $A_BOX, B: $B_BOX)"
else
  fail "--root: A ${A_BOX:-nothing}, B ${B_BOX:-nothing}: $(cat "$WORK/saver.err")"
fi
[ "$(magenta "$WORK/root.png")" = 0 ] && pass "--root leaves no desktop colour" || fail "--root: desktop colour left"
stop_saver
finish
