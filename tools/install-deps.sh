#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and be tested, on
# Debian 12 and 13. Only what is missing is installed: apt-get as root, through
# sudo otherwise. With group names as arguments (windows, web, npm, archive, arm), it
# installs what those builds and checks need instead. `--check GROUP...` installs
# nothing: it exits with status 3, with one line naming them, if this system's
# Debian lacks packages of those groups for its architecture (a browser on
# s390x, say), and with another failing status if it cannot tell.
set -euo pipefail

# One package a line. A line of alternatives, `a|b`, installs every one of them
# that the release has and fails if it has none: for a package renamed between
# releases, or one that a release lacks. A line ending in `?` is installed where
# the release has it.
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev libgif-dev libx11-dev
  # the status line's CJK fonts: both where both exist, one at least
  'fonts-lxgw-wenkai|fonts-arphic-ukai'
  fonts-dejavu-core
  libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils i3-wm sway grim wtype jq
  desktop-file-utils man-db
  groff-base dpkg-dev file
  debhelper lintian appstream
  clang libclang-rt-dev
  # SDL2's interface over SDL3, beside classic SDL2 (Debian 13), for the tests
  'libsdl2-compat?'
)
# The Windows build and its tests under Wine.
windows=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  # wine64 is the loader; wine puts wine, wineboot and winepath on the PATH
  wine64 wine xvfb xdotool x11-utils zip unzip ninja-build dpkg-dev
  # make_icon, which draws the exe's icon, runs on this machine; GoogleTest's
  # source for the tests built as Windows programs; the X client of the end-to-end check
  # and the writer of its fixture pictures
  build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev googletest libx11-dev libgif-dev
  # the status line's CJK fonts, which Wine finds through fontconfig
  'fonts-lxgw-wenkai|fonts-arphic-ukai'
)
# The browser build and its tests in Chromium, Firefox and WebKit.
web=(
  emscripten ninja-build dpkg-dev fonttools zip
  # wasm-dis, for the check of the way to the frame loop's sleep (emscripten
  # brings it, but the check names it)
  binaryen
  # GoogleTest's source for the golden demos built for the browser
  googletest
  'fonts-lxgw-wenkai|fonts-arphic-ukai'
  chromium chromium-driver python3-selenium python3-pil
  # Firefox is driven from node (tools/web-test-modules.sh); WebKit's browser
  # needs a display; every engine plays into a null sink of its own sound server
  firefox-esr nodejs webkit2gtk-driver xvfb pulseaudio
)
# Debian's nodejs has no npm; a node from elsewhere may bring its own, which
# Debian's npm would clash with, so tools/web-test-modules.sh asks only if it is missing.
npm=(npm)
# The checks a Debian maintainer would run on the package.
archive=(
  mmdebstrap autopkgtest piuparts lintian appstream desktop-file-utils devscripts
  # dpkg-buildpackage -S cleans the tree with debhelper first
  dpkg-dev debhelper git
)
# Other architectures' packages, cross-built, and their systems under qemu
# (make check-arm); binfmt_misc must be mounted for qemu to register.
arm=(qemu-user-static binfmt-support arch-test)
check_only=false
if [ "${1:-}" = --check ]; then
  check_only=true
  shift
fi
if [ $# -gt 0 ]; then
  chosen_groups=()
  for group in "$@"; do
    case $group in
    windows | web | archive | npm | arm)
      declare -n group_packages=$group
      chosen_groups+=("${group_packages[@]}")
      unset -n group_packages
      ;;
    *) echo "unknown group: $group" >&2; exit 2 ;;
    esac
  done
  packages=("${chosen_groups[@]}")
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

updated=false
update() {
  $updated && return
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  updated=true
}

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}

available() {
  [[ $(apt-cache policy "$1" 2>/dev/null) == *'Candidate: '[^\(]* ]]
}

has_package_lists() {
  compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null
}

# The alternatives of one line that this release has, one a line.
choose() {
  local alternative
  for alternative in ${1//|/ }; do
    if available "$alternative"; then echo "$alternative"; fi
  done
}

wanted=()
for entry in "${packages[@]}"; do
  optional=false
  if [[ $entry == *'?' ]]; then
    optional=true
    entry=${entry%'?'}
  fi
  if [[ $entry != *'|'* ]] && ! $optional; then
    wanted+=("$entry")
    continue
  fi
  chosen=$(choose "$entry")
  # A fresh system may have no package lists yet; one that has them and lacks
  # an optional package is not asked again at every run.
  if [ -z "$chosen" ] && ! { $optional && has_package_lists; }; then
    update
    chosen=$(choose "$entry")
  fi
  if [ -z "$chosen" ]; then
    $optional && continue
    echo "This release has none of: ${entry//|/, }" >&2
    exit 1
  fi
  mapfile -t -O ${#wanted[@]} wanted <<<"$chosen"
done

if $check_only; then
  has_package_lists || update
  lacking=()
  for package in "${wanted[@]}"; do
    installed "$package" || available "$package" || lacking+=("$package")
  done
  [ ${#lacking[@]} -eq 0 ] && exit 0
  echo "Debian has no ${lacking[*]} for $(dpkg --print-architecture) here" >&2
  exit 3
fi

missing=()
for package in "${wanted[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
update
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
