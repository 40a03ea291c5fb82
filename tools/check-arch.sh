#!/usr/bin/env bash
# The release tests on other Debian architectures. For each ARCH given: a fresh
# Debian 12 system of that architecture, whose programs qemu-user-static runs;
# this repository's committed HEAD cloned into it; tools/install-deps.sh there,
# as a player's `make run` would call it; then the game and the programs of the
# tests labelled unit, behaviour, sound, golden and e2e built natively in that
# system, and those tests run by ctest. ARCH:LABEL,LABEL... runs only those
# labels there; ARCH@SUITE (ARCH@SUITE:LABEL,...) bootstraps that Debian release
# instead of Debian 12 (bookworm).
# Before the build, a player's `make check-windows` and `make check-web` are
# run there where they cannot run: each must say it is skipped, and why.
# Every architecture runs at once; each one's output comes when it is over.
# The packages each system downloads are kept in $QUELLBRAND_DEB_CACHE
# (default ~/.cache/quellbrand-debs), one folder per architecture, outside the
# clone; apt checks every file it takes from there against the package lists.
# QUELLBRAND_KEEP_SYSTEMS=1 keeps each system after its tests (keep_for_a_look).
# Needs root, the network and binfmt_misc.
# Usage: check-arch.sh ARCH[@SUITE][:LABEL,...]...
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=fresh-debian.sh
. tools/fresh-debian.sh
[ $# -gt 0 ] || { echo "usage: $0 ARCH[@SUITE][:LABEL,...]..." >&2; exit 2; }
# i386 runs on an x86-64 kernel as it is (arch-test, from the arm group, knows);
# every other architecture needs qemu.
for target in "$@"; do
  arch=${target%%[@:]*}
  arch-test -n "$arch" >/dev/null 2>&1 || require_emulation "$arch"
done
fresh_debian_start arch "$@"

release_labels=unit,behaviour,sound,golden,e2e
# qemu runs these systems' programs many times slower than the machine's
# own; the tests' time limits grow by this factor there (tests/support/CMakeLists.txt).
time_scale=10
deb_cache=${QUELLBRAND_DEB_CACHE:-$HOME/.cache/quellbrand-debs}
default_suite=bookworm

# Tests left out where a fault outside the game makes them fail, as a ctest
# -E pattern, for ARCH@SUITE. Debian 12's Mesa (22.3.6) hands its software-
# rendered wl_shm buffers to the compositor with each pixel's bytes reversed on
# a big-endian machine, so the tests that read the game off sway's screen never
# see its colours on s390x (docs/testing.md); its X11 tests see them.
left_out() {
  case $1 in
  s390x@bookworm)
    echo '^(WaylandTest\.ShowsTheBattleAndSaysFarewellOnAQuitRequest|Outputs/HiDpiWaylandTest\.DrawsTheBattlefieldInTheOutputsRealPixels/.*)$'
    ;;
  esac
}

step() {
  local what=$1 started=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "== $what: $((SECONDS - started)) s"
  return "$status"
}

# A minbase system of ARCH, its downloads taken from and given back to CACHE.
bootstrap_with_cache() {
  local arch=$1 suite=$2 root=$3 cache=$4
  # A release still in testing may be past its Release file's Valid-Until.
  bootstrap "$suite" "$root" make,ca-certificates,git --architectures="$arch" --quiet \
    --dpkgopt=force-unsafe-io --skip=essential/unlink \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
    --setup-hook="sync-in $cache /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives $cache"
}

# Where Wine cannot run the Windows build (any machine but x86-64), or Debian
# lacks a browser for this architecture, make says so, installs nothing and
# succeeds.
skipped_checks() {
  local root=$1 target lines
  for target in check-windows check-web; do
    if [ "$target" = check-web ] &&
      inside "$root" /root/quellbrand/tools/install-deps.sh --check web 2>/dev/null; then
      echo "check-web runs here: Debian has every package of its group for this architecture"
      continue
    fi
    lines=$(inside "$root" make --no-print-directory -C /root/quellbrand "$target") || return
    echo "$lines"
    [[ $lines == "$target: skipped: "* && $lines != *$'\n'* ]] ||
      { echo "FAIL: make $target does not say in one line that it is skipped" >&2; return 1; }
  done
}

