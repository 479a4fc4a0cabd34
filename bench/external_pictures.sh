#!/usr/bin/env bash
# What external pictures cost where users meet them, in the full-screen
# saver (/s) under Xvfb at 1280 x 720:
#   - time to the first frame (from the program's start to its first buffer
#     swap, timed inside the process by the build's bench/gl_probe.so;
#     median of --starts)
#     with an empty picture folder and with one of 10,000 JPEG files, each
#     with UsePics off and on, and the stat calls of the first seconds of
#     such a run (strace);
#   - the longest frame over a run in which a 6000 x 4000 progressive
#     photograph is chosen, beside the same run with a 256 x 256 picture.
# Usage: bench/external_pictures.sh [--saver PATH] [--starts N]
# Needs: scripts/install-deps.sh bench (xvfb, imagemagick, strace); the benchmarks built.
set -euo pipefail

saver=build/shell/kxorb-saver
starts=7
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --starts) starts=$2; shift 2 ;;
    *) echo "external_pictures.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
for tool in convert strace; do
  command -v $tool >/dev/null || { echo "external_pictures.sh: $tool missing (scripts/install-deps.sh bench)" >&2; exit 1; }
done
. "$(dirname "$0")/bench_lib.sh"
settings_name="KX-ORB Rarerivude Screen Saver.ini"
start_display 1280x720

# Folders: empty; 10,000 JPEG files (hard links of one small picture, each a
# regular file of its own name); 58 links of a big progressive photograph
# (as many as there are built-in pictures, so about half the choices take
# it); the same with a small picture.
mkdir -p "$work/empty" "$work/many" "$work/big" "$work/small"
convert -size 64x48 gradient:navy-orange "$work/tiny.jpg"
for i in $(seq -w 1 10000); do ln "$work/tiny.jpg" "$work/many/p$i.jpg"; done
convert -size 6000x4000 gradient:darkgreen-khaki -attenuate 0.4 +noise Gaussian -interlace Plane -quality 88 \
  "$work/photo.jpg"
convert -size 256x256 gradient:darkgreen-khaki -attenuate 0.4 +noise Gaussian -quality 88 "$work/small.jpg"
for i in $(seq -w 1 58); do ln "$work/photo.jpg" "$work/big/p$i.jpg"; ln "$work/small.jpg" "$work/small/p$i.jpg"; done

configure() {  # configure NAME FOLDER USEPICS [DELAY]: a settings folder
  mkdir -p "$work/cfg-$1"
  printf '[Misc]\nDelay=%s\nPicture Directory=%s\nUsePics=%s\n' "${4:-20}" "$2" "$3" >"$work/cfg-$1/$settings_name"
}

# Microseconds from the start to the first frame of one full-screen start.
first_frame_us() {
  local file=$work/first.$RANDOM
  GL_PROBE_FIRST_FRAME=$file LD_PRELOAD=$probe "$saver" /s >/dev/null 2>&1 &
  local pid=$! i
  for i in $(seq 100); do [ -s "$file" ] && break; sleep 0.05; done
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  cat "$file" 2>/dev/null || echo nan
}

# Calls of stat, lstat, newfstatat and statx in the first 3 s of a start
# (Mesa, fontconfig and the rest look up some 330 files of their own).
stat_calls() {
  strace -f -qq -c -e trace=stat,lstat,newfstatat,statx -o "$work/strace" "$saver" /s >/dev/null 2>&1 &
  local tracer=$! child=""
  sleep 3
  child=$(pgrep -P $tracer || true)
  [ -n "$child" ] && kill $child 2>/dev/null
  wait $tracer 2>/dev/null || true
  awk '$NF ~ /stat/ && $4 ~ /^[0-9]+$/ { sum += $4 } END { print sum + 0 }' "$work/strace"
}


echo "display $DISPLAY; $(glxinfo -B 2>/dev/null | grep -m1 'OpenGL renderer' || echo 'renderer unknown')"
# The cases take turns start by start, so that a drift of the machine
# reaches them all alike.
cases="empty0 empty1 many0 many1"
for c in $cases; do configure "$c" "$work/${c%?}" "${c: -1}"; done
declare -A times
XDG_CONFIG_HOME=$work/cfg-empty0 first_frame_us >/dev/null  # the driver's files in the page cache
for _ in $(seq "$starts"); do
  for c in $cases; do
    export XDG_CONFIG_HOME=$work/cfg-$c
    times[$c]+="$(first_frame_us) "
  done
done
printf "%-34s %18s %12s\n" "folder, UsePics" "first frame (ms)" "stat calls"
for c in $cases; do
  export XDG_CONFIG_HOME=$work/cfg-$c
  label="empty folder"
  [ "${c%?}" = many ] && label="10,000 files"
  us=$(tr ' ' '\n' <<<"${times[$c]}" | grep . | median)
  printf "%-34s %18s %12s\n" "$label, UsePics=${c: -1}" "$(awk -v u="$us" 'BEGIN { printf "%.1f", u / 1000 }')" \
    "$(stat_calls)"
done

# The longest frame of a run whose first external choice is a big
# photograph: a seed whose headless trace draws an external picture
# (CurrentPicture -1) within its first 1500 frames, then the window run
# of that seed for as long, frames timed at the swap from the third second
# on (the first frames open the sound device and fill the caches).
longest_frame_ms() {  # FOLDER-NAME
  configure "$1" "$work/$1" 1 5
  export XDG_CONFIG_HOME=$work/cfg-$1
  local seed frame="" file=$work/longest.$RANDOM
  for seed in $(seq 1 100); do
    "$saver" --trace "$work/search" --frames 1500 --seed "$seed" >/dev/null 2>&1 || continue
    frame=$(grep -m1 '"CurrentPicture":-1,' "$work/search" | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p')
    [ -n "$frame" ] && break
  done
  [ -n "$frame" ] || { echo "n/a"; return; }
  GL_PROBE_LONGEST_FRAME=$file GL_PROBE_LONGEST_SKIP=120 LD_PRELOAD=$probe "$saver" /s --seed "$seed" \
    >/dev/null 2>&1 &
  local pid=$!
  sleep $(( frame / 60 + 4 ))
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  awk -v u="$(cat "$file" 2>/dev/null || echo 0)" -v s="$seed" -v f="$frame" \
    'BEGIN { printf "%.1f ms (seed %s, external picture chosen at frame %s)", u / 1000, s, f }'
}
echo
echo "longest frame, 10,000 files (listed at the first choice): $(longest_frame_ms many)"
echo "longest frame, 6000 x 4000 progressive photograph: $(longest_frame_ms big)"
echo "longest frame, 256 x 256 picture:                   $(longest_frame_ms small)"
