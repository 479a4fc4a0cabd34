#!/bin/bash
# A --trace run over a picture directory holding one good and one broken
# JPEG: the good one is shown, and when the broken one is drawn the saver
# shows the decoder's message in the picture error box and closes.
# Usage: external_pictures_run.sh SAVER WRITE_TEST_JPEG
set -u
saver=$1
write_jpeg=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/config" "$work/pics"
"$write_jpeg" "$work/pics/good.jpg" 300 200 || fail "cannot write the good picture"
printf 'not a picture' > "$work/pics/broken.jpg"
printf '[Misc]\nDelay=5\nUsePics=1\nPicture Directory=%s\n' "$work/pics" \
    > "$work/config/KX-ORB Rarerivude Screen Saver.ini"

# Seed 10 draws the good file first and the broken one about 5800 frames in;
# the frame limit leaves room for hundreds of draws should the draws change.
frames=200000
XDG_CONFIG_HOME="$work/config" "$saver" --trace "$work/trace" --frames $frames --seed 10 \
    --clock "2024-06-01 12:00:00.00" 2> "$work/stderr"
status=$?
[ $status -eq 0 ] || fail "exit status $status"

lines=$(wc -l < "$work/trace")
[ "$lines" -lt $frames ] || fail "the saver ran all $frames frames: no broken picture closed it"

expected='KXORBUSS - Error: Not a JPEG file: starts with 0x6e 0x6f'
[ "$(cat "$work/stderr")" = "$expected" ] || fail "stderr was: $(cat "$work/stderr")"

last=$(tail -n 1 "$work/trace")
case "$last" in
    *'"CurrentPicture":-1,"PictureStyle":0,'*) ;;
    *) fail "the last frame is not the external draw: $last" ;;
esac

# The good file loaded: an external picture was up (state 2) before the end.
grep -q '"sceneState":2,.*"CurrentPicture":-1,' "$work/trace" \
    || fail "no external picture was ever shown"
echo "closed after frame $lines"
