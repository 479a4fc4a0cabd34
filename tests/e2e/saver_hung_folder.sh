#!/usr/bin/env bash
# A picture folder on a share that has stopped answering (a FUSE folder whose
# listing is taken and never answered, as a hung NFS or sshfs mount leaves it):
# /s keeps drawing over it, a key and SIGTERM each end it within one second
# and the screen's grabs are free at once. The folder's reading thread stays
# in the kernel until the share answers, holding none of the saver's
# descriptors: the process leaves the screen, its window and the display
# connection at once, and is reaped with the status it would have had when
# the share goes away.
# Usage: saver_hung_folder.sh SAVER CURSOR_PROBE REGION_PROBE HUNG_FOLDER
. "$(dirname "$0")/e2e_lib.sh"
HUNG_FOLDER=$4
GRAB_PROBE=$(dirname "$CURSOR_PROBE")/grab_probe
FOLDER_PID=

stop_folder() {
  [ -n "$FOLDER_PID" ] || return 0
  kill -TERM $FOLDER_PID 2>/dev/null
  wait $FOLDER_PID 2>/dev/null
  FOLDER_PID=
  umount -l "$WORK/share" 2>/dev/null
  return 0
}
trap 'stop_folder; cleanup' EXIT

mkdir -p "$WORK/share"
"$HUNG_FOLDER" "$WORK/share" >"$WORK/folder.out" 2>"$WORK/folder.err" &
FOLDER_PID=$!
for _ in $(seq 100); do
  grep -qx mounted "$WORK/folder.out" && break
  kill -0 $FOLDER_PID 2>/dev/null || break
  sleep 0.02
done
if ! grep -qx mounted "$WORK/folder.out"; then
  wait $FOLDER_PID; rc=$?
  echo "no FUSE folder here: $(cat "$WORK/folder.err")"
  FOLDER_PID=
  [ $rc -eq 77 ] && exit 77
  exit 1
fi

printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$WORK/share" \
  >"$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
xvfb_start

now_ns() { date +%s%N; }

# The state of the saver's thread named NAME ("D" while in the kernel's wait).
thread_state() {
  local task
  for task in /proc/$SAVER_PID/task/*; do
    [ "$(cat "$task/comm" 2>/dev/null)" = "$1" ] && { awk '/^State:/ {print $2}' "$task/status"; return; }
  done
}

# Whether the saver's thread named NAME waits for the folder's answer in the
# kernel: FUSE waits in state S until a signal interrupts the request, then
# in D (a server that turned interrupts down once makes every wait D).
thread_waits_on_folder() {
  local task
  for task in /proc/$SAVER_PID/task/*; do
    [ "$(cat "$task/comm" 2>/dev/null)" = "$1" ] || continue
    [ "$(awk '/^State:/ {print $2}' "$task/status")" = D ] || [ "$(cat "$task/wchan" 2>/dev/null)" = request_wait_answer ]
    return
  done
  return 1
}

# The main thread has left (the process is a zombie waiting for its stuck
# thread), or the whole process has.
main_thread_gone() {
  local state
  state=$(awk '/^State:/ {print $2}' /proc/$SAVER_PID/status 2>/dev/null)
  [ -z "$state" ] || [ "$state" = Z ]
}

# Whether the saver still has a window on the display.
saver_window_shown() {
  xdotool search --pid $SAVER_PID 2>/dev/null | grep -q .
}

# A picture of the screen, to tell a frame from the next.
screen_sum() { "$REGION_PROBE" hash "$SAVER_WINDOW" 0,0,1024,768; }

# run INPUT: one saver over the hung folder, ended by INPUT.
run() {
  local input=$1 want=0
  [ "$input" = sigterm ] && want=143
  if ! start_saver /s --seed 7; then
    fail "$input: no saver window; stderr: $(head -c 300 "$WORK/saver.err")"; return
  fi
  local asked=
  for _ in $(seq 100); do
    thread_waits_on_folder kxorb-listing && { asked=yes; break; }
    sleep 0.05
  done
  [ -n "$asked" ] && grep -qx 'listing asked' "$WORK/folder.out" \
    && pass "$input: the folder's listing waits in the kernel (thread kxorb-listing in FUSE's wait, state $(thread_state kxorb-listing))" \
    || fail "$input: the listing never reached the folder (thread state '$(thread_state kxorb-listing)')"

  # Drawing goes on: the screen changes from second to second.
  local before after
  before=$(screen_sum); sleep 1; after=$(screen_sum)
  [ "$before" != "$after" ] && running_after 0 \
    && pass "$input: the saver keeps drawing over the hung folder" \
    || fail "$input: the screen stood still over the hung folder"
  "$GRAB_PROBE" 0 >/dev/null 2>&1 && fail "$input: the saver's grabs are not held"

  local start=$(now_ns) ended=
  case $input in
    key) xdotool key a ;;
    sigterm) kill -TERM $SAVER_PID ;;
  esac
  while [ $(( $(now_ns) - start )) -lt 3000000000 ]; do
    if main_thread_gone && ! saver_window_shown && "$GRAB_PROBE" 0 >/dev/null 2>&1; then
      ended=$(( ($(now_ns) - start) / 1000000 )); break
    fi
    sleep 0.02
  done
  if [ -n "$ended" ] && [ "$ended" -le 1000 ]; then
    pass "$input: window gone, grabs free and the saver's main thread ended $ended ms after it was sent"
  else
    fail "$input: not ended within one second (${ended:-more than 3000} ms)"
  fi

  # The share goes away: the stuck read fails and the process is reaped.
  stop_folder
  local rc=none
  for _ in $(seq 100); do
    kill -0 $SAVER_PID 2>/dev/null || { wait $SAVER_PID; rc=$?; SAVER_PID=; break; }
    sleep 0.05
  done
  [ "$rc" = "$want" ] && pass "$input: reaped with status $rc once the share went away" \
    || fail "$input: status $rc once the share went away, not $want"
  stop_saver
  local others
  others=$(grep -v '^kxorb-saver: picture skipped: ' "$WORK/saver.err" | head -n 3)
  [ -z "$others" ] || fail "$input: other lines on stderr: $others"
}

# mount_folder [ARGS...]: the hung folder again, after the last one went.
mount_folder() {
  "$HUNG_FOLDER" "$@" "$WORK/share" >"$WORK/folder.out" 2>"$WORK/folder.err" &
  FOLDER_PID=$!
  for _ in $(seq 100); do grep -qx mounted "$WORK/folder.out" && break; sleep 0.02; done
}

# decode_threads: how many decode threads the saver has (stuck or at work).
decode_threads() { grep -lx kxorb-jpeg /proc/$SAVER_PID/task/*/comm 2>/dev/null | wc -l; }

