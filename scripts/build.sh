#!/usr/bin/env bash
# Configures and builds the saver (and, with "test", its tests) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-build}
tests=OFF
[ "$mode" = test ] && tests=ON
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKXORB_BUILD_TESTS=$tests \
      -DKXORB_BUILD_BENCHMARKS=$tests >/dev/null
cmake --build build -j"$jobs"
