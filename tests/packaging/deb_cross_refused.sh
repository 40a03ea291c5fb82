#!/usr/bin/env bash
# Where this machine cannot run ARCH's programs, build_deb.sh must stop at once
# with status 1, saying what to install and mount, and build nothing: not label
# this machine's program ARCH, as debhelper alone would. binfmt_misc is hidden
# under an empty folder, in a mount namespace of this test's own. Needs root.
# Usage: deb_cross_refused.sh SOURCE_DIR ARCH
set -euo pipefail
source=$1 arch=$2
if [ -z "${QUELLBRAND_BINFMT_HIDDEN:-}" ]; then
    exec env QUELLBRAND_BINFMT_HIDDEN=1 unshare --mount --propagation private "$0" "$@"
fi
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mount -t tmpfs none /proc/sys/fs/binfmt_misc
work=$(mktemp -d /tmp/quellbrand-refused-XXXXXX)
trap 'rm -rf "$work"' EXIT

status=0
DEB_HOST_ARCH=$arch bash "$source/packaging/build_deb.sh" "$source" "$work/out" 2>"$work/said" ||
    status=$?
sed 's/^/build_deb.sh said: /' "$work/said"
[ "$status" -eq 1 ] || fail "build_deb.sh ended with status $status, not 1"
for advice in 'apt-get install qemu-user-static binfmt-support' \
    'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc'; do
    grep -qF "$advice" "$work/said" || fail "it does not say: $advice"
done
[ -z "$(ls -A "$work/out")" ] || fail "it built: $(ls "$work/out")"
echo PASS
