#!/usr/bin/env bash
# The saver on a real Wayland compositor: sway on its headless backend, the
# saver and grim as an unprivileged user. Checks the scene on outputs of
# different shapes with no desktop showing, the ends (a key, a button, a
# pointer move over 5 pixels, SIGTERM), background mode, an output added and
# one at scale 2 while running, a recorded frame against a screenshot of the
# same frame, a Wayland without EGL, and the compositor going away.
# Usage: wayland_saver.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools sway swaymsg grim wtype convert compare identify
start_sway "output HEADLESS-1 resolution 1280x720 position 0 0" || { echo "FAIL: sway did not start"; exit 1; }

shot "$WORK/desktop.png" HEADLESS-1
DESKTOP=$(convert "$WORK/desktop.png" -alpha off -format '%[pixel:p{10,10}]' info:)
echo "  the desktop without the saver is $DESKTOP"
[ "$DESKTOP" != "srgb(0,0,0)" ] || fail "the bare desktop is black: the checks could not tell it from the scene"

# --- A recorded frame and the screenshot of the same frame -------------------
# held_as_recorded NAME FRAME WHAT ARGS...: /s with --frames FRAME holds that
# frame on screen (--clock steps as the recorder does); its screenshot against
# the recorder's frame FRAME. The saver is left running.
held_as_recorded() {
  local name=$1 frame=$2 what=$3 png
  shift 3
  start_saver /s "$@" --frames "$frame" --trace "$WORK/out/$name.trace"
  for _ in $(seq $((frame / 2 + 100))); do
    [ "$(cat "$WORK/out/$name.trace" 2>/dev/null | wc -l)" -ge "$frame" ] && break
    sleep 0.05
  done
  sleep 0.5
  shot "$WORK/$name.png" HEADLESS-1
  as_user "$SAVER" --record "$WORK/out/$name-rec" "$@" --frames "$frame" --every "$frame" --size 1280x720 \
    2>"$WORK/out/$name-rec.err"
  png=$(printf '%s/out/%s-rec/frame-%06d.png' "$WORK" "$name" "$frame")
  [ -f "$png" ] || { fail "$what: the recording wrote no frame $frame: $(cat "$WORK/out/$name-rec.err")"; return; }
  DIFFER=$(compare -metric AE "$WORK/$name.png" "$png" null: 2>&1)
  echo "  frame $frame: screenshot $(size_of "$WORK/$name.png"), $DIFFER of 921600 pixels differ from the recording"
  [ "$DIFFER" = 0 ] && scene_shown "$WORK/$name.png" "$DESKTOP" &&
    pass "$what: the screenshot of frame $frame is the recorded frame" || fail "$what: the screenshot and the recorded frame differ"
}
CLOCK=(--clock "2030-01-01 10:00:00.00" --no-pictures --no-sound)
held_as_recorded held 90 "the gunners' start" --seed 5 "${CLOCK[@]}"
kill -TERM "$SAVER_PID"
ends_within 3 143 && pass "/s ends on SIGTERM, by the signal" || fail "/s did not end on SIGTERM"
# The rival over the cut halves stands still from frame 298: the frames after
# the first few are not drawn again, and the surface keeps showing the scene.
held_as_recorded still 420 "a still frame" --seed 20 --episode rival "${CLOCK[@]}"
stop_saver

# A clock that is no real local time is refused before anything shows, as
# the X11 saver and every other run refuse it: one line, the usage, status 2.
as_user timeout 10 "$SAVER" /s --clock x >/dev/null 2>"$WORK/out/clock.err"; rc=$?
[ $rc -eq 2 ] && head -n1 "$WORK/out/clock.err" | grep -q '^kxorb-saver: --clock takes ' &&
  sed -n 2p "$WORK/out/clock.err" | grep -q '^usage: ' && pass "/s --clock x refused" ||
  fail "/s --clock x: status $rc, $(head -n1 "$WORK/out/clock.err")"

# --- Two outputs of different shapes -----------------------------------------
as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-2 resolution 800x1000 position 1280 0 >/dev/null
start_saver /s --no-sound
wait_for_scene HEADLESS-1 && wait_for_scene HEADLESS-2 || fail "no scene within 10 s"
ok=1
shot "$WORK/one.png" HEADLESS-1
shot "$WORK/two.png" HEADLESS-2
scene_shown "$WORK/one.png" "$DESKTOP" && [ "$(size_of "$WORK/one.png")" = 1280x720 ] || ok=0
scene_shown "$WORK/two.png" "$DESKTOP" && [ "$(size_of "$WORK/two.png")" = 800x1000 ] || ok=0
[ $ok -eq 1 ] && pass "/s draws the scene on both outputs, 1280x720 and 800x1000, no desktop showing" ||
  fail "/s did not cover both outputs with the scene"

# A key (wtype's virtual keyboard) ends it.
as_user wtype -s 400 a  # the pause lets the saver take the new keyboard first
ends_within 3 && pass "/s ends on a key" || fail "/s did not end on a key"
stop_saver

# --- The pointer -------------------------------------------------------------
# The headless seat has no pointer until a virtual one is made.
mkfifo "$WORK/pointer.in"
chmod 666 "$WORK/pointer.in"
user_command
"${USER_CMD[@]}" "$WORK/wayland_pointer" <"$WORK/pointer.in" >"$WORK/out/pointer.out" 2>&1 &
POINTER_PID=$!
exec 7>"$WORK/pointer.in"
for _ in $(seq 100); do grep -q ready "$WORK/out/pointer.out" 2>/dev/null && break; sleep 0.05; done
grep -q ready "$WORK/out/pointer.out" || fail "no virtual pointer: $(cat "$WORK/out/pointer.out")"

