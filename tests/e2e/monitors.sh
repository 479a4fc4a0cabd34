#!/usr/bin/env bash
# One X screen split into two RandR monitors of different shapes, 1280 x 720
# and 1024 x 768, as a desk with two screens has it: the saver covers the
# whole screen, no desktop colour is left, and the robot stands centred in
# each monitor at that monitor's own aspect. A monitor taken away or added
# while it runs is picked up. --root on the bare root window does the same.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start --screen 2304x768x24
xrandr --setmonitor A 1280/339x720/190+0+0 screen >/dev/null
xrandr --setmonitor B 1024/271x768/203+1280+0 none >/dev/null
[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || { echo "FAIL: no two monitors: $(xrandr --listmonitors)"; exit 1; }
# The desktop in a colour nothing in the scene has.
xsetroot -solid '#ff00ff'

# The robot's box in one monitor of a screenshot: "W H CX CY" in the
# monitor's pixels, below the countdown lines; empty when nothing is drawn.
robot_box() {  # robot_box SHOT MONITOR_W MONITOR_H MONITOR_X
  local box
  box=$(convert "$1" -crop "$2x$(( $3 - 70 ))+$4+70" +repage -threshold 25% -format '%@' info: 2>/dev/null)
  case "$box" in
    0x0*|"") return ;;
  esac
  echo "$box" | awk -F'[x+]' '{ printf "%d %d %d %d\n", $1, $2, $3 + $1 / 2, $4 + 70 + $2 / 2 }'
}
# Whether the boxes show the robot centred in both monitors and drawn alike
# at each monitor's aspect: heights in the ratio of the monitors' heights,
# the same shape.
centred_in_both() {  # centred_in_both "W H CX CY" "W H CX CY"
  echo "$1 $2" | awk '{
    ok = ($3 > 1280 * 0.42 && $3 < 1280 * 0.58 && $4 > 720 * 0.35 && $4 < 720 * 0.65)
    ok = ok && ($7 > 1024 * 0.42 && $7 < 1024 * 0.58 && $8 > 768 * 0.35 && $8 < 768 * 0.65)
    heights = ($2 / $6) / (720 / 768); shapes = ($1 / $2) / ($5 / $6)
    ok = ok && heights > 0.9 && heights < 1.1 && shapes > 0.9 && shapes < 1.1
    exit !ok }'
}
magenta() { convert "$1" -fx 'r>0.8&&g<0.2&&b>0.8' -format '%[fx:mean*w*h]' info:; }
# Waits for the robot to stand centred in both monitors (it walks in first).
shot_when_centred() {  # shot_when_centred FILE; sets A_BOX and B_BOX
  local t
  for t in $(seq 40); do
    import -window root "$1" 2>/dev/null
    A_BOX=$(robot_box "$1" 1280 720 0)
    B_BOX=$(robot_box "$1" 1024 768 1280)
    [ -n "$A_BOX" ] && [ -n "$B_BOX" ] && centred_in_both "$A_BOX" "$B_BOX" && return 0
    sleep 0.5
  done
  return 1
}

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
