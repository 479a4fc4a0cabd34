#!/usr/bin/env bash
# The countdown and frame-rate lines on a screen of 192 dots per inch: the
# same held frame as at 96 dpi, its lines pixel-doubled (every font pixel a
# 2 x 2 square, twice as far in), so they keep their look at twice the size.
. "$(dirname "$0")/e2e_lib.sh"
CLOCK="2026-05-18 12:00:00.00"
# The held frame's top-left corner, where the two countdown lines stand.
CORNER_W=300 CORNER_H=70

# corner_at DPI NAME: the saver's held frame on a screen of DPI, its
# top-left corner in $WORK/NAME.png (twice as large at 192).
corner_at() {
  xvfb_start --screen 1280x720x24 -dpi "$1"
  local k=$(( $1 / 96 ))
  if start_saver /s --seed 7 --frames 40 --delay 2000 --clock "$CLOCK" --no-sound; then
    sleep 2
    import -window root -crop "$((CORNER_W * k))x$((CORNER_H * k))+0+0" +repage "$WORK/$2.png"
  else
    fail "no saver window at $1 dpi"
  fi
  stop_saver
  xvfb_stop
}

corner_at 96 single
corner_at 192 doubled
convert "$WORK/single.png" -sample 200% "$WORK/single-doubled.png"
differ=$(compare -metric AE "$WORK/single-doubled.png" "$WORK/doubled.png" null: 2>&1)
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
yellow=$(convert "$WORK/doubled.png" -fill black +opaque yellow -fill white -opaque yellow -colorspace gray \
  -format '%[fx:mean*w*h]' info:)
echo "  at 192 dpi: $yellow yellow pixels in the corner, $differ apart from the 96-dpi corner doubled"
[ "$differ" = 0 ] && above "$yellow" 400 && pass "the countdown lines at 192 dpi are the 96-dpi lines pixel-doubled" \
  || fail "the 192-dpi countdown is not the 96-dpi one doubled ($differ pixels apart)"
[ -n "${KEEP_SHOTS:-}" ] && cp "$WORK"/*.png "$KEEP_SHOTS"/
finish
