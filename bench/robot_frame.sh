#!/usr/bin/env bash
# CPU time per frame of the saver with the robot idle at 1280 x 720, while
# it projects a style-0 and a style-1 picture (seed 2) and, offscreen in
# either mode, during the two episodes (seed 7), beside XScreenSaver's gears
# on the same Xvfb display in the same run (a ratio, since absolute times
# drift between runs on shared machines), and the
# program's own cost with Mesa's no-op driver (GALLIUM_NOOP=1), which throws
# the drawing away.
#
# Usage: bench/robot_frame.sh [--saver PATH] [--mode window|record] [--seconds N] [--runs N]
#   window: kxorb-saver --window under Xvfb (frames counted at glXSwapBuffers)
#   record: kxorb-saver --record (offscreen EGL, no X), frames given by --frames
# Needs: xvfb, xscreensaver-gl (gears), a C compiler, /usr/bin/time.
set -euo pipefail

saver=build/shell/kxorb-saver
mode=window
seconds=8
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --mode) mode=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "robot_frame.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
gears=/usr/libexec/xscreensaver/gears
[ -x "$gears" ] || { echo "robot_frame.sh: $gears missing (Debian package xscreensaver-gl)" >&2; exit 1; }
[ -x "$saver" ] || { echo "robot_frame.sh: $saver missing (build the saver first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "robot_frame.sh: Xvfb missing (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# Counts the frames a program shows (bench/swap_count.c).
cc -O2 -shared -fPIC -o "$work/swap_count.so" "$(dirname "$0")/swap_count.c" -ldl

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "robot_frame.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
frames_of() { cat "$1" 2>/dev/null || echo 0; }

# CPU milliseconds per frame of a windowed GL program over $seconds, after
# $warmup seconds (default 2: context, shader compilation).
per_frame_window() {
  local count=$work/count.$RANDOM
  SWAP_COUNT_FILE=$count LD_PRELOAD=$work/swap_count.so "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "${warmup:-2}"
  local c0 f0 c1 f1
  c0=$(cpu_ticks $pid); f0=$(frames_of "$count")
  sleep "$seconds"
  c1=$(cpu_ticks $pid); f1=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v t="$ticks" \
    'BEGIN { if (f <= 0) print "nan"; else printf "%.3f", 1000 * c / t / f }'
}

# The same for the offscreen recorder: the whole run's CPU minus a one-frame
# run's (start-up), over the frames in between; no PNG is written.
per_frame_record() {
  local frames=$1; shift
  local t1 tn
  /usr/bin/time -o "$work/t1" -f "%U %S" "$@" --record "$work/rec" --frames 1 --every 1000000000 \
    --size 1280x720 --seed 1 >/dev/null 2>&1
  /usr/bin/time -o "$work/tn" -f "%U %S" "$@" --record "$work/rec" --frames "$frames" --every 1000000000 \
    --size 1280x720 --seed 1 >/dev/null 2>&1
  t1=$(tail -1 "$work/t1"); tn=$(tail -1 "$work/tn")
  awk -v a="$t1" -v b="$tn" -v n="$frames" \
    'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.3f", 1000 * ((y[1] + y[2]) - (x[1] + x[2])) / (n - 1) }'
}

# The same over frames from..to of a recorded run: the run to `to` minus the
# run to `from`, so start-up and the frames before cancel out. The run's seed
# and clock are $span_seed and $span_clock, with the options in $span_extra.
span_extra=()
per_frame_record_span() {
  local from=$1 to=$2; shift 2
  local ta tb
  /usr/bin/time -o "$work/ta" -f "%U %S" "$@" --record "$work/rec" --frames "$from" --every 1000000000 \
    --size 1280x720 --seed "$span_seed" --clock "$span_clock" "${span_extra[@]}" >/dev/null 2>&1
  /usr/bin/time -o "$work/tb" -f "%U %S" "$@" --record "$work/rec" --frames "$to" --every 1000000000 \
    --size 1280x720 --seed "$span_seed" --clock "$span_clock" "${span_extra[@]}" >/dev/null 2>&1
  ta=$(tail -1 "$work/ta"); tb=$(tail -1 "$work/tb")
  awk -v a="$ta" -v b="$tb" -v n=$((to - from)) \
    'BEGIN { split(a, x, " "); split(b, y, " "); printf "%.3f", 1000 * ((y[1] + y[2]) - (x[1] + x[2])) / n }'
}

# Frames of the headless run of $picture_seed that show a picture of the
# given style at full size, less 20 at either end: "from to", or nothing.
# The picture hold counts clock seconds: a fixed clock makes the runs alike.
picture_seed=2
picture_clock="2026-01-01 12:00:00.00"
span_seed=$picture_seed span_clock=$picture_clock
"$saver" --trace "$work/trace" --frames 3000 --seed "$picture_seed" --clock "$picture_clock" >/dev/null 2>&1
picture_span() {
  grep '"sceneState":2,' "$work/trace" | grep '"pictureFade":1,' | grep "\"PictureStyle\":$1," |
    sed 's/^{"frame":\([0-9]*\),.*/\1/' |
    awk 'NR == 1 { first = $1 } { last = $1 } END { if (last - first > 100) print first + 20, last - 20 }'
}
span0=$(picture_span 0)
span1=$(picture_span 1)
[ -n "$span0" ] && [ -n "$span1" ] ||
  { echo "robot_frame.sh: seed $picture_seed shows no style-0 or style-1 picture in 3000 frames" >&2; exit 1; }

# The episodes, asked for with --episode (seed $episode_seed): the stunned
# robot crackling, falling and lying (gunner stages 1 to 3 from the shot on,
# one gunner), the four gunners with the hoist tube (stages 4 to 6), and the
# rival beside the cut robot's two halves (the duel, sceneState 10, while
# the halves lie and the blade goes in: rival stage 6).
episode_seed=7
episode_clock="2026-06-01 12:00:00.00"
"$saver" --trace "$work/gunner" --episode gunner --frames 1500 --seed "$episode_seed" --clock "$episode_clock" \
  >/dev/null 2>&1
"$saver" --trace "$work/rival" --episode rival --frames 1500 --seed "$episode_seed" --clock "$episode_clock" \
  >/dev/null 2>&1
# "from to" of the frames of a trace whose lines match the pattern.
frames_matching() {
  grep -E "$2" "$1" | sed 's/^{"frame":\([0-9]*\),.*/\1/' |
    awk 'NR == 1 { first = $1 } { last = $1 } END { if (last > first) print first, last }'
}
span_stunned=$(frames_matching "$work/gunner" '"stunned":true.*"gunnerStage":[123],')
span_gunners=$(frames_matching "$work/gunner" '"gunnerStage":[456],')
span_duel=$(frames_matching "$work/rival" '"sceneState":10,.*"rivalStage":6,')
[ -n "$span_stunned" ] && [ -n "$span_gunners" ] && [ -n "$span_duel" ] ||
  { echo "robot_frame.sh: the episodes of seed $episode_seed did not run as expected" >&2; exit 1; }

# The robot stays idle through the first frames: it walks in, turns and
# looks about; 600 frames keep it clear of any picture being shown.
saver_frames=600
echo "mode: $mode; display $DISPLAY; $(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer' || true)"
printf "%-4s %12s %12s %8s %14s\n" run saver_ms gears_ms ratio saver_noop_ms
declare -A gears_by_run
for run in $(seq 1 "$runs"); do
  gears_ms=$(per_frame_window "$gears" -window -delay 0)
  if [ "$mode" = window ]; then
    saver_ms=$(per_frame_window "$saver" --window --seed 1)
    noop_ms=$(GALLIUM_NOOP=1 per_frame_window "$saver" --window --seed 1 --delay 0)
  else
    saver_ms=$(per_frame_record "$saver_frames" "$saver")
    noop_ms=$(GALLIUM_NOOP=1 per_frame_record 6000 "$saver")
  fi
  ratio=$(awk -v s="$saver_ms" -v g="$gears_ms" 'BEGIN { printf "%.2f", s / g }')
  printf "%-4s %12s %12s %8s %14s\n" "$run" "$saver_ms" "$gears_ms" "$ratio" "$noop_ms"
  gears_by_run[$run]=$gears_ms
done

# While a picture is projected, beside each run's gears above. Offscreen:
# over the frames the headless run names. In a window: the same seed shows
# its style-0 picture from about 4.5 to 24 seconds after start and its
# style-1 picture from about 28 to 47 (the hold counts clock seconds, the
# moves between pictures frames, so the no-op driver's faster frames come
# to the same pictures at 6-14 and 30-38 seconds too).
if [ "$mode" = window ]; then
  echo "pictures: seed $picture_seed, style 0 over seconds 6..$((6 + seconds)), style 1 over seconds 30..$((30 + seconds))"
else
  echo "pictures: seed $picture_seed, style 0 over frames ${span0/ /..}, style 1 over frames ${span1/ /..}"
fi
printf "%-4s %6s %12s %12s %8s %14s\n" run style saver_ms gears_ms ratio saver_noop_ms
for run in $(seq 1 "$runs"); do
  for style in 0 1; do
    span=$span0 start=6
    [ "$style" = 1 ] && span=$span1 start=30
    if [ "$mode" = window ]; then
      picture_ms=$(warmup=$start per_frame_window "$saver" --window --seed "$picture_seed")
      picture_noop_ms=$(GALLIUM_NOOP=1 warmup=$start per_frame_window "$saver" --window --seed "$picture_seed" --delay 0)
    else
      # shellcheck disable=SC2086
      picture_ms=$(per_frame_record_span $span "$saver")
      # shellcheck disable=SC2086
      picture_noop_ms=$(GALLIUM_NOOP=1 per_frame_record_span $span "$saver")
    fi
    ratio=$(awk -v s="$picture_ms" -v g="${gears_by_run[$run]}" 'BEGIN { printf "%.2f", s / g }')
    printf "%-4s %6s %12s %12s %8s %14s\n" "$run" "$style" "$picture_ms" "${gears_by_run[$run]}" "$ratio" \
      "$picture_noop_ms"
  done
done

# The episodes (offscreen in either mode: their frames come from the
# traces), beside each run's gears above.
echo "episodes: seed $episode_seed, stunned robot over frames ${span_stunned/ /..}," \
  "four gunners and the tube over ${span_gunners/ /..}, the duel over ${span_duel/ /..}"
printf "%-4s %8s %12s %12s %8s %14s\n" run case saver_ms gears_ms ratio saver_noop_ms
span_seed=$episode_seed span_clock=$episode_clock
for run in $(seq 1 "$runs"); do
  for case in stunned gunners duel; do
    case $case in
      stunned) span=$span_stunned; span_extra=(--episode gunner) ;;
      gunners) span=$span_gunners; span_extra=(--episode gunner) ;;
      duel) span=$span_duel; span_extra=(--episode rival) ;;
    esac
    # shellcheck disable=SC2086
    episode_ms=$(per_frame_record_span $span "$saver")
    # With the no-op driver a few hundred frames cost less than the start-up
    # varies: the middle of three measurements.
    # shellcheck disable=SC2086
    episode_noop_ms=$(for _ in 1 2 3; do GALLIUM_NOOP=1 per_frame_record_span $span "$saver"; echo; done |
      sort -n | sed -n 2p)
    ratio=$(awk -v s="$episode_ms" -v g="${gears_by_run[$run]}" 'BEGIN { printf "%.2f", s / g }')
    printf "%-4s %8s %12s %12s %8s %14s\n" "$run" "$case" "$episode_ms" "${gears_by_run[$run]}" "$ratio" \
      "$episode_noop_ms"
  done
done
