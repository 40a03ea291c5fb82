#!/usr/bin/env bash
# Builds SDL2, SDL2_image (GIF only), SDL2_mixer (WAV only), SDL2_ttf and
# freetype static with Debian's emscripten, from Debian's sources, into a
# cache outside the clone; prints that prefix. Debian's emscripten cache is
# frozen and holds no SDL2 port, and its sysroot's SDL headers are SDL 1, so
# the game brings its own. A warm run only prints the prefix.
#   --print-prefix  prints where the libraries are (or would be) and stops
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export EMSDK_PYTHON=/usr/bin/python3
# emscripten's link step needs Debian's node modules (acorn) when another node is first.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emscripten_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
libraries=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype)
# The pinned versions, without Debian's repack and revision, name the cache with
# emscripten's version and this recipe's hash, so changed options rebuild.
versions=$("$here/fetch-library-sources.sh" --versions | grep -E "^($(IFS='|'; echo "${libraries[*]}"))=" |
  sed -E 's/[+~-][^=]*$//; s/=/-/' | paste -sd_)
recipe=$(sha256sum <"$here/build-web-libraries.sh" | cut -c1-10)
key=${versions}_emscripten-$emscripten_version-$recipe
prefix=${XDG_CACHE_HOME:-$HOME/.cache}/quellbrand/web-$key

if [ "${1:-}" = --print-prefix ] || [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
declare -A source_of
while read -r package folder; do
  source_of[$package]=$folder
done < <("$here/fetch-library-sources.sh" "$work/src" "${libraries[@]}")
for package in "${libraries[@]}"; do
  [ -d "${source_of[$package]:-}" ] || { echo "no source for $package" >&2; exit 1; }
done

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_C_FLAGS=-sUSE_SDL=0 -DBUILD_SHARED_LIBS=OFF)
# Without the root path, CMake finds the sysroot's SDL2Config, which asks for
# the frozen cache's port.
addon=("${common[@]}" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DSDL2_DIR="$prefix/lib/cmake/SDL2")

build() {
  local name=$1 package=$2
  shift 2
  echo "web libraries: $name" >&2
  emcmake cmake -S "${source_of[$package]}" -B "$work/build/$name" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j 2 >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

build SDL2 libsdl2 "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
off_formats=()
for format in AVIF BMP JPG JXL LBM PCX PNG PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  off_formats+=(-DSDL2IMAGE_"$format"=OFF)
done
build SDL2_image libsdl2-image "${addon[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_GIF=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  "${off_formats[@]}"
build SDL2_mixer libsdl2-mixer "${addon[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON
build freetype freetype "${addon[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build SDL2_ttf libsdl2-ttf "${addon[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
