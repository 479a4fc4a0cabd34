#!/usr/bin/env bash
# The saver's longest frames through both episodes, full screen under Xvfb
# on Mesa's llvmpipe, for each llvmpipe thread count: the check behind a row
# of the thread table (platform/llvmpipe_threads.cpp), which gives a size
# the fewest threads that keep the frames on time. The gunners' and the
# rival's episodes (seed 20, --episode) run from frame 59 to frame 858; the
# probe notes the time between every two frames shown, and frames 60-858 are
# taken: the 99th percentile, the longest, how many took over 20 ms (a frame
# of 60 a second is 16.7 ms), the frame rate, and the saver's CPU.
#
# Usage: bench/longest_frames.sh [--saver PATH] [--size WxH] [--threads "N ..."] [--runs N]
#   run it pinned to the cores kept for measuring (taskset -c ...).
set -euo pipefail
saver=build/shell/kxorb-saver size=1920x1080 threads="1 2" runs=2
while [ $# -gt 0 ]; do
  case $1 in
    --saver) saver=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "$0: unknown argument $1" >&2; exit 2 ;;
  esac
done
. "$(dirname "$0")/bench_lib.sh"
first=60 last=858

echo "Full screen at $size under Xvfb, $(date -u '+%Y-%m-%d %H:%M UTC'), frames $first-$last of each episode:"
echo
echo "| llvmpipe threads | episode | run | 99th percentile | longest | frames over 20 ms | frames a second | CPU of one core |"
echo "|---|---|---|---|---|---|---|---|"
start_display "$size"
for run in $(seq "$runs"); do
  for n in $threads; do
    for episode in gunner rival; do
      intervals=$work/intervals
      rm -f "$intervals"
      t0=${EPOCHREALTIME/./}
      LP_NUM_THREADS=$n GL_PROBE_INTERVALS="$intervals" LD_PRELOAD="$probe" \
        "$saver" /s --no-sound --seed 20 --episode "$episode" >/dev/null 2>&1 &
      pid=$!
      while [ "$( { [ -e "$intervals" ] && wc -l <"$intervals"; } || echo 0)" -lt "$last" ]; do
        kill -0 $pid 2>/dev/null || { echo "$bench: the saver ended early" >&2; exit 1; }
        sleep 0.2
      done
      c=$(cpu_ns $pid) t1=${EPOCHREALTIME/./}
      kill $pid; wait $pid 2>/dev/null || true
      # Line k is the gap before frame k + 1.
      sed -n "$((first - 1)),$((last - 1))p" "$intervals" | sort -n | awk -v n="$n" -v e="$episode" -v r="$run" \
        -v c="$c" -v us=$((t1 - t0)) '
        { v[++k] = $1; sum += $1; if ($1 > 20000) ++over }
        END {
          p = v[int(0.99 * k + 0.5)]
          printf "| %s | %s | %s | %.1f ms | %.1f ms | %d of %d | %.1f | %.1f %% |\n", n, e, r, p / 1000, v[k] / 1000, over, k, k * 1e6 / sum, 100 * c / 1000 / us
        }'
    done
  done
done
