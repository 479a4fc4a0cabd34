#!/usr/bin/env bash
# A private headless sway: the one way the Wayland end-to-end scripts and
# the benchmarks get a compositor. Sourced (bash), not run.
#
# sway refuses to run as root: as root the compositor, and every client of
# its socket, runs as a system user of the tests' own (made once and kept).
#   sway_user       sets SWAY_AS_USER, the command prefix that runs a program
#                   as that user (empty when this is not root); false with
#                   the reason in SWAY_ERROR when there is no such user.
#   sway_dirs DIR   makes DIR/run (the private XDG_RUNTIME_DIR) and DIR/home,
#                   the user's own; DIR itself is opened to the user.
#   sway_start DIR CONFIG_TEXT   sway on its headless backend (pixman
#                   renderer, no input devices) with that configuration text,
#                   its log in DIR/compositor.log; waits until swaymsg
#                   answers (up to 10 s). Sets SWAY_PID, SWAYSOCK and
#                   WAYLAND_SOCKET_NAME; false with the log's end on stdout
#                   when it does not come up.
#   sway_stop       stops it, if any. Call it from the caller's own EXIT
#                   trap: sourcing sets no trap.
#   sway_env DIR    the environment (NAME=VALUE words) of a client of it.

SWAY_TEST_USER=kxorb-wayland-test
SWAY_AS_USER=()
SWAY_PID=
SWAYSOCK=
WAYLAND_SOCKET_NAME=
SWAY_ERROR=

sway_user() {
  SWAY_AS_USER=()
  [ "$(id -u)" -eq 0 ] || return 0
  local tool
  for tool in setpriv useradd; do
    command -v "$tool" >/dev/null 2>&1 || { SWAY_ERROR="$tool is not installed"; return 1; }
  done
  if ! id "$SWAY_TEST_USER" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$SWAY_TEST_USER" >/dev/null 2>&1 ||
      { SWAY_ERROR="cannot make the test user $SWAY_TEST_USER"; return 1; }
  fi
  SWAY_AS_USER=(setpriv --reuid="$SWAY_TEST_USER" --regid="$SWAY_TEST_USER" --init-groups)
}

sway_dirs() {
  mkdir -p "$1/run" "$1/home"
  chmod 755 "$1"
  chmod 700 "$1/run"
  if [ "$(id -u)" -eq 0 ]; then chown -R "$SWAY_TEST_USER:" "$1/run" "$1/home"; fi
}

sway_env() {
  echo "PATH=/usr/local/bin:/usr/bin:/bin HOME=$1/home XDG_RUNTIME_DIR=$1/run WAYLAND_DISPLAY=$WAYLAND_SOCKET_NAME SWAYSOCK=$SWAYSOCK"
}

sway_start() {
  local dir=$1
  printf '%s\n' "$2" >"$dir/sway.config"
  chmod 644 "$dir/sway.config"
  "${SWAY_AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$dir/sway.config" >"$dir/compositor.log" 2>&1 &
  SWAY_PID=$!
  local _
  for _ in $(seq 200); do
    SWAYSOCK=$(ls "$dir"/run/sway-ipc.*.sock 2>/dev/null | head -n1)
    WAYLAND_SOCKET_NAME=$(cd "$dir/run" && ls wayland-* 2>/dev/null | grep -v lock | head -n1)
    if [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_SOCKET_NAME" ] &&
      "${SWAY_AS_USER[@]}" env -i PATH=/usr/bin:/bin SWAYSOCK="$SWAYSOCK" swaymsg -t get_version >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$SWAY_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "--- sway log ---"; tail -n 20 "$dir/compositor.log"
  return 1
}

sway_stop() {
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null || true
    wait "$SWAY_PID" 2>/dev/null || true
  fi
  SWAY_PID=
  return 0
}
