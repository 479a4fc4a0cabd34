#!/usr/bin/env bash
# The saver's frame rate and CPU under Xvfb on Mesa's llvmpipe, for each
# drawing size and rasterizer thread count (LP_NUM_THREADS): the measurements
# behind the thread table in platform/llvmpipe_threads.cpp. For each size it
# names the fewest threads that hold 60 frames a second (at least 59).
#
# Usage: bench/llvmpipe_threads.sh [--saver PATH] [--sizes "WxH ..."] [--threads "N ..."]
#                                  [--seconds N]
#   threads: numbers, "default" (llvmpipe's own: one per CPU) and "auto" (the
#   variable unset: the saver's own choice)
# Needs: xvfb; the build's bench/gl_probe.so (counts the frames shown).
set -euo pipefail

saver=build/shell/kxorb-saver
sizes="1280x720 1920x1080 2560x1440 3840x2160"
threads="0 1 2 4 8 default"
seconds=6
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "llvmpipe_threads.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
. "$(dirname "$0")/bench_lib.sh"
ticks=$(getconf CLK_TCK)


# measure THREADS: prints "fps cpu%" of the saver (seed 1): the lower frame
# rate of two stretches, the rival's episode (2-8 s; seed 1 runs it from
# the first second to the fourteenth) and a picture shown (from 21 s), and
# the CPU over both.
measure() {
  local count=$work/swaps pid c0 f0 c1 f1 c2 f2 c3 f3
  rm -f "$count"
  case $1 in
    auto) env -u LP_NUM_THREADS GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" "$saver" /s --seed 1 >/dev/null 2>&1 & ;;
    default) LP_NUM_THREADS=$(nproc) GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" "$saver" /s --seed 1 >/dev/null 2>&1 & ;;
    *) LP_NUM_THREADS=$1 GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" "$saver" /s --seed 1 >/dev/null 2>&1 & ;;
  esac
  pid=$!
  sleep 2
  c0=$(cpu_ticks $pid); f0=$(frames_of "$count")
  sleep "$seconds"
  c1=$(cpu_ticks $pid); f1=$(frames_of "$count")
  sleep $((19 - seconds))
  c2=$(cpu_ticks $pid); f2=$(frames_of "$count")
  sleep "$seconds"
  c3=$(cpu_ticks $pid); f3=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v a=$((f1 - f0)) -v b=$((f3 - f2)) -v c=$((c1 - c0 + c3 - c2)) -v t="$ticks" -v s="$seconds" \
    'BEGIN { f = a < b ? a : b; printf "%.1f %.1f\n", f / s, 100 * c / t / (2 * s) }'
}

echo "llvmpipe threads (LP_NUM_THREADS) against frame rate and CPU of one core, $(nproc) CPUs"
echo "| size | pixels | threads | frames a second | CPU |"
echo "|---|---|---|---|---|"
for size in $sizes; do
  start_display "$size"
  pixels=$(( ${size%x*} * ${size#*x} ))
  fewest=
  for n in $threads; do
    read -r fps cpu < <(measure "$n")
    echo "| $size | $pixels | $n | $fps | $cpu % |"
    if [ -z "$fewest" ] && awk -v f="$fps" 'BEGIN { exit !(f >= 59) }'; then fewest=$n; fi
  done
  echo "| $size | $pixels | fewest holding 60: ${fewest:-none} | | |"
done
