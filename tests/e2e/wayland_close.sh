#!/usr/bin/env bash
# The compositor closes the saver's xdg-shell toplevel (xdg_toplevel.close,
# as a window manager's close button or sway's `kill` sends it): the saver
# takes it as the request to end that it is, and ends at once with status 0
# and nothing said. sway offers the layer shell, so the toplevel here is the
# try-out window's (--window); the full-screen toplevel that /s makes where
# there is no layer shell takes the close the same way. A layer surface's
# "closed" is not checked: sway 1.7 sends it when an output goes, and
# cannot remove or disable a headless output.
# Usage: wayland_close.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools sway swaymsg grim convert identify
# No borders: the window's scene reaches the output's corners.
start_sway "output HEADLESS-1 resolution 1024x640 position 0 0
default_border none" || { echo "FAIL: sway did not start"; exit 1; }

# mapped: the saver's toplevel is in sway's tree (up to 10 s).
mapped() {
  local _
  for _ in $(seq 100); do
    as_user swaymsg -t get_tree 2>/dev/null | grep -q '"app_id": "kxorb-saver"' && return 0
    kill -0 "$SAVER_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The try-out window once it shows the scene, and again as soon as sway has
# mapped it (its first frames still coming).
for wait in scene start; do
  start_saver --window --no-sound
  mapped || fail "the --window toplevel did not map"
  if [ $wait = scene ]; then
    wait_for_scene HEADLESS-1 || fail "the --window toplevel shows no scene"
  fi
  as_user swaymsg '[app_id="kxorb-saver"] kill' >/dev/null
  if ends_within 3 0 && [ ! -s "$WORK/out/saver.err" ]; then
    pass "closed by the compositor ($wait): --window ends at once, status 0, nothing said"
  else
    fail "closed by the compositor ($wait): --window did not end cleanly ($(cat "$WORK/out/saver.err"))"
  fi
  stop_saver
done

finish
