#!/usr/bin/env bash
# The saver where the compositor has no layer shell: weston on its headless
# backend, where /s makes an xdg-shell toplevel full screen on the output.
# Usage: wayland_fullscreen.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools weston weston-screenshooter convert identify
start_weston 1024 640 || { echo "FAIL: weston did not start"; tail -n 20 "$WORK/compositor.log"; exit 1; }

weston_shot "$WORK/desktop.png"
[ -f "$WORK/desktop.png" ] || { echo "FAIL: weston's screenshooter gave no picture"; exit 1; }
DESKTOP=$(convert "$WORK/desktop.png" -alpha off -format '%[pixel:p{10,10}]' info:)
echo "  weston's desktop without the saver is $DESKTOP at the top-left"
[ "$DESKTOP" != "srgb(0,0,0)" ] || fail "the bare desktop is black: the checks could not tell it from the scene"

start_saver /s --no-sound
sleep 2
weston_shot "$WORK/full.png"
if [ -f "$WORK/full.png" ] && scene_shown "$WORK/full.png" "$DESKTOP" && [ "$(size_of "$WORK/full.png")" = 1024x640 ]; then
  pass "/s without layer shell: a full-screen toplevel shows the scene over the whole output"
else
  fail "/s shows no full-screen scene under weston"
fi
kill -0 "$SAVER_PID" 2>/dev/null || fail "the saver ended by itself: $(cat "$WORK/out/saver.err")"
kill -TERM "$SAVER_PID"
ends_within 3 143 && pass "it ends on SIGTERM, by the signal" || fail "it did not end on SIGTERM"

# --background needs the layer shell, which weston lacks: one line, status 1.
user_command
"${USER_CMD[@]}" "$SAVER" --background --no-sound >/dev/null 2>"$WORK/out/background.err" &
SAVER_PID=$!
if ends_within 5 1 && [ "$(wc -l <"$WORK/out/background.err")" -eq 1 ]; then
  pass "--background without layer shell: one line, status 1 ($(cat "$WORK/out/background.err"))"
else
  fail "--background under weston: $(cat "$WORK/out/background.err")"
fi
finish
