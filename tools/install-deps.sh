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
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