start_saver /s --no-sound
wait_for_scene HEADLESS-1 || fail "no scene within 10 s"
as_user swaymsg seat seat0 cursor move 3 0 >/dev/null
as_user swaymsg seat seat0 cursor move 0 3 >/dev/null
running_after 0.5 && pass "/s stays up over 3 px across and 3 px down" || fail "/s ended on a 3 px move"
as_user swaymsg seat seat0 cursor move 0 7 >/dev/null
ends_within 3 && pass "/s ends when the pointer has moved 10 px down" || fail "/s did not end on a 10 px move down"
stop_saver

start_saver /s --no-sound
wait_for_scene HEADLESS-1 || fail "no scene within 10 s"
as_user swaymsg seat seat0 cursor move 4 0 >/dev/null
running_after 0.5 && pass "/s stays up over 4 px across" || fail "/s ended on a 4 px move"
as_user swaymsg seat seat0 cursor move 3 0 >/dev/null
ends_within 3 && pass "/s ends when the pointer has moved 7 px across" || fail "/s did not end on a 7 px move"
stop_saver

start_saver /s --no-sound
wait_for_scene HEADLESS-1 || fail "no scene within 10 s"
echo click >&7
ends_within 3 && pass "/s ends on a button" || fail "/s did not end on a button"
stop_saver

# --- Background mode, an output added, an output at scale 2 -----------------
start_saver --background --no-sound
wait_for_scene HEADLESS-1 || fail "no background scene within 10 s"
as_user wtype -s 400 a  # the pause lets the saver take the new keyboard first
echo click >&7
as_user swaymsg seat seat0 cursor move 60 0 >/dev/null
running_after 0.7 && pass "--background ignores keys, buttons and the pointer" || fail "--background ended on input"
shot "$WORK/back.png" HEADLESS-1
scene_shown "$WORK/back.png" "$DESKTOP" && pass "--background draws the scene" || fail "--background shows no scene"

as_user swaymsg create_output >/dev/null
as_user swaymsg output HEADLESS-3 resolution 640x480 position 2080 0 >/dev/null
sleep 1
shot "$WORK/added.png" HEADLESS-3
scene_shown "$WORK/added.png" "$DESKTOP" && [ "$(size_of "$WORK/added.png")" = 640x480 ] &&
  pass "an output added while running gets the scene" || fail "the added output shows no scene"

as_user swaymsg output HEADLESS-2 scale 2 >/dev/null
sleep 1
shot "$WORK/scaled.png" HEADLESS-2
# Drawn at half size and doubled, every 2x2 block would be one colour.
convert "$WORK/scaled.png" -sample 50% -sample 200% "$WORK/doubled.png"
BLOCKY=$(compare -metric AE "$WORK/scaled.png" "$WORK/doubled.png" null: 2>&1)
echo "  scale 2: $(size_of "$WORK/scaled.png"), $BLOCKY pixels differ from their 2x2 block's first"
scene_shown "$WORK/scaled.png" "$DESKTOP" && [ "$(size_of "$WORK/scaled.png")" = 800x1000 ] &&
  [[ "$BLOCKY" =~ ^[0-9]+$ ]] && [ "$BLOCKY" -gt 1000 ] &&
  pass "an output at scale 2 gets the scene in native pixels" || fail "the scale-2 output is not drawn natively"
# Its countdown caption is the scale-1 output's, pixel-doubled: the line
# keeps its look in the output's own pixels.
convert "$WORK/back.png" -alpha off -crop 120x30+0+10 +repage -sample 200% "$WORK/caption-doubled.png"
convert "$WORK/scaled.png" -alpha off -crop 240x60+0+20 +repage "$WORK/caption-scaled.png"
CAPTION=$(compare -metric AE "$WORK/caption-doubled.png" "$WORK/caption-scaled.png" null: 2>&1)
[ "$CAPTION" = 0 ] && [ "$(colour_fraction "$WORK/caption-scaled.png" yellow)" != 0 ] &&
  pass "the countdown at scale 2 is the scale-1 one pixel-doubled" || fail "the scale-2 countdown: $CAPTION pixels apart"

kill -TERM "$SAVER_PID"
ends_within 3 143 && pass "--background ends on SIGTERM, by the signal" || fail "--background did not end on SIGTERM"

# --- No EGL for Wayland ------------------------------------------------------
user_command
"${USER_CMD[@]}" __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent "$SAVER" /s --no-sound >/dev/null 2>"$WORK/out/noegl.err" &
SAVER_PID=$!
if ends_within 5 1 && [ "$(wc -l <"$WORK/out/noegl.err")" -eq 1 ]; then
  pass "without EGL on Wayland: one line, status 1 ($(cat "$WORK/out/noegl.err"))"
else
  fail "without EGL: $(cat "$WORK/out/noegl.err")"
fi

# --- The compositor goes away ------------------------------------------------
exec 7>&-
start_saver /s --no-sound
wait_for_scene HEADLESS-1 || fail "no scene within 10 s"
kill "$COMPOSITOR_PID"
if ends_within 5 1 && [ "$(wc -l <"$WORK/out/saver.err")" -eq 1 ]; then
  pass "the compositor gone: one line, status 1 ($(cat "$WORK/out/saver.err"))"
else
  fail "the saver did not end with one line when the compositor went"
fi
wait "$COMPOSITOR_PID" 2>/dev/null
COMPOSITOR_PID=
finish
