#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own: with_xvfb.sh COMMAND...
set -u
fifo=$(mktemp -u /tmp/kxorb-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 10 n <"$fifo" || { echo "cannot start Xvfb"; exit 1; }
export DISPLAY=:$n
"$@"
