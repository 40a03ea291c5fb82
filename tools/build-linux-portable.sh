#!/usr/bin/env bash
# Builds the portable Linux tarball in a freshly bootstrapped Debian 11 minbase
# system: its glibc, 2.31, is then the newest the program asks for. The
# libraries come from the same pinned Debian sources as the Windows and browser
# builds (build-libraries.sh linux-portable, cached outside the clone), the
# game from the files git knows. Then the program is checked: no glibc symbol
# newer than 2.31, no SDL and no C++ runtime from the system, and none of its
# own freetype's symbols offered to the system's libraries.
# For aarch64 the system is Debian 11 arm64, its programs (the compilers among
# them) run through qemu-user-static.
# Needs root and Debian's mirror.
#   build-linux-portable.sh [--golden] ICON OUTPUT_FOLDER [MACHINE]
#       ICON: make_icon's 256-pixel PNG; MACHINE: x86_64 (the default) or aarch64;
#       --golden: the golden demos too, built there with the program's libraries
#       and flags and run there, before the tarball is handed over
#   build-linux-portable.sh --libraries [MACHINE]
#       the libraries alone, into their cache, for a build later on
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=fresh-debian.sh
. tools/fresh-debian.sh
# shellcheck source=portable-machine.sh
. tools/portable-machine.sh
# As given: fresh_debian_start runs the script again with them.
arguments=("$@")
golden=false
if [ "${1:-}" = --golden ]; then
  golden=true
  shift
fi
if [ "${1:-}" = --libraries ]; then
  libraries_only=true machine=${2:-x86_64}
else
  libraries_only=false machine=${3:-x86_64}
fi
portable_machine "$machine"
[ "$debian_arch" = "$(dpkg --print-architecture)" ] || require_emulation "$debian_arch"
fresh_debian_start linux-portable "${arguments[@]}"
icon=$1
output=${2:-}
newest_glibc=2.31

# What SDL's X11, Wayland, sound and input support is built against (it loads
# the libraries themselves at run time), fontconfig, and the tools.
build_packages=build-essential,cmake,ninja-build,pkg-config,python3-fonttools,fonts-arphic-ukai
build_packages+=,libfontconfig-dev,libx11-dev,libxext-dev,libxrandr-dev,libxcursor-dev,libxi-dev
build_packages+=,libxfixes-dev,libxss-dev,libxxf86vm-dev,libxinerama-dev,libwayland-dev
build_packages+=,wayland-protocols,libxkbcommon-dev,libegl-dev,libgl-dev,libgles-dev
build_packages+=,libpulse-dev,libasound2-dev,libdbus-1-dev,libudev-dev
# The golden demos' GoogleTest, built from its source, and the fixture
# pictures' writer.
! $golden || build_packages+=,googletest,libgif-dev

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$work/bullseye
# shellcheck disable=SC2034 # bootstrap reads it
mirror=$(tools/fetch-library-sources.sh --mirror)
# Debian 11's Release file may be past its Valid-Until.
bootstrap bullseye "$root" "$build_packages" --architectures="$debian_arch" \
  --aptopt='Acquire::Check-Valid-Until "false"'
enter "$root"

# Debian 11's archive has other versions: the pinned sources come from the host's.
tools/fetch-library-sources.sh "$root/sources" libsdl2 freetype libsdl2-image libsdl2-mixer \
  libsdl2-ttf >/dev/null
mkdir -p "$root/quellbrand"
git ls-files -z --cached --others --exclude-standard --deduplicate |
  tar --null --files-from=- -cf - | tar -xmf - -C "$root/quellbrand"
cache=${XDG_CACHE_HOME:-$HOME/.cache}
mkdir -p "$cache" "$root/cache"
mount_in --bind "$cache" "$root/cache"

# The copy in the new system has no history, and its files are stamped now.
source_date_epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)}
started=$SECONDS
prefix=$(inside "$root" XDG_CACHE_HOME=/cache QUELLBRAND_LIBRARY_SOURCES=/sources \
  /quellbrand/tools/build-libraries.sh linux-portable)
echo "libraries: $((SECONDS - started)) s"
[ "$libraries_only" = false ] || exit 0
cp "$icon" "$root/icon.png"
# The program's build, and the golden demos' beside it.
options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLBRAND_PORTABLE=ON
  -DQUELLBRAND_WERROR="$([ "${CI:-}" = true ] && echo ON || echo OFF)"
  -DQUELLBRAND_PORTABLE_PREFIX="$prefix" -DQUELLBRAND_PORTABLE_ICON=/icon.png)
build_game() {
  inside "$root" cmake -S /quellbrand -B /build "${options[@]}" &&
    inside "$root" SOURCE_DATE_EPOCH="$source_date_epoch" cmake --build /build
}
build_game >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; fail "the game's build"; }

program=$root/build/quellbrand
[ "$(elf_machine_of "$program")" = "$elf_machine" ] ||
  fail "the program is not an $machine program"
# The new system's binutils read its own machine's programs.
objdump() { inside "$root" objdump "${@/#$root/}"; }
nm() { inside "$root" nm "${@/#$root/}"; }
newest=$(objdump -T "$program" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
[ "$(printf '%s\n' "$newest" "$newest_glibc" | sort -V | tail -n 1)" = "$newest_glibc" ] ||
  fail "the program asks for glibc $newest"
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
! grep -Ei 'sdl|freetype|stdc\+\+|libgcc' <<<"$needed" || fail "the program links the above"
# Read first: a failing nm would otherwise pass the check below as "nothing found".
exported=$(nm -D --defined-only "$program")
! grep -w 'FT_[A-Za-z_]*' <<<"$exported" || fail "the program offers its freetype"
echo "the program needs glibc $newest and: $(echo "$needed" | paste -sd' ')"

# The same seeds must give the same battles on the libraries the tarball holds
# as on Debian's: the demos compare with the very files of every other build.
golden_demos() {
  inside "$root" cmake -S /quellbrand -B /golden "${options[@]}" -DBUILD_TESTING=ON &&
    inside "$root" cmake --build /golden --target tests_golden
}
if $golden; then
  started=$SECONDS
  golden_demos >"$work/golden.log" 2>&1 ||
    { tail -n 40 "$work/golden.log" >&2; fail "the golden demos' build"; }
  inside "$root" sh -c "cd /golden && ctest --output-on-failure -j $(nproc) -L '^golden\$'" ||
    fail "the golden demos on the tarball's libraries"
  echo "golden demos, built and run: $((SECONDS - started)) s"
fi

mkdir -p "$output"
rm -f "$output"/quellbrand-*-linux-"$machine".tar.gz
cp "$root"/build/quellbrand-*-linux-"$machine".tar.gz "$output/"
ls -l "$output"/quellbrand-*-linux-"$machine".tar.gz
