#!/usr/bin/env bash
# Wall time per frame of the offscreen recorder (--record, EGL with Mesa's
# llvmpipe, no X) at 1280 x 720: writing every frame as a PNG, and the same
# run writing none (rendering only), over frames 1 to --frames of the idle
# scene's seed 1 with a fixed clock, several starts, and the PNG bytes a
# frame. The recorder's start-up (context, first texture) is taken out by
# subtracting a one-frame run.
# Usage: bench/record_frame.sh [--saver PATH] [--frames N] [--starts N]
set -euo pipefail

saver=build/shell/kxorb-saver
frames=600
starts=3
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    *) echo "record_frame.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$saver" ] || { echo "record_frame.sh: $saver missing (build the saver first)" >&2; exit 1; }
work=$(mktemp -d /tmp/kxorb-record.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME"
clock="2026-01-01 12:00:00.00"

# Seconds (wall clock) of one recording of N frames writing every K-th.
run_seconds() {
  rm -rf "$work/rec"
  local t0 t1
  t0=$(date +%s%N)
  "$saver" --record "$work/rec" --frames "$1" --every "$2" --size 1280x720 --seed 1 --clock "$clock" >/dev/null
  t1=$(date +%s%N)
  echo $((t1 - t0))
}

per_frame_ms() {  # EVERY: ms a frame over the starts' median
  local every=$1 runs=()
  for _ in $(seq "$starts"); do
    local one all
    one=$(run_seconds 1 1000000000)
    all=$(run_seconds "$frames" "$every")
    runs+=("$(awk -v a="$all" -v o="$one" -v n="$frames" 'BEGIN { printf "%.2f", (a - o) / 1e6 / (n - 1) }')")
  done
  printf "%s\n" "${runs[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%s (%s to %s)", a[int((NR + 1) / 2)], a[1], a[NR] }'
}

echo "recorder at 1280 x 720, $frames frames, median of $starts starts, ms a frame (min to max)"
echo "  every frame written as PNG: $(per_frame_ms 1)"
echo "  no PNG written:             $(per_frame_ms 1000000000)"
run_seconds "$frames" 1 >/dev/null
echo "  PNG size: $(du -sk "$work/rec" | awk -v n="$frames" '{ printf "%.1f KiB a frame", $1 / n }')"
