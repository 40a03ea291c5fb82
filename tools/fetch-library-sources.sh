#!/usr/bin/env bash
# Fetches the pinned Debian source packages of the libraries the Windows and
# browser builds link statically, unpacked in <dest>/<package>-<version>/.
# Only Debian's own archive is asked, through a private apt configuration
# whose one source list mirrors the system's Debian entries as deb-src: the
# system's apt state is left alone, and no address is written into the repo.
# Prints the unpacked folders' names, one a line: package, then folder.
set -euo pipefail

#
#   fetch-library-sources.sh DEST [PACKAGE...]   the named ones, or all
#   fetch-library-sources.sh --versions          package=version, one a line
#   fetch-library-sources.sh --mirror            the system's Debian mirror

# The versions the builds are tested with; cache keys are made from them.
# giflib is only for the tests' own picture writer.
pinned=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-mixer=2.6.2+dfsg-2
  libsdl2-ttf=2.20.1+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  giflib=5.2.1-2.5+deb12u1
)
if [ "${1:-}" = --versions ]; then
  printf '%s\n' "${pinned[@]}"
  exit 0
fi

# The Debian archives of this release, as "uri suite signed-by" lines, from
# both the deb822 and the one-line source files.
debian_archives() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  local files=(/etc/apt/sources.list.d/*.sources)
  [ -e "${files[0]}" ] && awk -v codename="$codename" '
    function flush() {
      if (types ~ /(^| )deb( |$)/ && components ~ /(^| )main( |$)/)
        for (i = 1; i <= n; i++) if (suites[i] ~ "^" codename "(-security)?$")
          print uri, suites[i], (signed == "" ? "-" : signed)
      types = components = uri = signed = ""; n = 0
    }
    /^[[:space:]]*$/ { flush(); next }
    /^Types:/ { types = substr($0, 8) }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { n = split(substr($0, 9), suites, " ") ; for (i = 1; i <= n; i++) gsub(/ /, "", suites[i]) }
    /^Components:/ { components = substr($0, 12) }
    /^Signed-By:/ { signed = $2 }
    END { flush() }' "${files[@]}"
  [ -e /etc/apt/sources.list ] && awk -v codename="$codename" '
    $1 == "deb" {
      signed = "-"; i = 2
      if ($2 ~ /^\[/) { for (; $i !~ /\]$/; i++) if ($i ~ /signed-by=/) signed = $i
                        if ($i ~ /signed-by=/) signed = $i; i++ }
      sub(/.*signed-by=/, "", signed); sub(/\]$/, "", signed)
      if ($(i + 1) ~ "^" codename "(-security)?$" && $0 ~ / main( |$)/) print $i, $(i + 1), signed
    }' /etc/apt/sources.list
  return 0
}

if [ "${1:-}" = --mirror ]; then
  debian_archives | awk '$2 !~ /-security$/ { print $1; exit }'
  exit 0
fi
[ $# -ge 1 ] || { echo "usage: $0 DEST [PACKAGE...] | --versions | --mirror" >&2; exit 2; }
dest=$(mkdir -p "$1" && cd "$1" && pwd)
shift
wanted=("$@")

apt_dir="$dest/.apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
archives=$(debian_archives | sort -u)
[ -n "$archives" ] || { echo "no Debian archive found in the system's apt sources" >&2; exit 1; }
while read -r uri suite signed; do
  if [ "$signed" = - ]; then
    echo "deb-src $uri $suite main"
  else
    echo "deb-src [signed-by=$signed] $uri $suite main"
  fi
done <<<"$archives" >"$apt_dir/sources.list"
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
CONF
# apt's download user cannot write into a folder root made.
[ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"
export APT_CONFIG="$apt_dir/apt.conf"
apt-get -q update >&2
cd "$dest"
for entry in "${pinned[@]}"; do
  package=${entry%%=*}
  version=${entry#*=}
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $package "* ]]; then
    continue
  fi
  # dpkg-source unpacks into <package>-<version without Debian's revision>.
  folder=$package-${version%-*}
  [ -d "$folder" ] || apt-get -q source --only-source "$entry" >&2
  echo "$package $dest/$folder"
done
