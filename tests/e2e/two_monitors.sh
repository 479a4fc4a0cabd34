# Helpers for a screen of two RandR monitors, 1280 x 720 at +0+0 and
# 1024 x 768 at +1280+0, with the desktop in a colour nothing in the scene
# has; sourced after e2e_lib.sh.
two_monitors() {  # starts Xvfb with the two monitors
  xvfb_start --screen 2304x768x24
  xrandr --setmonitor A 1280/339x720/190+0+0 screen >/dev/null
  xrandr --setmonitor B 1024/271x768/203+1280+0 none >/dev/null
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: 2" ] || { echo "FAIL: no two monitors: $(xrandr --listmonitors)"; exit 1; }
  xsetroot -solid '#ff00ff'
}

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
