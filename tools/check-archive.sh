#!/usr/bin/env bash
# What a Debian maintainer checks before uploading, on each release given
# (default: bookworm trixie, Debian 12 and 13):
#   - dpkg-buildpackage -S makes the source package, and lintian --pedantic
#     passes it;
#   - it builds in a fresh minbase system holding only build-essential and its
#     Build-Depends, and lintian --pedantic passes the .deb;
#   - in the fresh system itself, installing the .deb, removing it and purging
#     it with what it pulled in leave no file behind (piuparts' steps);
#   - then autopkgtest runs debian/tests on the installed package there.
# One bootstrap serves each release: the build happens in a copy of it, and the
# two share their downloads.
# SUITE:ARCH (bookworm:arm64, say) checks another architecture's package: it is
# cross-built in a fresh system of this machine's architecture, as build_deb.sh
# builds it, and installed, purged and tested in a fresh system of its own,
# whose programs qemu-user-static runs.
# Needs root and Debian's mirror. Usage: check-archive.sh [SUITE[:ARCH]...]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=fresh-debian.sh
. tools/fresh-debian.sh
build_arch=$(dpkg --print-architecture)
for target in "$@"; do
  [[ $target != *:* ]] || [ "${target#*:}" = "$build_arch" ] || require_emulation "${target#*:}"
