#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a remark, puts the
# game in the menu's games and matches the window, whose class is the entry's
# name.
# Usage: check_desktop_entry.sh ENTRY
set -euo pipefail
entry=$1
remarks=$(desktop-file-validate "$entry" 2>&1) || {
    echo "$remarks" >&2
    exit 1
}
[ -z "$remarks" ] || {
    echo "FAIL: $remarks" >&2
    exit 1
}
grep -qx 'Categories=Game;ArcadeGame;' "$entry" || {
    echo "FAIL: not in the games menu" >&2
    exit 1
}
id=$(basename "$entry" .desktop)
for key in Icon StartupWMClass; do
    grep -qx "$key=$id" "$entry" || {
        echo "FAIL: $key is not $id" >&2
        exit 1
    }
done
echo PASS
