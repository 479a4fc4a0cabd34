#!/usr/bin/env bash
# Installs what building, running and testing the saver needs on Debian 12.
# Usage: scripts/install-deps.sh [build|package|test|bench|resources]
#   build      what building and running the saver needs
#   package    also what making the Debian package needs (dpkg-shlibdeps, file)
#   test       also GoogleTest, Google Benchmark, Xvfb, the end-to-end tools,
#              the package's checks (man, lintian, desktop-file-validate), the
#              hosts the saver runs under (XScreenSaver, xsecurelock, MATE's
#              screen saver with a session D-Bus; XScreenSaver's gears, which
#              the saver's exit is timed against), the accessibility bus and
#              its Python client that read xscreensaver-settings' list, the
#              Wayland compositors and tools the Wayland tests drive (sway,
#              swaybg, swayidle, weston, cage, grim, wtype; KWin and Mutter,
#              headless, for the idle resident), xdg-utils (xdg-screensaver),
#              and clang with libFuzzer for the fuzz targets (scripts/fuzz.sh)
#   bench      also the peers the benchmarks compare with: XScreenSaver's GL hacks
#              (gears, cage, stairs; atlantis) and glxgears, and strace, which counts
#              the start-up's file look-ups
#   resources  also what the picture and sound generators under tools/ need
set -euo pipefail

build_packages=(build-essential cmake pkg-config git
  libfltk1.3-dev libsdl2-dev libjpeg62-turbo-dev libpng-dev libxrandr-dev libxext-dev libxi-dev
  libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl1-mesa libgl1-mesa-dri
  libwayland-dev libwayland-bin libwayland-egl1 wayland-protocols libsystemd-dev)
package_packages=(dpkg-dev file)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libxfixes-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick openbox clang libclang-rt-14-dev
  "${package_packages[@]}" man-db lintian desktop-file-utils xscreensaver xscreensaver-gl xsecurelock
  mate-screensaver dbus-daemon libglib2.0-bin at-spi2-core python3-gi gir1.2-atspi-2.0 sway swaybg swayidle grim wtype weston cage xdg-utils
  kwin-wayland mutter)
bench_packages=(xscreensaver-gl xscreensaver-gl-extra mesa-utils strace)
resource_packages=(python3 python3-numpy)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  build) ;;
  package) wanted+=("${package_packages[@]}") ;;
  test) wanted+=("${test_packages[@]}") ;;
  bench) wanted+=("${test_packages[@]}" "${bench_packages[@]}") ;;
  resources) wanted+=("${resource_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [build|package|test|bench|resources]" >&2; exit 2 ;;
esac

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
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
