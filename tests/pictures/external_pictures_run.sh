#!/bin/bash
# A --trace run over a picture directory holding one good and one broken
# JPEG: the good one is shown, and each time the broken one is drawn it is
# passed over with one line on stderr naming it and the decoder's reason;
# no error box, nothing closes the run.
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

# Seed 10 draws the good file first and the broken one about 5800 frames in.
frames=20000
XDG_CONFIG_HOME="$work/config" "$saver" --trace "$work/trace" --frames $frames --seed 10 \
    --clock "2024-06-01 12:00:00.00" 2> "$work/stderr"
status=$?
[ $status -eq 0 ] || fail "exit status $status"

lines=$(wc -l < "$work/trace")
[ "$lines" -eq $frames ] || fail "the run stopped after $lines of $frames frames"

expected="kxorb-saver: picture skipped: $work/pics/broken.jpg: Not a JPEG file: starts with 0x6e 0x6f"
skips=$(grep -c -x -F "$expected" "$work/stderr")
[ "$skips" -ge 1 ] || fail "no skip reported; stderr was: $(head -n 3 "$work/stderr")"
others=$(grep -v -x -F "$expected" "$work/stderr" | head -n 3)
[ -z "$others" ] || fail "other lines on stderr: $others"

# The good file loaded: an external picture was up (state 2).
grep -q '"sceneState":2,.*"CurrentPicture":-1,' "$work/trace" \
    || fail "no external picture was ever shown"
echo "broken picture skipped $skips times, all $frames frames run"

# Names that hold a newline, a terminal's escape and a byte that is not
# UTF-8: each skip is still one line, the name shown escaped.
rm -rf "$work/pics"/*
for i in $(seq 30); do printf 'not a picture' > "$work/pics/bad$i"$'\nkxorb-saver: forged\e[2J\xe9'".jpg"; done
XDG_CONFIG_HOME="$work/config" "$saver" --trace "$work/trace" --frames $frames --seed 10 \
    --clock "2024-06-01 12:00:00.00" 2> "$work/stderr" || fail "names: exit status $?"
named=$(grep -c -E '^kxorb-saver: picture skipped: .*/bad[0-9]+\\nkxorb-saver: forged\\x1b\[2J\\xe9\.jpg: Not a JPEG file' \
    "$work/stderr")
[ "$named" -ge 1 ] || fail "no escaped name; stderr was: $(head -n 3 "$work/stderr" | od -c | head -n 5)"
others=$(grep -v -c '^kxorb-saver: picture skipped: ' "$work/stderr")
[ "$others" -eq 0 ] || fail "$others lines on stderr that are not a skip of their own"
echo "names with control bytes skipped $named times, one line each"
