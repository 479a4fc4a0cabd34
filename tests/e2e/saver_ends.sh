#!/usr/bin/env bash
# Nothing holds the saver's end: a trace FIFO whose reader stopped reading,
# and its own window destroyed by another client; and nothing outlives it,
# not even a session bus that its sound would have started.
. "$(dirname "$0")/e2e_lib.sh"
GRAB_PROBE=$(dirname "$CURSOR_PROBE")/grab_probe
xvfb_start

# --- a trace whose reader stalled ---
# The reader opens the FIFO and never reads: the frames go on, SIGTERM ends
# the saver within a second as usual (143), and the trace says it was cut
# short. Lines come at a frame every 2 ms (1.3 MB a second), so the FIFO is
# full at once and a good deal waits behind it at the SIGTERM, while the
# bound past which the run itself gives up (4 MB queued) is three seconds of
# frames away: at a frame a millisecond a slow start reached it within the
# two seconds the check used to wait, and the run ended before the SIGTERM.
mkfifo "$WORK/trace"
sleep 600 <"$WORK/trace" & READER=$!
if start_saver /s --delay 2000 --trace "$WORK/trace"; then
  running_after 1 && pass "/s goes on drawing with its trace's reader stalled" || fail "/s ended with the reader stalled"
  kill -TERM $SAVER_PID
  ends_within 1 143 && pass "SIGTERM ends it within a second" || fail "SIGTERM did not end it within a second"
  grep -q 'the trace file ".*" is no longer being read' "$WORK/saver.err" \
    && pass "the trace says it was cut short" || fail "no line about the cut trace"
  "$GRAB_PROBE" 0 >/dev/null 2>&1 && pass "the grabs are free afterwards" || fail "the grabs are still held"
else
  fail "no /s window with a trace FIFO"
fi
stop_saver
kill $READER 2>/dev/null; wait $READER 2>/dev/null

# --- the window destroyed by another client ---
for args in "/s" "--window"; do
  if start_saver $args; then
    sleep 0.5
    xdotool windowclose "$SAVER_WINDOW"
    ends_within 2 0 && pass "$args: its window destroyed, it ends with status 0" \
      || fail "$args: window destroyed: not a clean end"
    grep -q "X error" "$WORK/saver.err" && fail "$args: $(grep "X error" "$WORK/saver.err" | head -n1)"
  else
    fail "$args: no window"
  fi
  stop_saver
done
# --- no session bus left behind ---
# With sound on and no session bus, libdbus would start one (dbus-launch and
# a dbus-daemon, told this display) at the sound's start-up.
bus_processes() {
  local p
  for p in $(pgrep -x 'dbus-daemon|dbus-launch'); do
    tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$p"
  done
}
unset DBUS_SESSION_BUS_ADDRESS
if start_saver /s --sound; then
  sleep 2
  stop_saver
  left=$(bus_processes)
  [ -z "$left" ] && pass "sound on and no session bus: no bus started" \
    || { fail "a session bus left behind: $left"; kill $left 2>/dev/null; }
else
  fail "/s --sound: no window"
fi
stop_saver
finish
