#!/usr/bin/env bash
# Runs `make check` as a newcomer would on a fresh Debian system: bootstraps a
# minbase system of the given release (default trixie, Debian 13) with
# mmdebstrap from its default mirror, clones this repository's committed HEAD
# into it and runs `make check` there, CI passed through. Nothing is kept
# between runs, so a missing install step cannot hide behind an old one.
# Needs root (for the mounts and the chroot).
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:-trixie}
# shellcheck source=fresh-debian.sh
. tools/fresh-debian.sh
fresh_debian_start "$suite" "$@"

root=$work/root
bootstrap "$suite" "$root" make,ca-certificates
enter "$root"
git clone --quiet --no-hardlinks . "$root/root/quellbrand"

started=$SECONDS
inside "$root" make -C /root/quellbrand check
echo "make check in $suite: $((SECONDS - started)) s"
