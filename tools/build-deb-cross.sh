#!/usr/bin/env bash
# Cross-builds the .deb for another architecture (arm64, armhf) the Debian
# way: in a fresh Debian 12 system of this machine's architecture that has the
# other one added, with crossbuild-essential and the Build-Depends of that
# architecture, build_deb.sh runs dpkg-buildpackage --host-arch. So this
# machine's own apt state is left alone. make_icon, built for the other
# architecture, draws the icons during the build; qemu-user-static runs it.
# The source folder and its git metadata are mounted read-only where they are
# here, so build_deb.sh takes the same files and the same commit time as it
# does for this machine's package.
# Needs root and Debian's mirror.
#   build-deb-cross.sh ARCH SOURCE_DIR OUT_DIR
set -euo pipefail
arch=$1
source=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
cd "$(dirname "$0")/.."
# shellcheck source=fresh-debian.sh
. tools/fresh-debian.sh
require_emulation "$arch"
fresh_debian_start cross-"$arch" "$@"

root=$work/root
# shellcheck disable=SC2034 # bootstrap reads it
mirror=$(tools/fetch-library-sources.sh --mirror)
bootstrap bookworm "$root" build-essential,crossbuild-essential-"$arch",git \
  --architectures="$(dpkg --print-architecture),$arch" --dpkgopt=force-unsafe-io
enter "$root"

read_only_here() {
  mkdir -p "$root$1"
  mount_in --bind -o ro "$1" "$root$1"
}
top=$(git -C "$source" rev-parse --show-toplevel)
common=$(cd "$source" && cd "$(git rev-parse --git-common-dir)" && pwd)
read_only_here "$top"
[[ $common == "$top"/* ]] || read_only_here "$common"

log=$work/apt.log
if ! { inside "$root" apt-get -y -q update &&
  inside "$root" sh -c "cd '$source' && apt-get -o DPkg::Lock::Timeout=600 -y -q \
    --no-install-recommends build-dep --host-architecture '$arch' ./"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "FAIL: the $arch Build-Depends do not install" >&2
  exit 1
fi

# The mounted folders belong to whoever cloned them, not to root in there.
inside "$root" GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0='*' \
  DEB_HOST_ARCH="$arch" QUELLBRAND_CROSS_SYSTEM=1 DEB_BUILD_OPTIONS=parallel="$(nproc)" \
  bash "$source/packaging/build_deb.sh" "$source" /out >/dev/null
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
rm -f "$out"/quellbrand*_"$version"_"$arch".deb
cp "$root"/out/*.deb "$out"/
ls "$out"/quellbrand*_"$version"_"$arch".deb
