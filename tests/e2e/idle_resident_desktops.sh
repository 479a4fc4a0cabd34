#!/usr/bin/env bash
# The idle resident under KDE's KWin and GNOME's Mutter, each run headless
# as an unprivileged user on a session bus of its own (dbus-run-session):
# the saver comes after the wait. KWin offers ext-idle-notify-v1; Mutter
# offers no idle protocol, and its idle monitor on the session bus says when
# the user is idle. Neither headless compositor has a virtual keyboard or a
# screenshot here, so what the saver shows is judged from its WAYLAND_DEBUG
# trace: surfaces made, configured and committed.
# Usage: idle_resident_desktops.sh SAVER WAYLAND_POINTER
. "$(dirname "$0")/wayland_lib.sh"
need_tools dbus-run-session
WAIT=3

# in_session NAME COMPOSITOR...: the compositor on the socket wayland-kxorb
# and, once it is up, the resident with the saver it starts, for 10 s, all
# on one private session bus; their output in $WORK/out/NAME.*.
in_session() {
  local name=$1; shift
  cat >"$WORK/$name.sh" <<SCRIPT
"\$@" >"$WORK/out/$name.compositor.log" 2>&1 &
compositor=\$!
for _ in \$(seq 200); do [ -S "$WORK/run/wayland-kxorb" ] && break; sleep 0.05; done
[ -S "$WORK/run/wayland-kxorb" ] || { echo "no socket" >"$WORK/out/$name.result"; kill \$compositor; exit 0; }
sleep 0.5
start=\$(date +%s.%N)
WAYLAND_DISPLAY=wayland-kxorb WAYLAND_DEBUG=1 "$SAVER" --idle $WAIT --no-sound >"$WORK/out/$name.out" 2>"$WORK/out/$name.trace" &
resident=\$!
child=
for _ in \$(seq 100); do
  child=\$(pgrep -P \$resident | head -n1)
  [ -n "\$child" ] && break
  kill -0 \$resident 2>/dev/null || break
  sleep 0.1
done
echo "started \$(awk -v a=\$start -v b=\$(date +%s.%N) 'BEGIN { printf "%.1f", b - a }') child \$child" >"$WORK/out/$name.result"
sleep 3
[ -n "\$child" ] && kill -0 "\$child" 2>/dev/null && echo "running" >>"$WORK/out/$name.result"
kill \$resident; wait \$resident
kill \$compositor; wait \$compositor
SCRIPT
  chmod 755 "$WORK/$name.sh"
  "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" SDL_AUDIODRIVER=dummy \
    timeout 60 dbus-run-session -- bash "$WORK/$name.sh" "$@" >/dev/null 2>&1
  rm -f "$WORK/run/wayland-kxorb" "$WORK/run/wayland-kxorb.lock"
}

# check NAME IDLE_PROTOCOL_PATTERN WHAT: the result of in_session NAME.
check() {
  local name=$1 protocol=$2 what=$3 result seconds
  result=$(cat "$WORK/out/$name.result" 2>/dev/null)
  seconds=$(echo "$result" | awk '/^started/ {print $2}')
  if [ -z "$seconds" ] || [ -z "$(echo "$result" | awk '/^started/ {print $4}')" ]; then
    fail "$name: no saver started: $result $(head -c 300 "$WORK/out/$name.trace" | grep -v '^\[')"
    tail -n 5 "$WORK/out/$name.compositor.log"
    return
  fi
  if above "$seconds" $((WAIT - 1)) && above $((WAIT + 4)) "$seconds"; then
    pass "$name: the resident started /s $seconds s after its start ($what)"
  else
    fail "$name: the saver came after $seconds s, not about $WAIT"
  fi
  echo "$result" | grep -q running && pass "$name: the saver still runs 3 s later" || fail "$name: the saver ended at once"
  if [ -n "$protocol" ]; then
    grep -q "$protocol" "$WORK/out/$name.trace" && pass "$name: idle from $protocol" ||
      fail "$name: the resident did not use $protocol"
  else
    grep -q -e 'ext_idle_notifier_v1@' -e 'org_kde_kwin_idle@' "$WORK/out/$name.trace" &&
      fail "$name: an idle protocol was used where none is offered" ||
      pass "$name: no idle protocol offered; GNOME's idle monitor on the session bus said when"
  fi
  local surfaces commits
  surfaces=$(grep -c -e '-> zwlr_layer_shell_v1@[0-9]*.get_layer_surface' -e '-> xdg_surface@[0-9]*.get_toplevel' "$WORK/out/$name.trace")
  commits=$(grep -c -e '-> wl_surface@[0-9]*.commit' "$WORK/out/$name.trace")
  above "$surfaces" 0 && above "$commits" 20 && pass "$name: the saver made $surfaces full-screen surfaces and committed $commits frames" ||
    fail "$name: the saver's trace shows $surfaces surfaces and $commits commits"
}

if command -v kwin_wayland >/dev/null 2>&1; then
  # The binary carries cap_sys_resource, which these containers refuse to
  # exec with: a copy has none.
  cp "$(command -v kwin_wayland)" "$WORK/kwin_wayland"
  chmod 755 "$WORK/kwin_wayland"
  in_session kwin "$WORK/kwin_wayland" --virtual --width 1024 --height 640 --output-count 2 --no-lockscreen \
    --no-global-shortcuts --no-kactivities --socket wayland-kxorb
  check kwin 'ext_idle_notifier_v1@[0-9]*.get_idle_notification' "KWin"
else
  echo "SKIP: kwin_wayland is not installed (Debian package kwin-wayland)"
fi
if command -v mutter >/dev/null 2>&1; then
  in_session mutter mutter --headless --wayland --no-x11 --virtual-monitor 1024x640 --wayland-display wayland-kxorb
  check mutter "" "Mutter"
else
  echo "SKIP: mutter is not installed (Debian package mutter)"
fi
cp "$WORK/out/mutter.trace" "$WORK/out/saver.err" 2>/dev/null
finish
