#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and freetype for 64-bit Windows,
# static, from Debian's source packages, and prints the prefix they are in.
# The prefix is a cache outside the clone, keyed by the libraries' versions, the
# toolchain's and this script's own, so a warm run only prints it.
# Only the formats the game reads are built: GIF, WAV and TrueType.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
toolchain=$repo/cmake/mingw-w64-x86_64.cmake
jobs=${JOBS:-2}

package_version() { dpkg-query -W -f='${Version}' "$1"; }
# e.g. sdl2_2.26.5-sdl2-image_2.6.3-…: each package and its upstream version.
versions=$("$repo/tools/fetch-library-sources.sh" --versions |
  sed -E 's/^(lib)?([a-z0-9-]+)=([0-9.]+).*/\2_\3/' | paste -sd- -)
compiler=$(package_version g++-mingw-w64-x86-64-posix | sed 's/+.*//')
runtime=$(package_version mingw-w64-x86-64-dev)
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -c1-8)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quellbrand
prefix=$cache/windows-$versions-gcc$compiler-mingw$runtime-$recipe
if [ -e "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/windows-work.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
declare -A source
while read -r package folder; do
  source[$package]=$folder
done < <("$repo/tools/fetch-library-sources.sh" "$work/sources")

# $1: package, then its CMake options
build() {
  local package=$1
  shift
  echo "building $package for Windows" >&2
  cmake -S "${source[$package]}" -B "$work/build-$package" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQUELLBRAND_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$package.log" 2>&1 ||
    { tail -n 40 "$work/$package.log" >&2; return 1; }
  cmake --build "$work/build-$package" -j "$jobs" >>"$work/$package.log" 2>&1 &&
    cmake --install "$work/build-$package" >>"$work/$package.log" 2>&1 ||
    { tail -n 40 "$work/$package.log" >&2; return 1; }
  # Each library's licence goes into the game's zip.
  mkdir -p "$prefix/licences"
  local licence
  for licence in LICENSE.txt LICENSE LICENSE.TXT docs/FTL.TXT; do
    if [ -f "${source[$package]}/$licence" ]; then
      cp "${source[$package]}/$licence" "$prefix/licences/$package-$(basename "$licence")"
    fi
  done
  cp "${source[$package]}/debian/copyright" "$prefix/licences/$package-debian-copyright"
}

off() { local option; for option; do echo "-D$option=OFF"; done; }

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_GIF=ON \
  $(off SDL2IMAGE_BACKEND_STB SDL2IMAGE_BACKEND_WIC SDL2IMAGE_SAMPLES SDL2IMAGE_TESTS \
    SDL2IMAGE_{AVIF,BMP,JPG,JXL,LBM,PCX,PNG,PNM,QOI,SVG,TGA,TIF,WEBP,XCF,XPM,XV})
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON \
  $(off SDL2MIXER_CMD SDL2MIXER_SAMPLES SDL2MIXER_{FLAC,MOD,MP3,MIDI,OPUS,VORBIS})
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# giflib, for the tests' picture writer only (not in the game): its library
# sources alone, as its Makefile lists them.
echo "building giflib for Windows" >&2
(
  cd "${source[giflib]}"
  objects=()
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    x86_64-w64-mingw32-gcc-posix -O2 -c "$file.c" -o "$work/giflib-$file.o"
    objects+=("$work/giflib-$file.o")
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "${objects[@]}"
  cp gif_lib.h "$prefix/include/"
)
touch "$prefix/.complete"
echo "$prefix"
