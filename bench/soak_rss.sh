#!/usr/bin/env bash
# A long run of the full-screen saver (/s --delay 0, frames as fast as they
# go) over a folder of 100 JPEG pictures, under a private Xvfb: the
# process's resident memory (VmRSS), threads and open descriptors sampled
# every --every seconds, printed as a table, then the growth of RSS from the
# five-minute mark (or the first sample of a shorter run) to the end.
# The first minutes fill the caches, Mesa's and the allocator's; what grows
# after them is what a night of running adds.
# Not a CI test: it takes as long as --minutes.
#
# Usage: bench/soak_rss.sh SAVER [--minutes M] [--every S] [--usepics 0|1]
#                          [--picture-delay S] [--seed N]
#   SAVER            the built binary (build/shell/kxorb-saver)
#   --minutes M      length of the run, default 30
#   --every S        seconds between samples, default 30
#   --usepics 0|1    external pictures on (default) or off, to compare
#   --picture-delay  seconds a picture stays, default 5 (the least allowed)
#   --seed N         the scene's seed (default: the saver's own choice)
# The saver inherits the environment (e.g. MALLOC_ARENA_MAX=2 to compare).
# Needs: xvfb, imagemagick (scripts/install-deps.sh bench).
set -euo pipefail

usage() { echo "usage: soak_rss.sh SAVER [--minutes M] [--every S] [--usepics 0|1] [--picture-delay S] [--seed N]" >&2; exit 2; }
[ $# -ge 1 ] || usage
saver=$1; shift
minutes=30 every=30 usepics=1 picture_delay=5 seed_args=()
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case "$1" in
    --minutes) minutes=$2 ;;
    --every) every=$2 ;;
    --usepics) usepics=$2 ;;
    --picture-delay) picture_delay=$2 ;;
    --seed) seed_args=(--seed "$2") ;;
    *) echo "soak_rss.sh: unknown argument $1" >&2; usage ;;
  esac
  shift 2
done
[ -x "$saver" ] || { echo "soak_rss.sh: $saver is not an executable (build the saver first)" >&2; exit 1; }
saver=$(realpath "$saver")
command -v convert >/dev/null || { echo "soak_rss.sh: convert missing (Debian package imagemagick)" >&2; exit 1; }

. "$(dirname "$0")/../tests/support/xvfb.sh"
work=$(mktemp -d /tmp/kxorb-soak.XXXXXX)
saver_pid=
cleanup() {
  if [ -n "$saver_pid" ]; then kill "$saver_pid" 2>/dev/null || true; wait "$saver_pid" 2>/dev/null || true; fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/pictures"
chmod 700 "$XDG_RUNTIME_DIR"

# 100 pictures: 96 of sizes from a thumbnail to a 1080p screen, baseline and
# progressive, and four large photographs (noise, so they compress like one).
echo "making 100 pictures in $work/pictures ..." >&2
sizes=(64x48 160x120 320x240 400x300 640x480 800x600 1024x768 1280x720 1600x1200 1920x1080 333x777 1500x500)
for i in $(seq 0 95); do
  size=${sizes[$((i % ${#sizes[@]}))]}
  interlace=None
  [ $((i % 3)) -eq 0 ] && interlace=Plane
  convert -size "$size" "gradient:hsb($((i * 37 % 360)),80%,70%)-hsb($((i * 71 % 360)),60%,30%)" \
    -attenuate 0.2 +noise Gaussian -interlace "$interlace" -quality 85 \
    "$work/pictures/$(printf 'p%03d.jpg' "$i")"
done
# Sizes of cameras and phones; the progressive ones need all their
# coefficients in memory while decoding (15 MB, 24 MB and 72 MB here).
big=(4032x3024:None 2592x1944:Plane 3264x2448:Plane 6000x4000:Plane)
for i in 0 1 2 3; do
  convert -size "${big[$i]%:*}" "gradient:darkgreen-khaki" -attenuate 0.4 +noise Gaussian \
    -interlace "${big[$i]#*:}" -quality 88 "$work/pictures/$(printf 'photo%d.jpg' "$i")"
done
printf '[Misc]\nUsePics=%s\nPicture Directory=%s\nDelay=%s\n' "$usepics" "$work/pictures" "$picture_delay" \
  >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"

xvfb_start --screen 1280x720x24
"$saver" /s --delay 0 "${seed_args[@]}" >"$work/saver.out" 2>"$work/saver.err" &
saver_pid=$!

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$saver_pid/status"; }
threads() { awk '/^Threads:/ { print $2 }' "/proc/$saver_pid/status"; }
fds() { find "/proc/$saver_pid/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l; }

echo "saver $saver, UsePics=$usepics, picture delay ${picture_delay} s, ${seed_args[1]:+seed ${seed_args[1]}, }display $DISPLAY"
allocator=$(env | grep -E '^(MALLOC_[A-Z_]*|GLIBC_TUNABLES)=' | tr '\n' ' ' || true)
[ -z "$allocator" ] || echo "allocator settings from the environment: $allocator"
printf '%8s %10s %8s %6s\n' "time (s)" "RSS (MB)" threads fds
start=$(date +%s)
end=$((start + minutes * 60))
sleep "$every"
mark_kb= first_kb= last_kb= elapsed=0
while :; do
  if ! kill -0 "$saver_pid" 2>/dev/null; then
    wait "$saver_pid" && rc=0 || rc=$?
    saver_pid=
    echo "soak_rss.sh: the saver ended after $elapsed s with status $rc: $(head -c 300 "$work/saver.err")" >&2
    exit 1
  fi
  elapsed=$(( $(date +%s) - start ))
  kb=$(rss_kb)
  printf '%8d %10.1f %8d %6d\n' "$elapsed" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$(threads)" "$(fds)"
  [ -z "$first_kb" ] && first_kb=$kb
  [ -z "$mark_kb" ] && [ "$elapsed" -ge 300 ] && mark_kb=$kb
  last_kb=$kb
  [ "$(date +%s)" -ge "$end" ] && break
  sleep "$every"
done

from=${mark_kb:-$first_kb}
label="5 minutes"
[ -z "$mark_kb" ] && label="the first sample (a run shorter than 5 minutes)"
awk -v a="$from" -v b="$last_kb" -v l="$label" \
  'BEGIN { printf "RSS growth from %s to the end: %.1f MB to %.1f MB, %+.1f %%\n", l, a / 1024, b / 1024, (b - a) * 100 / a }'
errors=$(grep -c . "$work/saver.err" || true)
[ "$errors" -eq 0 ] || echo "stderr of the saver ($errors lines): $(head -3 "$work/saver.err" | tr '\n' ' ')"
