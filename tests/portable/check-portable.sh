#!/usr/bin/env bash
# Plays the portable tarball end to end in freshly bootstrapped minbase
# systems that have what every Linux desktop has (X11's, Wayland's,
# PulseAudio's and ALSA's client libraries, fontconfig and a Latin font) but no
# SDL and no CJK font. The tarball is unpacked into a folder whose name has a
# space and letters beyond ASCII, and the game is started by a symlink on the
# PATH, from the player's home. The display server and the test tools are the
# host's, reached through the X server's socket.
# Needs root and Debian's mirror.
#   check-portable.sh TARBALL [SUITE...]    default: bullseye (Debian 11)
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/fresh-debian.sh
. tools/fresh-debian.sh
fresh_debian_start check-portable "$@"
tarball=$(readlink -f "$1")
shift
[ $# -gt 0 ] || set -- bullseye

desktop_packages=libx11-6,libxext6,libxcursor1,libxi6,libxrandr2,libxfixes3,libxss1,libxkbcommon0
desktop_packages+=,libwayland-client0,libwayland-cursor0,libwayland-egl1,libpulse0,libasound2
desktop_packages+=,libfontconfig1,fonts-dejavu-core
probe=$(debian/tests/window-probe "$work")
# shellcheck disable=SC2034 # bootstrap reads it
mirror=$(tools/fetch-library-sources.sh --mirror)

for suite; do
  root=$work/$suite
  # Debian 11's Release file may be past its Valid-Until.
  bootstrap "$suite" "$root" "$desktop_packages" --aptopt='Acquire::Check-Valid-Until "false"'
  enter "$root"
  mkdir -p "$root/tmp/.X11-unix"
  mount_in --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  folder="/home/player/Spiele Zoë/坦克"
  mkdir -p "$root$folder"
  tar -xzf "$tarball" -C "$root$folder"
  game=$(cd "$root$folder" && echo quellbrand-*)
  ln -s "$folder/$game/quellbrand" "$root/usr/local/bin/quellbrand"
  echo "== $suite: $folder/$game"
  run tests/portable/play-portable.sh "$root" "$folder/$game" "$probe"
done
