#!/usr/bin/env bash
# CPU time per frame of the saver window at 1280 x 720 and 60 frames a
# second (its own pace) under Xvfb with Mesa's llvmpipe, in scenes picked on
# purpose and checked from the run's own trace, beside peers held to the
# same pace on the same display in the same run (ratios, since absolute
# times drift on shared machines):
#   idle       the robot alone, no picture, no episode: a seed found in
#              headless traces, then checked over the measured frames of
#              the window's own trace;
#   gunner, rival   the episodes, started with --episode (seed 7), whole and
#              in their dearest stretches: the stunned robot (gunner stages
#              1-3), the four gunners with the hoist tube (stages 4-6), the
#              duel beside the cut robot's halves (sceneState 10, rival stage
#              6), each measured for as long as it lasts, at most --seconds
#              (rows skipped with a note when the saver has no --episode);
#   style 0/1/2     a picture held at full size in each projection style
#              (settings Delay=60, a seed found the same way);
#   no-op      the idle row with GALLIUM_NOOP=1 (the program's own cost, no
#              rasterising), beside the clear-and-swap floor under it too.
# Peers: XScreenSaver's gears, cage and stairs, Mesa's glxgears, and the
# build's bench/clear_swap (a window of the same size that only clears and
# swaps: the floor). They draw as fast as they can and the build's
# bench/gl_probe.so, preloaded into every program, holds them to the
# saver's rate; gears picks its gears at random, so every program gets
# several starts and the median is used.
# CPU time is all threads' run time from /proc/PID/task/*/schedstat (ns),
# over --seconds after the warm-up; frames are counted at the buffer swap.
#
# Usage: bench/robot_frame.sh [--saver PATH] [--seconds N] [--starts N] [--rate HZ]
#   --rate: frames a second for the peers and the saver (its --delay), 60 by default
# Needs: scripts/install-deps.sh bench (xvfb, xscreensaver-gl, mesa-utils); the benchmarks built.
set -euo pipefail

saver=build/shell/kxorb-saver
seconds=8
starts=3
rate=60
warm=2
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    --rate) rate=$2; shift 2 ;;
    *) echo "robot_frame.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
hacks=/usr/libexec/xscreensaver
for hack in gears cage stairs; do
  [ -x "$hacks/$hack" ] || { echo "robot_frame.sh: $hacks/$hack missing (Debian package xscreensaver-gl)" >&2; exit 1; }
done
command -v glxgears >/dev/null || { echo "robot_frame.sh: glxgears missing (Debian package mesa-utils)" >&2; exit 1; }
. "$(dirname "$0")/bench_lib.sh"
delay_us=$(( rate == 60 ? 16667 : 1000000 / rate ))  # the saver's own default at 60

mkdir -p "$work/hold"
settings_name="KX-ORB Rarerivude Screen Saver.ini"
printf '[Misc]\nDelay=60\n' >"$work/hold/$settings_name"  # a picture stays a minute

start_display 1280x720

