#!/usr/bin/env bash
# Re-records the README's frames under docs/ with the program as built.
# The robot wears colours of its own here (green, yellow and black) rather
# than the settings' defaults. Usage: tools/record_docs.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/shell/kxorb-saver}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config"
cat >"$work/config/KX-ORB Rarerivude Screen Saver.ini" <<'INI'
[Colours]
Body=3
Head=5
Other=4
[Misc]
Sound=0
INI
export XDG_CONFIG_HOME=$work/config

# record NAME FRAME SEED CLOCK [OPTIONS...]: frame FRAME of that run as docs/NAME.png
record() {
    local name=$1 frame=$2 seed=$3 clock=$4
    shift 4
    rm -rf "$work/frames"
    "$program" --record "$work/frames" --frames "$frame" --every "$frame" --seed "$seed" --clock "$clock" "$@"
    cp "$work/frames/$(printf 'frame-%06d.png' "$frame")" "docs/$name.png"
    echo "docs/$name.png"
}

record robot 300 2 "2026-01-01 12:00:00.00"
record projection-cutouts 1700 2 "2026-01-01 12:00:00.00"
record projection-card 1300 1 "2026-01-01 12:00:00.00"
record projection-globe 1800 19 "2026-01-01 12:00:00.00"
record episode-gunner-shot 190 7 "2026-06-01 12:00:00.00" --episode gunner
record episode-gunner-band 500 7 "2026-06-01 12:00:00.00" --episode gunner
record episode-gunner-hoist 550 7 "2026-06-01 12:00:00.00" --episode gunner
record episode-rival-blade 282 7 "2026-06-01 12:00:00.00" --episode rival
record episode-rival-cut 297 7 "2026-06-01 12:00:00.00" --episode rival
record episode-rival-halves 667 7 "2026-06-01 12:00:00.00" --episode rival
