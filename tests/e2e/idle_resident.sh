#!/usr/bin/env bash
# The idle resident on X11 (Xvfb): `--idle 3` starts the full-screen saver
# after 3 s without input, a key ends it, it comes back after another 3 s;
# XResetScreenSaver (`xset s reset`, and `xdg-screensaver reset` where
# xdg-utils is installed) counts as input; a second resident on the display
# ends; the lock runs its command and ends the saver, and a lock that fails
# leaves the saver up with one line on stderr; a saver that can't start (a
# 16-bit screen) is tried again at the next idle, not in a loop. On a
# private session bus the
# resident serves org.freedesktop.ScreenSaver: an inhibit held by a live
# client keeps the saver off, and it comes once the client has gone.
# Usage: idle_resident.sh SAVER CURSOR_PROBE REGION_PROBE HOLD_INHIBIT
. "$(dirname "$0")/e2e_lib.sh"
HOLD_INHIBIT=$4
xvfb_start --screen 1024x768x24
SCREEN=1024x768
command -v dbus-daemon >/dev/null || { echo "SKIP: dbus-daemon is not installed"; exit 77; }
read -r DBUS_SESSION_BUS_ADDRESS BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS

RESIDENT_PID=
HOLDER_PID=
trap '[ -n "$HOLDER_PID" ] && kill "$HOLDER_PID" 2>/dev/null; [ -n "$RESIDENT_PID" ] && kill -9 "$RESIDENT_PID" 2>/dev/null; kill "$BUS_PID" 2>/dev/null; cleanup' EXIT

