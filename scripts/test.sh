#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: each fuzz
# target for a short time (KXORB_FUZZ_SECONDS, default 30; 0 skips), then the
# unit and offscreen GL tests and the end-to-end runs under their own Xvfb, so
# that the run closes on the test runner's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh test
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${KXORB_FUZZ_SECONDS:-30}
if [ "$fuzz_seconds" -gt 0 ]; then scripts/fuzz.sh "$fuzz_seconds"; fi
ctest --test-dir build --output-on-failure -j"$jobs"
