#!/usr/bin/env bash
# The dialog driven from the keyboard alone: Tab and Shift+Tab walk the
# controls in their order and wrap round, the arrow keys choose folders
# without entering them, Enter or a double click enters one, and a
# half-typed year lets the focus go but is not saved: OK says why in a box.
# Which control has the focus is read off
# the screen: a focused control looks different (frame, highlight, cursor)
# and every other one looks as it does unfocused.
. "$(dirname "$0")/e2e_lib.sh"
xvfb_start
INI="$XDG_CONFIG_HOME/KX-ORB Rarerivude Screen Saver.ini"
TITLE="KX:ORB Rarerivude Screen Saver Configuration"

# The controls that take the focus, and where they lie in the dialog.
CONTROLS=(OKBtn CancelBtn ColBody ColHead ColOther CD RelMonth RelDay PictDelay SoundBox
          DirectoryList TypePathBtn UseDir RelYear)
declare -A RECT=(
  [OKBtn]=506,264,41,25 [CancelBtn]=506,289,41,25 [ColBody]=50,234,65,21
  [ColHead]=154,210,65,21 [ColOther]=154,234,65,21 [CD]=18,269,81,17
  [RelMonth]=202,266,76,21 [RelDay]=278,266,41,21 [PictDelay]=234,292,113,16
  [SoundBox]=18,293,97,17 [DirectoryList]=354,232,145,84 [UseDir]=234,212,113,17
  [RelYear]=319,266,34,21 [TypePathBtn]=502,209,49,21)
PATH_LABEL=351,210,145,19

open_dialog() {  # open_dialog: starts the dialog on the settings file as it is
  "$SAVER" /c >"$WORK/saver.out" 2>"$WORK/saver.err" & SAVER_PID=$!
  DIALOG=$(visible_window "^$TITLE\$" 200) || return 1
  xdotool windowfocus "$DIALOG" 2>/dev/null
  xdotool mousemove --window "$DIALOG" 20 20  # over the preview, away from every control
  sleep 0.5
}

