#!/usr/bin/env bash
# Plays the portable tarball end to end in freshly bootstrapped minbase
# systems that have what every Linux desktop has (X11's, Wayland's,
# PulseAudio's and ALSA's client libraries, fontconfig and a Latin font) but no
# SDL and no CJK font. The tarball is unpacked into a folder whose name has a
# space and letters beyond ASCII, and the game is started by a symlink on the
# PATH, from the player's home. The display servers and the test tools are the
# host's, reached through their sockets. Each system is made once and played on
# each of its desktops, display-server's kinds: x11 (a bare Xvfb), x11-wm (Xvfb
# with i3) and wayland (headless sway, no Xwayland).
# The systems are of the tarball's machine (its name's last part): an aarch64
# one plays in arm64 systems under qemu-user-static, on the host's display
# servers all the same.
# Needs root and Debian's mirror.
#   check-portable.sh TARBALL [SUITE[:KIND,...]...]
#       default: bullseye:x11 forky:x11-wm,wayland    (Debian 11 and the newest)
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/fresh-debian.sh
. tools/fresh-debian.sh
# shellcheck source=tools/portable-machine.sh
. tools/portable-machine.sh
machine=${1%.tar.gz}
machine=${machine##*-linux-}
portable_machine "$machine"
emulated=false
[ "$debian_arch" = "$(dpkg --print-architecture)" ] || emulated=true
[ "$emulated" = false ] || require_emulation "$debian_arch"
fresh_debian_start check-portable "$@"
# Under qemu the game takes seconds, not a moment, to take a new Wayland
# keyboard: a key sent sooner is lost.
keyboard_wait_ms=500
[ "$emulated" = false ] || keyboard_wait_ms=3000
tarball=$(readlink -f "$1")
shift
[ $# -gt 0 ] || set -- bullseye:x11 forky:x11-wm,wayland

desktop_packages=libx11-6,libxext6,libxcursor1,libxi6,libxrandr2,libxfixes3,libxss1,libxkbcommon0
desktop_packages+=,libwayland-client0,libwayland-cursor0,libwayland-egl1,libpulse0
desktop_packages+=,libfontconfig1,fonts-dejavu-core
probe=$(debian/tests/window-probe "$work")
# shellcheck disable=SC2034 # bootstrap reads it
mirror=$(tools/fetch-library-sources.sh --mirror)

# ALSA's library took a new name with the 64-bit time_t of Debian 13.
alsa_package() {
  case $1 in
    bullseye | bookworm) echo libasound2 ;;
    *) echo libasound2t64 ;;
  esac
}

# SDL opens its windows on Wayland through EGL and loads OpenGL beside it,
# which every Wayland desktop has; the game cannot open one without them.
wayland_packages=libegl1,libegl-mesa0,libgl1

for check; do
  suite=${check%%:*}
  kinds=x11
  [ "$suite" = "$check" ] || kinds=${check#*:}
  started=$SECONDS
  root=$work/$suite
  packages=$desktop_packages,$(alsa_package "$suite")
  [[ ,$kinds, != *,wayland,* ]] || packages+=,$wayland_packages
  # The Release files of Debian 11 and of the newest may be past their Valid-Until.
  bootstrap "$suite" "$root" "$packages" --architectures="$debian_arch" \
    --aptopt='Acquire::Check-Valid-Until "false"'
  enter "$root"
  mkdir -p "$root/tmp/.X11-unix"
  mount_in --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  # The display servers' sockets, at the same path inside as outside.
  shared=$work/display-$suite
  mkdir -p "$shared" "$root$shared"
  mount_in --bind "$shared" "$root$shared"
  folder="/home/player/Spiele Zoë/坦克"
  mkdir -p "$root$folder"
  tar -xzf "$tarball" -C "$root$folder"
  game=$(cd "$root$folder" && echo quellbrand-*)
  # Under binfmt another machine's program would run there too.
  [ "$(elf_machine_of "$root$folder/$game/bin/quellbrand")" = "$elf_machine" ] || {
    echo "FAIL: $game/bin/quellbrand is not an $machine program" >&2
    exit 1
  }
  ln -s "$folder/$game/quellbrand" "$root/usr/local/bin/quellbrand"
  for kind in ${kinds//,/ }; do
    echo "== $suite on $kind: $folder/$game"
    run env KEYBOARD_WAIT_MS="$keyboard_wait_ms" \
      tests/portable/play-portable.sh "$root" "$folder/$game" "$probe" "$kind" "$shared"
  done
  echo "$suite: $((SECONDS - started)) s"
done
