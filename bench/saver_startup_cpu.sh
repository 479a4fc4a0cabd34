#!/usr/bin/env bash
# The saver's running cost and first frame under Xvfb on Mesa's llvmpipe,
# beside programs started the same way on the same display and driver:
#
#  1. CPU (share of one core, all threads) and frame rate over a stretch at
#     1280 x 720, 1920 x 1080 and 3840 x 2160, full screen, for each scene a
#     user meets: the robot walking in and looking about, the robot
#     projecting a picture (where it spends most of its time), the gunners'
#     and the rival's episodes (rare, and the dearest to draw). The saver
#     picks llvmpipe's threads itself; beside it the walking robot on
#     llvmpipe's default threads (one per CPU), the clear-and-swap floor
#     (build/bench/clear_swap, full screen) on the saver's thread count and
#     on the default, and XScreenSaver's gears (-root, -delay 16667); at 1280 x 720
#     also the saver on Mesa's no-op driver (GALLIUM_NOOP=1: its own cost
#     alone). Each scene is checked from the saver's own trace of the same
#     seed before it is measured.
#  2. The first frame: milliseconds from the start of the process to its
#     first buffer swap, median of 9 starts each (after one start to warm
#     Mesa's shader cache), for the saver, XScreenSaver's stairs and gears
#     (-root) and glxgears (-fullscreen), all full screen at 1280 x 720,
#     with the median time of each start-up step.
#
# Frames and steps are seen by build/bench/gl_probe.so, preloaded into every
# program alike. Peers not installed are left out (scripts/install-deps.sh
# bench installs them).
#
# Usage: bench/saver_startup_cpu.sh [--saver PATH] [--seconds N] [--starts N]
set -euo pipefail

saver=build/shell/kxorb-saver
seconds=10
starts=9
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    *) echo "saver_startup_cpu.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
. "$(dirname "$0")/bench_lib.sh"
hacks=/usr/libexec/xscreensaver
gears=$hacks/gears stairs=$hacks/stairs glxgears=$(command -v glxgears || true)
unset LP_NUM_THREADS
ticks=$(getconf CLK_TCK)
cpus=$(nproc)

llvmpipe_threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -c '^llvmpipe' || true; }

# running THREADS PROGRAM ARGS...: "fps cpu% llvmpipe-threads" over $seconds
# after $warm seconds (2 unless set); THREADS "-" leaves LP_NUM_THREADS unset.
running() {
  local threads=$1; shift
  local after=${warm:-2}
  local count=$work/swaps pid c0 f0 c1 f1 n
  rm -f "$count"
  if [ "$threads" = - ]; then
    GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 &
  else
    LP_NUM_THREADS=$threads GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 &
  fi
  pid=$!
  sleep "$after"
  n=$(llvmpipe_threads_of $pid)
  c0=$(cpu_ticks $pid); f0=$(frames_of "$count")
  sleep "$seconds"
  c1=$(cpu_ticks $pid); f1=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v t="$ticks" -v s="$seconds" -v n="$n" \
    'BEGIN { printf "%.1f %.1f %d\n", f / s, 100 * c / t / s, n }'
}

row() {  # row SIZE LABEL THREADS PROGRAM ARGS...: one table row; sets last_threads
  local size=$1 label=$2; shift 2
  local fps cpu n
  read -r fps cpu n < <(running "$@")
  last_threads=$n
  echo "| $size | $label | $n | $cpu % | $fps |"
}

echo "Mesa llvmpipe under Xvfb, $cpus CPUs; $(date -u +%Y-%m-%d)"
echo
echo "CPU at 60 frames a second, over ${seconds} s, full screen:"
echo
echo "| size | program | llvmpipe threads | CPU of one core | frames a second |"
echo "|---|---|---|---|---|"
# The scenes: seed 20 walks and looks about for its first 14 seconds and
# projects a picture from 15 s to 35 s; --episode starts an episode at
# frame 59, which lasts past frame 800. check_scene SEED FIRST LAST PATTERN
# ARGS...: every frame FIRST..LAST of the seed's trace matches the grep
# pattern (every line must match it).
check_scene() {
  local seed=$1 first=$2 last=$3 pattern=$4; shift 4
  "$saver" --trace "$work/scene.jsonl" --frames "$last" --seed "$seed" "$@" >/dev/null
  local bad
  bad=$(sed -n "${first},${last}p" "$work/scene.jsonl" | grep -cv -- "$pattern" || true)
  [ "$bad" = 0 ] || { echo "saver_startup_cpu.sh: seed $seed $* leaves its scene ($pattern) in $bad of frames $first-$last" >&2; exit 1; }
}
span_end=$(( (2 + seconds) * 60 + 60 ))
projecting_end=$(( (17 + seconds) * 60 + 60 ))
check_scene 20 1 "$span_end" '"pictureFade":0,.*"gunnerEpisode":false,.*"rivalEpisode":false'
check_scene 20 1000 "$projecting_end" '"sceneState":2,.*"gunnerEpisode":false,.*"rivalEpisode":false'
check_scene 20 100 "$span_end" '"gunnerEpisode":true' --episode gunner
check_scene 20 100 "$span_end" '"rivalEpisode":true' --episode rival