check_one() {
  local arch=$1 suite=$2 labels=$3 root=$work/$2-$1 cache=$deb_cache/$2-$1 label targets=()
  local name=$arch exclude
  [ "$suite" = "$default_suite" ] || name=$arch@$suite
  # Each architecture's part runs in a subshell of its own, which unmounts what
  # it mounted when it ends.
  trap unmount_all EXIT
  trap 'exit 143' TERM
  mkdir -p "$cache" "$root"
  step "$name: bootstrap" bootstrap_with_cache "$arch" "$suite" "$root" "$cache"
  enter "$root"
  mount_in --bind "$cache" "$root/var/cache/apt/archives"
  git clone --quiet --no-hardlinks . "$root/root/quellbrand"
  # man-db would index every manual page each package brings.
  inside "$root" sh -c 'echo "man-db man-db/auto-update boolean false" | debconf-set-selections'
  step "$name: tools/install-deps.sh" inside "$root" sh -c \
    'cd /root/quellbrand && tools/install-deps.sh >/tmp/install.log 2>&1 || { cat /tmp/install.log; exit 1; }'
  step "$name: the checks that cannot run here" skipped_checks "$root"
  # What the mirror no longer has goes from the cache.
  inside "$root" apt-get -q autoclean >/dev/null
  # Only what the labels' tests need: tests_<label> (tests/support/GoogleTest.cmake).
  for label in ${labels//,/ }; do targets+=("tests_$label"); done
  step "$name: build" inside "$root" sh -c "cd /root/quellbrand &&
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUELLBRAND_WERROR=ON -DBUILD_TESTING=ON \
      -DQUELLBRAND_ASSET_TOOLS=ON -DQUELLBRAND_TEST_TIME_SCALE=$time_scale >/dev/null &&
    { cmake --build build -j $(nproc) --target ${targets[*]} >build.log 2>&1 ||
      { tail -n 60 build.log; exit 1; }; }"
  exclude=$(left_out "$arch@$suite")
  [ -z "$exclude" ] || echo "$name: left out (a fault outside the game, tools/check-arch.sh): $exclude"
  local status=0
  step "$name: tests ($labels)" inside "$root" ctest --test-dir /root/quellbrand/build \
    --output-on-failure -j "$(nproc)" --timeout $((300 * time_scale)) -L "^(${labels//,/|})\$" \
    ${exclude:+-E "$exclude"} || status=$?
  keep_for_a_look "$name" "$root" "$work/$suite-$arch.log"
  return "$status"
}

# With QUELLBRAND_KEEP_SYSTEMS=1, each system stays after its tests, its
# mounts in place, so that a failure can be looked into there by hand (its
# build is in /root/quellbrand/build), until the run is interrupted. The
# mounts live in this script's own namespace: nsenter reaches them.
keep_for_a_look() {
  local name=$1 root=$2 log=$3
  [ -n "${QUELLBRAND_KEEP_SYSTEMS:-}" ] || return 0
  echo "$name kept after its tests, whose output is in $log; enter it with" \
    "nsenter -t $BASHPID -m chroot $root; Ctrl-C ends the run" >&3
  # A second's sleep at a time, so that an interruption ends this soon.
  while sleep 1; do :; done
}

# On an interruption, the parts still running are stopped and their mounts
# gone before fresh_debian_cleanup looks for any left; it exits with the run's
# status, whichever way the run ends.
stop_parts() {
  local status=$? running
  running=$(jobs -p)
  [ -z "$running" ] || kill -TERM $running 2>/dev/null || true
  stop_processes_inside
  wait 2>/dev/null || true
  fresh_debian_cleanup "$status"
}

pids=()
logs=()
# Where a kept system says how to enter it, at once rather than in its log.
exec 3>&2
for target in "$@"; do
  arch=${target%%[@:]*}
  place=${target%%:*}
  suite=$default_suite
  [[ $place != *@* ]] || suite=${place#*@}
  roots+=("$work/$suite-$arch")
  labels=$release_labels
  [[ $target != *:* ]] || labels=${target#*:}
  logs+=("$work/$suite-$arch.log")
  (check_one "$arch" "$suite" "$labels") >"$work/$suite-$arch.log" 2>&1 &
  pids+=($!)
done
trap stop_parts EXIT
status=0
failed=()
for i in "${!pids[@]}"; do
  wait "${pids[i]}" || { status=1; failed+=("${*:i+1:1}"); }
  cat "${logs[i]}"
done
[ "$status" -eq 0 ] || echo "FAIL: the release tests on ${failed[*]}" >&2
exit "$status"