BOUND_LINE="kxorb-saver: the picture folder has stopped answering (2 reads still waiting): no pictures of your own until one returns"

# A share that lists its pictures but never answers a read of one: each
# picture drawn from it leaves a decode stuck in the kernel, given up after
# its time; at two, no picture of the user's is begun until one returns.
reads_never_answer() {
  if ! start_saver /s --seed 7; then
    fail "reads: no saver window; stderr: $(head -c 300 "$WORK/saver.err")"; return
  fi
  local said=
  for _ in $(seq 600); do
    grep -qxF "$BOUND_LINE" "$WORK/saver.err" && { said=yes; break; }
    kill -0 $SAVER_PID 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$said" ] && pass "reads: two decodes stuck, said once: $BOUND_LINE"     || fail "reads: the bound was never said in 60 s (decode threads: $(decode_threads))"
  local stuck=$(decode_threads) before after
  before=$(screen_sum); sleep 6; after=$(screen_sum)
  [ "$(decode_threads)" -eq "$stuck" ] && [ "$stuck" -le 2 ]     && pass "reads: no new decode begun past the bound ($stuck stuck threads)"     || fail "reads: decode threads went from $stuck to $(decode_threads) past the bound"
  [ "$before" != "$after" ] && pass "reads: the saver keeps drawing" || fail "reads: the screen stood still"
  [ "$(grep -cxF "$BOUND_LINE" "$WORK/saver.err")" -eq 1 ] || fail "reads: the bound said more than once"
  local start=$(now_ns) ended=
  kill -TERM $SAVER_PID
  while [ $(( $(now_ns) - start )) -lt 3000000000 ]; do
    if main_thread_gone && ! saver_window_shown && "$GRAB_PROBE" 0 >/dev/null 2>&1; then
      ended=$(( ($(now_ns) - start) / 1000000 )); break
    fi
    sleep 0.02
  done
  [ -n "$ended" ] && [ "$ended" -le 1000 ]     && pass "reads: SIGTERM: window gone and grabs free $ended ms after it was sent"     || fail "reads: SIGTERM: not ended within one second (${ended:-more than 3000} ms)"
  stop_folder
  local rc=none
  for _ in $(seq 100); do
    kill -0 $SAVER_PID 2>/dev/null || { wait $SAVER_PID; rc=$?; SAVER_PID=; break; }
    sleep 0.05
  done
  [ "$rc" = 143 ] && pass "reads: reaped with status 143 once the share went away"     || fail "reads: status $rc once the share went away, not 143"
  stop_saver
}

run key
mount_folder
run sigterm
mount_folder --files 300
reads_never_answer
finish
