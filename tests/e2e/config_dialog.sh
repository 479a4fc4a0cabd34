#!/usr/bin/env bash
# The configuration dialog: OK writes the settings file, Escape leaves it as
# it was, and a save that fails says so and keeps the dialog open.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start
INI="$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
TITLE="KX:ORB Rarerivude Screen Saver Configuration"

find_dialog() { DIALOG=$(visible_window "^$TITLE\$"); }
click_ok() { xdotool mousemove --window "$DIALOG" 526 276 click 1; }

# OK on the defaults creates the file in its known layout.
rm -f "$INI"
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  geometry=$(xdotool getwindowgeometry "$DIALOG")
  case "$geometry" in *"Geometry: 562x325"*) pass "dialog is 562x325" ;; *) fail "dialog: $geometry" ;; esac
  click_ok
  ends_within 5 && pass "OK closes the dialog with 0" || fail "OK did not close the dialog"
  expected=$(printf '[Colours]\nBody=2\nHead=6\nOther=7\n[Release Date]\nMonth=4\nDay=18\nYear=1999\n[Misc]\nDelay=20\nCountDown=1\nSound=1\nPicture Directory=/\nUsePics=0\n')
  [ "$(cat "$INI" 2>/dev/null)" = "$expected" ] && pass "OK wrote the default settings file" \
    || fail "settings file after OK: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog"
fi
stop_saver

# Escape leaves a changed file alone.
printf '[Colours]\nBody=4\n; a note of the user\n[Other]\nkey=value\n' >"$INI"
cp "$INI" "$WORK/before.ini"
"$SAVER" 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  xdotool key --window "$DIALOG" Escape
  ends_within 5 && pass "Escape closes the dialog" || fail "Escape did not close the dialog"
  cmp -s "$INI" "$WORK/before.ini" && pass "Escape left the file unchanged" || fail "file changed by Escape"
else
  fail "no dialog (Escape)"
fi
stop_saver

# OK into the same file replaces values in place and keeps the rest.
"$SAVER" /c:1234 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  click_ok
  ends_within 5 || fail "OK did not close the dialog (existing file)"
  head -n 3 "$INI" | grep -qx 'Body=4' && grep -qx '; a note of the user' "$INI" && grep -qx 'key=value' "$INI" \
    && pass "OK kept the user's lines and values in place" || fail "file after OK: $(cat "$INI")"
else
  fail "no dialog (existing file)"
fi
stop_saver

# A configuration directory that can't be made: the error, and the dialog stays.
touch "$WORK/not-a-directory"
XDG_CONFIG_HOME="$WORK/not-a-directory/config" "$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
if find_dialog; then
  click_ok
  box=
  for _ in $(seq 60); do
    box=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$DIALOG" | head -n1)
    [ -n "$box" ] && break
    sleep 0.05
  done
  [ -n "$box" ] && pass "a failed save shows a message box" || fail "no message box for a failed save"
  grep -q "not-a-directory" "$WORK/saver.err" && pass "the message names the file: $(head -n1 "$WORK/saver.err")" \
    || fail "message: $(cat "$WORK/saver.err")"
  [ -n "$box" ] && xdotool key --window "$box" Return
  running_after 0.5 && pass "the dialog stays open" || fail "the dialog closed after a failed save"
else
  fail "no dialog (failed save)"
fi
stop_saver
# A settings file that can't be read (UTF-16 here): one line on stderr and one
# box naming it before the dialog; OK then refuses to rewrite the file.
printf '\377\376[\0M\0i\0s\0c\0]\0\n\0' >"$INI"
cp "$INI" "$WORK/unreadable.ini"
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
box=$(visible_window ".")
[ -n "$box" ] && [ "$(xdotool getwindowname "$box")" != "$TITLE" ] && pass "a box for the unreadable settings file" \
  || fail "no box before the dialog for an unreadable settings file"
[ "$(grep -c 'cannot read the settings file .*UTF-16' "$WORK/saver.err")" = 1 ] \
  && pass "one line on stderr: $(head -n1 "$WORK/saver.err")" || fail "stderr: $(cat "$WORK/saver.err")"
[ -n "$box" ] && xdotool key --window "$box" Return
if find_dialog; then
  click_ok
  sleep 1
  running_after 0.5 && pass "OK over an unreadable file leaves the dialog open" || fail "the dialog closed"
  cmp -s "$INI" "$WORK/unreadable.ini" && pass "the unreadable file was not rewritten" || fail "the file was rewritten"
else
  fail "no dialog after the box (unreadable file)"
fi
stop_saver
rm -f "$INI"
# The stored picture folder is not there (a share not mounted): its box, then
# the dialog; OK with nothing changed keeps the folder and the switch.
printf '[Misc]\nPicture Directory=%s\nUsePics=1\n' "$WORK/unmounted/pictures" >"$INI"
"$SAVER" /c 2>"$WORK/saver.err" & SAVER_PID=$!
box=$(visible_window ".")
[ -n "$box" ] && xdotool key --window "$box" Return
if find_dialog; then
  click_ok
  ends_within 5 && pass "OK closes the dialog (missing folder)" || fail "OK did not close the dialog (missing folder)"
  grep -qx "Picture Directory=$WORK/unmounted/pictures" "$INI" && grep -qx 'UsePics=1' "$INI" \
    && pass "the missing folder and UsePics were kept" || fail "file after OK: $(cat "$INI")"
else
  fail "no dialog (missing folder)"
fi
stop_saver
rm -f "$INI"
finish
