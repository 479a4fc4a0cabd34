# Helpers the CPU benchmarks share; sourced, not run. The caller sets
# `work` (its scratch folder) and `bench` (its name, for messages) first.

xvfb_pid=

# start_display WxH: a display of our own of that size (the one before it,
# if any, goes first); exports DISPLAY.
start_display() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "$bench: Xvfb did not start at $1" >&2; exit 1; }
  export DISPLAY=:$(cat "$work/display")
}

# cpu_ticks PID: user and system clock ticks of all the process's threads.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# frames_of FILE: the frame count a swap probe keeps in FILE (0 before the first).
frames_of() { cat "$1" 2>/dev/null || echo 0; }
