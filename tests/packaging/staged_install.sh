#!/usr/bin/env bash
# make install into a staging folder under an unusual prefix; the staged game,
# started by name through a symlink from a folder without img/, must still find
# its data and run. The installed desktop entry and AppStream metadata pass
# their validators.
# Usage: staged_install.sh BUILD_DIR SOURCE_IMG_DIR WINDOW_PROBE DESKTOP_ID VERSION
set -euo pipefail
build=$1 source_img=$2 probe=$3 desktop_id=$4 version=$5
# shellcheck source=../support/xsession.sh
. "$(dirname "$0")/../support/xsession.sh"

prefix=/opt/quellbrand-test
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root=$work/stage$prefix

for program in games/quellbrand lib/games/quellbrand/quellbrand; do
    [ -f "$root/$program" ] || fail "$program is not installed"
    [ -x "$root/$program" ] || fail "$program may not be run"
done
for file in "share/applications/$desktop_id.desktop" "share/metainfo/$desktop_id.metainfo.xml" \
    share/icons/hicolor/{64x64,128x128,256x256}/apps/"$desktop_id.png" share/man/man6/quellbrand.6; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
here=$(dirname "$0")
bash "$here/check_desktop_entry.sh" "$root/share/applications/$desktop_id.desktop"
bash "$here/check_metainfo.sh" "$root/share/metainfo/$desktop_id.metainfo.xml" "$version"
for asset in p1tankU.gif p1tankD.gif p1tankL.gif p1tankR.gif \
    enemy1U.gif enemy1D.gif enemy1L.gif enemy1R.gif enemymissile.gif steels.gif \
    blast0.gif blast1.gif blast2.gif blast3.gif blast4.gif start.wav fire.wav hit.wav; do
    cmp -s "$source_img/$asset" "$root/share/games/quellbrand/img/$asset" ||
        fail "img/$asset is not installed as it is in the source"
done

mkdir "$work/bin"
ln -s "$root/games/quellbrand" "$work/bin/quellbrand"
start_x
play_and_close "$root/share/games/quellbrand/img/p1tankU.gif" \
    env PATH="$work/bin:$PATH" quellbrand
echo "PASS"
