#!/usr/bin/env bash
# Builds of the saver side by side with glxgears, full screen under Xvfb on
# Mesa's llvmpipe, in one run: each round measures every build in each scene
# (walking in, seed 20; projecting the rippling sheet, seed 12; the gunners'
# and the rival's episodes, seed 20 with --episode), then glxgears
# -fullscreen held to 60 frames a second (GL_PROBE_PACE_HZ) on the llvmpipe
# threads the first build chose. A row is the CPU of the program (all its
# threads) and of the X server over the same stretch, after a warm-up, and
# the frames shown (a still frame puts no pixels, so it is not counted: the
# rival standing over the cut halves shows fewer than 60 a second). Then, per round, each scene against glxgears and each
# build against the first; the median and range over the rounds.
#
# Usage: bench/episode_cost.sh [--rounds N] [--warm N] [--seconds N] [--size WxH] SAVER...
#   --warm 1 --seconds 13 takes in both episodes whole (each runs from about
#   frame 60 to frame 850 at 60 frames a second).
#   run it pinned to the cores kept for measuring (taskset -c ...): the X
#   server and every program it starts inherit them.
# Needs: scripts/install-deps.sh bench (glxgears), the benchmarks built.
set -euo pipefail
rounds=3 seconds=4 size=1280x720 warm=2 savers=()
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --warm) warm=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    *) savers+=("$(realpath "$1")"); shift ;;
  esac
done
[ ${#savers[@]} -ge 1 ] || { echo "usage: $0 [--rounds N] [--warm N] [--seconds N] [--size WxH] SAVER..." >&2; exit 2; }
. "$(dirname "$0")/bench_lib.sh"
unset LP_NUM_THREADS GL_PROBE_PACE_HZ GALLIUM_NOOP
glxgears=$(command -v glxgears) || { echo "$bench: glxgears missing (scripts/install-deps.sh bench)" >&2; exit 1; }

declare -A scene_args
scene_args[walking]="--seed 20"
scene_args[projecting]="--seed 12"
scene_args[gunner]="--seed 20 --episode gunner"
scene_args[rival]="--seed 20 --episode rival"
scenes="walking projecting gunner rival"

llvmpipe_threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -c '^llvmpipe' || true; }

# measure ROUND PROGRAM SCENE THREADS COMMAND...: appends "round program scene
# threads cpu% xcpu% fps" to $work/rows. THREADS "-": LP_NUM_THREADS unset.
measure() {
  local round=$1 program=$2 scene=$3 threads=$4; shift 4
  local count=$work/swaps pid n t0 t1 c0 c1 x0 x1 f0 f1
  local -a environment=(GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe")
  [ "$threads" != - ] && environment+=(LP_NUM_THREADS="$threads")
  [ -n "${PACE_HZ:-}" ] && environment+=(GL_PROBE_PACE_HZ="$PACE_HZ")
  rm -f "$count"
  env "${environment[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$warm"
  kill -0 $pid 2>/dev/null || { echo "$bench: $* ended before it was measured" >&2; exit 1; }
  n=$(llvmpipe_threads_of $pid)
  t0=${EPOCHREALTIME/./} c0=$(cpu_ns $pid) x0=$(cpu_ns "$XVFB_PID") f0=$(frames_of "$count")
  sleep "$seconds"
  t1=${EPOCHREALTIME/./} c1=$(cpu_ns $pid) x1=$(cpu_ns "$XVFB_PID") f1=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v r="$round" -v p="$program" -v s="$scene" -v n="$n" -v us=$((t1 - t0)) \
    -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v f=$((f1 - f0)) \
    'BEGIN { printf "%s %s %s %d %.2f %.2f %.2f\n", r, p, s, n, 100 * c / 1000 / us, 100 * x / 1000 / us, f * 1e6 / us }' \
    >>"$work/rows"
}

: >"$work/rows"
start_display "$size"
for round in $(seq "$rounds"); do
  for i in "${!savers[@]}"; do
    for scene in $scenes; do
      # shellcheck disable=SC2086
      measure "$round" "build$i" "$scene" - "${savers[$i]}" /s --no-sound ${scene_args[$scene]}
    done
  done
  threads=$(awk -v r="$round" '$1 == r && $2 == "build0" && $3 == "walking" { print $4 }' "$work/rows")
  PACE_HZ=60 measure "$round" glxgears - "$threads" "$glxgears" -fullscreen
done
xvfb_stop

echo "Full screen at $size under Xvfb, $rounds rounds taking turns, ${seconds} s a row after ${warm} s;"
echo "$(date -u '+%Y-%m-%d %H:%M UTC'); load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)."
for i in "${!savers[@]}"; do echo "build$i: ${savers[$i]} (built $(date -u -r "${savers[$i]}" '+%H:%M UTC'))"; done
echo
echo "| round | program | scene | llvmpipe threads | CPU of one core | X server | frames a second |"
echo "|---|---|---|---|---|---|---|"
awk '{ printf "| %s | %s | %s | %s | %.1f %% | %.1f %% | %.1f |\n", $1, $2, $3, $4, $5, $6, $7 }' "$work/rows"
echo
# ratio A_PROGRAM A_SCENE B_PROGRAM B_SCENE: per round, "median (lowest–highest); each round"
ratio() {
  awk -v ap="$1" -v as="$2" -v bp="$3" -v bs="$4" '
    $2 == ap && $3 == as { a[$1] = $5 } $2 == bp && $3 == bs { b[$1] = $5 }
    END {
      for (r in a) if ((r in b) && b[r] > 0) { v[++n] = a[r] / b[r]; each = each sprintf(" %.2f", a[r] / b[r]) }
      if (!n) { print "-"; exit }
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      printf "%.2f (%.2f–%.2f); rounds:%s\n", m, v[1], v[n], each
    }' "$work/rows"
}
echo "| ratio | median (lowest–highest); each round |"
echo "|---|---|"
for scene in $scenes; do
  for i in "${!savers[@]}"; do echo "| build$i $scene / glxgears | $(ratio "build$i" "$scene" glxgears -) |"; done
  for i in "${!savers[@]}"; do
    [ "$i" = 0 ] && continue
    echo "| build$i / build0, $scene | $(ratio "build$i" "$scene" build0 "$scene") |"
  done
done
