#!/usr/bin/env bash
# Installs what is missing, builds the saver and makes its Debian package:
# build/kxorb-saver_VERSION_amd64.deb (install it with: sudo apt install ./build/kxorb-saver_*.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
scripts/build.sh build
(cd build && cpack -G DEB)
ls build/kxorb-saver_*_amd64.deb
