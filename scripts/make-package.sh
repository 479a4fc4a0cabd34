#!/usr/bin/env bash
# Installs what is missing, builds the saver and makes its Debian package:
# build/kxorb-saver_VERSION_amd64.deb (install it with: sudo apt install ./build/kxorb-saver_*.deb).
# The package's maintainer is whoever makes it, as Debian's tools take it:
#   DEBFULLNAME="Your Name" DEBEMAIL=you@example.net scripts/make-package.sh
# (EMAIL serves when DEBEMAIL is not set.) Without an address the Maintainer
# field carries the authors' name alone, which Debian does not accept for a
# package given to others.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
scripts/build.sh build
if [ -z "${DEBEMAIL:-}${EMAIL:-}" ]; then
  echo "make-package.sh: no DEBEMAIL or EMAIL: the package's Maintainer field has no mail address" \
       "(fine for your own machine; set DEBEMAIL to sign a package for others)" >&2
fi
(cd build && cpack -G DEB)
ls build/kxorb-saver_*_amd64.deb