hashes() {  # the controls' looks, in the order of CONTROLS; a probe that fails ends the run
  local rects=() c out
  for c in "${CONTROLS[@]}"; do rects+=("${RECT[$c]}"); done
  out=$("$REGION_PROBE" hash "$DIALOG" "${rects[@]}") && [ "$(wc -l <<<"$out")" -eq ${#CONTROLS[@]} ] \
    || { fail "cannot read the dialog's pixels"; finish; }
  echo "$out"
}

settled_hashes() {  # the looks once two reads 0.2 s apart agree (at most 3 s)
  local a b
  a=$(hashes)
  for _ in $(seq 15); do
    sleep 0.2
    b=$(hashes)
    [ "$a" = "$b" ] && break
    a=$b
  done
  echo "$b"
}

# UNFOCUSED[c]: control c's look without the focus. Taken with the focus on
# OK (for every other control) and on Cancel (for OK).
declare -A UNFOCUSED
learn_unfocused() {
  local i=0 h
  for h in $(settled_hashes); do UNFOCUSED[${CONTROLS[$i]}]=$h; i=$((i + 1)); done
  xdotool key Tab
  i=0
  for h in $(settled_hashes); do [ "${CONTROLS[$i]}" = OKBtn ] && UNFOCUSED[OKBtn]=$h; i=$((i + 1)); done
  xdotool key shift+Tab
}

# focus_is NAME: NAME looks focused and no other control does.
focus_is() {
  local i=0 h wrong=
  for h in $(hashes); do
    local c=${CONTROLS[$i]}
    if [ "$c" = "$1" ]; then
      [ "$h" != "${UNFOCUSED[$c]}" ] || wrong+=" $c(unfocused)"
    else
      [ "$h" = "${UNFOCUSED[$c]}" ] || wrong+=" $c(changed)"
    fi
    i=$((i + 1))
  done
  [ -z "$wrong" ] || { echo "  looks:$wrong"; return 1; }
}

press() {  # press "KEYS...": each word a key for xdotool, "-" for none
  local k
  for k in $1; do [ "$k" = - ] || xdotool key "$k"; sleep 0.08; done
}

# eventually CHECK...: true as soon as the check holds, retried for up to
# 3 s so that a loaded machine's late redraw isn't taken for a fault; the
# last try's complaint is shown.
# message_box: the box the dialog shows over itself (up to 3 s), in BOX.
message_box() {
  BOX=
  for _ in $(seq 60); do
    BOX=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$DIALOG" | head -n1)
    [ -n "$BOX" ] && return 0
    sleep 0.05
  done
  return 1
}

eventually() {
  local out
  for _ in $(seq 30); do
    out=$("$@") && return 0
    sleep 0.1
  done
  echo "$out"
  return 1
}

# --- The Tab order, both ways, with the folder list off ---------------------
rm -f "$INI"
if open_dialog; then
  learn_unfocused
  eventually focus_is OKBtn && pass "the dialog opens with the focus on OK" || fail "focus at start"
  while read -r keys expected; do
    case "$keys" in ''|'#'*) continue ;; esac
    press "${keys//,/ }"
    eventually focus_is "$expected" && pass "$keys -> $expected" || fail "$keys -> expected $expected"
  done <<'TABLE'
# Forward: the folder list is disabled while Use External Pics is off.
Tab        CancelBtn
Tab        ColBody
Tab        ColHead
Tab        ColOther
Tab        CD
Tab        RelMonth
Tab        RelDay
Tab        PictDelay
Tab        SoundBox
Tab        UseDir
Tab        RelYear
Tab        OKBtn
# Backward, round the end the other way.
shift+Tab  RelYear
shift+Tab  UseDir
shift+Tab  SoundBox
shift+Tab  PictDelay
shift+Tab  RelDay
shift+Tab  RelMonth
shift+Tab  CD
shift+Tab  ColOther
shift+Tab  ColHead
shift+Tab  ColBody
shift+Tab  CancelBtn
shift+Tab  OKBtn
# The arrow keys move the delay, not the focus.
Tab,Tab,Tab,Tab,Tab,Tab,Tab,Tab,Right,Right,Right  PictDelay
TABLE
  # Up and Down step a drop-down list's choice.
  press "shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Down"

  # A half-typed year lets Tab go on to OK; OK then saves nothing and a box
  # says why, and the year has the focus again when the box is closed.
  press "Tab Tab Tab Tab Tab Tab Tab Tab Tab"
  xdotool type --delay 60 20; sleep 0.2
  press "Tab"
  h=($(settled_hashes))
  [ "${h[0]}" != "${UNFOCUSED[OKBtn]}" ] && pass "Tab moves on from a half-typed year" || fail "Tab stayed in a half-typed year"
  xdotool mousemove --window "$DIALOG" 526 276 click 1
  message_box && pass "OK with a half-typed year shows a box" || fail "no box for OK with a half-typed year"
  running_after 0.3 && [ ! -e "$INI" ] && pass "OK with a half-typed year neither closes nor saves" \
    || fail "OK with a half-typed year: $(cat "$INI" 2>/dev/null)"
  [ -n "$BOX" ] && xdotool key --window "$BOX" Return
  xdotool mousemove --window "$DIALOG" 20 20
  # The box closed, the year has the focus again: what is typed goes on it.
  sleep 0.3
  press "End"
  xdotool type --delay 60 26; sleep 0.2
  press "Tab space"
  ends_within 5 && pass "the whole year moves on to OK and Space presses it" || fail "OK by the keyboard"
  grep -qx 'Body=3' "$INI" && grep -qx 'Delay=23' "$INI" && grep -qx 'Year=2026' "$INI" \
    && pass "saved: Body=3 (Down on White), Delay=23 (three Rights), Year=2026" \
    || fail "saved: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog"
fi
stop_saver

# --- The year: digits only, and never left empty ----------------------------
year_look() { "$REGION_PROBE" hash "$DIALOG" "${RECT[RelYear]}"; }

# Tabbing into the year selects "1999"; a letter typed over it is refused
# before it changes anything, so Tab then moves on and OK saves 1999.
rm -f "$INI"
if open_dialog; then
  learn_unfocused
  press "shift+Tab"
  eventually focus_is RelYear || fail "shift+Tab from OK -> RelYear"
  before=$(year_look)
  press "a"; sleep 0.2
  [ "$(year_look)" = "$before" ] && pass "a letter over the selected year changes nothing (text, selection, cursor)" \
    || fail "the letter changed the year field"
  press "Tab"
  eventually focus_is OKBtn && pass "Tab leaves the untouched year" || fail "Tab after a refused letter"
  press "space"
  ends_within 5 && grep -qx 'Year=1999' "$INI" && pass "OK after a refused letter saves Year=1999" \
    || fail "saved: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog (year letter)"
fi
stop_saver

# Deleting the four digits: Tab goes on, OK is refused with a box and the
# file stays as it was; Cancel is never held up.
printf '[Colours]\nBody=1\n' >"$INI"
before_file=$(cat "$INI")
if open_dialog; then
  learn_unfocused
  press "shift+Tab Delete Delete Delete Delete Tab"
  h=($(settled_hashes))
  [ "${h[0]}" != "${UNFOCUSED[OKBtn]}" ] && pass "Delete x4, Tab: the empty year lets the focus go" \
    || fail "Tab stayed in the empty year"
  press "space"
  message_box && running_after 0.3 && [ "$(cat "$INI")" = "$before_file" ] \
    && pass "OK with the year deleted is refused with a box: the dialog stays, the file is unchanged" \
    || fail "OK with an empty year: $(cat "$INI" 2>/dev/null)"
  [ -n "$BOX" ] && xdotool key --window "$BOX" Return
  sleep 0.3
  xdotool type --delay 60 2031; sleep 0.2
  press "Tab space"
  ends_within 5 && grep -qx 'Year=2031' "$INI" && pass "a whole year typed in then saves" \
    || fail "saved: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog (year deleted)"
fi
stop_saver

# A file whose year is empty: OK is refused with a box and puts the focus
# in the year; a click on Cancel, with the year still empty, closes.
printf '[Release Date]\nYear=\n' >"$INI"
before_file=$(cat "$INI")
if open_dialog; then
  learn_unfocused
  press "space"
  message_box || fail "no box for OK with the file's empty year"
  [ -n "$BOX" ] && xdotool key --window "$BOX" Return
  eventually focus_is RelYear && running_after 0.3 && [ "$(cat "$INI")" = "$before_file" ] \
    && pass "OK with the file's empty year is refused and the year takes the focus" \
    || fail "OK with an empty stored year: $(cat "$INI" 2>/dev/null)"
  xdotool mousemove --window "$DIALOG" 526 301 click 1
  ends_within 5 && [ "$(cat "$INI")" = "$before_file" ] && pass "Cancel closes with the year empty, saving nothing" \
    || fail "Cancel with an empty year: $(cat "$INI" 2>/dev/null)"
else
  fail "no dialog (stored empty year)"
fi
stop_saver

# --- The folder list ----------------------------------------------------------
PICS=$WORK/pics
mkdir -p "$PICS/a" "$PICS/b" "$PICS/c"
# A home of the test's own, whose pictures folder xdg-user-dirs names.
export HOME=$WORK/home
mkdir -p "$HOME/Bilder"
echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
settings_in() { printf '[Misc]\nUsePics=1\nPicture Directory=%s\n' "$1" >"$INI"; }

# What the path above the list looks like in each folder, from a dialog
# opened there.
declare -A FOLDER_LOOK
for folder in pics pics/a pics/b pics/c . home home/Bilder; do
  settings_in "$WORK/$folder"
  open_dialog || fail "no dialog in $folder"
  FOLDER_LOOK[$folder]=$("$REGION_PROBE" hash "$DIALOG" "$PATH_LABEL") || fail "cannot read the path label"
  stop_saver
done
[ "${FOLDER_LOOK[pics]}" != "${FOLDER_LOOK[pics/b]}" ] || fail "the path label shows no difference"

folder_is() {
  local look
  look=$("$REGION_PROBE" hash "$DIALOG" "$PATH_LABEL")
  [ "$look" = "${FOLDER_LOOK[$1]}" ] || { echo "  the path shown is not $1"; return 1; }
}
focus_and_folder() { focus_is "$1" && folder_is "$2"; }

settings_in "$PICS"
if open_dialog; then
  learn_unfocused
  while read -r keys expected folder; do
    case "$keys" in ''|'#'*) continue ;; esac
    press "${keys//,/ }"
    eventually focus_and_folder "$expected" "$folder" && pass "$keys -> $expected in $folder" \
      || fail "$keys -> expected $expected in $folder"
  done <<'TABLE'
