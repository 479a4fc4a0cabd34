#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the unit
# and offscreen GL tests, then the end-to-end runs under their own Xvfb, then
# each fuzz target for a short time (KXORB_FUZZ_SECONDS, default 30; 0 skips).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh test
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
fuzz_seconds=${KXORB_FUZZ_SECONDS:-30}
[ "$fuzz_seconds" -gt 0 ] && scripts/fuzz.sh "$fuzz_seconds"
exit 0
