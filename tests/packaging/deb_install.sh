#!/usr/bin/env bash
# Installs the .deb on this machine, plays the installed game as a player would
# start it, purges the package and looks for anything of it left behind. It
# changes the system, so it runs only in CI as root.
# Usage: deb_install.sh DEB_DIR VERSION WINDOW_PROBE DESKTOP_ID
set -euo pipefail
debs=$1 version=$2 probe=$3 desktop_id=$4
if [ "${CI:-}" != true ] || [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installs a package system-wide, so it runs only with CI=true as root"
    exit 77
fi
installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' quellbrand 2>/dev/null)" = installed ]; }
if installed; then
    echo "FAIL: quellbrand is already installed; this test leaves alone what it did not" \
        "install (dpkg --purge quellbrand, if an earlier run of it left the package)" >&2
    exit 1
fi

# shellcheck source=../support/xsession.sh
. "$(dirname "$0")/../support/xsession.sh"
purge() { if installed; then dpkg --purge quellbrand >"$work/purge.log"; fi; }
trap 'purge || true; stop_session' EXIT

deb=$debs/quellbrand_${version}_$(dpkg --print-architecture).deb
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=60 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "the package does not install"; }
installed || fail "dpkg does not list quellbrand as installed"

dpkg -L quellbrand | sort >"$work/owned"
touch "$work/owned-dirs" "$work/owned-files"
while read -r path; do
    [ -d "$path" ] && echo "$path" >>"$work/owned-dirs" || echo "$path" >>"$work/owned-files"
done <"$work/owned"
[ "$(man -w quellbrand)" = /usr/share/man/man6/quellbrand.6.gz ] || fail "man does not find the page"
# What desktops and software centres look for.
listed=(/usr/share/applications/"$desktop_id".desktop /usr/share/metainfo/"$desktop_id".metainfo.xml
    /usr/share/icons/hicolor/{64x64,128x128,256x256}/apps/"$desktop_id".png)
for file in "${listed[@]}"; do
    [ -f "$file" ] || fail "$file is not installed"
done

# As the desktop entry does: by name, through a PATH that has the games folder.
start_x
play_and_close /usr/share/games/quellbrand/img/p1tankU.gif \
    env PATH=/usr/local/bin:/usr/bin:/bin:/usr/games quellbrand

dpkg --purge quellbrand >"$work/purge.log"
! installed || fail "quellbrand is still installed after the purge"
while read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then fail "$path is left after the purge"; fi
done <"$work/owned-files"
# A folder may stay only where it still serves someone else.
while read -r path; do
    [ -e "$path" ] || continue
    dpkg-query -S "$path" >/dev/null 2>&1 || [ -n "$(ls -A "$path")" ] ||
        fail "the empty folder $path is left after the purge"
done <"$work/owned-dirs"
for path in /usr/share/games/quellbrand /usr/lib/games/quellbrand "${listed[@]}"; do
    [ ! -e "$path" ] || fail "$path is left after the purge"
done
echo PASS
