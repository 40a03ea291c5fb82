#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested.
# Only what is missing is installed: apt-get as root, through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev libgif-dev libx11-dev
  fonts-lxgw-wenkai fonts-arphic-ukai fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils i3-wm sway grim
  desktop-file-utils man-db
  groff-base dpkg-dev file
  debhelper lintian appstream x11-utils
  clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
# libFuzzer and the sanitizers' runtime for the default Clang: releases without
# the generic package have only the one named after Clang's version.
if [[ " ${missing[*]} " == *" libclang-rt-dev "* ]] && ! apt-cache show libclang-rt-dev >/dev/null 2>&1; then
  clang_version=$(apt-cache depends clang | grep -o 'clang-[0-9]*$' | head -n 1 | cut -d- -f2)
  missing=("${missing[@]/#libclang-rt-dev/libclang-rt-${clang_version}-dev}")
fi
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
