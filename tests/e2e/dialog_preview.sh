#!/usr/bin/env bash
# The dialog's animated preview: the band above the group box plays the
# logotype's flight and the crawl, the dialog is a fixed 562 x 325 centred
# on the screen, and on a display without OpenGL the dialog still works
# with the band left black and one line on stderr.
. "$(dirname "$0")/e2e_lib.sh"
INI="$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
TITLE="KX:ORB Rarerivude Screen Saver Configuration"
BAND=0,0,562,186  # the preview's window, down to the link labels

find_dialog() { DIALOG=$(visible_window "^$TITLE\$" 200); }
band_hash() { "$REGION_PROBE" hash "$DIALOG" "$BAND"; }
band_yellow() { "$REGION_PROBE" yellow "$DIALOG" "$BAND"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$SAVER_PID/stat"; }  # user + system, all threads
# paused_while WHAT: the dialog uses (almost) no CPU for 1.5 s, as when its
# preview's timer is off.
paused_while() {
  local a b
  sleep 0.5; a=$(cpu_ticks); sleep 1.5; b=$(cpu_ticks)
  [ $((b - a)) -le 2 ] && pass "$1, the preview stops ($((b - a)) ticks of CPU in 1.5 s)" \
    || fail "$1, the preview goes on ($((b - a)) ticks of CPU in 1.5 s)"
}
# moving_again WHAT: the band changes again within 3 s.
moving_again() {
  local a b
  for _ in $(seq 6); do
    a=$(band_hash 2>/dev/null); sleep 0.5; b=$(band_hash 2>/dev/null)  # none while still unmapped
    [ -n "$a" ] && [ "$a" != "$b" ] && { pass "$1, the band moves again"; return; }
  done
  fail "$1, the band stays still"
}

xvfb_start
rm -f "$INI"
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  started=$(date +%s.%N)
  geometry=$(xdotool getwindowgeometry "$DIALOG")
  case "$geometry" in *"Geometry: 562x325"*) pass "dialog is 562x325" ;; *) fail "dialog: $geometry" ;; esac
  # Centred on the 1024 x 768 screen.
  case "$geometry" in *"Position: 231,221"*) pass "centred on the screen" ;; *) fail "not centred: $geometry" ;; esac
  hints=$(xprop -id "$DIALOG" WM_NORMAL_HINTS)
  grep -q "minimum size: 562 by 325" <<<"$hints" && grep -q "maximum size: 562 by 325" <<<"$hints" \
    && pass "fixed size: no resizing, no maximise" || fail "size hints: $hints"

  # The logotype's yellow shows within the first 10 seconds.
  yellow=0
  while [ "$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { print (n - s < 10) }')" = 1 ]; do
    yellow=$(band_yellow) || { fail "cannot read the band"; break; }
    [ "$yellow" -ge 1500 ] && break
    sleep 0.2
  done
  [ "$yellow" -ge 1500 ] && pass "the band shows the yellow art ($yellow pixels) within 10 s" \
    || fail "the band shows $yellow yellow pixels after 10 s"
  # And it moves: two looks 1.5 s apart differ, in the flight and in the crawl.
  for phase in early late; do
    [ $phase = late ] && sleep 4  # past the 3.4 s flight, into the crawl
    a=$(band_hash); sleep 1.5; b=$(band_hash)
    [ -n "$a" ] && [ "$a" != "$b" ] && pass "the band changes over 1.5 s ($phase)" \
      || fail "the band is still over 1.5 s ($phase)"
  done
  # The build gives no address, and the project has none: no link shows
  # where the links would be, on the group box's top edge.
  text=$("$REGION_PROBE" span "$DIALOG" "250,187,292,4")
  read -r t0 _ <<<"$text"
  [ "$t0" -lt 0 ] && pass "no link without an address" || fail "something drawn where the links would be: $text"
  # A task bar matches the window to the program by its class.
  xprop -id "$DIALOG" WM_CLASS | grep -q '"kxorb-saver"' && pass "window class: $(xprop -id "$DIALOG" WM_CLASS)" \
    || fail "window class: $(xprop -id "$DIALOG" WM_CLASS)"
  # No minimise box: the Motif hints offer moving and closing only.
  read -r flags funcs decor _ <<<"$(xprop -id "$DIALOG" _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')"
  [ -n "$decor" ] && [ $((flags & 3)) = 3 ] && [ $((funcs & 9)) = 0 ] && [ $((decor & 33)) = 0 ] \
    && pass "the window hints offer no minimising ($funcs, $decor)" || fail "window hints: $flags $funcs $decor"

  # Unmapped (as another client can), the preview stops; mapped, it goes on.
  xdotool windowunmap "$DIALOG"
  paused_while "unmapped"
  xdotool windowmap "$DIALOG"
  moving_again "mapped again"
  [ ! -s "$WORK/saver.err" ] && pass "nothing on stderr" || fail "stderr: $(cat "$WORK/saver.err")"
  xdotool windowfocus "$DIALOG" 2>/dev/null; sleep 0.2
  xdotool key Escape
  ends_within 5 && pass "Escape closes it" || fail "Escape did not close it"
  [ ! -e "$INI" ] && pass "Escape wrote nothing" || fail "Escape wrote the settings"
else
  fail "no dialog"
fi
stop_saver
xvfb_stop

# A display without OpenGL: the dialog opens and saves; the band stays black.
xvfb_start -extension GLX
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  sleep 1.5
  a=$(band_hash); y=$(band_yellow); sleep 0.5; b=$(band_hash)
  [ "$y" = 0 ] && [ "$a" = "$b" ] && pass "without OpenGL the band stays black" || fail "band: $y yellow, $a vs $b"
  lines=$(wc -l <"$WORK/saver.err")
  [ "$lines" -eq 1 ] && grep -q "preview" "$WORK/saver.err" && pass "one line on stderr: $(cat "$WORK/saver.err")" \
    || fail "stderr ($lines lines): $(cat "$WORK/saver.err")"
  xdotool mousemove --window "$DIALOG" 526 276 click 1
  ends_within 5 && pass "OK closes it" || fail "OK did not close it"
  grep -qx 'Body=2' "$INI" && pass "OK wrote the settings" || fail "settings: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog without OpenGL: $(cat "$WORK/saver.err")"
fi
stop_saver
xvfb_stop

# Under a window manager that minimises it anyway (Openbox keeps the
# minimise button whatever the hints say): minimised, the preview stops;
# restored, it goes on.
xvfb_start
openbox >"$WORK/openbox.log" 2>&1 & WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  sleep 1
  xdotool windowminimize "$DIALOG"
  for _ in $(seq 40); do xprop -id "$DIALOG" WM_STATE | grep -q Iconic && break; sleep 0.05; done
  paused_while "minimised"
  xdotool windowactivate "$DIALOG" 2>/dev/null
  moving_again "restored"
  xdotool windowfocus "$DIALOG" 2>/dev/null; sleep 0.2
  xdotool key Escape
  ends_within 5 && pass "Escape closes it under the window manager" || fail "Escape under the window manager"
else
  fail "no dialog under the window manager"
fi
stop_saver
kill $WM_PID 2>/dev/null
finish
