#!/usr/bin/env bash
# Start-up time and running cost of the saver window under Xvfb.
#   time to first frame: from the process start to the first frame swapped
#     (the first line of the run's --trace, which is written right after it);
#   CPU: share of one core over a 10 s stretch at the default 60 frames a
#     second, and the frame rate reached.
# Each figure is taken with Mesa's no-op driver (GALLIUM_NOOP=1: the program's
# own cost, no rasterising) and with llvmpipe.
# Usage: bench/saver_startup_cpu.sh [path/to/kxorb-saver]
set -u
SAVER=${1:-build/shell/kxorb-saver}
RUNS=${RUNS:-7}
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
WORK=$(mktemp -d /tmp/kxorb-bench.XXXXXX)
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
for n in $(seq 150 190); do [ -e /tmp/.X$n-lock ] || break; done
Xvfb :$n -noreset -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 & XVFB=$!
export DISPLAY=:$n
trap 'kill $XVFB 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
TICK=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

first_frame_ms() {  # one run: ms until the first trace line
  local trace=$WORK/t.jsonl start end
  rm -f "$trace"
  start=$(date +%s%N)
  "$SAVER" /s --trace "$trace" 2>/dev/null & local pid=$!
  while [ ! -s "$trace" ]; do sleep 0.001; kill -0 $pid 2>/dev/null || break; done
  end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

measure() {  # measure LABEL: prints one table row
  local label=$1 times cpu0 cpu1 frames0 frames1 pct fps
  "$SAVER" /s >/dev/null 2>&1 & local warm=$!; sleep 1; kill $warm; wait $warm 2>/dev/null
  times=$(for _ in $(seq $RUNS); do first_frame_ms; done | median)
  "$SAVER" /s --trace "$WORK/run.jsonl" 2>/dev/null & local pid=$!
  sleep 2
  cpu0=$(cpu_ticks $pid); frames0=$(wc -l <"$WORK/run.jsonl")
  sleep "$SECONDS_MEASURED"
  cpu1=$(cpu_ticks $pid); frames1=$(wc -l <"$WORK/run.jsonl")
  kill $pid; wait $pid 2>/dev/null
  pct=$(awk -v d=$((cpu1 - cpu0)) -v t=$TICK -v s=$SECONDS_MEASURED 'BEGIN {printf "%.2f", 100 * d / t / s}')
  fps=$(awk -v f=$((frames1 - frames0)) -v s=$SECONDS_MEASURED 'BEGIN {printf "%.1f", f / s}')
  echo "| $label | $times ms | $pct % | $fps |"
}

echo "| driver | time to first frame (median of $RUNS) | CPU of one core | frames per second |"
echo "|---|---|---|---|"
GALLIUM_NOOP=1 measure "no-op (GALLIUM_NOOP=1)"
measure "llvmpipe"
