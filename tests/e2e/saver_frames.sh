#!/usr/bin/env bash
# What the screen shows is what the recorder draws: the full-screen saver
# held at a frame, its screenshot against the recorded frame of the same seed
# and clock, to the pixel. On a software rasterizer the saver copies only
# what changed into its window, so a frame long into a run is the sum of
# hundreds of partial copies; an expose mid-run must put the whole frame
# back.
. "$(dirname "$0")/e2e_lib.sh"

xvfb_start --screen 1280x720x24
xsetroot -solid '#ff00ff'
CLOCK="2030-01-01 10:00:00.00"

# record NAME FRAME ARGS...: the recorder's frame FRAME of the scene, its
# clock moving on 2 ms a frame as the held saver's (one recording for every
# host that shows the same scene)
record() {
  local name=$1 frame=$2 key; shift 2
  key=rec-$(printf '%s\n' "$frame" "$@" | md5sum | cut -c1-12)
  [ -d "$WORK/$key" ] || "$SAVER" --record "$WORK/$key" --size 1280x720 --frames "$frame" --every "$frame" \
    --delay 2000 --clock "$CLOCK" --no-sound "$@" 2>"$WORK/$name.err"
  printf '%s/%s/frame-%06d.png' "$WORK" "$key" "$frame"
}

# held NAME FRAME [--host MODE] [--expose-at N] ARGS...: the saver held at
# frame FRAME (frames come every 2 ms), its screenshot in $WORK/NAME.png.
# MODE is how it shows: /s (the default), --window (its own window, which is
# what is captured) or --root (drawn on the root window itself). With
# --expose-at the whole screen is covered and uncovered once frame N has been
# shown.
held() {
  local name=$1 frame=$2 mode=/s exposeAt=0
  shift 2
  if [ "${1:-}" = --host ]; then mode=$2; shift 2; fi
  if [ "${1:-}" = --expose-at ]; then exposeAt=$2; shift 2; fi
  if [ "$mode" = --root ]; then
    # Nothing of its own is mapped: the trace tells when it is up.
    env -u XSCREENSAVER_WINDOW "$SAVER" --root --frames "$frame" --delay 2000 --clock "$CLOCK" --no-sound \
      --trace "$WORK/$name.trace" "$@" >"$WORK/saver.out" 2>"$WORK/saver.err" &
    SAVER_PID=$!
  else
    start_saver "$mode" --frames "$frame" --delay 2000 --clock "$CLOCK" --no-sound --trace "$WORK/$name.trace" "$@" ||
      { fail "$name: no saver window"; return 1; }
  fi
  local lines=0 exposed=0
  for _ in $(seq 600); do
    lines=$(cat "$WORK/$name.trace" 2>/dev/null | wc -l)
    if [ "$exposeAt" -gt 0 ] && [ $exposed -eq 0 ] && [ "$lines" -ge "$exposeAt" ]; then
      xrefresh && exposed=1
    fi
    [ "$lines" -ge "$frame" ] && break
    kill -0 "$SAVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  sleep 0.5
  if [ "$mode" = --window ]; then
    import -window "$SAVER_WINDOW" "$WORK/$name.png" 2>/dev/null
  else
    import -window root "$WORK/$name.png" 2>/dev/null
  fi
  # Shared memory the saver has attached: its own copies into the window.
  grep -c SYSV "/proc/$SAVER_PID/maps" >"$WORK/$name.shm" 2>/dev/null
  stop_saver
  [ "$lines" -ge "$frame" ] || { fail "$name: only $lines of $frame frames shown"; return 1; }
  [ "$exposeAt" -eq 0 ] || [ $exposed -eq 1 ] || { fail "$name: xrefresh did not run"; return 1; }
}

differing() { compare -metric AE "$1" "$2" null: 2>&1; }

# same_as_recorded NAME FRAME [--host MODE] [--expose-at N] ARGS...
same_as_recorded() {
  local name=$1 frame=$2 how=()
  shift 2
  if [ "${1:-}" = --host ]; then how+=("$1" "$2"); shift 2; fi
  if [ "${1:-}" = --expose-at ]; then how+=("$1" "$2"); shift 2; fi
  held "$name" "$frame" "${how[@]}" "$@" || return
  local recorded differ
  recorded=$(record "$name-rec" "$frame" "$@")
  [ -f "$recorded" ] || { fail "$name: the recorder wrote no frame $frame: $(cat "$WORK/$name-rec.err")"; return; }
  differ=$(differing "$WORK/$name.png" "$recorded")
  [ "$differ" = 0 ] && pass "$name: the screen at frame $frame is the recorded frame" ||
    fail "$name: $differ of 921600 pixels differ from the recorded frame $frame"
}

