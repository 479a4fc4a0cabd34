#!/usr/bin/env bash
# What the idle resident costs while it waits: `kxorb-saver --idle 3600`
# left alone for SECONDS (default 60) on a private Xvfb, then under a
# headless sway, with the CPU time of the resident and of the display
# server over that time, as a share of one core, and the resident's
# wake-ups (its voluntary context switches). Run on the cores kept for
# benchmarks:
#   taskset -c 11-14 bench/idle_resident_cpu.sh [SAVER] [SECONDS]
saver=${1:-build/shell/kxorb-saver}
seconds=${2:-60}
. "$(dirname "$0")/bench_lib.sh"
. "$bench_root/tests/support/sway.sh"

wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }
share() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.4f %%", ns / (s * 1e9) * 100 }'; }

# measure NAME RESIDENT_PID SERVER_PID: the figures over the time.
measure() {
  local name=$1 resident=$2 server=$3 r0 s0 w0 r1 s1 w1
  sleep 2  # its start-up is not its waiting
  r0=$(cpu_ns "$resident") s0=$(cpu_ns "$server") w0=$(wakeups "$resident")
  sleep "$seconds"
  r1=$(cpu_ns "$resident") s1=$(cpu_ns "$server") w1=$(wakeups "$resident")
  kill -0 "$resident" 2>/dev/null || { echo "$bench: the resident ended during the run" >&2; exit 1; }
  printf '%-6s resident %s of a core (%d us in %d s), %d wake-ups; the server meanwhile %s\n' "$name" \
    "$(share $((r1 - r0)))" $(((r1 - r0) / 1000)) "$seconds" $((w1 - w0)) "$(share $((s1 - s0)))"
}

start_display 1280x720
xdotool key shift
"$saver" --idle 3600 --no-sound >"$work/x11.err" 2>&1 &
resident=$!
measure X11 "$resident" "$XVFB_PID"
kill "$resident"; wait "$resident" 2>/dev/null
xvfb_stop

if command -v sway >/dev/null && sway_user; then
  chmod 755 "$work"  # the test user reaches its own folder inside
  sway_dirs "$work/sway"
  cp "$saver" "$work/sway/kxorb-saver"
  chmod 755 "$work/sway/kxorb-saver"
  trap 'sway_stop; xvfb_stop; rm -rf "$work"' EXIT
  sway_start "$work/sway" "output HEADLESS-1 resolution 1280x720" >/dev/null || { echo "$bench: sway did not start" >&2; exit 1; }
  # shellcheck disable=SC2046
  "${SWAY_AS_USER[@]}" env -i $(sway_env "$work/sway") SDL_AUDIODRIVER=dummy \
    "$work/sway/kxorb-saver" --idle 3600 --no-sound >"$work/sway.err" 2>&1 &
  resident=$!
  measure sway "$resident" "$SWAY_PID"
  kill "$resident"; wait "$resident" 2>/dev/null
fi
