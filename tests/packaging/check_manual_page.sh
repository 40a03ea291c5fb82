#!/usr/bin/env bash
# The manual page renders without a single warning and names every file the
# game reads.
# Usage: check_manual_page.sh PAGE SOURCE_IMG_DIR
set -euo pipefail
page=$1 source_img=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The echo lines are Chinese, so the page is read as a player with a UTF-8
# terminal reads it.
export LC_ALL=C.UTF-8 MANWIDTH=80

warnings=$(groff -k -Tutf8 -man -ww -z "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
text=$(man --warnings -l "$page" 2>"${TMPDIR:-/tmp}/man-warnings.$$")
warnings=$(cat "${TMPDIR:-/tmp}/man-warnings.$$")
rm -f "${TMPDIR:-/tmp}/man-warnings.$$"
[ -z "$warnings" ] || fail "man warns: $warnings"

# whatis and apropos read the NAME line.
[ "$(lexgrog "$page")" = "$page: \"quellbrand - single-player tank arcade game\"" ] ||
    fail "lexgrog reads: $(lexgrog "$page" || true)"
for section in NAME SYNOPSIS DESCRIPTION KEYS 'STANDARD OUTPUT' FILES 'EXIT STATUS'; do
    grep -qx "$section" <<<"$text" || fail "no section $section"
done
for file in "$source_img"/*; do
    name=$(basename "$file")
    grep -q "img/$name" <<<"$text" || fail "img/$name is not among the files"
done
echo PASS
