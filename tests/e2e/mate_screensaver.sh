#!/usr/bin/env bash
# MATE's screen saver (mate-screensaver 1.26, Debian 12) hosts the saver
# through its desktop entry, as a MATE desktop would: its settings dialog
# finds the entry and runs it in its preview, the daemon runs it when the
# screen blanks, and both end it. MATE takes a hack only from its own
# directories (/usr/libexec/xscreensaver among them), so the run has a mount
# namespace of its own where the build's program stands there, and a
# session D-Bus of its own; its settings live in a key file in the run's
# folder.
if [ "${KXORB_MATE_INSIDE:-}" != 1 ]; then
  for tool in mate-screensaver mate-screensaver-command mate-screensaver-preferences dbus-run-session gsettings; do
    command -v $tool >/dev/null || { echo "FAIL: no $tool: scripts/install-deps.sh test installs mate-screensaver"; exit 1; }
  done
  unshare -m true 2>/dev/null || { echo "SKIP: no mount namespace here (unshare -m needs root)"; exit 77; }
  exec unshare -m env KXORB_MATE_INSIDE=1 dbus-run-session -- bash "$0" "$@"
fi

. "$(dirname "$0")/e2e_lib.sh"
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$WORK/hacks" "$WORK/share/applications/screensavers" "$WORK/home"
ln -s "$(readlink -f "$SAVER")" "$WORK/hacks/kxorb-saver"
mount --bind "$WORK/hacks" /usr/libexec/xscreensaver || { echo "FAIL: cannot bind the hacks' directory"; exit 1; }
cp "$SOURCE/shell/desktop/kxorb-saver.desktop" "$WORK/share/applications/screensavers/"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_DIRS=$WORK/share:/usr/share
export GSETTINGS_BACKEND=keyfile XDG_CURRENT_DESKTOP=MATE SDL_AUDIODRIVER=dummy
xvfb_start
# The theme's name is its desktop entry's, with its folder in front.
gsettings set org.mate.screensaver themes "['screensavers-kxorb-saver']"
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false

# hosted PARENT: the saver PARENT runs (waits up to 10 s for it).
hosted() {
  local p
  for _ in $(seq 100); do
    p=$(pgrep -P "$1" -x kxorb-saver | head -n1)
    [ -n "$p" ] && { echo "$p"; return 0; }
    sleep 0.1
  done
  return 1
}
host_window() { tr '\0' '\n' <"/proc/$1/environ" | sed -n 's/^XSCREENSAVER_WINDOW=//p'; }
# gone PID SECONDS: true once the process has ended within the time.
gone() {
  for _ in $(seq $(( $2 * 20 ))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}
bright_pixels() {  # bright_pixels GEOMETRY: how many pixels of the root there are bright
  import -window root "$WORK/shot.png" 2>/dev/null
  convert "$WORK/shot.png" -crop "$1" -fx 'r+g+b>1.5' -format '%[fx:round(mean*w*h)]' info:
}

# --- the settings dialog: its list has the entry and its preview runs it ---
mate-screensaver-preferences >"$WORK/preferences.log" 2>&1 &
PREFERENCES=$!
if preview=$(hosted $PREFERENCES); then
  window=$(host_window "$preview")
  size=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  args=$(tr '\0' ' ' <"/proc/$preview/cmdline")
  [ "$args" = "/usr/libexec/xscreensaver/kxorb-saver --root " ] && [ -n "$window" ] && [ "${size%x*}" -lt 1024 ] \
    && pass "the dialog lists it and previews it: \"$args\" in its window $window of $size" \
    || fail "preview: \"$args\" in window ${window:-none} of $size"
  dialog=$(xdotool search --all --pid $PREFERENCES --onlyvisible --name 'Screensaver' | head -n1)
  xdotool windowclose "$dialog" 2>/dev/null || kill $PREFERENCES
  gone "$preview" 3 && pass "closing the dialog ends the preview" || { fail "the preview outlived its dialog"; kill -9 "$preview"; }
else
  fail "the dialog ran no preview: $(grep -v -i -e dbus -e atk -e accessib "$WORK/preferences.log" | head -3)"
fi
kill $PREFERENCES 2>/dev/null; wait $PREFERENCES 2>/dev/null

# --- the daemon: activation runs it full screen, deactivation ends it ---
mate-screensaver --no-daemon >"$WORK/daemon.log" 2>&1 &
DAEMON=$!
for _ in $(seq 100); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.1; done
mate-screensaver-command --activate >/dev/null 2>&1
if saver=$(hosted $DAEMON); then
  window=$(host_window "$saver")
  size=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  [ "$size" = 1024x768 ] && pass "activation runs it in the daemon's window $window of $size" \
    || fail "activation: window ${window:-none} of $size"
  drawn=
  for _ in $(seq 20); do
    sleep 0.5
    n=$(bright_pixels 1024x668+0+100)
    [ "${n:-0}" -gt 5000 ] && drawn=1 && break
  done
  [ -n "$drawn" ] && pass "the robot on the blanked screen ($n bright pixels)" || fail "nothing drawn: ${n:-no} bright pixels"
  mate-screensaver-command --deactivate >/dev/null 2>&1
  gone "$saver" 3 && pass "deactivation ends it" || { fail "the saver outlived deactivation"; kill -9 "$saver"; }
else
  fail "activation ran no saver: $(grep -v -i -e atk -e accessib "$WORK/daemon.log" | head -3)"
fi
kill $DAEMON 2>/dev/null; wait $DAEMON 2>/dev/null
finish
