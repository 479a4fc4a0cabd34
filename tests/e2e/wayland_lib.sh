# Shared set-up for the Wayland end-to-end scripts: a headless compositor
# run by an unprivileged user (sway refuses root) with a private runtime
# directory, the saver and the tools run as that user on its socket, and
# picture checks on grim's screenshots (ImageMagick).
# Usage: . wayland_lib.sh SAVER WAYLAND_POINTER
set -u
SAVER_BUILT=$1
POINTER_BUILT=${2:-}
FAILED=0
SAVER_PID=
COMPOSITOR_PID=

fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }
skip() { echo "SKIP: $*"; exit 77; }

need_tools() {  # need_tools TOOL...: skips the script when one is not installed
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/install-deps.sh test installs it)"
  done
}

# The user the compositor runs as: this one, or when this is root a system
# user of the tests' own (tests/support/sway.sh).
. "$(dirname "${BASH_SOURCE[0]}")/../support/sway.sh"
sway_user || skip "$SWAY_ERROR"
AS_USER=("${SWAY_AS_USER[@]}")
TEST_USER=$SWAY_TEST_USER

WORK=$(mktemp -d /tmp/kxorb-wayland.XXXXXX)
sway_dirs "$WORK"
mkdir -p "$WORK/config" "$WORK/out"
# The build tree may not be open to the test user: the programs are copied.
cp "$SAVER_BUILT" "$WORK/kxorb-saver"
SAVER=$WORK/kxorb-saver
if [ -n "$POINTER_BUILT" ]; then cp "$POINTER_BUILT" "$WORK/wayland_pointer"; fi
[ "$(id -u)" -eq 0 ] && chown -R "$TEST_USER:" "$WORK/config" "$WORK/out"

# user_command: USER_CMD is the prefix that runs a command as the test user
# with the session's environment. A command started in the background with
# it is that process itself (its pid is the program's, for signals), which a
# shell function run in the background would not be.
user_command() {
  USER_CMD=("${AS_USER[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$WORK/home"
    XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/config" WAYLAND_DISPLAY="${WAYLAND_SOCKET_NAME:-}"
    SWAYSOCK="${SWAYSOCK:-}" SDL_AUDIODRIVER=dummy)
}
# as_user CMD...: runs CMD as the test user and waits for it.
as_user() {
  user_command
  "${USER_CMD[@]}" "$@"
}

