#!/usr/bin/env bash
# The idle resident under sway on its headless backend (org_kde_kwin_idle):
# `--idle 3` starts `/s` after 3 s without input, covering both outputs; a
# key ends it; a window holding an idle inhibitor keeps it off, and so does
# sway's own inhibit_idle rule, until they go. Under weston, which offers no
# idle protocol, the resident says so and ends with status 1.
# Usage: wayland_idle_resident.sh SAVER WAYLAND_POINTER IDLE_INHIBITOR
. "$(dirname "$0")/wayland_lib.sh"
need_tools sway swaymsg grim wtype convert identify
cp "$3" "$WORK/idle_inhibitor"
start_sway "output HEADLESS-1 resolution 1024x640 position 0 0" || { echo "FAIL: sway did not start"; exit 1; }
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-2 resolution 800x600 position 1024 0 >/dev/null
shot "$WORK/desktop.png" HEADLESS-1
DESKTOP=$(convert "$WORK/desktop.png" -alpha off -format '%[pixel:p{10,10}]' info:)

RESIDENT_PID=
INHIBITOR_PID=
trap '[ -n "$INHIBITOR_PID" ] && kill "$INHIBITOR_PID" 2>/dev/null; [ -n "$RESIDENT_PID" ] && kill "$RESIDENT_PID" 2>/dev/null; cleanup' EXIT

saver_child() { pgrep -P "$RESIDENT_PID" | head -n1; }
no_saver_for() {  # no_saver_for SECONDS
  local i
  for i in $(seq $(( $1 * 10 ))); do
    [ -n "$(saver_child)" ] && return 1
    sleep 0.1
  done
}
saver_within() {  # saver_within SECONDS: sets SAVER_PID to the child
  local i
  for i in $(seq $(( $1 * 10 ))); do
    SAVER_PID=$(saver_child)
    [ -n "$SAVER_PID" ] && return 0
    sleep 0.1
  done
  return 1
}
saver_gone_within() {
  local i
  for i in $(seq $(( $1 * 10 ))); do
    [ -z "$(saver_child)" ] && { SAVER_PID=; return 0; }
    sleep 0.1
  done
  return 1
}
since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }'; }
# press: a key on a fresh virtual keyboard (it needs a moment first).
press() { as_user wtype -s 400 a; }

user_command
"${USER_CMD[@]}" "$SAVER" --idle 3 --no-sound >"$WORK/out/resident.out" 2>"$WORK/out/resident.err" &
RESIDENT_PID=$!
STARTED=$EPOCHREALTIME
no_saver_for 2 && pass "no saver in the first 2 s of a 3 s wait" || fail "the saver came before the wait"
if saver_within 8; then
  pass "the resident started /s $(since "$STARTED") s after its start"
  ARGS=$(tr '\0' ' ' <"/proc/$SAVER_PID/cmdline")
  case "$ARGS" in *" /s "*) pass "its command line: $ARGS" ;; *) fail "the child is not /s: $ARGS" ;; esac
  if wait_for_scene HEADLESS-1 && wait_for_scene HEADLESS-2; then
    shot "$WORK/one.png" HEADLESS-1
    shot "$WORK/two.png" HEADLESS-2
    scene_shown "$WORK/one.png" "$DESKTOP" && scene_shown "$WORK/two.png" "$DESKTOP" &&
      pass "the scene covers both outputs" || fail "the scene does not cover both outputs"
  else
    fail "no scene on both outputs"
  fi
  press
  saver_gone_within 4 && pass "a key ends the saver" || fail "the saver did not end on a key"
else
  fail "no saver within 10 s: $(cat "$WORK/out/resident.err")"
fi

# A window with an idle inhibitor, as a playing video holds one.
user_command
"${USER_CMD[@]}" "$WORK/idle_inhibitor" >"$WORK/out/inhibitor.out" 2>"$WORK/out/inhibitor.err" &
INHIBITOR_PID=$!
for _ in $(seq 50); do grep -q ready "$WORK/out/inhibitor.out" 2>/dev/null && break; sleep 0.1; done
grep -q ready "$WORK/out/inhibitor.out" || fail "the inhibiting window did not show: $(cat "$WORK/out/inhibitor.err")"
saver_gone_within 4 || true
press
no_saver_for 8 && pass "a visible window's idle inhibitor keeps the saver off for 8 s" ||
  fail "the saver came in spite of the idle inhibitor"
kill "$INHIBITOR_PID"; wait "$INHIBITOR_PID" 2>/dev/null; INHIBITOR_PID=
RELEASED=$EPOCHREALTIME
if saver_within 5; then
  pass "with the inhibitor gone the saver starts, $(since "$RELEASED") s later"
  press
  saver_gone_within 4 || fail "the saver did not end on a key"
else
  fail "no saver within 5 s of the inhibitor's end"
fi

# sway's own rule: inhibit_idle on a window, here one without an inhibitor.
user_command
"${USER_CMD[@]}" "$WORK/idle_inhibitor" --no-inhibitor >"$WORK/out/plain.out" 2>&1 &
INHIBITOR_PID=$!
for _ in $(seq 50); do grep -q ready "$WORK/out/plain.out" 2>/dev/null && break; sleep 0.1; done
as_user swaymsg '[app_id="kxorb-idle-inhibitor"] inhibit_idle open' >/dev/null
press
no_saver_for 6 && pass "sway's inhibit_idle keeps the saver off for 6 s" ||
  fail "the saver came in spite of sway's inhibit_idle"
kill "$INHIBITOR_PID"; wait "$INHIBITOR_PID" 2>/dev/null; INHIBITOR_PID=
saver_within 5 && pass "with that window gone the saver starts" || fail "no saver after the inhibiting window went"
kill "$RESIDENT_PID"; wait "$RESIDENT_PID" 2>/dev/null; RESIDENT_PID=
SAVER_PID=
[ -z "$(pgrep -u "$TEST_USER" -f "$WORK/kxorb-saver /s" 2>/dev/null)" ] && pass "SIGTERM ends the resident and its saver" ||
  fail "a saver outlived its resident"
cp "$WORK/out/resident.err" "$WORK/out/saver.err"

# weston offers no idle protocol: one line, status 1.
kill "$COMPOSITOR_PID"; wait "$COMPOSITOR_PID" 2>/dev/null; COMPOSITOR_PID=
if command -v weston >/dev/null 2>&1 && start_weston 800 600; then
  user_command
  "${USER_CMD[@]}" XDG_CURRENT_DESKTOP=weston "$SAVER" --idle 3 >"$WORK/out/weston.out" 2>"$WORK/out/weston.err"
  rc=$?
  if [ $rc -eq 1 ] && [ "$(grep -c . "$WORK/out/weston.err")" -eq 1 ] && grep -q "no idle source on weston" "$WORK/out/weston.err"; then
    pass "under weston: status 1 and one line: $(cat "$WORK/out/weston.err")"
  else
    fail "under weston: status $rc, $(cat "$WORK/out/weston.err")"
  fi
fi
finish