# With Use External Pics on, the list and its Path button come between
# Enable Sounds and Use External Pics.
shift+Tab,shift+Tab,shift+Tab   TypePathBtn    pics
shift+Tab                       DirectoryList  pics
shift+Tab                       SoundBox       pics
Tab                             DirectoryList  pics
# Arrows choose a line and stay in the folder; Enter enters the chosen one.
Down                            DirectoryList  pics
Down                            DirectoryList  pics
Return                          DirectoryList  pics/b
Up,Return                       DirectoryList  pics
Down,Return                     DirectoryList  pics/a
# The first two lines: a step to the home folder, and to its pictures folder.
Home,Return                     DirectoryList  home
Home,Down,Return                DirectoryList  home/Bilder
TABLE
  # A path typed in the Path box, "~" for the home, enters that folder.
  xdotool mousemove --window "$DIALOG" 526 219 click 1
  if message_box; then
    xdotool key --window "$BOX" ctrl+a; sleep 0.1
    xdotool type --window "$BOX" --delay 30 "$PICS/c"; sleep 0.1
    xdotool key --window "$BOX" Return
    eventually folder_is pics/c && pass "a typed path enters its folder" || fail "the typed path was not entered"
  else
    fail "no box for a typed path"
  fi
  xdotool mousemove --window "$DIALOG" 526 219 click 1
  if message_box; then
    xdotool key --window "$BOX" ctrl+a; sleep 0.1
    xdotool type --window "$BOX" --delay 30 "~/Bilder"; sleep 0.1
    xdotool key --window "$BOX" Return
    eventually folder_is home/Bilder && pass "~/Bilder typed enters the home's Bilder" || fail "~/Bilder was not entered"
  else
    fail "no box for a typed ~ path"
  fi
  # Back to pics/a, typed, for the double click below.
  xdotool mousemove --window "$DIALOG" 526 219 click 1
  message_box && xdotool key --window "$BOX" ctrl+a && xdotool type --window "$BOX" --delay 30 "$PICS/a" &&
    xdotool key --window "$BOX" Return
  eventually folder_is pics/a || fail "back in pics/a"
  # A double click on the third line (the folder above pics) enters it.
  xdotool mousemove --window "$DIALOG" 390 274 click --repeat 2 --delay 80 1; sleep 0.4
  eventually folder_is . && pass "a double click enters the folder clicked" || fail "double click"
  xdotool mousemove --window "$DIALOG" 20 20
  # Enter presses OK only once it has the focus: in the list it enters a folder.
  press "Tab Tab Tab Tab Return"
  ends_within 5 || fail "Enter on OK after the folder list"
  grep -qx "Picture Directory=$WORK" "$INI" && pass "saved the folder entered last" \
    || fail "saved: $(grep Directory "$INI")"
else
  fail "no dialog (folders)"
fi
stop_saver
finish
