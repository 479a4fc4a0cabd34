#!/usr/bin/env bash
# CPU of the open configuration dialog with its preview playing, under Xvfb
# on Mesa's llvmpipe, beside the saver drawn at the dialog's size
# (562 x 325) on the same display in the same run (absolute times drift
# between runs on shared machines; the ratio holds better).
#   dialog:           as it runs (it asks llvmpipe for one thread)
#   dialog, N threads: llvmpipe's default, a thread per CPU
#   dialog, no-op:    Mesa's no-op driver (GALLIUM_NOOP=1): the program's own cost
#   saver 562x325:    kxorb-saver --window, resized to the dialog's size
# Each row: share of one core over --seconds after 2 s of warm-up, and the
# frames a second it showed (buffer swaps).
#
# Usage: bench/dialog_cpu.sh [--saver PATH] [--seconds N] [--runs N]
# Needs: xvfb, xdotool; the build's bench/gl_probe.so (counts the frames shown).
set -euo pipefail

saver=build/shell/kxorb-saver
seconds=10
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "dialog_cpu.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v xdotool >/dev/null || { echo "dialog_cpu.sh: xdotool missing (Debian package xdotool)" >&2; exit 1; }
. "$(dirname "$0")/bench_lib.sh"
ticks=$(getconf CLK_TCK)

start_display 1024x768

# measure [--resize] COMMAND...: prints "CPU% FPS" of the program's window.
measure() {
  local resize=0
  [ "$1" = --resize ] && { resize=1; shift; }
  local count=$work/count.$RANDOM
  GL_PROBE_SWAPS=$count LD_PRELOAD=$probe "$@" >/dev/null 2>&1 &
  local pid=$! window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || { echo "nan nan"; kill $pid 2>/dev/null; return; }
  [ $resize = 1 ] && xdotool windowsize "$window" 562 325
  sleep 2
  local c0 f0 c1 f1
  c0=$(cpu_ticks $pid); f0=$(frames_of "$count")
  sleep "$seconds"
  c1=$(cpu_ticks $pid); f1=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "%.1f %.1f", 100 * c / t / s, f / s }'
}

threads=$(nproc)
echo "display $DISPLAY, llvmpipe, $seconds s a row, $threads CPUs"
printf "%-4s %-28s %8s %6s\n" run what "CPU %" fps
for run in $(seq 1 "$runs"); do
  for row in dialog "dialog, $threads threads" "dialog, no-op" "saver 562x325" "saver 562x325, 1 thread"; do
    case "$row" in
      dialog) result=$(measure "$saver" /c) ;;
      "dialog, $threads threads") result=$(LP_NUM_THREADS=$threads measure "$saver" /c) ;;
      "dialog, no-op") result=$(GALLIUM_NOOP=1 measure "$saver" /c) ;;
      "saver 562x325") result=$(measure --resize "$saver" --window --seed 1) ;;
      "saver 562x325, 1 thread") result=$(LP_NUM_THREADS=1 measure --resize "$saver" --window --seed 1) ;;
    esac
    read -r cpu fps <<<"$result"
    printf "%-4s %-28s %8s %6s\n" "$run" "$row" "$cpu" "$fps"
  done
done
