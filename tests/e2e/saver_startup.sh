#!/usr/bin/env bash
# Start-up paths: modes that end at once, a missing display, a display
# without GLX (the saver draws through EGL), no EGL, and a release year that
# is not a number.
. "$(dirname "$0")/e2e_lib.sh"

# No display at all: one line on stderr, status 1.
DISPLAY= "$SAVER" /s 2>"$WORK/err"; rc=$?
lines=$(wc -l <"$WORK/err")
[ $rc -eq 1 ] && [ "$lines" -eq 1 ] && grep -qi display "$WORK/err" \
  && pass "no display: $(cat "$WORK/err")" || fail "no display: status $rc, stderr: $(cat "$WORK/err")"

# WAYLAND_DISPLAY names no compositor (and there is no X): the line names
# the Wayland display and the switch to X11, and does not send the user to
# Xvfb.
env -u DISPLAY WAYLAND_DISPLAY=wayland-kxorb-none "$SAVER" /s 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q '"wayland-kxorb-none"' "$WORK/err" \
  && grep -q -- --x11 "$WORK/err" && ! grep -qi xvfb "$WORK/err" \
  && pass "Wayland only: $(cat "$WORK/err")" || fail "Wayland only: status $rc, stderr: $(cat "$WORK/err")"
# Without Wayland either, the line shows how to try it under Xvfb.
env -u DISPLAY -u WAYLAND_DISPLAY "$SAVER" /s 2>"$WORK/err"
grep -q xvfb-run "$WORK/err" && pass "no display names xvfb-run" || fail "no display: $(cat "$WORK/err")"

# A display without GLX: the saver draws through EGL all the same, in each
# of its windows (its own, the root window, one inside a host's).
xvfb_start -extension GLX
xsetroot -solid '#ff00ff'
drawn() {  # drawn SHOT: the scene's colours and no desktop colour left
  local lit desktop
  lit=$(convert "$1" -fx 'r+g+b>1.5' -format '%[fx:mean*w*h]' info:)
  desktop=$(convert "$1" -fx 'r>0.8&&g<0.2&&b>0.8' -format '%[fx:mean*w*h]' info:)
  [ "${lit%.*}" -gt 2000 ] && [ "${desktop%.*}" -eq 0 ]
}
for args in "/s" "--root" "--window-id"; do
  extra=
  if [ "$args" = --window-id ]; then
    # The host: a try-out window of the saver, made to cover the screen.
    "$SAVER" --window >/dev/null 2>&1 & HOST_PID=$!
    host=$(visible_window "KX:ORB Rarerivude Screen Saver") || { fail "no host window without GLX"; continue; }
    xdotool windowmove "$host" 0 0 windowsize "$host" 1024 768
    sleep 1; import -window root "$WORK/host.png" 2>/dev/null
    drawn "$WORK/host.png" && pass "no GLX: --window draws the scene" || fail "no GLX: --window drew nothing"
    extra=$host
  fi
  env -u XSCREENSAVER_WINDOW "$SAVER" $args $extra --seed 20 >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  ok=
  for _ in $(seq 40); do
    sleep 0.25
    import -window root "$WORK/noglx.png" 2>/dev/null
    drawn "$WORK/noglx.png" && ok=1 && break
  done
  [ -n "$ok" ] && [ ! -s "$WORK/saver.err" ] && pass "no GLX: $args draws the scene" \
    || fail "no GLX: $args drew nothing: $(cat "$WORK/saver.err")"
  stop_saver
  [ "$args" = --window-id ] && kill $HOST_PID 2>/dev/null && wait $HOST_PID 2>/dev/null
done
# EGL without any driver that draws on X: one line saying so, status 1.
__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json "$SAVER" /s 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q "EGL" "$WORK/err" \
  && pass "no EGL: $(cat "$WORK/err")" || fail "no EGL: status $rc, stderr: $(cat "$WORK/err")"
xvfb_stop

# A screen of 16-bit colour has no configuration to draw the scene in: the
# window was black already, and the line says why it goes.
xvfb_start --screen 1024x768x16
"$SAVER" /s 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q "16 bits deep" "$WORK/err" \
  && pass "16-bit screen: $(cat "$WORK/err")" || fail "16-bit screen: status $rc, stderr: $(cat "$WORK/err")"
xvfb_stop

xvfb_start
for args in "/p 123" "/P" "/a" "/a 0x1234"; do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  "$SAVER" $args & pid=$!
  sleep 0.2
  windows=$(xdotool search --pid $pid 2>/dev/null | wc -l)
  wait $pid; rc=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $rc -eq 0 ] && [ "$windows" -eq 0 ] && pass "$args ends at once without a window ($ms ms)" \
    || fail "$args: status $rc, $windows windows"
done

# A release year that is not a whole number, or none at all, is no reason
# for a dead saver: one line on stderr, the default year, and the saver runs
# (its window shows, SIGTERM ends it).
mkdir -p "$XDG_CONFIG_HOME"
for year in 19x9 ""; do
  printf '[Release Date]\nYear=%s\n' "$year" >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
  "$SAVER" /s >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  win=$(visible_window kxorb-saver)
  if [ -n "$win" ] && [ -z "$(visible_window "KX:ORB Rarerivude Screen Saver" 1)" ]; then
    pass "year \"$year\": the saver runs, no box"
  else
    fail "year \"$year\": saver window \"$win\", or a box over it"
  fi
  kill -TERM $SAVER_PID
  ends_within 5 143 && pass "year \"$year\": SIGTERM ends it" || fail "year \"$year\": SIGTERM left it running"
  stop_saver
  grep -q "'$year' is not a valid integer value; 1999 is used" "$WORK/saver.err" \
    && pass "stderr says: $(cat "$WORK/saver.err")" || fail "stderr: $(cat "$WORK/saver.err")"
done

# A trace that cannot be written ends the saver as it ends a headless trace
# run: status 1 and the failure said once, naming the file, not a line a
# frame and not a saver that goes on drawing.
rm -f "$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
timeout 20 "$SAVER" /s --trace /dev/full >/dev/null 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q '"/dev/full"' "$WORK/err" \
  && pass "/s --trace /dev/full: status 1, $(cat "$WORK/err")" \
  || fail "/s --trace /dev/full: status $rc, stderr: $(head -c 400 "$WORK/err")"
timeout 20 "$SAVER" --trace /dev/full --frames 100 >/dev/null 2>"$WORK/err.headless"; rc_headless=$?
[ $rc_headless -eq 1 ] && cmp -s "$WORK/err" "$WORK/err.headless" \
  && pass "the headless --trace /dev/full ends and says the same" \
  || fail "headless --trace /dev/full: status $rc_headless, stderr: $(head -c 400 "$WORK/err.headless")"
finish
