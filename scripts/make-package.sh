#!/usr/bin/env bash
# Installs what is missing, builds the saver and makes its Debian package:
# build/kxorb-saver_VERSION_amd64.deb (install it with: sudo apt install ./build/kxorb-saver_*.deb).
# The package's maintainer is whoever makes it, found as Debian's tools find
# them: DEBFULLNAME and DEBEMAIL, else NAME and EMAIL, else git's user.name
# and user.email, else your login name at this host. To sign it otherwise:
#   DEBFULLNAME="Your Name" DEBEMAIL=you@example.net scripts/make-package.sh
# Its dates are the commit's (or SOURCE_DATE_EPOCH's): made again from the
# same commit, the package is the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
scripts/build.sh build
(cd build && cpack -G DEB)
deb=$(ls build/kxorb-saver_*_amd64.deb)
echo "$deb, maintainer $(dpkg-deb -f "$deb" Maintainer)"
