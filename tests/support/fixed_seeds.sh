#!/usr/bin/env bash
# Records the fixed-seed set that a restructuring must leave byte-identical:
# traces and offscreen recordings of several seeds, pictures off and on, both
# episodes and a release date in the future, all on one fixed clock.
#   tests/support/fixed_seeds.sh SAVER WRITE_TEST_JPEG OUT_DIR
# Compare two sets with: diff -r OLD NEW (or md5sum over both).
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: fixed_seeds.sh SAVER WRITE_TEST_JPEG OUT_DIR" >&2; exit 2; }
saver=$1 jpeg=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d /tmp/kxorb-seeds.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/pics"
"$jpeg" "$work/pics/a.jpg" 320 240
"$jpeg" "$work/pics/b.JPG" 640 480 progressive
"$jpeg" "$work/pics/c.jpg" 256 256
export XDG_CONFIG_HOME=$work/config
clock="2026-12-31 23:58:00.00"
pics=(--pictures --picture-dir "$work/pics" --picture-delay 5)

# name | options
cases=(
  "s1|--seed 1"
  "s7|--seed 7"
  "s436|--seed 436"
  "s543|--seed 543"
  "s1p|--seed 1 PICS"
  "s7p|--seed 7 PICS"
  "s436p|--seed 436 PICS"
  "s543p|--seed 543 PICS"
  "gunner5|--seed 5 --episode gunner"
  "gunner9p|--seed 9 --episode gunner PICS"
  "rival5|--seed 5 --episode rival"
  "future7|--seed 7 --release 2030-06-01"
)
run_case() {
  local name=$1 spec=$2 args=()
  for word in $spec; do
    if [ "$word" = PICS ]; then args+=("${pics[@]}"); else args+=("$word"); fi
  done
  "$saver" "${args[@]}" --clock "$clock" --frames 20000 --trace "$out/$name.jsonl" 2>"$out/$name.trace-stderr"
  mkdir -p "$out/$name"
  "$saver" "${args[@]}" --clock "$clock" --frames 4000 --every 3 --size 320x200 \
    --record "$out/$name" 2>"$out/$name.record-stderr"
}
pids=()
for entry in "${cases[@]}"; do
  run_case "${entry%%|*}" "${entry#*|}" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
# Picture paths differ between runs (the scratch folder): keep only names.
sed -i "s#$work/pics/##g" "$out"/*-stderr "$out"/*.jsonl
exit $status
