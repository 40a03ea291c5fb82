#!/usr/bin/env bash
# Runs `make check` as a newcomer would on a fresh Debian system: bootstraps a
# minbase system of the given release (default trixie, Debian 13) with
# mmdebstrap from its default mirror, clones this repository's committed HEAD
# into it and runs `make check` there, CI passed through. Nothing is kept
# between runs, so a missing install step cannot hide behind an old one.
# Needs root (for the mounts and the chroot).
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:-trixie}

if [ "$(id -u)" -ne 0 ]; then
  exec sudo CI="${CI:-}" "$0" "$@"
fi
# In a mount namespace of its own, whatever is mounted in the new system goes
# away with the last process in it, even when this script is killed outright.
if [ -z "${QUELLBRAND_OWN_MOUNTS:-}" ]; then
  exec env QUELLBRAND_OWN_MOUNTS=1 unshare --mount --propagation private "$0" "$@"
fi

command -v mmdebstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends mmdebstrap

work=$(mktemp -d /tmp/quellbrand-"$suite".XXXXXX)
root=$work/root
mounts=()
child=

# Processes left inside the new system (an interrupted test's Xvfb, say) would
# keep its mounts busy.
stop_processes_inside() {
  local link pid
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] || continue
    pid=${link#/proc/}
    kill -KILL "${pid%/root}" 2>/dev/null || true
  done
}

cleanup() {
  local status=$? i
  trap - EXIT INT TERM
  if [ -n "$child" ]; then
    kill -TERM "$child" 2>/dev/null || true
    stop_processes_inside
    wait "$child" 2>/dev/null || true
  fi
  stop_processes_inside
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}"
  done
  # Never delete through a mount that is somehow still there.
  if findmnt --list --noheadings --output TARGET | grep -q "^$work/"; then
    echo "still mounted under $work; left in place" >&2
    status=1
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a long step in the background, so that a signal is handled at once
# rather than when the step is over.
run() {
  "$@" &
  child=$!
  wait "$child"
  child=
}

mount_in() {
  mount "$@"
  mounts+=("${*: -1}")
}

started=$SECONDS
run mmdebstrap --variant=minbase --include=make,ca-certificates "$suite" "$root"
echo "bootstrap of $suite: $((SECONDS - started)) s"

mount_in -t proc proc "$root/proc"
mount_in -t sysfs sysfs "$root/sys"
mount_in --bind /dev "$root/dev"
mount_in --bind /dev/pts "$root/dev/pts"
mount_in -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

git clone --quiet --no-hardlinks . "$root/root/quellbrand"

started=$SECONDS
run chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LANG=C.UTF-8 CI="${CI:-}" make -C /root/quellbrand check
echo "make check in $suite: $((SECONDS - started)) s"
