# Shared set-up for the end-to-end scripts: a private Xvfb, private settings
# and runtime directories, and helpers to start and watch the saver.
set -u
SAVER=$1
CURSOR_PROBE=$2
REGION_PROBE=${3:-}
WORK=$(mktemp -d /tmp/kxorb-e2e.XXXXXX)
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy
FAILED=0
SAVER_PID=
# xvfb_start [--screen WxHxD] [Xvfb arguments] and xvfb_stop.
. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

fail() { echo "FAIL: $*"; FAILED=1; }
pass() { echo "ok: $*"; }

cleanup() {
  [ -n "$SAVER_PID" ] && kill -9 $SAVER_PID 2>/dev/null
  xvfb_stop
  rm -rf "$WORK"
}
trap cleanup EXIT

start_saver() {  # start_saver ARGS...; sets SAVER_PID and waits for its window
  "$SAVER" "$@" >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  SAVER_WINDOW=
  for _ in $(seq 300); do
    SAVER_WINDOW=$(xdotool search --onlyvisible --pid $SAVER_PID 2>/dev/null | head -n1)
    [ -n "$SAVER_WINDOW" ] && break
    kill -0 $SAVER_PID 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$SAVER_WINDOW" ]
}

# visible_window PATTERN [TRIES]: prints the first visible window whose name
# matches PATTERN, looking every 50 ms up to TRIES times (100); fails when
# none shows.
visible_window() {
  local id
  for _ in $(seq "${2:-100}"); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# running_after SECONDS: true when the saver is still running after the pause.
running_after() {
  sleep "$1"
  kill -0 $SAVER_PID 2>/dev/null
}

# ends_within WHOLE_SECONDS [STATUS]: true when the saver ends within the
# time, with STATUS (default 0; 143 for one ended by its SIGTERM, as hosts
# expect a hack to end).
ends_within() {
  local t want=${2:-0}
  for t in $(seq $(( $1 * 20 ))); do
    if ! kill -0 $SAVER_PID 2>/dev/null; then
      wait $SAVER_PID; local rc=$?
      SAVER_PID=
      [ $rc -eq "$want" ] || { echo "  exit status $rc, not $want"; return 1; }
      return 0
    fi
    sleep 0.05
  done
  return 1
}

stop_saver() {  # SIGTERM, then SIGKILL if it doesn't go, so no check can hang the run
  [ -z "$SAVER_PID" ] && return
  kill $SAVER_PID 2>/dev/null
  local t
  for t in $(seq 60); do kill -0 $SAVER_PID 2>/dev/null || break; sleep 0.05; done
  kill -9 $SAVER_PID 2>/dev/null
  wait $SAVER_PID 2>/dev/null
  SAVER_PID=
}

finish() {
  if [ $FAILED -ne 0 ]; then
    echo "--- saver stderr ---"; cat "$WORK/saver.err" 2>/dev/null
    exit 1
  fi
  echo "all checks passed"
}
