#!/usr/bin/env bash
# Unpacks Debian's sources of the libraries the Windows and browser builds link
# statically into <dest>, one folder each. A private apt configuration does the
# fetching, so the system's own package lists and cache stay as they are. The
# versions are pinned: a build made today and one made next year link the same
# code.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <dest>" >&2; exit 2; }
dest=$1

# Package, version and the folder name apt-get source unpacks it to.
sources=(
  "libsdl2 2.26.5+dfsg-1 SDL2"
  "libsdl2-image 2.6.3+dfsg-1 SDL2_image"
  "libsdl2-mixer 2.6.2+dfsg-2 SDL2_mixer"
  "libsdl2-ttf 2.20.1+dfsg-2 SDL2_ttf"
  "freetype 2.12.1+dfsg-5+deb12u4 freetype"
)

# The archive this system installs from, so no mirror is written down here.
archive_address() {
  local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  local address
  address=$(cat "${files[@]}" 2>/dev/null |
    grep -E '^(deb |URIs:)' | grep -oE '(https?|file)://[^ ]*debian/?' | grep -v security | head -n 1)
  [ -n "$address" ] || { echo "no Debian archive in the system's apt sources" >&2; return 1; }
  echo "${address%/}"
}

all_present() {
  local entry
  for entry in "${sources[@]}"; do
    set -- $entry
    [ -f "$dest/$3/.version" ] && [ "$(cat "$dest/$3/.version")" = "$2" ] || return 1
  done
}

mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
all_present && exit 0

apt_home=$(mktemp -d)
trap 'rm -rf "$apt_home"' EXIT
mkdir -p "$apt_home/lists/partial" "$apt_home/cache/archives/partial" "$apt_home/sources.list.d" "$apt_home/unpack"
echo "deb-src $(archive_address) bookworm main" >"$apt_home/sources.list"
cat >"$apt_home/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_home/sources.list";
Dir::Etc::SourceParts "$apt_home/sources.list.d";
Dir::State::Lists "$apt_home/lists";
Dir::Cache "$apt_home/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF
# As root, apt would hand the private folder to its _apt user and warn that it cannot.
[ "$(id -u)" -eq 0 ] && echo 'APT::Sandbox::User "root";' >>"$apt_home/apt.conf"
export APT_CONFIG=$apt_home/apt.conf
apt-get -q update >/dev/null

for entry in "${sources[@]}"; do
  set -- $entry
  package=$1 version=$2 folder=$3
  [ -f "$dest/$folder/.version" ] && [ "$(cat "$dest/$folder/.version")" = "$version" ] && continue
  (cd "$apt_home/unpack" && apt-get -q source --only-source "$package=$version" >/dev/null)
  rm -rf "$dest/$folder"
  mv "$(find "$apt_home/unpack" -mindepth 1 -maxdepth 1 -type d -name "$package-*")" "$dest/$folder"
  echo "$version" >"$dest/$folder/.version"
  rm -rf "${apt_home:?}/unpack/"*
done
