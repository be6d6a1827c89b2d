#!/usr/bin/env bash
# Installs the Debian packages a task needs; asks for sudo when not run as root.
#   install-deps.sh run    what building and running the painter need
#   install-deps.sh test   that, and the tools the tests, benchmarks, fuzzers and package use
#   install-deps.sh web    what building and serving the browser edition need
# Idempotent: returns at once when everything is already present.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev libgl-dev
  libpng-dev zlib1g-dev
  fonts-dejavu-core
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils openbox imagemagick pngcheck fuse-emulator-utils
  python3 python3-xlib
  desktop-file-utils appstream shared-mime-info groff-base lintian dpkg-dev
  acl fusefat dosfstools btrfs-progs
  weston xwayland qt6-wayland
  dbus at-spi2-core python3-pyatspi python3-gi
)
# The browser edition: emscripten, the parser its optimizer needs, node to run it, esbuild to
# bundle the page's modules, and the Chromium and Firefox the journeys drive (npm, for
# puppeteer-core, below).
web_packages=(
  emscripten node-acorn nodejs esbuild chromium firefox-esr
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}") ;;
  web) packages=(cmake ninja-build make python3 "${web_packages[@]}") ;;
  *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Some builds of nodejs bring npm themselves; Debian's own nodejs needs the npm package.
case "${1:-test}" in
  test|web) command -v npm >/dev/null || missing+=(npm) ;;
esac
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
