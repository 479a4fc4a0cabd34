#!/usr/bin/env bash
# The README's swayidle line under sway on its headless backend: swayidle
# starts `kxorb-saver /s` once the seat has been idle for the timeout (2 s
# here in place of the README's 300), the scene covers the output, and a
# key ends the saver that swayidle started. Its lock (6 s here, with a
# stand-in swaylock that only leaves a mark) ends the saver once it has
# locked.
# Usage: wayland_idle.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools sway swaymsg swayidle grim wtype convert identify
start_sway "output HEADLESS-1 resolution 1024x640 position 0 0" || { echo "FAIL: sway did not start"; exit 1; }
shot "$WORK/desktop.png" HEADLESS-1
DESKTOP=$(convert "$WORK/desktop.png" -alpha off -format '%[pixel:p{10,10}]' info:)

# The command is the README's, found on the PATH as an installed saver is.
mkdir -p "$WORK/bin"
ln -s "$SAVER" "$WORK/bin/kxorb-saver"
# swaylock -f locks and returns; this one marks that it ran.
printf '#!/bin/sh\ntouch %s/out/locked\n' "$WORK" >"$WORK/bin/swaylock"
chmod 755 "$WORK/bin/swaylock"
IDLE_PID=
trap '[ -n "$IDLE_PID" ] && kill "$IDLE_PID" 2>/dev/null; cleanup' EXIT
user_command
"${USER_CMD[@]}" PATH="$WORK/bin:/usr/bin:/bin" \
  swayidle timeout 2 'kxorb-saver /s' timeout 6 'swaylock -f && pkill -x kxorb-saver' >"$WORK/out/swayidle.log" 2>&1 &
IDLE_PID=$!

# idle_saver: the pid of the saver swayidle started (its program is this
# run's copy), if one runs.
idle_saver() {
  local pid
  for pid in $(pgrep -x kxorb-saver); do
    [ "$(readlink "/proc/$pid/exe")" = "$SAVER" ] && { echo "$pid"; return 0; }
  done
  return 1
}

sleep 1
idle_saver >/dev/null && fail "the saver started before the idle timeout" ||
  pass "no saver within the first second of a 2 s timeout"
for _ in $(seq 100); do
  SAVER_PID=$(idle_saver) && break
  sleep 0.1
done
if [ -n "$SAVER_PID" ]; then
  pass "swayidle started kxorb-saver /s after the timeout"
  wait_for_scene HEADLESS-1 || fail "no scene within 10 s of the start"
  shot "$WORK/idle.png" HEADLESS-1
  scene_shown "$WORK/idle.png" "$DESKTOP" && pass "the scene covers the output" ||
    fail "the saver swayidle started shows no scene"
  STARTED=$SAVER_PID
  as_user wtype -s 400 a  # the pause lets the saver take the new keyboard first
  for _ in $(seq 60); do kill -0 "$STARTED" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$STARTED" 2>/dev/null; then
    fail "the saver swayidle started did not end on a key"
  else
    SAVER_PID=
    pass "a key ends the saver swayidle started"
  fi
else
  fail "swayidle started no saver within 10 s: $(cat "$WORK/out/swayidle.log")"
fi

# Idle again: the saver, then the lock, which ends it.
for _ in $(seq 100); do
  SAVER_PID=$(idle_saver) && break
  sleep 0.1
done
[ -n "$SAVER_PID" ] || fail "no saver the second time"
for _ in $(seq 100); do [ -e "$WORK/out/locked" ] && break; sleep 0.1; done
for _ in $(seq 40); do kill -0 "$SAVER_PID" 2>/dev/null || break; sleep 0.05; done
if [ -e "$WORK/out/locked" ] && ! kill -0 "$SAVER_PID" 2>/dev/null; then
  SAVER_PID=
  pass "the lock ran and then the saver ended, leaving the locker on top"
else
  fail "the lock did not run, or the saver stayed over it"
fi
finish
