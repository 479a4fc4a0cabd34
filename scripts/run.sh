#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver full screen.
# Any arguments are passed on (default: /s).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
scripts/build.sh build
# Without any display Xvfb is the way to try it; on a Wayland session without
# X the program itself says what it needs.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "kxorb-saver: no X display (DISPLAY is not set); to try it without a desktop, install xvfb and run: xvfb-run -s '-screen 0 1280x720x24' build/shell/kxorb-saver /s" >&2
  exit 1
fi
if [ $# -eq 0 ]; then set -- /s; fi
exec build/shell/kxorb-saver "$@"
