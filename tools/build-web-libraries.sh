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
# emscripten's version and this recipe's hash (FreeType's module list included),
# so changed options rebuild.
versions=$("$here/fetch-library-sources.sh" --versions | grep -E "^($(IFS='|'; echo "${libraries[*]}"))=" |
  sed -E 's/[+~-][^=]*$//; s/=/-/' | paste -sd_)
recipe=$(cat "$here/build-web-libraries.sh" "$here/freetype-modules-web.h" | sha256sum | cut -c1-10)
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

# For the page's download: the smallest code, left as LLVM bitcode so that the
# game's link optimises it together with the game; static code needs no PIC.
size=(-DCMAKE_C_FLAGS_RELEASE="-Oz -flto -DNDEBUG" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
# What the page never uses: renderers (the game draws on the window's surface),
# GL, haptics, sensors, battery, paths, locales, URLs, HID drivers (the
# browser's Gamepad API brings the pads), and the dummy and offscreen drivers.
sdl_size=(-DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF
  -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF)
# Only the font drivers the status line's font needs (the shell keeps the quotes
# that make the name a header's).
freetype_size=("-DCMAKE_C_FLAGS=-sUSE_SDL=0 -DFT_CONFIG_MODULES_H='\"$here/freetype-modules-web.h\"'")
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_C_FLAGS=-sUSE_SDL=0 -DBUILD_SHARED_LIBS=OFF "${size[@]}")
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

build SDL2 libsdl2 "${common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  "${sdl_size[@]}"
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
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${freetype_size[@]}"
build SDL2_ttf libsdl2-ttf "${addon[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
