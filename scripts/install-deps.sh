#!/usr/bin/env bash
# Installs what building, running and testing the saver needs on Debian 12.
# Usage: scripts/install-deps.sh [build|test]   (test also brings Xvfb and the end-to-end tools)
set -euo pipefail

build_packages=(build-essential cmake pkg-config git
  libfltk1.3-dev libsdl2-dev libjpeg62-turbo-dev libpng-dev
  libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl1-mesa libgl1-mesa-dri)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick)

wanted=("${build_packages[@]}")
if [ "${1:-build}" = "test" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "kxorb-saver needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