# start_resident ARGS...: the resident, its stderr in $WORK/resident.err; a
# key first, so that the wait counts from now.
start_resident() {
  xdotool key shift
  KEY_AT=$EPOCHREALTIME
  "$SAVER" --no-sound "$@" >"$WORK/resident.out" 2>"$WORK/resident.err" &
  RESIDENT_PID=$!
}
stop_resident() {
  [ -z "$RESIDENT_PID" ] && return
  kill "$RESIDENT_PID" 2>/dev/null
  for _ in $(seq 60); do kill -0 "$RESIDENT_PID" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$RESIDENT_PID" 2>/dev/null
  wait "$RESIDENT_PID" 2>/dev/null
  RESIDENT_PID=
}
# saver_child: the pid of the saver the resident started, if one runs.
saver_child() { pgrep -P "$RESIDENT_PID" -f -- '/s' | head -n1; }
# saver_covers: the child's window is visible and as large as the screen.
saver_covers() {
  local pid id
  pid=$(saver_child) || return 1
  [ -n "$pid" ] || return 1
  id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  [ -n "$id" ] || return 1
  [ "$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" = "$SCREEN" ]
}
# covered_within SECONDS: true once the saver covers the screen, in time.
covered_within() {
  local i
  for i in $(seq $(( $1 * 10 ))); do
    saver_covers && return 0
    sleep 0.1
  done
  return 1
}
since_key() { awk -v a="$KEY_AT" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }
no_saver_for() {  # no_saver_for SECONDS: no saver child all that time
  local i
  for i in $(seq $(( $1 * 10 ))); do
    [ -n "$(saver_child)" ] && return 1
    sleep 0.1
  done
}
saver_gone_within() {
  local i
  for i in $(seq $(( $1 * 10 ))); do
    [ -z "$(saver_child)" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- the cycle: idle, key, idle ---
start_resident --idle 3
no_saver_for 2 && pass "no saver in the first 2 s of a 3 s wait" || fail "the saver came before the wait"
if covered_within 8; then
  pass "the saver covers the screen $(since_key) s after the last input"
else
  fail "no saver covered the screen within 10 s"
fi
FIRST=$(saver_child)
xdotool key a
KEY_AT=$EPOCHREALTIME
saver_gone_within 3 && pass "a key ends the saver" || fail "the saver did not end on a key"
kill -0 "$RESIDENT_PID" 2>/dev/null && pass "the resident stays" || fail "the resident ended with the saver"
no_saver_for 2 && pass "no saver in the 2 s after the key" || fail "the saver came back at once"
if covered_within 4 && [ "$(saver_child)" != "$FIRST" ]; then
  pass "it comes back $(since_key) s after the key"
else
  fail "it did not come back"
fi

# --- XResetScreenSaver counts as input ---
xdotool key a
saver_gone_within 3 || fail "the saver did not end on the second key"
sleep 2
xset s reset
no_saver_for 2 && pass "xset s reset (XResetScreenSaver) starts the wait over" ||
  fail "the saver came 3 s after the key in spite of xset s reset"
covered_within 4 && pass "the saver comes 3 s after the reset" || fail "no saver after the reset"
if command -v xdg-screensaver >/dev/null 2>&1; then
  xdotool key a
  saver_gone_within 3 || fail "the saver did not end on the third key"
  sleep 2
  env -u XDG_CURRENT_DESKTOP xdg-screensaver reset
  no_saver_for 2 && pass "xdg-screensaver reset starts the wait over" ||
    fail "the saver came in spite of xdg-screensaver reset"
else
  echo "  (xdg-screensaver is not installed: its reset is not tried)"
fi

# --- inhibits over the session bus ---
xdotool key a
saver_gone_within 3 || fail "the saver did not end on a key before the inhibit"
owner=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetNameOwner org.freedesktop.ScreenSaver 2>&1)
resident_name=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID "$(echo "$owner" | sed "s/[(',)]//g")" 2>&1)
case "$resident_name" in *"$RESIDENT_PID"*) pass "the resident serves org.freedesktop.ScreenSaver, which nobody owned" ;;
  *) fail "org.freedesktop.ScreenSaver is owned by $owner ($resident_name), not the resident" ;; esac
"$HOLD_INHIBIT" >"$WORK/holder.out" 2>"$WORK/holder.err" &
HOLDER_PID=$!
for _ in $(seq 50); do grep -q inhibited "$WORK/holder.out" && break; sleep 0.1; done
grep -q inhibited "$WORK/holder.out" && pass "a client holds an inhibit: $(cat "$WORK/holder.out")" ||
  fail "the client got no inhibit: $(cat "$WORK/holder.err")"
no_saver_for 10 && pass "the held inhibit keeps the saver off for 10 s" || fail "the saver came in spite of the inhibit"
kill "$HOLDER_PID"; wait "$HOLDER_PID" 2>/dev/null; HOLDER_PID=
KEY_AT=$EPOCHREALTIME
if covered_within 4; then
  pass "the client gone, the saver covers the screen $(since_key) s later"
else
  fail "no saver within 4 s of the inhibiting client's end"
fi
active=$(gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /org/freedesktop/ScreenSaver \
  --method org.freedesktop.ScreenSaver.GetActive 2>&1)
[ "$active" = "(true,)" ] && pass "GetActive says the saver shows" || fail "GetActive while the saver shows: $active"
gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /ScreenSaver \
  --method org.freedesktop.ScreenSaver.SimulateUserActivity >/dev/null 2>&1
saver_gone_within 3 && pass "SimulateUserActivity ends the saver, as input does" ||
  fail "the saver stayed after SimulateUserActivity"
no_saver_for 2 && covered_within 3 && pass "and the wait starts over from it" ||
  fail "the saver did not come back 3 s after SimulateUserActivity"

# --- one resident a display ---
"$SAVER" --idle 3 >"$WORK/second.out" 2>"$WORK/second.err"
rc=$?
if [ $rc -eq 0 ] && grep -q "already runs on this display" "$WORK/second.err"; then
  pass "a second resident says so and ends: $(cat "$WORK/second.err")"
else
  fail "a second resident: status $rc, $(cat "$WORK/second.err")"
fi

# --- SIGTERM ends the resident and its saver ---
covered_within 5 || true
CHILD=$(saver_child)
kill "$RESIDENT_PID"
for _ in $(seq 60); do kill -0 "$RESIDENT_PID" 2>/dev/null || break; sleep 0.05; done
if ! kill -0 "$RESIDENT_PID" 2>/dev/null && { [ -z "$CHILD" ] || ! kill -0 "$CHILD" 2>/dev/null; }; then
  pass "SIGTERM ends the resident and the saver it started"
else
  fail "the resident or its saver outlived SIGTERM"
fi
wait "$RESIDENT_PID" 2>/dev/null
RESIDENT_PID=
cp "$WORK/resident.err" "$WORK/saver.err"

# --- the lock ---
start_resident --idle 1 --lock-after 2 --lock-command "touch '$WORK/locked file'"
covered_within 5 || fail "no saver before the lock"
for _ in $(seq 60); do [ -e "$WORK/locked file" ] && break; sleep 0.1; done
if [ -e "$WORK/locked file" ] && saver_gone_within 3; then
  pass "after 2 s the lock command ran and the saver is gone"
else
  fail "the lock command did not run, or the saver stayed: $(cat "$WORK/resident.err")"
fi
kill -0 "$RESIDENT_PID" 2>/dev/null && pass "the resident waits on after the lock" || fail "the resident ended at the lock"
stop_resident

for command in false /nonexistent/locker; do
  start_resident --idle 1 --lock-after 1 --lock-command "$command"
  covered_within 5 || fail "no saver before the lock ($command)"
  sleep 3
  LINES=$(grep -c . "$WORK/resident.err")
  if saver_covers && [ "$LINES" -eq 1 ] && grep -q "NOT locked" "$WORK/resident.err"; then
    pass "a lock command that fails ($command): the saver stays up, one line: $(cat "$WORK/resident.err")"
  else
    fail "lock command $command: saver up: $(saver_covers && echo yes || echo no), stderr: $(cat "$WORK/resident.err")"
  fi
  stop_resident
done

# --- a saver that can't start: one try an idle ---
xvfb_start --screen 1024x768x16
start_resident --idle 2
sleep 7
tries=$(grep -c "the saver ended (exit status 1)" "$WORK/resident.err")
[ "$tries" -eq 1 ] && pass "a saver that can't start (16-bit screen) is tried once in 7 s idle: $(tail -n1 "$WORK/resident.err")" ||
  fail "a saver that can't start was tried $tries times in 7 s"
xdotool key a
sleep 3.5
tries=$(grep -c "the saver ended (exit status 1)" "$WORK/resident.err")
[ "$tries" -eq 2 ] && pass "and again after the next input and another wait" ||
  fail "after input and a wait: $tries tries"
kill -0 "$RESIDENT_PID" 2>/dev/null && pass "the resident stays" || fail "the resident ended"
stop_resident

finish
