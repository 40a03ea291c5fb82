#!/usr/bin/env bash
# Builds the packages a second time, in another folder, and expects the very
# bytes of the first build. A whole package build is slow, so it runs only in CI.
# Usage: deb_reproducible.sh SOURCE_DIR FIRST_DEB_DIR
set -euo pipefail
source=$1 first=$2
if [ "${CI:-}" != true ]; then
    echo "skipped: a second package build runs only with CI=true"
    exit 77
fi
second=$(mktemp -d /tmp/quellbrand-rebuild-XXXXXX)
trap 'rm -rf "$second"' EXIT

bash "$(dirname "$0")/../../packaging/build_deb.sh" "$source" "$second/elsewhere"
status=0
for deb in "$first"/*.deb; do
    name=$(basename "$deb")
    if cmp "$deb" "$second/elsewhere/$name"; then
        echo "same bytes: $name"
    else
        status=1
        echo "FAIL: $name differs between two builds" >&2
        diff <(dpkg-deb --contents "$deb") <(dpkg-deb --contents "$second/elsewhere/$name") >&2 || true
    fi
done
exit "$status"
