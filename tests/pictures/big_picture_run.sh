#!/bin/bash
# A --trace run over a picture directory holding a good JPEG and a good
# progressive photograph too big for the decoder's memory bound: the big one
# is passed over with one line on stderr naming it each time it is drawn,
# and the saver goes on; no error box, nothing closes it.
# Usage: big_picture_run.sh SAVER WRITE_TEST_JPEG
set -u
saver=$1
write_jpeg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/config" "$work/pics"
"$write_jpeg" "$work/pics/good.jpg" 300 200 || fail "cannot write the good picture"
# 48 megapixels, progressive: 288 MB of coefficients.
"$write_jpeg" "$work/pics/big.jpg" 8000 6000 progressive || fail "cannot write the big picture"
printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$work/pics" \
    > "$work/config/KX-ORB Rarerivude Screen Saver.ini"

frames=100000
XDG_CONFIG_HOME="$work/config" "$saver" --trace "$work/trace" --frames $frames --seed 10 \
    --clock "2024-06-01 12:00:00.00" 2> "$work/stderr"
status=$?
[ $status -eq 0 ] || fail "exit status $status"
lines=$(wc -l < "$work/trace")
[ "$lines" -eq $frames ] || fail "the saver stopped after $lines of $frames frames"

expected="kxorb-saver: picture skipped: $work/pics/big.jpg: Picture too large to decode: 8000 x 6000 pixels in several scans"
skips=$(grep -c -x -F "$expected" "$work/stderr")
[ "$skips" -ge 1 ] || fail "no skip reported; stderr was: $(head -n 3 "$work/stderr")"
others=$(grep -v -x -F "$expected" "$work/stderr" | head -n 3)
[ -z "$others" ] || fail "other lines on stderr: $others"
grep -q '"sceneState":2,.*"CurrentPicture":-1,' "$work/trace" \
    || fail "the good picture was never shown"
echo "big picture skipped $skips times, all $frames frames run"
