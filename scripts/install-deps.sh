#!/usr/bin/env bash
# Installs the Debian packages Faltrix needs to build, test and run; only what is missing.
set -euo pipefail

packages=(
  build-essential dpkg-dev cmake pkg-config clang-format zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libegl-dev libegl-mesa0 libopengl-dev libpng-dev
  xvfb xauth
)
exec bash "$(dirname "$0")/install-packages.sh" "${packages[@]}"