frame_of_last_line() { tail -n 1 "$1" 2>/dev/null | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p'; }

# The trace conditions of the scenes, as awk patterns over trace lines.
no_episode='!/"gunnerEpisode":true/ && !/"rivalEpisode":true/'
declare -A condition=(
  [idle]="$no_episode && /\"pictureFade\":0,/"
  [gunner]='/"gunnerEpisode":true/'
  [stunned]='/"stunned":true/ && /"gunnerStage":[123],/'
  [gunners]='/"gunnerStage":[456],/'
  [rival]='/"rivalEpisode":true/'
  [duel]='/"sceneState":10,/ && /"rivalStage":6,/'
)
for style in 0 1 2; do
  condition[style$style]="$no_episode && /\"sceneState\":2,/ && /\"pictureFade\":1,/ && /\"PictureStyle\":$style,/ && !/\"CurrentPicture\":58,/"
done

# Frames a measurement covers, with a margin: warm-up, the measured seconds
# and two more.
span_frames=$(( (warm + seconds + 2) * rate ))

# The first seed from 1 up whose headless trace holds the condition on
# span_frames consecutive frames starting within the first `within` frames.
find_seed() {
  local scene=$1 within=$2 seed
  for seed in $(seq 1 400); do
    "$saver" --trace "$work/search" --frames $((within + span_frames)) --delay "$delay_us" --seed "$seed" \
      >/dev/null 2>&1 || continue
    if awk -v need="$span_frames" -v within="$within" "
         { if (${condition[$scene]}) { if (run == 0) start = NR; ++run } else run = 0 }
         run >= need && start <= within { found = 1; exit }
         END { exit !found }" "$work/search"; then
      echo "$seed"
      return
    fi
  done
}

# One start of a peer, held to the rate by the probe: "ms fps".
peer_once() {
  local count=$work/count.$RANDOM
  GL_PROBE_PACE_HZ=$rate GL_PROBE_SWAPS=$count LD_PRELOAD=$probe "$@" >/dev/null 2>&1 &
  local pid=$! c0 f0 c1 f1
  sleep "$warm"
  c0=$(cpu_ns $pid); f0=$(frames_of "$count")
  sleep "$seconds"
  c1=$(cpu_ns $pid); f1=$(frames_of "$count")
  kill $pid; wait $pid 2>/dev/null || true
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v s="$seconds" \
    'BEGIN { if (f <= 0) print "nan 0"; else printf "%.3f %.1f\n", c / 1e6 / f, f / s }'
}

# One start of the saver in a 1280 x 720 window ("/s --window": the saver
# run, which writes its trace as it goes), at its own pace: "ms fps", or
# "- reason" when the scene was not reached or did not hold over the
# measured frames of the run's own trace.
saver_once() {
  local scene=$1; shift
  local measured=${scene_seconds:-$seconds}
  local count=$work/count.$RANDOM trace=$work/trace.$RANDOM
  GL_PROBE_SWAPS=$count LD_PRELOAD=$probe "$saver" /s --window --delay "$delay_us" --trace "$trace" "$@" \
    >/dev/null 2>&1 &
  local pid=$! waited=0 c0 f0 c1 f1 first last
  sleep "$warm"
  until awk "${condition[$scene]} { found = 1 } END { exit !found }" "$trace" 2>/dev/null; do
    sleep 0.2; waited=$((waited + 1))
    if [ $waited -gt 300 ] || ! kill -0 $pid 2>/dev/null; then
      kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
      echo "- not reached in 60 s"; return
    fi
  done
  sleep 0.3
  first=$(( $(frame_of_last_line "$trace") + 1 ))
  c0=$(cpu_ns $pid); f0=$(frames_of "$count")
  sleep "$measured"
  c1=$(cpu_ns $pid); f1=$(frames_of "$count")
  last=$(frame_of_last_line "$trace")
  kill $pid; wait $pid 2>/dev/null || true
  local broken
  broken=$(awk -v a="$first" -v b="$last" '
    { frame = $0; sub(/^\{"frame":/, "", frame); sub(/,.*/, "", frame); frame += 0 }
    frame >= a && frame <= b && !('"${condition[$scene]}"') { print frame; exit }' "$trace")
  if [ -n "$broken" ]; then echo "- scene left at frame $broken"; return; fi
  awk -v c=$((c1 - c0)) -v f=$((f1 - f0)) -v s="$measured" \
    'BEGIN { if (f <= 0) print "nan 0"; else printf "%.3f %.1f\n", c / 1e6 / f, f / s }'
}

# Several starts: "median min max fps", or "- reason".
declare -A median_of
summarise() {  # LABEL, then the starts' "ms fps" lines on stdin
  local label=$1 lines
  lines=$(cat)
  if grep -q '^-' <<<"$lines"; then
    printf "%-28s %s\n" "$label" "$(grep -m1 '^-' <<<"$lines" | cut -c3-)"
    return
  fi
  read -r med lo hi fps < <(sort -n <<<"$lines" |
    awk '{ ms[NR] = $1; fps += $2 } END { printf "%.3f %.3f %.3f %.1f\n", ms[int((NR + 1) / 2)], ms[1], ms[NR], fps / NR }')
  median_of[$label]=$med
  printf "%-28s %8s ms  (%s to %s)  %5s fps\n" "$label" "$med" "$lo" "$hi" "$fps"
}
repeat() { local i; for i in $(seq 1 "$starts"); do "$@"; done; }

echo "display $DISPLAY; $(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer' || echo 'renderer unknown')"
echo "1280 x 720, $rate frames a second, $starts starts of ${seconds} s each after ${warm} s; CPU of all threads per frame"
idle_seed=$(find_seed idle 1)
[ -n "$idle_seed" ] || { echo "robot_frame.sh: no seed up to 400 keeps the robot idle for $span_frames frames" >&2; exit 1; }
echo "idle: seed $idle_seed (no picture, no episode over its first $span_frames frames)"

summarise "saver idle" < <(repeat saver_once idle --seed "$idle_seed")
# An option the saver doesn't know would open the settings dialog, so ask
# its usage text instead of trying. Each stretch is measured for as long as
# the episode's headless trace (seed 7) holds it, less half a second at
# either end, at most --seconds.
have_episode=$("$saver" --help 2>&1 | grep -c -- '--episode' || true)
episode_seed=7
for episode_scene in gunner:gunner gunner:stunned gunner:gunners rival:rival rival:duel; do
  episode=${episode_scene%%:*} scene=${episode_scene#*:}
  label="saver $episode episode"
  [ "$scene" != "$episode" ] && label="  $scene"
  if [ "$have_episode" -eq 0 ]; then
    printf "%-28s %s\n" "$label" "skipped: this saver has no --episode option"
    continue
  fi
  "$saver" --trace "$work/search" --episode "$episode" --frames 3000 --seed "$episode_seed" >/dev/null 2>&1
  held=$(awk "${condition[$scene]} { ++n } END { print n + 0 }" "$work/search")
  held_seconds=$(( held / rate - 1 ))
  [ "$held_seconds" -gt "$seconds" ] && held_seconds=$seconds
  if [ "$held_seconds" -lt 1 ]; then
    printf "%-28s %s\n" "$label" "skipped: seed $episode_seed holds it for $held frames only"
    continue
  fi
  summarise "$label" < <(scene_seconds=$held_seconds repeat saver_once "$scene" --episode "$episode" --seed "$episode_seed")
done
for style in 0 1 2; do
  seed=$(XDG_CONFIG_HOME=$work/hold find_seed "style$style" 3000)
  if [ -z "$seed" ]; then
    printf "%-28s %s\n" "saver picture style $style" "skipped: no seed up to 400 holds one within 3000 frames"
    continue
  fi
  summarise "saver picture style $style" < <(XDG_CONFIG_HOME=$work/hold repeat saver_once "style$style" --seed "$seed")
done

summarise "gears" < <(repeat peer_once "$hacks/gears" -window -geometry 1280x720 -delay 0)
summarise "cage" < <(repeat peer_once "$hacks/cage" -window -geometry 1280x720 -delay 0)
summarise "stairs" < <(repeat peer_once "$hacks/stairs" -window -geometry 1280x720 -delay 0)
summarise "glxgears" < <(repeat peer_once glxgears -geometry 1280x720)
summarise "clear and swap (floor)" < <(repeat peer_once "$floor" --size 1280x720 --delay 0)

export GALLIUM_NOOP=1
summarise "no-op: saver idle" < <(repeat saver_once idle --seed "$idle_seed")
summarise "no-op: clear and swap" < <(repeat peer_once "$floor" --size 1280x720 --delay 0)
unset GALLIUM_NOOP

echo
echo "saver idle against each peer (ratio of medians):"
for peer in gears cage stairs glxgears "clear and swap (floor)"; do
  awk -v s="${median_of[saver idle]:-nan}" -v p="${median_of[$peer]:-nan}" -v name="$peer" \
    'BEGIN { if (p + 0 > 0) printf "  %-24s %.2f\n", name, s / p; else printf "  %-24s n/a\n", name }'
done
