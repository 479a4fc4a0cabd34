#!/usr/bin/env bash
# The dialog on a high-DPI screen: at 192 dots per inch, whether the X
# resources say so (Xft.dpi, as desktops set it) or the screen's size does,
# the window is twice its 96-dpi size and its texts twice as tall; below
# 192 it keeps its size.
. "$(dirname "$0")/e2e_lib.sh"
TITLE="KX:ORB Rarerivude Screen Saver Configuration"
# "Robot Colours:", the group box's first label: its box at 96 dpi.
LABEL_X=15 LABEL_Y=214 LABEL_W=80 LABEL_H=13

# dialog_at NAME: opens the dialog on the display as it is; its size in
# SIZE[NAME], the height of the label's letters in INK[NAME].
declare -A SIZE INK
dialog_at() {
  "$SAVER" /c >"$WORK/saver.out" 2>"$WORK/saver.err" & SAVER_PID=$!
  local dialog
  dialog=$(visible_window "^$TITLE\$" 200) || { fail "$1: no dialog"; stop_saver; return; }
  sleep 0.5
  SIZE[$1]=$(xwininfo -id "$dialog" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
  import -window "$dialog" "$WORK/$1.png"
  local k=$2
  # The letters' height: the label's box, cut to what is not black.
  INK[$1]=$(convert "$WORK/$1.png" -crop "$((LABEL_W * k))x$((LABEL_H * k))+$((LABEL_X * k))+$((LABEL_Y * k))" +repage \
    -fuzz 25% -trim -format '%h' info: 2>/dev/null)
  echo "  $1: $(xdpyinfo | awk '/resolution:/ {print $2}') dpi, Xft.dpi $(xrdb -query | awk '/Xft.dpi/ {print $2}'), \
window ${SIZE[$1]}, letters ${INK[$1]} px high"
  stop_saver
}

xvfb_start --screen 2560x1440x24 -dpi 96
dialog_at plain 1
[ "${SIZE[plain]}" = 562x325 ] && pass "at 96 dpi the dialog is 562x325" || fail "at 96 dpi: ${SIZE[plain]}"
echo "Xft.dpi: 144" | xrdb -merge
dialog_at xft144 1
[ "${SIZE[xft144]}" = 562x325 ] && pass "Xft.dpi 144 keeps the dialog at 562x325 (whole steps)" \
  || fail "Xft.dpi 144: ${SIZE[xft144]}"
echo "Xft.dpi: 192" | xrdb -merge
dialog_at xft192 2
xvfb_stop

# No Xft.dpi: the screen's own size says 192.
xvfb_start --screen 2560x1440x24 -dpi 192
dialog_at size192 2

for case in xft192 size192; do
  [ "${SIZE[$case]}" = 1124x650 ] && pass "$case: the dialog is 1124x650, twice 562x325" || fail "$case: ${SIZE[$case]}"
  # Twice as tall, give or take the font's own rounding of a pixel.
  ink=${INK[$case]:-0} plain=${INK[plain]:-0}
  [ "$plain" -gt 4 ] && [ "$ink" -ge $((2 * plain - 1)) ] && [ "$ink" -le $((2 * plain + 1)) ] \
    && pass "$case: letters $ink px high, twice the $plain at 96 dpi" || fail "$case: letters $ink px, at 96 dpi $plain"
done
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$KEEP_SHOTS"/
finish
