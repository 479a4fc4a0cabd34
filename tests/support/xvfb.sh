#!/usr/bin/env bash
# A private Xvfb display: the one way the end-to-end scripts, the tests that
# need a window and the benchmarks get an X server.
#
# As a command: runs COMMAND on a display of its own, then stops the server;
# the exit status is COMMAND's.
#   tests/support/xvfb.sh [--screen WxHxD] [--] COMMAND [ARG...]
#
# Sourced (bash): two functions.
#   xvfb_start [--screen WxHxD] [XVFB-ARG...]  starts a server (the one this
#       shell started before goes first), waits until it answers and exports
#       DISPLAY; XVFB_PID is the server's process. Extra arguments go to Xvfb
#       (e.g. -extension GLX for a display without OpenGL). Ends the calling
#       script with status 1 and one line on stderr when no server comes up.
#   xvfb_stop  stops the server, if any, and removes its files. Call it from
#       the caller's own EXIT trap: sourcing sets no trap.
# The screen is 1024x768x24 unless --screen says otherwise.

XVFB_PID=
XVFB_DIR=

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  XVFB_PID=
  [ -n "$XVFB_DIR" ] && rm -rf "$XVFB_DIR"
  XVFB_DIR=
  return 0
}

xvfb_start() {
  local screen=1024x768x24
  if [ "${1:-}" = --screen ]; then
    [ $# -ge 2 ] || { echo "xvfb.sh: --screen needs WxHxD" >&2; exit 2; }
    screen=$2
    shift 2
  fi
  xvfb_stop
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "xvfb.sh: Xvfb is not installed (Debian package xvfb)" >&2
    exit 1
  fi
  XVFB_DIR=$(mktemp -d /tmp/kxorb-xvfb.XXXXXX)
  mkfifo "$XVFB_DIR/display"
  # Xvfb picks a free display itself and writes its number on the pipe once
  # it accepts clients, so runs side by side never race for one. -noreset:
  # a server whose last client leaves resets, forgets its RandR monitors and
  # refuses the next client for a moment; the callers open and close clients
  # all along.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" "$@" \
    3>"$XVFB_DIR/display" >"$XVFB_DIR/log" 2>&1 &
  XVFB_PID=$!
  local number=
  if ! read -r -t 10 number <"$XVFB_DIR/display" || [ -z "$number" ]; then
    echo "xvfb.sh: Xvfb did not start (screen $screen): $(tr '\n' ' ' <"$XVFB_DIR/log" | cut -c1-300)" >&2
    xvfb_stop
    exit 1
  fi
  export DISPLAY=:$number
  # The number comes when the server listens; a client's first request
  # answered is what the callers need.
  if command -v xdpyinfo >/dev/null 2>&1; then
    local tries
    for tries in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "xvfb.sh: Xvfb on $DISPLAY does not answer" >&2
    xvfb_stop
    exit 1
  fi
  return 0
}

# Run as a command rather than sourced.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  screen_args=()
  if [ "${1:-}" = --screen ]; then
    [ $# -ge 2 ] || { echo "xvfb.sh: --screen needs WxHxD" >&2; exit 2; }
    screen_args=(--screen "$2")
    shift 2
  fi
  [ "${1:-}" = -- ] && shift
  if [ $# -eq 0 ]; then
    echo "usage: xvfb.sh [--screen WxHxD] [--] COMMAND [ARG...]" >&2
    exit 2
  fi
  trap xvfb_stop EXIT
  xvfb_start "${screen_args[@]}"
  "$@"
  exit $?
fi
