#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2
  xvfb xauth xdotool x11-utils xclip
  desktop-file-utils appstream
  libxcb1-dev
  clang libclang-rt-14-dev
  poppler-utils python3-markdown
  qt6-wayland weston at-spi2-core dbus-daemon python3-pyatspi
  dpkg-dev file lintian
  libfontconfig-dev
)

"$(dirname "$0")/install-packages.sh" "${packages[@]}"
