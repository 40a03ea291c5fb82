#!/usr/bin/env bash
# Builds every download of this commit into build-release/: the .deb, the
# Windows zip, the portable Linux tarballs (x86-64 and aarch64, the latter
# under qemu-user-static), the web zip and the source tarball,
# with SHA256SUMS for them all (check with `sha256sum -c SHA256SUMS` there).
# Every build takes its time from the last commit, so two clones of one commit
# give the same bytes (tools/check-reproducible.sh checks that). The portable
# builds need root and Debian's mirror, the aarch64 one qemu-user-static too.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-release
version=$(sed -n 's/^project.quellbrand VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb_version=$(dpkg-parsechangelog -S Version)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: uncommitted changes are built in, but not in the source tarball" >&2
fi

rm -rf "$out"
mkdir -p "$out"
make --no-print-directory host-icons
# The slowest, each in a system of its own: beside the others.
portable_machines=(x86_64 aarch64)
declare -A portable portable_log
trap 'rm -f "${portable_log[@]}"' EXIT
for machine in "${portable_machines[@]}"; do
  portable_log[$machine]=$(mktemp)
  tools/build-linux-portable.sh build/packaging/icons/256.png build-linux "$machine" \
    >"${portable_log[$machine]}" 2>&1 &
  portable[$machine]=$!
done
make --no-print-directory package
make --no-print-directory windows
make --no-print-directory web
tarballs=()
for machine in "${portable_machines[@]}"; do
  if ! wait "${portable[$machine]}"; then
    cat "${portable_log[$machine]}" >&2
    exit 1
  fi
  tarballs+=(build-linux/quellbrand-"$version"-linux-"$machine".tar.gz)
done

cp build/quellbrand_"$deb_version"_"$(dpkg --print-architecture)".deb \
  build-windows/quellbrand-"$version"-windows-x64.zip \
  "${tarballs[@]}" \
  build-web/quellbrand-"$version"-web.zip "$out/"
git archive --format=tar --prefix=quellbrand-"$version"/ HEAD |
  gzip -n >"$out/quellbrand-$version.tar.gz"
(cd "$out" && sha256sum -- * >SHA256SUMS && cat SHA256SUMS)
