#!/usr/bin/env bash
# Debian's own checker passes the package and its -dbgsym package without an
# error or a warning; the info tags are shown for the record.
# DEB_HOST_ARCH names another architecture's packages.
# Usage: deb_lintian.sh DEB_DIR VERSION
set -euo pipefail
debs=$1 version=$2
arch=${DEB_HOST_ARCH:-$(dpkg --print-architecture)}
packages=("$debs/quellbrand_${version}_$arch.deb" "$debs/quellbrand-dbgsym_${version}_$arch.deb")
status=0
# lintian only advises against root, which CI is.
report=$(lintian --display-info --show-overrides "${packages[@]}" 2>/dev/null) || status=$?
echo "$report"
if [ "$status" -ne 0 ] || grep -Eq '^[EW]:' <<<"$report"; then
    echo "FAIL: lintian has errors or warnings (exit status $status)" >&2
    exit 1
fi
echo PASS