done
fresh_debian_start archive "$@"
[ $# -gt 0 ] || set -- bookworm trixie
version=$(dpkg-parsechangelog -S Version)
source_dir=$work/source

step() {
  local what=$1 started=$SECONDS
  shift
  "$@"
  echo "== $what: $((SECONDS - started)) s"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# apt-get install, build-dep and the like in ROOT, its chatter kept for a failure.
apt_in() {
  local root=$1
  shift
  inside "$root" apt-get -o DPkg::Lock::Timeout=600 -y -q --no-install-recommends "$@" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get $*"; }
}

# lintian --pedantic, the release's own, inside ROOT, on the files given there,
# with nothing to say but what an override explains, and nothing suppressed.
# The source package, though, states one Standards-Version for every release,
# and none pleases both: Debian 12's lintian knows no Policy after 4.6.2 and
# warns at a newer one, Debian 13's notes 4.6.2 as out of date (information
# only). It states 4.6.2, with which it complies, and its notes are shown; an
# error or a warning fails it all the same.
#   lint ROOT FAILING_LEVELS FILE...   FAILING_LEVELS: EWIP, say
lint() {
  local root=$1 failing=$2 report status=0
  shift 2
  apt_in "$root" install lintian
  # lintian only advises against root, which this is.
  report=$(inside "$root" lintian --pedantic --display-info --show-overrides "$@" 2>/dev/null) ||
    status=$?
  [ -z "$report" ] || echo "$report"
  if [ "$status" -ne 0 ] || grep -Eq "^[$failing]:" <<<"$report"; then
    fail "lintian --pedantic has remarks on $*"
  fi
}

# The files git knows, as dpkg-buildpackage -S makes them into the source package.
make_source() {
  local tree=$source_dir/quellbrand-$version
  mkdir -p "$tree"
  git ls-files -z --cached --others --exclude-standard --deduplicate |
    tar --null --files-from=- -cf - | tar -xmf - -C "$tree"
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
  (cd "$tree" && dpkg-buildpackage -S -us -uc -d) >"$source_dir/build.log" 2>&1 ||
    { cat "$source_dir/build.log" >&2; fail "dpkg-buildpackage -S"; }
  rm -rf "$tree"
  ls "$source_dir"
}

# In a copy of the fresh system: build-essential, the Build-Depends, the build;
# or, for another architecture, crossbuild-essential and its Build-Depends.
build_binary() {
  local root=$1 out=$2 cross=()
  cp -a "$source_dir" "$root/build"
  enter_with_cache "$root"
  apt_in "$root" install build-essential
  if [ "$arch" != "$build_arch" ]; then
    cross=(-a "$arch")
    apt_in "$root" install "crossbuild-essential-$arch"
  fi
  apt_in "$root" build-dep "${cross[@]}" "/build/quellbrand_$version.dsc"
  inside "$root" sh -c "cd /build && dpkg-source -x quellbrand_$version.dsc tree >/dev/null 2>&1 &&
    cd tree && DEB_BUILD_OPTIONS=parallel=$(nproc) dpkg-buildpackage -b -us -uc ${cross[*]} >../build.log 2>&1" ||
    { tail -n 40 "$root/build/build.log" >&2; fail "the package does not build"; }
  mkdir -p "$out"
  cp "$root"/build/*.deb "$out"/
  ls "$out"
  lint "$root" EW "/build/quellbrand_$version.dsc"
  lint "$root" EWIP "/build/quellbrand_${version}_$arch.deb"
}

# Every path in the system that a package could leave, less what apt and dpkg
# keep about themselves and what is made anew at every run.
snapshot() {
  inside "$1" find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp \
    -o -path /run -o -path /var/cache/apt -o -path /var/lib/apt -o -path /var/lib/dpkg \
    -o -path /var/log -o -path /var/cache/debconf -o -path /var/cache/ldconfig \
    -o -path /root \) -prune -o -printf '%y %m %u %p\n' | sort
}

package_status() {
  inside "$1" dpkg-query -W -f='${db:Status-Status}' quellbrand 2>/dev/null || true
}

install_remove_purge() {
  local root=$1 deb=$2 owned
  snapshot "$root" >"$root.before"
  cp "$deb" "$root/tmp/"
  apt_in "$root" install "/tmp/$(basename "$deb")"
  [ "$(package_status "$root")" = installed ] || fail "quellbrand does not install"
  owned=$(inside "$root" dpkg -L quellbrand)
  apt_in "$root" remove quellbrand
  # No conffiles, so a removal leaves nothing of the package's own.
  while read -r path; do
    [ -d "$root$path" ] || [ ! -e "$root$path" ] || fail "$path is left after the removal"
  done <<<"$owned"
  # Without conffiles the removal leaves nothing to purge; and apt no longer
  # knows a removed package that came from a file.
  [ "$(package_status "$root")" != config-files ] || inside "$root" dpkg --purge quellbrand
  apt_in "$root" autoremove --purge
  snapshot "$root" >"$root.after"
  diff "$root.before" "$root.after" >"$root.left" ||
    { cat "$root.left" >&2; fail "the install, removal and purge changed the system above"; }
  echo "install, removal and purge left the system as it was"
  rm -f "$root/tmp/$(basename "$deb")"
}

run_autopkgtest() {
  local root=$1 debs=$2
  apt_in "$root" install autopkgtest
  mkdir -p "$root/autopkgtest"
  cp "$source_dir"/quellbrand_"$version"{.dsc,.tar.xz} "$debs/quellbrand_${version}_$arch.deb" \
    "$root/autopkgtest/"
  inside "$root" autopkgtest --output-dir /autopkgtest/out \
    "/autopkgtest/quellbrand_${version}_$arch.deb" "/autopkgtest/quellbrand_$version.dsc" -- null
}

# Mounted with the release's package cache, which the two systems share, and
# its package lists.
enter_with_cache() {
  local root=$1
  enter "$root"
  mount_in --bind "$cache" "$root/var/cache/apt/archives"
  # man-db would index every manual page each package brings.
  inside "$root" sh -c 'echo "man-db man-db/auto-update boolean false" | debconf-set-selections'
  apt_in "$root" update
}

check_suite() {
  local suite=$1
  local dir=$work/$suite-$arch
  local base=$dir/base build=$dir/build debs=$dir/debs
  cache=$dir/cache
  mkdir -p "$cache/partial"
  # The systems are thrown away, so dpkg need not sync every file it writes.
  if [ "$arch" = "$build_arch" ]; then
    step "$suite: bootstrap" bootstrap "$suite" "$base" "" --dpkgopt=force-unsafe-io
    cp -a "$base" "$build"
  else
    step "$suite: bootstrap for $arch" bootstrap "$suite" "$base" "" --dpkgopt=force-unsafe-io \
      --architectures="$arch"
    step "$suite: bootstrap for the cross build" bootstrap "$suite" "$build" "" \
      --dpkgopt=force-unsafe-io --architectures="$build_arch,$arch"
  fi
  step "$suite: binary build in a fresh system" build_binary "$build" "$debs"
  enter_with_cache "$base"
  step "$suite: install, remove, purge" install_remove_purge "$base" "$debs/quellbrand_${version}_$arch.deb"
  step "$suite: autopkgtest" run_autopkgtest "$base" "$debs"
}

step "source package" make_source
for target in "$@"; do
  arch=$build_arch
  [[ $target != *:* ]] || arch=${target#*:}
  step "$target: everything" check_suite "${target%%:*}"
done
