#!/usr/bin/env bash
# The saver's running cost on Wayland beside X11, at the same size in one
# run, on Mesa's llvmpipe: `/s --seed 20` (the robot walking in and looking
# about) full screen under Xvfb, and on the one output of a headless sway
# (pixman renderer, as the end-to-end scripts run it: tests/support/sway.sh).
# Each row gives the CPU of the saver (all its threads) and of the display
# server or compositor (Xvfb, sway) as a share of one core, their sum, and
# the frames a second the saver showed, each the median of --rounds runs;
# the two hosts take turns in every round, so that a load that comes and
# goes on a shared machine falls on both.
#
# The saver picks llvmpipe's threads for the size itself, on either host;
# --threads N sets LP_NUM_THREADS=N for both instead. CPU time is all
# threads' run time from /proc/PID/task/*/schedstat over --seconds after 3 s
# of warm-up; frames are counted at the buffer swap by build/bench/gl_probe.so,
# preloaded into the saver.
#
# Usage: bench/wayland_frame_cpu.sh [--saver PATH] [--sizes "WxH ..."] [--seconds N] [--rounds N] [--threads N]
# Needs: scripts/install-deps.sh bench and test (xvfb, sway); the benchmarks built.
set -euo pipefail

saver=build/shell/kxorb-saver
sizes="1280x720 1920x1080"
seconds=10
rounds=3
threads=
while [ $# -gt 0 ]; do
  case "$1" in
    --saver) saver=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    *) echo "wayland_frame_cpu.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v sway >/dev/null || { echo "wayland_frame_cpu.sh: sway missing (Debian package sway: scripts/install-deps.sh test)" >&2; exit 1; }
. "$(dirname "$0")/bench_lib.sh"
. "$bench_root/tests/support/sway.sh"
trap 'sway_stop; xvfb_stop; rm -rf "$work"' EXIT
sway_user || { echo "wayland_frame_cpu.sh: no user to run sway as: $SWAY_ERROR" >&2; exit 1; }
unset LP_NUM_THREADS
warm=3

# The compositor's user may not reach the build tree: the saver and the
# probe are copied into a folder of its own, with the frame counter.
wl=$work/wayland
chmod 755 "$work"
mkdir -p "$wl/bin" "$wl/config"
cp "$saver" "$probe" "$wl/bin/"
chmod -R a+rX "$wl/bin"
touch "$wl/swaps"
chmod 666 "$wl/swaps"
sway_dirs "$wl"
[ "$(id -u)" -eq 0 ] && chown "$SWAY_TEST_USER:" "$wl/config"
wl_saver=$wl/bin/$(basename "$saver") wl_probe=$wl/bin/$(basename "$probe")

llvmpipe_threads_of() { cat /proc/"$1"/task/*/comm 2>/dev/null | grep -c '^llvmpipe' || true; }

# measure SAVER_PID SERVER_PID SWAPS_FILE: "saver% server% fps threads" over
# $seconds after the warm-up; the saver is ended after.
measure() {
  local pid=$1 server=$2 count=$3 s0 v0 f0 s1 v1 f1 n
  sleep "$warm"
  kill -0 "$pid" 2>/dev/null || { echo "wayland_frame_cpu.sh: the saver ended by itself" >&2; exit 1; }
  n=$(llvmpipe_threads_of "$pid")
  s0=$(cpu_ns "$pid"); v0=$(cpu_ns "$server"); f0=$(frames_of "$count")
  sleep "$seconds"
  s1=$(cpu_ns "$pid"); v1=$(cpu_ns "$server"); f1=$(frames_of "$count")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v s=$((s1 - s0)) -v v=$((v1 - v0)) -v f=$((f1 - f0)) -v t="$seconds" -v n="$n" \
    'BEGIN { printf "%.1f %.1f %.1f %d\n", 100 * s / t / 1e9, 100 * v / t / 1e9, f / t, n }'
}

run_x11() {  # run_x11 SIZE: one measurement under a fresh Xvfb
  start_display "$1"
  local count=$work/swaps
  rm -f "$count"
  env ${threads:+LP_NUM_THREADS=$threads} GL_PROBE_SWAPS="$count" LD_PRELOAD="$probe" \
    "$saver" /s --seed 20 --no-sound >/dev/null 2>&1 &
  measure $! "$XVFB_PID" "$count"
  xvfb_stop
}

run_wayland() {  # run_wayland SIZE: one measurement under a fresh sway
  sway_start "$wl" "output HEADLESS-1 resolution $1 position 0 0" >&2 ||
    { echo "wayland_frame_cpu.sh: sway did not start" >&2; exit 1; }
  : >"$wl/swaps"
  # shellcheck disable=SC2046  # sway_env gives NAME=VALUE words
  "${SWAY_AS_USER[@]}" env -i $(sway_env "$wl") XDG_CONFIG_HOME="$wl/config" SDL_AUDIODRIVER=dummy \
    ${threads:+LP_NUM_THREADS=$threads} GL_PROBE_SWAPS="$wl/swaps" LD_PRELOAD="$wl_probe" \
    "$wl_saver" /s --seed 20 --no-sound >/dev/null 2>&1 &
  measure $! "$SWAY_PID" "$wl/swaps"
  sway_stop
}

echo "Mesa llvmpipe, $(nproc) CPUs; $(date -u +%Y-%m-%d); kxorb-saver /s --seed 20 full screen;"
echo "median of $rounds rounds of ${seconds} s; llvmpipe threads: ${threads:-as the saver picks them}"
echo
echo "| size | host | llvmpipe threads | saver CPU | server CPU | saver + server | frames a second |"
echo "|---|---|---|---|---|---|---|"
for size in $sizes; do
  : >"$work/x11.rows"; : >"$work/wayland.rows"
  for _ in $(seq "$rounds"); do
    run_x11 "$size" >>"$work/x11.rows"
    run_wayland "$size" >>"$work/wayland.rows"
  done
  for host in x11 wayland; do
    label="X11, Xvfb"
    [ $host = wayland ] && label="Wayland, headless sway (pixman)"
    saver_cpu=$(awk '{ print $1 }' "$work/$host.rows" | median)
    server_cpu=$(awk '{ print $2 }' "$work/$host.rows" | median)
    both=$(awk '{ print $1 + $2 }' "$work/$host.rows" | median)
    fps=$(awk '{ print $3 }' "$work/$host.rows" | median)
    n=$(awk '{ print $4 }' "$work/$host.rows" | median)
    echo "| $size | $label | $n | $saver_cpu % | $server_cpu % | $both % | $fps |"
  done
done
exit 0
