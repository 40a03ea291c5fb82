#!/usr/bin/env bash
# Reads back the .deb that build_deb.sh made: its name, control fields and
# files, and the debug symbols split off into their own package.
# DEB_HOST_ARCH names another architecture's packages (build_deb.sh's own).
# Usage: deb_contents.sh DEB_DIR VERSION DESKTOP_ID
set -euo pipefail
debs=$1 version=$2 desktop_id=$3
work=$(mktemp -d /tmp/quellbrand-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

arch=${DEB_HOST_ARCH:-$(dpkg --print-architecture)}
deb=$debs/quellbrand_${version}_$arch.deb
[ -f "$deb" ] || fail "expected $(basename "$deb"), the build made: $(cd "$debs" && echo *.deb)"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quellbrand ] || fail "package name"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
depends=$(field Depends)
# The libraries come from the binary itself, the font from the status line's needs.
for needed in 'libsdl2-2\.0-0' 'libsdl2-image-2\.0-0' 'libsdl2-ttf-2\.0-0' \
    'libsdl2-mixer-2\.0-0' 'libfontconfig1' 'libc6' 'libstdc\+\+6' \
    'fonts-lxgw-wenkai \| fonts-arphic-ukai'; do
    grep -Eq "(^|, )$needed( \(|,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# Type, mode and owner of every entry, directories included.
dpkg-deb --contents "$deb" | awk '{ print substr($1, 1, 1), $1, $2, $6 }' | sort -k4 >"$work/listing"
actual_files=$(awk '$1 != "d" { print $4 }' "$work/listing")
# From AppStream 1.0 on (Debian 13), metadata without a homepage fails
# validation, and only there does the package override lintian's tag for it.
override=
appstream=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$appstream" ge 1.0; then
    override=./usr/share/lintian/overrides/quellbrand
fi
expected_files=$(sed '/^$/d' <<EOF_FILES | sort
./usr/games/quellbrand
./usr/lib/games/quellbrand/quellbrand
./usr/share/applications/$desktop_id.desktop
./usr/share/doc/quellbrand/changelog.gz
./usr/share/doc/quellbrand/copyright
./usr/share/games/quellbrand/img/blast0.gif
./usr/share/games/quellbrand/img/blast1.gif
./usr/share/games/quellbrand/img/blast2.gif
./usr/share/games/quellbrand/img/blast3.gif
./usr/share/games/quellbrand/img/blast4.gif
./usr/share/games/quellbrand/img/enemy1D.gif
./usr/share/games/quellbrand/img/enemy1L.gif
./usr/share/games/quellbrand/img/enemy1R.gif
./usr/share/games/quellbrand/img/enemy1U.gif
./usr/share/games/quellbrand/img/enemymissile.gif
./usr/share/games/quellbrand/img/fire.wav
./usr/share/games/quellbrand/img/hit.wav
./usr/share/games/quellbrand/img/p1tankD.gif
./usr/share/games/quellbrand/img/p1tankL.gif
./usr/share/games/quellbrand/img/p1tankR.gif
./usr/share/games/quellbrand/img/p1tankU.gif
./usr/share/games/quellbrand/img/start.wav
./usr/share/games/quellbrand/img/steels.gif
./usr/share/icons/hicolor/128x128/apps/$desktop_id.png
./usr/share/icons/hicolor/256x256/apps/$desktop_id.png
./usr/share/icons/hicolor/64x64/apps/$desktop_id.png
$override
./usr/share/man/man6/quellbrand.6.gz
./usr/share/metainfo/$desktop_id.metainfo.xml
EOF_FILES
)
[ "$actual_files" = "$expected_files" ] ||
    fail "the package's files differ:$(diff <(echo "$expected_files") <(echo "$actual_files"))"

# Players other than root must be able to read everything and run the programs.
while read -r type mode owner path; do
    case "$type:$path" in
    d:*) want=drwxr-xr-x ;;
    -:./usr/games/quellbrand | -:./usr/lib/games/quellbrand/quellbrand) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
    esac
    [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
    [ "$owner" = root/root ] || fail "$path belongs to $owner"
done <"$work/listing"

# The program is stripped, and its symbols are in the -dbgsym package under its build ID.
dpkg-deb --extract "$deb" "$work/root"
program=$work/root/usr/lib/games/quellbrand/quellbrand
# A package labelled with one architecture once held another's program.
machine=$(readelf --file-header "$program" | sed -n 's/^ *Machine: *//p')
abi_flags=$(readelf --file-header "$program" | sed -n 's/^ *Flags: *//p')
case $arch in
amd64) [ "$machine" = 'Advanced Micro Devices X86-64' ] ;;
arm64) [ "$machine" = AArch64 ] ;;
armhf) [ "$machine" = ARM ] && [[ $abi_flags == *'hard-float ABI'* ]] ;;
*) fail "no expected machine known for $arch" ;;
esac || fail "the $arch package holds a program for $machine ($abi_flags)"
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
build_id=$(readelf --notes "$program" | awk '/Build ID:/ { print $3 }')
[ -n "$build_id" ] || fail "the program has no build ID"
dbgsym=$debs/quellbrand-dbgsym_${version}_$arch.deb
symbols=$(dpkg-deb --contents "$dbgsym")
grep -q "/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug$" <<<"$symbols" ||
    fail "$(basename "$dbgsym") lacks the symbols of build ID $build_id"
echo PASS
