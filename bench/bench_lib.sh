# What the benchmark scripts share; sourced, not run, after the script has
# read its arguments (it may set `saver` first). It gives:
#   bench          the script's name, for messages
#   work           a scratch folder, removed at exit with the X server
#   probe, floor   the built preload probe (bench/gl_probe.c) and the
#                  clear-and-swap floor program (bench/clear_swap.cpp), as
#                  absolute paths; the script ends when they are not built
#   start_display WxH   a private Xvfb of that size (tests/support/xvfb.sh;
#                  the one before it goes first), DISPLAY exported
#   cpu_ticks PID  user and system clock ticks of all the process's threads
#   cpu_ns PID     run time of all the process's threads, in nanoseconds
#   frames_of FILE the frame count the probe keeps in FILE (0 before the first)
#   median         the median of the numbers on stdin, one a line ("-" if none)
# and private settings and runtime folders, and silent sound, for every
# program the script starts.

bench=$(basename "$0")
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$bench_root/tests/support/xvfb.sh"

probe=${KXORB_BENCH_BUILD:-build}/bench/gl_probe.so
floor=${KXORB_BENCH_BUILD:-build}/bench/clear_swap
for built in "$probe" "$floor"; do
  [ -e "$built" ] || { echo "$bench: $built missing (build with -DKXORB_BUILD_BENCHMARKS=ON: scripts/build.sh test)" >&2; exit 1; }
done
probe=$(realpath "$probe") floor=$(realpath "$floor")
if [ -n "${saver:-}" ]; then
  [ -x "$saver" ] || { echo "$bench: $saver missing (build the saver first: scripts/build.sh)" >&2; exit 1; }
  saver=$(realpath "$saver")
fi

work=$(mktemp -d "/tmp/kxorb-${bench%.sh}.XXXXXX")
trap 'xvfb_stop; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

start_display() { xvfb_start --screen "${1}x24"; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

cpu_ns() {
  local sum=0 ran _ stat
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ran _ <"$stat" 2>/dev/null && sum=$((sum + ran))
  done
  echo "$sum"
}

frames_of() { cat "$1" 2>/dev/null || echo 0; }

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR) print a[int((NR + 1) / 2)]; else print "-" }'; }
