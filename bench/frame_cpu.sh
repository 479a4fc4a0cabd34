#!/usr/bin/env bash
# The saver's running cost beside its peers under Xvfb on Mesa's llvmpipe,
# full screen, in one run, printed as markdown: for each size, the CPU of the
# program (share of one core, all its threads) and of the X server (Xvfb)
# over the same stretch, and the frame rate, for
#   - the saver in each scene a user meets, each checked in the trace of the
#     run itself over the measured frames (and before, headless, from the
#     same seed): the robot walking in and looking about (seed 20), the
#     robot projecting a picture (seed 12: the rippling sheet, from the
#     second second on), the gunners' and the rival's episodes (seed 20,
#     --episode); the saver picks llvmpipe's threads itself;
#   - the clear-and-swap floor (build/bench/clear_swap, full screen, its own
#     60 frames a second), through GLX as glxgears draws, and, on the
#     saver's threads only, through EGL as the saver and XScreenSaver's hacks
#     draw (--egl): Mesa's software path hands GLX frames to the X server in
#     shared memory but sends EGL frames down the X connection, which both
#     ends pay for;
#   - Mesa's glxgears -fullscreen, held to the saver's 60 frames a second by
#     the probe (GL_PROBE_PACE_HZ=60; it draws as fast as it can otherwise);
#   - XScreenSaver's gears, stairs and cage (-root -delay 16667);
# every peer (but the EGL floor) both on the saver's llvmpipe thread count at
# that size and on llvmpipe's default (one thread a CPU). Then the ratios the targets use,
# each taken within one repetition (a saver row and the peer row measured
# next to it), their median and range over the repetitions: each scene
# against the floor on the same threads, the walking saver against glxgears
# on the same threads and pace (and against the other peers), each both for
# the program alone and with the X server's CPU added to the program's.
#
# The repetitions take turns (each measures every row at every size once),
# so that a busy spell of the shared machine spreads over all the rows; the
# tables give the median and, in brackets, the lowest and the highest.
# Frames are counted by build/bench/gl_probe.so, preloaded into every
# program alike; peers not installed are left out with a line saying so
# (scripts/install-deps.sh bench installs them).
#
# Usage: bench/frame_cpu.sh [--saver PATH] [--seconds N] [--repeats N] [--sizes "WxH ..."]
#   --seconds  measured seconds a row, after 2 s of warm-up (default 4)
#   --repeats  repetitions (default 3)
#   --sizes    screen sizes (default "1280x720 1920x1080")
# With the defaults a run takes about 9½ minutes.
set -euo pipefail

saver=build/shell/kxorb-saver
seconds=4
repeats=3
sizes="1280x720 1920x1080"
warm=2
number() { [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "frame_cpu.sh: $1 needs a whole number above 0, not \"$2\"" >&2; exit 2; }; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || { echo "frame_cpu.sh: $1 needs a value" >&2; exit 2; }
  case "$1" in
    --saver) saver=$2 ;;
    --seconds) number "$1" "$2"; seconds=$2 ;;
    --repeats) number "$1" "$2"; repeats=$2 ;;
    --sizes)
      for size in $2; do
        [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "frame_cpu.sh: size \"$size\" is not WxH" >&2; exit 2; }
      done
      sizes=$2 ;;
    *) echo "frame_cpu.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done
. "$(dirname "$0")/bench_lib.sh"
unset LP_NUM_THREADS GL_PROBE_PACE_HZ GALLIUM_NOOP
began=$SECONDS
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
cpus=$(nproc)
hacks=/usr/libexec/xscreensaver
glxgears=$(command -v glxgears || true)

