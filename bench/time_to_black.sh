#!/usr/bin/env bash
# Time to black and first frame, from one start each, for the saver and its
# peers on one Xvfb (1280 x 720, no window manager, Mesa's llvmpipe):
# build/bench/time_to_black watches the screen's pixels, build/bench/
# gl_probe.so (preloaded into each program alike) notes its first buffer
# swap. Median of N starts after one that warms Mesa's shader cache. Peers
# not installed are left out (scripts/install-deps.sh bench installs them).
#
# Usage: bench/time_to_black.sh [--saver PATH] [--starts N]
set -euo pipefail
saver=build/shell/kxorb-saver
watcher=build/bench/time_to_black
probe=build/bench/gl_probe.so
starts=9
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    *) echo "time_to_black.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for f in "$saver" "$watcher" "$probe"; do
  [ -e "$f" ] || { echo "time_to_black.sh: $f missing (build with -DKXORB_BUILD_BENCHMARKS=ON)" >&2; exit 1; }
done
probe=$(realpath "$probe")
work=$(mktemp -d /tmp/kxorb-black.XXXXXX)
fifo=$work/display; mkfifo "$fifo"
Xvfb -displayfd 3 -noreset -screen 0 1280x720x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 n <"$fifo"
export DISPLAY=:$n XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
unset LP_NUM_THREADS
export GL_PROBE_TIMELINE=$work/timeline

measure() {  # measure LABEL PROGRAM ARGS...: one table row
  local label=$1; shift
  "$watcher" --runs 1 env LD_PRELOAD="$probe" "$@" >/dev/null
  local result
  result=$("$watcher" --runs "$starts" env LD_PRELOAD="$probe" "$@" | tail -n1)
  echo "$result" | awk -v l="$label" '{ print "| " l " | " $5 " | " $7 " |" }'
}

hacks=/usr/libexec/xscreensaver
echo "Xvfb 1280 x 720, $(nproc) CPUs, $(date -u +%Y-%m-%d); median of $starts starts, ms from the start of the process"
echo
echo "| program | screen black | first frame |"
echo "|---|---|---|"
measure "kxorb-saver /s" "$saver" /s
command -v glxgears >/dev/null && measure "glxgears -fullscreen" glxgears -fullscreen
[ -x $hacks/gears ] && measure "gears -root" $hacks/gears -root
[ -x $hacks/stairs ] && measure "stairs -root" $hacks/stairs -root
exit 0
