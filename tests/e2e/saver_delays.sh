#!/usr/bin/env bash
# Whatever the delay between frames, input and signals are seen between
# frames: a key, a pointer move or SIGTERM ends the saver within a second,
# at a delay of 0 (as fast as the machine allows), 100 and 16667 microseconds.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start
LIMIT_MS=1000

# wait_end SENT_NS: waits up to 5 s for the saver to end; sets ms to how long
# it took after the input was sent (empty while it runs) and rc to its status.
wait_end() {
  local t
  ms= rc=
  for t in $(seq 500); do
    if ! kill -0 $SAVER_PID 2>/dev/null; then
      ms=$(( ($(date +%s%N) - $1) / 1000000 ))
      wait $SAVER_PID; rc=$?
      SAVER_PID=
      return
    fi
    sleep 0.01
  done
}

send() {  # send INPUT: the input that should end the saver
  case $1 in
    key) xdotool key a ;;
    pointer) eval "$(xdotool getmouselocation --shell)"; xdotool mousemove $((X + 6)) $Y ;;
    sigterm) kill -TERM $SAVER_PID ;;
  esac
}

for delay in 0 100 16667; do
  for input in key pointer sigterm; do
    case="delay $delay, $input"
    if ! start_saver /s --delay $delay; then fail "$case: no saver window"; stop_saver; continue; fi
    # Long enough for many frames at each delay, and for the first messages
    # after which a pointer move counts.
    sleep 1
    sent=$(date +%s%N)
    send $input
    wait_end "$sent"
    if [ -z "$ms" ]; then
      fail "$case: still running 5 s after the input"
    elif [ "$rc" -ne "$([ "$input" = sigterm ] && echo 143 || echo 0)" ]; then
      fail "$case: exit status $rc"
    elif [ "$ms" -gt $LIMIT_MS ]; then
      fail "$case: ended after $ms ms"
    else
      pass "$case: ended after $ms ms"
    fi
    stop_saver
  done
done
finish