# The scenes: a seed, the saver's arguments and the trace condition (an awk
# pattern every measured frame's line must match).
no_episode='/"gunnerEpisode":false,/ && /"rivalEpisode":false,/'
declare -A scene_args scene_condition scene_label
scene_args[walking]="--seed 20"
scene_condition[walking]="/\"pictureFade\":0,/ && $no_episode"
scene_label[walking]="walking and looking about"
scene_args[projecting]="--seed 12"
scene_condition[projecting]="/\"sceneState\":2,/ && $no_episode"
scene_label[projecting]="projecting a picture"
scene_args[gunner]="--seed 20 --episode gunner"
scene_condition[gunner]='/"gunnerEpisode":true,/'
scene_label[gunner]="gunners' episode"
scene_args[rival]="--seed 20 --episode rival"
scene_condition[rival]='/"rivalEpisode":true,/'
scene_label[rival]="rival's episode"
scenes="walking projecting gunner rival"

# Before anything is measured, each seed's headless trace must hold its
# scene over every frame a row can measure (from the end of the warm-up to
# twice the measured stretch, for a slow start on a busy machine).
first_frame=$((warm * 60))
last_frame=$(( (warm + 2 * seconds + 2) * 60 ))
for scene in $scenes; do
  # shellcheck disable=SC2086  # the arguments are words
  "$saver" --trace "$work/headless.jsonl" --frames "$last_frame" ${scene_args[$scene]} >/dev/null
  bad=$(sed -n "${first_frame},${last_frame}p" "$work/headless.jsonl" |
    awk "!(${scene_condition[$scene]}) { ++n } END { print n + 0 }")
  [ "$bad" = 0 ] || { echo "frame_cpu.sh: ${scene_args[$scene]} leaves the scene \"${scene_label[$scene]}\" in $bad of frames $first_frame-$last_frame of its headless trace" >&2; exit 1; }
done

frame_of_last_line() { tail -n 1 "$1" 2>/dev/null | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p'; }
llvmpipe_threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -c '^llvmpipe' || true; }

