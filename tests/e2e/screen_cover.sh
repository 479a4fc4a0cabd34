#!/usr/bin/env bash
# The saver covers the whole X screen whatever the window manager: on two
# RandR monitors, with none and under openbox, /s is an override-redirect
# window over both monitors with the robot on each and no desktop pixel
# left, takes the keyboard and pointer (waiting briefly for another client's
# grab to go, and saying so when it never goes), and ends on a key, a button
# or a pointer move. --root with no host draws on the root window itself:
# the robot on each monitor, no window of its own for a window manager to
# frame.
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/two_monitors.sh"
GRAB_PROBE=$(dirname "$CURSOR_PROBE")/grab_probe
two_monitors
WM_PID=

covers_both() {  # covers_both LABEL: the robot on each monitor, no desktop colour
  if shot_when_centred "$WORK/cover.png"; then
    pass "$1: the robot on each monitor (A: $A_BOX, B: $B_BOX)"
  else
    fail "$1: A ${A_BOX:-nothing}, B ${B_BOX:-nothing}"
    cp "$WORK/cover.png" "/tmp/kxorb-cover-failed-${1// /_}.png" 2>/dev/null
  fi
  local left
  left=$(magenta "$WORK/cover.png")
  [ "${left%.*}" -eq 0 ] && pass "$1: no desktop pixel left" || fail "$1: $left desktop pixels"
}

for wm in none openbox; do
  if [ $wm = openbox ]; then
    openbox >"$WORK/openbox.log" 2>&1 & WM_PID=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
  fi

  if start_saver /s --seed 5; then
    info=$(xwininfo -id "$SAVER_WINDOW")
    echo "$info" | grep -q "Override Redirect State: yes" && echo "$info" | grep -q "Width: 2304" \
      && echo "$info" | grep -q "Absolute upper-left X:  0" \
      && pass "$wm: /s is override-redirect over the whole screen" || fail "$wm: window: $info"
    covers_both "$wm: /s"
    "$GRAB_PROBE" 0 >/dev/null 2>&1 && fail "$wm: another client could grab the input" \
      || pass "$wm: /s holds the keyboard and pointer"
    sleep 0.3
    xdotool key a
    ends_within 5 && pass "$wm: a key ends /s" || fail "$wm: a key did not end /s"
    grep -q "could not grab" "$WORK/saver.err" && fail "$wm: $(cat "$WORK/saver.err")"
  else
    fail "$wm: no /s window: $(cat "$WORK/saver.err")"
  fi
  stop_saver
  if start_saver /s; then
    sleep 0.5
    xdotool mousedown 3
    ends_within 5 && pass "$wm: a button ends /s" || fail "$wm: a button did not end /s"
    xdotool mouseup 3
  fi
  stop_saver
  if start_saver /s; then
    sleep 0.5
    eval "$(xdotool getmouselocation --shell)"
    xdotool mousemove $((X + 6)) "$Y"
    ends_within 5 && pass "$wm: a pointer move ends /s" || fail "$wm: a pointer move did not end /s"
  fi
  stop_saver

  # Another client holds the grabs for a moment: the saver waits for them.
  "$GRAB_PROBE" 0.6 >"$WORK/grab.out" 2>&1 & GRAB_PID=$!
  for _ in $(seq 40); do grep -q grabbed "$WORK/grab.out" && break; sleep 0.05; done
  if start_saver /s; then
    wait $GRAB_PID
    sleep 0.5
    ! "$GRAB_PROBE" 0 >/dev/null 2>&1 && [ ! -s "$WORK/saver.err" ] \
      && pass "$wm: grabs taken once another client lets go" \
      || fail "$wm: after another client's grab: $(cat "$WORK/saver.err")"
    xdotool key a
    ends_within 5 || fail "$wm: a key did not end /s after the wait for the grabs"
  fi
  stop_saver
  # ... and for longer than the saver waits: it says so and runs on.
  "$GRAB_PROBE" 5 >"$WORK/grab.out" 2>&1 & GRAB_PID=$!
  for _ in $(seq 40); do grep -q grabbed "$WORK/grab.out" && break; sleep 0.05; done
  if start_saver /s; then
    sleep 3
    kill -0 $SAVER_PID 2>/dev/null && grep -q "could not grab the keyboard" "$WORK/saver.err" \
      && grep -q "could not grab the pointer" "$WORK/saver.err" \
      && pass "$wm: grabs held elsewhere: $(head -n1 "$WORK/saver.err")" \
      || fail "$wm: grabs held elsewhere: $(cat "$WORK/saver.err")"
  fi
  stop_saver
  kill $GRAB_PID 2>/dev/null; wait $GRAB_PID 2>/dev/null

  xsetroot -solid '#ff00ff'
  env -u XSCREENSAVER_WINDOW "$SAVER" --root --seed 5 >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  covers_both "$wm: --root"
  [ -z "$(xdotool search --onlyvisible --pid $SAVER_PID 2>/dev/null)" ] \
    && pass "$wm: --root shows no window of its own" || fail "$wm: --root made a window"
  stop_saver
  xsetroot -solid '#ff00ff'
done
[ -n "$WM_PID" ] && kill $WM_PID 2>/dev/null
finish
