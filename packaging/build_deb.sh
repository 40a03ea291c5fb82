#!/usr/bin/env bash
# Builds the .deb and its -dbgsym package with Debian's own tools into OUT_DIR.
# dpkg-buildpackage builds inside its source tree and writes next to it, so it
# works on a copy of the files git knows (ignored ones left out), and the
# clone stays clean. The copy's files are stamped now, and dpkg-deb clamps
# every time to the last commit's, so two builds of one commit give the same
# bytes wherever they run.
# With DEB_HOST_ARCH naming another architecture, tools/build-deb-cross.sh
# cross-builds it in a system of its own, which calls this script back there.
# Usage: build_deb.sh SOURCE_DIR OUT_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$out/package-work
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
tree=$work/quellbrand-$version
# debhelper would take DEB_HOST_ARCH here too and label this machine's program with it.
build_arch=$(dpkg --print-architecture)
host_arch=${DEB_HOST_ARCH:-$build_arch}
if [ "$host_arch" != "$build_arch" ] && [ -z "${QUELLBRAND_CROSS_SYSTEM:-}" ]; then
    exec "$source/tools/build-deb-cross.sh" "$host_arch" "$source" "$out"
fi
cross=()
[ "$host_arch" = "$build_arch" ] || cross=(--host-arch "$host_arch")

rm -rf "$work"
mkdir -p "$tree"
(cd "$source" && git ls-files -z --cached --others --exclude-standard --deduplicate |
    tar --null --files-from=- -cf -) | tar -xmf - -C "$tree"

SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
if ! (cd "$tree" && dpkg-buildpackage -b -us -uc "${cross[@]}") >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    echo "FAIL: dpkg-buildpackage failed; the whole log is $work/build.log" >&2
    exit 1
fi
rm -f "$out"/quellbrand*_"$version"_*.deb
cp "$work"/*.deb "$out"/
rm -rf "$work"
ls "$out"/quellbrand*_"$version"_*.deb
