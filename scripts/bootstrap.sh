#!/usr/bin/env bash
# Installs, by Debian package name, everything a fresh Debian 12 machine lacks to build, test and run
# the project. Safe to run again: apt skips what is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-translations-l10n libgl-dev libvulkan-dev libxkbcommon-dev
  libboost-dev libjpeg62-turbo-dev libsqlite3-dev
  clang-14 libclang-rt-14-dev llvm-14 clang-format-14
  xvfb xauth xdotool x11-utils openbox imagemagick fonts-dejavu-core
  doxygen qt6-documentation-tools dpkg-dev debhelper lintian help2man extra-cmake-modules
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
