#!/usr/bin/env bash
# --background on a desktop with a wallpaper, as Debian's sway has one
# (`output * bg ...` starts swaybg on the layer shell's background layer):
# the scene shows over the wallpaper and under a window that was there
# before it. A scene on the wallpaper's own layer can end up beneath it.
# Usage: wayland_wallpaper.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools sway swaymsg swaybg grim weston-clickdot convert identify
WALLPAPER='#2a7f3f'
WINDOW_APP=org.freedesktop.weston.wayland-clickdot
start_sway "output HEADLESS-1 resolution 1024x640 position 0 0
output * bg $WALLPAPER solid_color
default_border none
for_window [app_id=\"$WINDOW_APP\"] floating enable, move position 40 40" ||
  { echo "FAIL: sway did not start"; exit 1; }

# The window's title bar, as the window draws it (a strip well inside it).
title_bar() { convert "$1" -alpha off -crop 200x10+100+46 +repage "$2"; }
# same_pixels A B: two pictures of one size with no pixel apart.
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

wallpaper=
for _ in $(seq 40); do
  shot "$WORK/wallpaper.png" HEADLESS-1
  wallpaper=$(colour_fraction "$WORK/wallpaper.png" "$WALLPAPER" 2>/dev/null)
  above "${wallpaper:-0}" 0.99 && break
  sleep 0.25
done
above "${wallpaper:-0}" 0.99 && pass "swaybg shows the wallpaper ($wallpaper of the output)" ||
  fail "no wallpaper on the output: $wallpaper"

user_command
"${USER_CMD[@]}" weston-clickdot >"$WORK/out/window.out" 2>&1 &
WINDOW_PID=$!
mapped=
for _ in $(seq 100); do
  as_user swaymsg -t get_tree 2>/dev/null | grep -q "\"app_id\": \"$WINDOW_APP\"" && { mapped=1; break; }
  sleep 0.1
done
[ -n "$mapped" ] || fail "the window did not map: $(cat "$WORK/out/window.out")"
sleep 0.5
shot "$WORK/window.png" HEADLESS-1
title_bar "$WORK/window.png" "$WORK/bar-before.png"

start_saver --background --no-sound --no-countdown
wait_for_scene HEADLESS-1 || fail "no scene within 10 s"
shot "$WORK/scene.png" HEADLESS-1
over=$(colour_fraction "$WORK/scene.png" "$WALLPAPER")
lit=$(lit_fraction "$WORK/scene.png")
echo "  with the scene: wallpaper colour $over, lit $lit"
above 0.002 "$over" && above "$lit" 0.01 && corners_black "$WORK/scene.png" &&
  pass "the scene covers the wallpaper" || fail "the wallpaper shows over the scene ($over of the output)"
title_bar "$WORK/scene.png" "$WORK/bar-after.png"
same_pixels "$WORK/bar-before.png" "$WORK/bar-after.png" && pass "the window stays over the scene" ||
  fail "the scene covers the window"
stop_saver
kill "$WINDOW_PID" 2>/dev/null
wait "$WINDOW_PID" 2>/dev/null
finish