# measure REPEAT SIZE KEY THREADS SCENE PROGRAM ARGS...: one row, appended
# to $work/rows as "repeat size key threads cpu% xcpu% fps". THREADS "-"
# leaves LP_NUM_THREADS unset (the saver's own choice, or llvmpipe's
# default); SCENE is a scene name for the saver (its trace is checked over
# the measured frames) or "-". PACE_HZ, when set, holds the program to that
# rate through the probe.
measure() {
  local repeat=$1 size=$2 key=$3 threads=$4 scene=$5; shift 5
  local count=$work/swaps trace=$work/trace.jsonl pid n t0 t1 c0 c1 x0 x1 f0 f1 a b
  local -a environment=(GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe")
  [ "$threads" != - ] && environment+=(LP_NUM_THREADS="$threads")
  [ -n "${PACE_HZ:-}" ] && environment+=(GL_PROBE_PACE_HZ="$PACE_HZ")
  rm -f "$count" "$trace"
  if [ "$scene" != - ]; then set -- "$@" --trace "$trace"; fi
  env "${environment[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$warm"
  kill -0 $pid 2>/dev/null || { echo "frame_cpu.sh: $* ended before it was measured" >&2; exit 1; }
  n=$(llvmpipe_threads_of $pid)
  [ "$scene" != - ] && a=$(( $(frame_of_last_line "$trace") + 1 ))
  t0=${EPOCHREALTIME/./} c0=$(cpu_ns $pid) x0=$(cpu_ns "$XVFB_PID") f0=$(frames_of "$count")
  sleep "$seconds"
  t1=${EPOCHREALTIME/./} c1=$(cpu_ns $pid) x1=$(cpu_ns "$XVFB_PID") f1=$(frames_of "$count")
  [ "$scene" != - ] && b=$(frame_of_last_line "$trace")
  kill $pid; wait $pid 2>/dev/null || true
  if [ "$scene" != - ]; then
    local broken
    broken=$(awk -v a="$a" -v b="$b" '
      { frame = $0; sub(/^\{"frame":/, "", frame); sub(/,.*/, "", frame); frame += 0 }
      frame >= a && frame <= b && !('"${scene_condition[$scene]}"') { print frame; exit }' "$trace")
    [ -z "$broken" ] || { echo "frame_cpu.sh: $* left the scene \"${scene_label[$scene]}\" at frame $broken, inside the measured frames $a-$b" >&2; exit 1; }
  fi
  awk -v r="$repeat" -v s="$size" -v k="$key" -v n="$n" -v us=$((t1 - t0)) \
    -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v f=$((f1 - f0)) \
    'BEGIN { printf "%s %s %s %d %.2f %.2f %.2f\n", r, s, k, n, 100 * c / 1000 / us, 100 * x / 1000 / us, f * 1e6 / us }' \
    >>"$work/rows"
}

# The peers: key, label, command line (without the threads) and the thread
# counts it is measured on.
peers=(floor floor-egl)
declare -A peer_label peer_command peer_threads
peer_label[floor]="clear_swap (the floor, GLX)"
peer_command[floor]="$floor"
peer_label[floor-egl]="clear_swap --egl (the floor, EGL)"
peer_command[floor-egl]="$floor --egl"
peer_threads[floor-egl]=saver
missing=()
if [ -n "$glxgears" ]; then
  peers+=(glxgears) peer_label[glxgears]="glxgears -fullscreen, held to 60 a second"
  peer_command[glxgears]="$glxgears -fullscreen"
else
  missing+=("glxgears (Debian package mesa-utils)")
fi
for hack in gears stairs cage; do
  if [ -x "$hacks/$hack" ]; then
    peers+=("$hack") peer_label[$hack]="$hack -root -delay 16667"
    peer_command[$hack]="$hacks/$hack -root -delay 16667"
  else
    missing+=("$hack ($hacks/$hack, Debian package xscreensaver-gl or xscreensaver-gl-extra)")
  fi
done

: >"$work/rows"
for repeat in $(seq "$repeats"); do
  for size in $sizes; do
    start_display "$size"
    for scene in $scenes; do
      # shellcheck disable=SC2086
      measure "$repeat" "$size" "saver-$scene" - "$scene" "$saver" /s ${scene_args[$scene]}
    done
    threads=$(awk -v r="$repeat" -v s="$size" '$1 == r && $2 == s && $3 == "saver-walking" { print $4 }' "$work/rows")
    [ "$threads" -gt 0 ] || { echo "frame_cpu.sh: the saver started no llvmpipe threads at $size: this benchmark is for Mesa's llvmpipe" >&2; exit 1; }
    for peer in "${peers[@]}"; do
      pace=
      [ "$peer" = glxgears ] && pace=60
      # shellcheck disable=SC2086
      PACE_HZ=$pace measure "$repeat" "$size" "$peer-saver" "$threads" - ${peer_command[$peer]}
      [ "${peer_threads[$peer]:-saver default}" = saver ] && continue
      # shellcheck disable=SC2086
      PACE_HZ=$pace measure "$repeat" "$size" "$peer-default" - - ${peer_command[$peer]}
    done
  done
done
xvfb_stop
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# "median (lowest–highest)" of column COLUMN of the rows with KEY at SIZE,
# with DIGITS decimals.
spread() {
  awk -v s="$1" -v k="$2" -v col="$3" -v d="$4" '$2 == s && $3 == k { v[++n] = $col }
    END {
      if (!n) { print "-"; exit }
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      if (n == 1) printf "%.*f\n", d, m; else printf "%.*f (%.*f–%.*f)\n", d, m, d, v[1], d, v[n]
    }' "$work/rows"
}

# Ratio of KEY_A to KEY_B at SIZE, per repetition, over the program's CPU
# (WITH_X 0) or the program's and the X server's (1): "median (lowest–highest)".
ratio() {
  awk -v s="$1" -v ka="$2" -v kb="$3" -v x="$4" '$2 == s && ($3 == ka || $3 == kb) {
      cpu = $5 + (x ? $6 : 0); if ($3 == ka) a[$1] = cpu; else b[$1] = cpu }
    END {
      for (r in a) if ((r in b) && b[r] > 0) v[++n] = a[r] / b[r]
      if (!n) { print "-"; exit }
      for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      m = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
      if (n == 1) printf "%.2f\n", m; else printf "%.2f (%.2f–%.2f)\n", m, v[1], v[n]
    }' "$work/rows"
}
median_of() { spread "$@" | cut -d' ' -f1; }

renderer=$(glxinfo -B 2>/dev/null | sed -n 's/^ *OpenGL renderer string: //p' | head -n 1 || true)
mesa=$(glxinfo -B 2>/dev/null | sed -n 's/^ *OpenGL version string: //p' | head -n 1 || true)
tree=$(git -C "$bench_root" describe --always --dirty 2>/dev/null || echo unknown)
built=$(date -u -r "$saver" '+%Y-%m-%d %H:%M UTC')
echo "Mesa llvmpipe under Xvfb, $cpus CPUs; $(date -u '+%Y-%m-%d %H:%M UTC'); source tree $tree; $saver built $built"
[ -n "$mesa" ] && echo "(OpenGL ${mesa}${renderer:+, $renderer}, read on the last display)"
echo "Load average (1, 5, 15 minutes) at the start: $load_before; at the end: $load_after."
echo
if [ "$repeats" = 1 ]; then turns="one repetition"; else turns="$repeats repetitions taking turns"; fi
echo "Full screen, $turns, ${seconds} s a row after ${warm} s;"
echo "CPU is the share of one core (all threads), median (lowest–highest):"
echo
echo "| size | program | llvmpipe threads | CPU of one core | X server's CPU | frames a second |"
echo "|---|---|---|---|---|---|"
for size in $sizes; do
  shown=${size/x/ × }
  for scene in $scenes; do
    echo "| $shown | kxorb-saver /s, ${scene_label[$scene]} | $(median_of "$size" "saver-$scene" 4 0) | $(spread "$size" "saver-$scene" 5 1) % | $(spread "$size" "saver-$scene" 6 1) % | $(spread "$size" "saver-$scene" 7 1) |"
  done
  for peer in "${peers[@]}"; do
    for which in ${peer_threads[$peer]:-saver default}; do
      echo "| $shown | ${peer_label[$peer]}, $([ "$which" = saver ] && echo "the saver's threads" || echo "llvmpipe's default") | $(median_of "$size" "$peer-$which" 4 0) | $(spread "$size" "$peer-$which" 5 1) % | $(spread "$size" "$peer-$which" 6 1) % | $(spread "$size" "$peer-$which" 7 1) |"
    done
  done
done
for line in "${missing[@]}"; do echo; echo "Left out, not installed: $line."; done

echo
echo "Ratios within each repetition, median (lowest–highest); every peer on the saver's threads:"
echo
header="| ratio | target |"
rule="|---|---|"
for size in $sizes; do
  header="$header ${size/x/ × } | ${size/x/ × } with the X server |"
  rule="$rule---|---|"
done
echo "$header"
echo "$rule"
ratio_row() {  # LABEL TARGET KEY_A KEY_B
  local cells="" size
  for size in $sizes; do cells="$cells $(ratio "$size" "$3" "$4" 0) | $(ratio "$size" "$3" "$4" 1) |"; done
  echo "| $1 | $2 |$cells"
}
for floor_key in floor floor-egl; do
  name="floor"
  [ $floor_key = floor-egl ] && name="EGL floor"
  ratio_row "walking / $name" "≤ 1.2" saver-walking $floor_key-saver
  ratio_row "projecting / $name" "≤ 1.5" saver-projecting $floor_key-saver
  ratio_row "gunners' episode / $name" "≤ 2.5" saver-gunner $floor_key-saver
  ratio_row "rival's episode / $name" "≤ 2.5" saver-rival $floor_key-saver
done
for peer in "${peers[@]}"; do
  [ "${peer#floor}" != "$peer" ] && continue
  target=-
  [ "$peer" = glxgears ] && target="≤ 0.6"
  ratio_row "walking / ${peer_label[$peer]%%,*}" "$target" saver-walking "$peer-saver"
done
echo
echo "The run took $(( SECONDS - began )) s."
