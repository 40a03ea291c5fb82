#!/usr/bin/env bash
# The AppStream metadata passes appstreamcli without an error or a warning and
# describes this release of the game under its file's name.
# Usage: check_metainfo.sh METAINFO VERSION
set -euo pipefail
metainfo=$1 version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
echo "$report"
! grep -Eq '^[EW]:' <<<"$report" || fail "appstreamcli has remarks"

id=$(basename "$metainfo" .metainfo.xml)
for element in "<id>$id</id>" \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    '<binary>quellbrand</binary>' \
    "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"/>" \
    '<content_rating type="oars-1.1">' \
    '<project_license>MIT</project_license>' \
    '<metadata_license>CC0-1.0</metadata_license>' \
    '<image>https://[^<]+/screenshot\.png</image>'; do
    grep -Eq "^ *$element" "$metainfo" || fail "no $element"
done
echo PASS
