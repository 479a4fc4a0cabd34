#!/usr/bin/env bash
# Drawing in a window that another program owns, as XScreenSaver's hosts
# ask: the saver fills the given window, follows its size, takes no lock and
# ends when the window goes.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start

# A bad window id is one line on stderr and status 1.
"$SAVER" --window-id 0x7ffffff 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && [ "$(wc -l <"$WORK/err")" -eq 1 ] && grep -q "0x7ffffff" "$WORK/err" \
  && pass "bad window id: $(cat "$WORK/err")" || fail "bad window id: status $rc, $(cat "$WORK/err")"
XSCREENSAVER_WINDOW=nonsense "$SAVER" --root 2>"$WORK/err"; rc=$?
[ $rc -eq 1 ] && grep -q XSCREENSAVER_WINDOW "$WORK/err" \
  && pass "bad XSCREENSAVER_WINDOW: $(cat "$WORK/err")" || fail "bad XSCREENSAVER_WINDOW: status $rc"

# The host: a saver in an ordinary window (it holds the lock).
if start_saver --window; then
  HOST=$SAVER_WINDOW HOST_PID=$SAVER_PID
  sleep 0.5
  # Whatever is made or shown on the screen itself (children of the root window).
  xev -root -event substructure >"$WORK/root.events" 2>/dev/null & XEV_PID=$!
  sleep 0.3
  "$SAVER" /s --window-id "$HOST" --trace "$WORK/guest1.jsonl" 2>"$WORK/hosted.err" & GUEST_PID=$!
  guest=
  for _ in $(seq 200); do
    guest=$(xdotool search --pid $GUEST_PID 2>/dev/null | head -n1)
    [ -n "$guest" ] && break
    sleep 0.05
  done
  # Wait until the guest has moved into the host.
  for _ in $(seq 100); do
    parent=$(xwininfo -id "$guest" -children 2>/dev/null | awk '/Parent window id:/ {print $4}')
    [ -n "$parent" ] && [ "$((parent))" = "$((HOST))" ] && break
    sleep 0.05
  done
  if [ -n "$guest" ] && kill -0 $GUEST_PID 2>/dev/null; then
    pass "a second copy runs in the host's window (no lock taken)"
    [ "$((parent))" = "$((HOST))" ] && pass "its window is a child of the host" \
      || fail "parent $parent, host $HOST"
    sleep 0.3; kill $XEV_PID 2>/dev/null; wait $XEV_PID 2>/dev/null
    guest_hex=$(printf '0x%x' "$guest")
    grep -q 'CreateNotify' "$WORK/root.events" || fail "the root window's events were not seen"
    ! grep -i -q -e "window $guest_hex," "$WORK/root.events" \
      && pass "made inside the host: it never appeared on the screen by itself" \
      || fail "its window $guest_hex showed on the screen first: $(grep -i "$guest_hex" "$WORK/root.events" | head -3)"
    gsize=$(xwininfo -id "$guest" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    hsize=$(xwininfo -id "$HOST" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$gsize" = "$hsize" ] && pass "it covers the host ($gsize)" || fail "size $gsize in $hsize"
    xdotool windowsize "$HOST" 640 360
    for _ in $(seq 100); do
      gsize=$(xwininfo -id "$guest" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
      [ "$gsize" = "640x360" ] && break
      sleep 0.05
    done
    [ "$gsize" = "640x360" ] && pass "it follows the host's size" || fail "after resize: $gsize"
    kill $HOST_PID; wait $HOST_PID 2>/dev/null; SAVER_PID=$GUEST_PID
    ends_within 5 && pass "it ends when the host window goes" \
      || fail "did not end cleanly without its host: $(cat "$WORK/hosted.err")"
  else
    fail "no hosted window: $(cat "$WORK/hosted.err")"
    kill $GUEST_PID 2>/dev/null
  fi
else
  fail "no host window"
fi
stop_saver

# --root draws in the window $XSCREENSAVER_WINDOW names, as both hosts ask.
if start_saver --window; then
  HOST=$SAVER_WINDOW HOST_PID=$SAVER_PID
  # As XScreenSaver runs it with its settings entry's "Sound off" (and the
  # real run's trace, which only a switch first asks for).
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$HOST") "$SAVER" /s --root --no-sound --trace "$WORK/guest2.jsonl" \
    2>"$WORK/hosted.err" & GUEST_PID=$!
  parent=
  for _ in $(seq 200); do
    guest=$(xdotool search --pid $GUEST_PID 2>/dev/null | head -n1)
    [ -n "$guest" ] && parent=$(xwininfo -id "$guest" -children 2>/dev/null | awk '/Parent window id:/ {print $4}')
    [ -n "$parent" ] && [ "$((parent))" = "$((HOST))" ] && break
    sleep 0.05
  done
  [ -n "$parent" ] && [ "$((parent))" = "$((HOST))" ] && pass "--root draws in \$XSCREENSAVER_WINDOW" \
    || fail "--root: parent ${parent:-none}, host $HOST: $(cat "$WORK/hosted.err")"
  # Its window is there from the start; its first frames follow.
  for _ in $(seq 100); do [ -s "$WORK/guest2.jsonl" ] && break; sleep 0.05; done
  kill -TERM $GUEST_PID; SAVER_PID=$GUEST_PID
  ends_within 5 143 && pass "SIGTERM ends the hosted saver, by the signal" || fail "hosted saver ignored SIGTERM"
  xwininfo -id "$HOST" >/dev/null 2>&1 && kill -0 $HOST_PID 2>/dev/null \
    && pass "the host's window outlives the saver drawn in it" || fail "the host's window went with the saver"
  kill $HOST_PID 2>/dev/null; wait $HOST_PID 2>/dev/null
  # The settings file says nothing, so Sound is on unless --no-sound says otherwise.
  grep -q '"soundOn":true' "$WORK/guest1.jsonl" && ! grep -q '"soundOn":false' "$WORK/guest1.jsonl" \
    && grep -q '"soundOn":false' "$WORK/guest2.jsonl" && ! grep -q '"soundOn":true' "$WORK/guest2.jsonl" \
    && pass "--no-sound turns the sound off for that run only" \
    || fail "sound: $(grep -o '"soundOn":[a-z]*' "$WORK/guest1.jsonl" | sort | uniq -c) / $(grep -o '"soundOn":[a-z]*' "$WORK/guest2.jsonl" | sort | uniq -c)"
fi
stop_saver
finish