cleanup() {
  [ -n "$SAVER_PID" ] && kill -9 "$SAVER_PID" 2>/dev/null
  [ -n "${POINTER_PID:-}" ] && kill "$POINTER_PID" 2>/dev/null
  if [ -n "$COMPOSITOR_PID" ]; then
    kill "$COMPOSITOR_PID" 2>/dev/null
    wait "$COMPOSITOR_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# wait_for_socket NAME: the compositor's socket appears in the runtime
# directory (up to 10 s).
wait_for_socket() {
  local _
  for _ in $(seq 200); do
    [ -S "$WORK/run/$1" ] && return 0
    kill -0 "$COMPOSITOR_PID" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# start_sway CONFIG_TEXT: sway on its headless backend with one output.
start_sway() {
  local rc=0
  sway_start "$WORK" "$1" || rc=1
  COMPOSITOR_PID=$SWAY_PID
  return $rc
}

# start_weston WIDTH HEIGHT: weston on its headless backend (pixman, so that
# its screenshooter has pixels to give), with the screenshooter allowed.
start_weston() {
  WAYLAND_SOCKET_NAME=wayland-kxorb
  "${AS_USER[@]}" env -i PATH=/usr/bin:/bin HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" \
    weston --backend=headless-backend.so --use-pixman --width="$1" --height="$2" \
    --socket="$WAYLAND_SOCKET_NAME" --idle-time=0 --debug >"$WORK/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  wait_for_socket "$WAYLAND_SOCKET_NAME" && sleep 0.5
}

# weston_shot FILE: weston's own screenshot of its output.
weston_shot() {
  rm -f "$WORK"/out/wayland-screenshot-*.png
  (cd "$WORK/out" && as_user timeout 10 weston-screenshooter) >/dev/null 2>&1
  cp "$(ls -t "$WORK"/out/wayland-screenshot-*.png 2>/dev/null | head -n1)" "$1" 2>/dev/null
}

# start_saver ARGS...: the saver as the test user; sets SAVER_PID.
start_saver() {
  user_command
  "${USER_CMD[@]}" "$SAVER" "$@" >"$WORK/out/saver.out" 2>"$WORK/out/saver.err" &
  SAVER_PID=$!
}

running_after() {  # running_after SECONDS
  sleep "$1"
  kill -0 "$SAVER_PID" 2>/dev/null
}

# ends_within WHOLE_SECONDS [STATUS]: the saver ends in time with STATUS (0).
ends_within() {
  local _ rc
  for _ in $(seq $(( $1 * 20 ))); do
    if ! kill -0 "$SAVER_PID" 2>/dev/null; then
      wait "$SAVER_PID"; rc=$?
      SAVER_PID=
      [ "$rc" -eq "${2:-0}" ] || { echo "  exit status $rc"; return 1; }
      return 0
    fi
    sleep 0.05
  done
  return 1
}

stop_saver() {  # SIGTERM, then SIGKILL if it doesn't go
  [ -z "$SAVER_PID" ] && return
  kill "$SAVER_PID" 2>/dev/null
  local _
  for _ in $(seq 60); do kill -0 "$SAVER_PID" 2>/dev/null || break; sleep 0.05; done
  kill -9 "$SAVER_PID" 2>/dev/null
  wait "$SAVER_PID" 2>/dev/null
  SAVER_PID=
}

# shot FILE [OUTPUT]: a grim screenshot of one output (or all).
shot() {
  rm -f "$WORK/out/shot.png"
  if [ -n "${2:-}" ]; then as_user grim -o "$2" "$WORK/out/shot.png"; else as_user grim "$WORK/out/shot.png"; fi
  cp "$WORK/out/shot.png" "$1" 2>/dev/null
}

# lit_fraction FILE: the share of pixels brighter than near-black.
lit_fraction() { convert "$1" -alpha off -colorspace gray -threshold 4% -format '%[fx:mean]' info:; }
# colour_fraction FILE COLOUR: the share of pixels of exactly that colour.
colour_fraction() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace gray -format '%[fx:mean]' info:
}
# corners_black FILE: the four corner pixels are black, as the scene's
# background is.
corners_black() {
  local w h
  read -r w h < <(identify -format '%w %h' "$1")
  local p
  for p in "0,0" "$((w - 1)),0" "0,$((h - 1))" "$((w - 1)),$((h - 1))"; do
    [ "$(convert "$1" -alpha off -format "%[pixel:p{$p}]" info:)" = "srgb(0,0,0)" ] || return 1
  done
}
size_of() { identify -format '%wx%h' "$1"; }
# above A B: the number A is greater than B.
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# scene_shown FILE DESKTOP_COLOUR: the robot is drawn (between 1 % and 60 %
# of the pixels lit), the corners are the scene's black and none of the
# compositor's own background shows.
scene_shown() {
  local lit desk
  lit=$(lit_fraction "$1")
  desk=$(colour_fraction "$1" "$2")
  echo "  $(basename "$1"): $(size_of "$1"), lit $lit, desktop colour $desk"
  above "$lit" 0.01 && above 0.6 "$lit" && corners_black "$1" && above 0.002 "$desk"
}

# wait_for_scene OUTPUT: up to 10 s for the scene to show on that output
# (a loaded machine maps the surfaces late; input sent before then goes
# elsewhere).
wait_for_scene() {
  local _
  for _ in $(seq 40); do
    shot "$WORK/waiting.png" "$1"
    [ -f "$WORK/waiting.png" ] && above "$(lit_fraction "$WORK/waiting.png")" 0.01 && corners_black "$WORK/waiting.png" &&
      { sleep 0.3; return 0; }
    kill -0 "$SAVER_PID" 2>/dev/null || return 1
    sleep 0.25
  done
  return 1
}

finish() {
  if [ $FAILED -ne 0 ]; then
    echo "--- saver stderr ---"; cat "$WORK/out/saver.err" 2>/dev/null
    echo "--- compositor log (end) ---"; tail -n 15 "$WORK/compositor.log" 2>/dev/null
    exit 1
  fi
  echo "all checks passed"
}
