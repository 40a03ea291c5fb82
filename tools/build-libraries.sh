#!/usr/bin/env bash
# Builds SDL2, SDL2_image (GIF only), SDL2_mixer (WAV only), SDL2_ttf and
# freetype static from the pinned Debian sources (fetch-library-sources.sh) for
# one target, into a cache outside the clone, and prints that prefix. The
# cache is keyed by the sources, the compiler and its version, and this recipe,
# so a warm run only prints it. Each library's licence files are copied into
# <prefix>/licences/<library>/, for the packages that ship the libraries.
#
#   build-libraries.sh TARGET [--print-prefix]   TARGET: windows, web or linux-portable
#
# QUELLBRAND_LIBRARY_SOURCES names a folder the sources were fetched into
# already, for a system whose own archive does not have them (Debian 11).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-}
jobs=${JOBS:-$(nproc)}
libraries=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)

# What differs by target. `configure` runs CMake; `cc` names the compiler in
# the cache key; `sdl` and `addons` are options added to SDL's and to the other
# libraries' own (the formats the game reads are chosen below, for all).
# @prefix@ stands for the prefix.
freetype=()
recipe_files=()
case $target in
  windows)
    toolchain=$repo/cmake/mingw-w64-x86_64.cmake
    cc=x86_64-w64-mingw32-gcc-posix
    # The toolchain file looks for libraries in the prefix alone.
    configure=(cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUELLBRAND_WINDOWS_PREFIX=@prefix@)
    sdl=()
    addons=()
    # giflib, for the tests' picture writer (not in the game).
    libraries+=(giflib)
    recipe_files=("$repo/tools/giflib-sources.txt")
    ;;
  web)
    toolchain=
    cc=emcc
    export EMSDK_PYTHON=/usr/bin/python3
    # emscripten's link step needs Debian's node modules (acorn) when another node is first.
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    # Debian's emscripten has no SDL2 port in its frozen cache, and its
    # sysroot's SDL2Config asks for one: the prefix's must be found instead.
    # For the page's download: the smallest code, left as LLVM bitcode so that
    # the game's link optimises it together with the game.
    configure=(emcmake cmake -DCMAKE_C_FLAGS=-sUSE_SDL=0 "-DCMAKE_C_FLAGS_RELEASE=-Oz -flto -DNDEBUG"
      -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
    # What the page never uses: renderers (the game draws on the window's
    # surface), GL, haptics, sensors, battery, paths, locales, URLs, HID drivers
    # (the browser's Gamepad API brings the pads), the offscreen driver and the
    # thread-bound sound drivers. The dummy video driver stays, for the golden
    # demos under node.
    sdl=(-DSDL_THREADS=OFF -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF
      -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
      -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF)
    addons=(-DCMAKE_FIND_ROOT_PATH=@prefix@ -DSDL2_DIR=@prefix@/lib/cmake/SDL2)
    # Only the font drivers the status line's font needs (the shell keeps the
    # quotes that make the name a header's).
    freetype=("-DCMAKE_C_FLAGS=-sUSE_SDL=0 -DFT_CONFIG_MODULES_H='\"$repo/tools/freetype-modules-web.h\"'")
    recipe_files=("$repo/tools/freetype-modules-web.h")
    ;;
  linux-portable)
    toolchain=
    # Named by its machine: an arm64 system's gcc gives the same version and
    # --version as this one's, and the prefix is that machine's alone.
    cc=$(gcc -dumpmachine)-gcc
    configure=(cmake -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
    # SDL loads the desktop's own display, sound and input libraries when it
    # starts, so the program needs none of them to start.
    sdl=(-DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_WAYLAND_LIBDECOR_SHARED=ON
      -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE_SHARED=ON -DSDL_ALSA_SHARED=ON
      -DSDL_JACK=OFF -DSDL_SNDIO=OFF -DSDL_KMSDRM=OFF -DSDL_LIBSAMPLERATE=OFF)
    addons=()
    ;;
  *)
    echo "usage: $0 windows|web|linux-portable [--print-prefix]" >&2
    exit 2
    ;;
esac

# e.g. sdl2-2.26.5-1_freetype-2.12.1-5+deb12u4_…: each source and its Debian version.
versions=$("$repo/tools/fetch-library-sources.sh" --versions |
  grep -E "^($(IFS='|'; echo "${libraries[*]}"))=" |
  sed -E 's/^lib//; s/\+dfsg//; s/=/-/' | paste -sd_)
