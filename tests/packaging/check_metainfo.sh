#!/usr/bin/env bash
# The AppStream metadata passes appstreamcli --pedantic with no remark but the
# known ones below, and describes this release of the game under its file's name.
# Usage: check_metainfo.sh METAINFO VERSION
set -euo pipefail
metainfo=$1 version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
status=0
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || status=$?
echo "$report"
# The remarks known and kept: the id's capital letter, which desktops already
# match the window's class by; on AppStream 1.0 (Debian 13) the homepage, left
# out until the game has one, rather than an address that leads nowhere; and
# on AppStream before 1.0 (Debian 12) the <developer> element it does not know.
known=' (cid-contains-uppercase-letter [^ ]+|url-homepage-missing|unknown-tag developer)$'
grep -Eq '^[EWIP]: ' <<<"$report" || [ "$status" -eq 0 ] || fail "appstreamcli failed (status $status)"
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -Ev "$known" || true)
[ -z "$remarks" ] || fail "appstreamcli has remarks: $remarks"

id=$(basename "$metainfo" .metainfo.xml)
for element in "<id>$id</id>" \
    "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    '<binary>quellbrand</binary>' \
    '<developer id="[a-z0-9.]+">' \
    '<color type="primary" scheme_preference="light">#[0-9a-f]{6}</color>' \
    '<color type="primary" scheme_preference="dark">#[0-9a-f]{6}</color>' \
    '<display_length compare="ge" side="shortest">500</display_length>' \
    '<display_length compare="ge" side="longest">700</display_length>' \
    '<control>keyboard</control>' \
    '<control>gamepad</control>' \
    "<release version=\"$version\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\">" \
    '<content_rating type="oars-1.1">' \
    '<project_license>MIT</project_license>' \
    '<metadata_license>CC0-1.0</metadata_license>'; do
    grep -Eq "^ *$element" "$metainfo" || fail "no $element"
done
# The release says what it brings.
sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -q '<p>' ||
    fail "release $version has no description"
echo PASS
