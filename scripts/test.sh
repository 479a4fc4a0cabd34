#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the unit
# and offscreen GL tests, then the end-to-end runs under their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh test
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs"
