#!/usr/bin/env bash
# Builds the fuzz targets of the four readers of outside data (bitmap, JPEG,
# WAVE, settings file) with clang's libFuzzer and the address and
# undefined-behaviour checkers in build-fuzz/, and runs each for SECONDS
# (default 60), side by side, from the seed corpus under tests/fuzz/corpus.
# The seeds are copied, never changed; what a run learns stays in
# build-fuzz/corpus. A finding is written to build-fuzz/findings/ and makes
# the script fail.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ missing (scripts/install-deps.sh fuzz)" >&2; exit 1; }

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
      -DCMAKE_CXX_COMPILER=clang++ -DKXORB_DIRS= -DKXORB_BUILD_TESTS=OFF \
      -DKXORB_BUILD_BENCHMARKS=OFF -DKXORB_BUILD_FUZZERS=ON >/dev/null
targets=(bmp jpeg wave ini)
cmake --build build-fuzz -j"$(( $(nproc 2>/dev/null || echo 2) < 8 ? $(nproc 2>/dev/null || echo 2) : 8 ))" \
      --target "${targets[@]/%/_fuzz}" >/dev/null

mkdir -p build-fuzz/findings
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  cp -n tests/fuzz/corpus/"$t"/* "build-fuzz/corpus/$t/"
  # One process each; -rss_limit_mb bounds what a large picture may take.
  "build-fuzz/tests/fuzz/${t}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/${t}-" "build-fuzz/corpus/$t" \
      >"build-fuzz/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "$t: no finding in $seconds s ($runs inputs)"
  else
    failed=1
    echo "$t: FINDING (see build-fuzz/$t.log and build-fuzz/findings/)"
    grep -m3 -E 'ERROR|SUMMARY|deadly signal|timeout' "build-fuzz/$t.log" || tail -n 20 "build-fuzz/$t.log"
  fi
done
exit $failed
