#!/usr/bin/env bash
# Builds the .deb as `make package` does and reads it back: its name, control
# fields and files.
# Usage: deb_contents.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d /tmp/quellbrand-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/quellbrand_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "expected $(basename "$deb"), cpack made: $(cd "$work" && echo *.deb)"

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quellbrand ] || fail "package name"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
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
expected_files=$(sort <<'EOF_FILES'
./usr/games/quellbrand
./usr/lib/games/quellbrand/quellbrand
./usr/share/applications/quellbrand.desktop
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
./usr/share/icons/hicolor/64x64/apps/quellbrand.png
./usr/share/man/man6/quellbrand.6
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
echo PASS
