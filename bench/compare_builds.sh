#!/usr/bin/env bash
# Two or more builds of the saver side by side, full screen under Xvfb on the
# same machine in one run: each round starts every build in turn (seed 20)
# and takes the CPU of the saver (all its threads) and of the X server over
# 5 s while the robot walks in (3-8 s) and over 5 s while it projects a
# picture (18-23 s). For measuring what a change bought against the build
# before it: absolute figures drift on a shared machine, the ratio of
# two builds measured next to each other much less.
#
# Usage: bench/compare_builds.sh [--rounds N] [--sizes "WxH ..."] SAVER...
#   prints one line a build and round: round, size, saver, then the share of
#   one core (percent) walking, the X server meanwhile, projecting, the X
#   server meanwhile. About 30 s a build, size and round.
set -euo pipefail
rounds=3 sizes="1280x720 1920x1080" savers=()
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    *) savers+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#savers[@]} -ge 1 ] || { echo "usage: $0 [--rounds N] [--sizes \"WxH ...\"] SAVER..." >&2; exit 2; }
. "$(dirname "$0")/bench_lib.sh"

percent() { awk -v t="$1" 'BEGIN { printf "%.1f", t / 5 }'; }  # ticks over 5 s at 100 a second

# stretch PID: "saver% xserver%" over the next 5 s
stretch() {
  local a x b y
  a=$(cpu_ticks "$1"); x=$(cpu_ticks "$XVFB_PID")
  sleep 5
  b=$(cpu_ticks "$1"); y=$(cpu_ticks "$XVFB_PID")
  echo "$(percent $((b - a))) $(percent $((y - x)))"
}

for round in $(seq "$rounds"); do
  for size in $sizes; do
    for saver in "${savers[@]}"; do
      start_display "$size"
      "$saver" /s --seed 20 --no-sound >/dev/null 2>&1 &
      pid=$!
      sleep 3
      walking=$(stretch $pid)
      sleep 10
      projecting=$(stretch $pid)
      kill $pid; wait $pid 2>/dev/null || true
      echo "$round $size $saver $walking $projecting"
    done
  done
done