for size in 1280x720 1920x1080 3840x2160; do
  start_display "$size"
  row "$size" "kxorb-saver /s, walking and looking about" - "$saver" /s --seed 20
  saver_threads=$last_threads
  warm=17 row "$size" "kxorb-saver /s, projecting a picture" - "$saver" /s --seed 20
  row "$size" "kxorb-saver /s, gunners' episode" - "$saver" /s --seed 20 --episode gunner
  row "$size" "kxorb-saver /s, rival's episode" - "$saver" /s --seed 20 --episode rival
  row "$size" "kxorb-saver /s, walking, llvmpipe's default threads" "$cpus" "$saver" /s --seed 20
  # The floor clears a depth buffer as deep as the saver's window gets (the
  # deepest on offer) at the saver's own 60 frames a second.
  row "$size" "clear_swap, the saver's threads" "$saver_threads" "$floor"
  row "$size" "clear_swap, default threads" - "$floor"
  if [ "$size" = 1280x720 ]; then
    # The program's own cost: Mesa's no-op driver throws the drawing away.
    GALLIUM_NOOP=1 row "$size" "kxorb-saver /s, walking, no-op driver (GALLIUM_NOOP=1)" - "$saver" /s --seed 20
  fi
  [ -x "$gears" ] && row "$size" "gears -root -delay 16667" - "$gears" -root -delay 16667
done

# first_frame OUT PROGRAM ARGS...: one start; appends "step ms" lines to OUT
first_frame() {
  local out=$1; shift
  local timeline=$work/timeline pid begin
  rm -f "$timeline"
  begin=${EPOCHREALTIME/./}
  GL_PROBE_TIMELINE="$timeline" LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 2500); do
    grep -q first-swap "$timeline" 2>/dev/null && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.002
  done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  awk -v b="$begin" '{ printf "%s %.1f\n", $2, ($1 - b) / 1000 }' "$timeline" >>"$out"
}

steps="probe-loaded x-connection driver-load-end visual context make-current lists-last textures-last first-swap"
first_frames() {  # first_frames LABEL PROGRAM ARGS...: one table row; sets last_first
  local label=$1; shift
  local out=$work/steps.$RANDOM cells="" step value
  first_frame /dev/null "$@"  # warms the shader cache
  for _ in $(seq "$starts"); do first_frame "$out" "$@"; done
  for step in $steps; do
    value=$(awk -v s="$step" '$1 == s { print $2 }' "$out" | median)
    cells="$cells | $value"
  done
  last_first=$value
  echo "| $label$cells |"
}

echo
echo "First frame at 1280 x 720, full screen: milliseconds from the start of the process, median of $starts starts:"
echo
echo "| program | libraries loaded | X connection | GL driver loaded | visual | context | current | display lists | textures | first frame |"
echo "|---|---|---|---|---|---|---|---|---|---|"
start_display 1280x720
first_frames "kxorb-saver /s" "$saver" /s
saver_first=$last_first
peers=""
if [ -x "$stairs" ]; then first_frames "stairs -root" "$stairs" -root; peers="$peers $last_first"; fi
if [ -x "$gears" ]; then first_frames "gears -root" "$gears" -root; peers="$peers $last_first"; fi
if [ -n "$glxgears" ]; then first_frames "glxgears -fullscreen" "$glxgears" -fullscreen; peers="$peers $last_first"; fi
if [ -n "$peers" ]; then
  echo
  echo "The saver's first frame: $saver_first ms; the peers' median: $(printf '%s\n' $peers | median) ms."
fi
exit 0