# The same scenes full screen, in a window of its own and on the root
# window: each host steps on the run's clock (--clock), so frame N is the
# recorder's frame N wherever it is shown.
for host in /s --window --root; do
  tag=${host#/}; tag=${tag#--}
  # The robot walking in and turning (every frame changes a small part).
  same_as_recorded "walking-$tag" 150 --host "$host" --seed 20 --no-pictures
  # Projecting a picture, long into the run.
  same_as_recorded "projecting-$tag" 1200 --host "$host" --seed 20 --no-pictures
  # The gunners' episode: figures crossing the screen.
  same_as_recorded "gunners-$tag" 400 --host "$host" --seed 5 --episode gunner --no-pictures
  # The rival over the cut halves, still from frame 300 on: the frames after
  # the first few are not drawn again, the window keeps what it shows.
  same_as_recorded "still-$tag" 900 --host "$host" --seed 20 --episode rival --no-pictures
  # A release date still to come: the countdown counts from the run's clock
  # (2030), not from today's date, and its seconds tick on that clock.
  same_as_recorded "release-$tag" 900 --host "$host" --seed 7 --countdown --release 2031-06-01 --no-pictures
done
# Covered and uncovered mid-run: the window's pixels are lost and come back whole.
same_as_recorded exposed 1200 --expose-at 700 --seed 20 --no-pictures

# A clock that is no real local time is refused before anything shows, as
# every run refuses it: one line, the usage, status 2.
for host in /s --window --root; do
  timeout 10 "$SAVER" "$host" --clock x >/dev/null 2>"$WORK/clock.err"; rc=$?
  [ $rc -eq 2 ] && head -n1 "$WORK/clock.err" | grep -q '^kxorb-saver: --clock takes ' &&
    sed -n 2p "$WORK/clock.err" | grep -q '^usage: ' && pass "$host --clock x refused" ||
    fail "$host --clock x: status $rc, $(head -n1 "$WORK/clock.err")"
done

# shared_segments NAME: how many shared memory segments the held run had attached
shared_segments() { cat "$WORK/$1.shm" 2>/dev/null || echo 0; }

segments=$(shared_segments walking-s)
[ "$segments" -ge 1 ] && pass "walking: the saver copies its frames through shared memory" ||
  fail "walking: the saver had no shared memory attached"

# The path a GPU driver takes: EGL's window surface, whole clears and swaps.
# Mesa's renderer string, set through its driver options, stands in for a
# GPU's, so that llvmpipe is driven down that path too.
export force_gl_renderer="Stand-in GPU for the frame check"
held gpu-path 400 --seed 20 --no-pictures
unset force_gl_renderer
recorded=$(record gpu-path-rec 400 --seed 20 --no-pictures)
segments=$(shared_segments gpu-path)
[ "$segments" = 0 ] && pass "gpu-path: the saver draws through EGL's window surface" ||
  fail "gpu-path: the saver still copies its own frames ($segments shared segments)"
differ=$(differing "$WORK/gpu-path.png" "$recorded")
[ "$differ" = 0 ] && pass "gpu-path: the screen at frame 400 is the recorded frame" ||
  fail "gpu-path: $differ of 921600 pixels differ from the recorded frame 400"

# The check can tell frames apart: the projecting screen is not frame 700.
other=$(record other 700 --seed 20 --no-pictures)
differ=$(differing "$WORK/projecting-s.png" "$other")
[[ "$differ" =~ ^[0-9]+$ ]] && [ "$differ" -gt 1000 ] && pass "frame 1200 is told from frame 700 ($differ pixels)" ||
  fail "frame 1200 and frame 700 compare as $differ"

# A server that can't share memory with the saver (as a remote one): the
# changed rectangles go through the socket, to the same pixels.
xvfb_start --screen 1280x720x24 -extension MIT-SHM
xsetroot -solid '#ff00ff'
same_as_recorded no-shared-memory 400 --seed 20 --no-pictures
segments=$(shared_segments no-shared-memory)
[ "$segments" = 0 ] && pass "no-shared-memory: nothing shared with a server that can't" ||
  fail "no-shared-memory: $segments shared segments attached"

finish