compiler=$cc-$("$cc" -dumpversion)
recipe=$( { cat "$0" ${toolchain:+"$toolchain"} "${recipe_files[@]}"; "$cc" --version; } |
  sha256sum | cut -c1-10)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quellbrand
prefix=$cache/$target-${versions}_$compiler-$recipe
if [ "${2:-}" = --print-prefix ] || [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/$target-work.XXXXXX")
# A prefix left half-built would look like a library install to CMake.
trap '[ -e "$prefix/.complete" ] || rm -rf "$prefix"; rm -rf "$work"' EXIT
rm -rf "$prefix"
declare -A source
if [ -n "${QUELLBRAND_LIBRARY_SOURCES:-}" ]; then
  while IFS='=' read -r package version; do
    source[$package]=$QUELLBRAND_LIBRARY_SOURCES/$package-${version%-*}
  done < <("$repo/tools/fetch-library-sources.sh" --versions)
else
  while read -r package folder; do
    source[$package]=$folder
  done < <("$repo/tools/fetch-library-sources.sh" "$work/sources" "${libraries[@]}")
fi
for package in "${libraries[@]}"; do
  [ -d "${source[$package]:-}" ] || { echo "no source for $package" >&2; exit 1; }
done

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
configure=("${configure[@]//@prefix@/$prefix}")
addons=("${addons[@]//@prefix@/$prefix}")

# The licence files of a library's source tree, into <prefix>/licences/<name>/.
collect_licences() {
  local package=$1 name=$2 file
  mkdir -p "$prefix/licences/$name"
  for file in LICENSE.txt LICENSE LICENSE.TXT COPYING COPYING.txt docs/FTL.TXT docs/GPLv2.TXT \
    debian/copyright; do
    if [ -f "${source[$package]}/$file" ]; then
      cp "${source[$package]}/$file" "$prefix/licences/$name/$(basename "$file")"
    fi
  done
}

# $1: package, $2: the library's name, then its own options
build() {
  local package=$1 name=$2
  shift 2
  echo "building $name for $target" >&2
  {
    "${configure[@]}" -S "${source[$package]}" -B "$work/build-$name" "${common[@]}" "$@" &&
      cmake --build "$work/build-$name" -j "$jobs" &&
      cmake --install "$work/build-$name"
  } >"$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log" >&2; return 1; }
  collect_licences "$package" "$name"
}

# Every format the game does not read is left out.
off() { local option; for option; do echo "-D$option=OFF"; done; }

build libsdl2 SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdl[@]}"
build freetype freetype "${addons[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${freetype[@]}"
# shellcheck disable=SC2046 # one option a word
build libsdl2-image SDL2_image "${addons[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_GIF=ON $(off SDL2IMAGE_BACKEND_{STB,WIC} SDL2IMAGE_SAMPLES SDL2IMAGE_TESTS \
  SDL2IMAGE_{AVIF,BMP,JPG,JXL,LBM,PCX,PNG,PNM,QOI,SVG,TGA,TIF,WEBP,XCF,XPM,XV})
# shellcheck disable=SC2046
build libsdl2-mixer SDL2_mixer "${addons[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON $(off SDL2MIXER_CMD SDL2MIXER_SAMPLES SDL2MIXER_{FLAC,MOD,MP3,MIDI,OPUS,VORBIS})
build libsdl2-ttf SDL2_ttf "${addons[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF

# giflib's library sources alone, as its Makefile lists them (the list is the
# browser's tests' too).
if [[ " ${libraries[*]} " == *" giflib "* ]]; then
  echo "building giflib for $target" >&2
  objects=()
  mapfile -t giflib_files <"$repo/tools/giflib-sources.txt"
  for file in "${giflib_files[@]}"; do
    "$cc" -O2 -c "${source[giflib]}/$file.c" -o "$work/giflib-$file.o"
    objects+=("$work/giflib-$file.o")
  done
  "${cc%-gcc*}-ar" rcs "$prefix/lib/libgif.a" "${objects[@]}"
  cp "${source[giflib]}/gif_lib.h" "$prefix/include/"
fi
touch "$prefix/.complete"
echo "$prefix"
