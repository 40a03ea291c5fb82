# shellcheck shell=bash
# Sourced by the scripts that work in freshly bootstrapped Debian systems
# (check-in-fresh-debian.sh, check-archive.sh). They call `fresh_debian_start
# NAME "$@"` first, which runs them again as root, in a mount namespace of
# their own, so that whatever is mounted in the new systems goes away with the
# last process in it, even when the script is killed outright. Then:
#   bootstrap SUITE ROOT [PACKAGE,...] [MMDEBSTRAP OPTION...]
#                                        a minbase system from $mirror when set,
#                                        else from Debian's default mirror
#   enter ROOT                           mounts /proc, /sys and /dev in it
#   inside ROOT COMMAND...               runs COMMAND there with a clean environment
#   run COMMAND...                       a long step on the host
# and, before fresh_debian_start, for systems of another architecture:
#   require_emulation ARCH               stops unless this kernel runs ARCH's
#                                        programs through qemu-user-static
# Everything lives under $work, removed at the end.

# qemu's name for each Debian architecture it can run here.
qemu_name() {
  case $1 in
  arm64) echo aarch64 ;;
  armhf | armel) echo arm ;;
  s390x) echo s390x ;;
  ppc64el) echo ppc64le ;;
  riscv64) echo riscv64 ;;
  *) return 1 ;;
  esac
}

# Without a registered qemu, the build or the chroot would fail half-way, or
# worse, run this machine's tools and label their output ARCH.
require_emulation() {
  local arch=$1 qemu
  qemu=$(qemu_name "$arch") || { echo "FAIL: no known qemu runs $arch programs" >&2; exit 1; }
  [ "$(head -n 1 "/proc/sys/fs/binfmt_misc/qemu-$qemu" 2>/dev/null)" = enabled ] && return
  echo "FAIL: this system cannot run $arch programs: qemu-$qemu is not registered with binfmt_misc." >&2
  echo "Install it as root: apt-get install qemu-user-static binfmt-support" >&2
  if [ -e /proc/sys/fs/binfmt_misc/register ]; then
    echo "or, if it is installed and binfmt_misc was mounted after:" \
      "update-binfmts --enable qemu-$qemu" >&2
  else
    echo "and mount binfmt_misc: mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc" >&2
  fi
  exit 1
}

fresh_debian_start() {
  local name=$1
  shift
  if [ "$(id -u)" -ne 0 ]; then
    exec sudo CI="${CI:-}" "$0" "$@"
  fi
  if [ -z "${QUELLBRAND_OWN_MOUNTS:-}" ]; then
    exec env QUELLBRAND_OWN_MOUNTS=1 unshare --mount --propagation private "$0" "$@"
  fi
  command -v mmdebstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
      --no-install-recommends mmdebstrap
  work=$(mktemp -d /tmp/quellbrand-"$name".XXXXXX)
  # apt fetches as its own user, which must reach the new systems' folders.
  chmod 0755 "$work"
  roots=()
  mounts=()
  child=
  trap fresh_debian_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

# Processes left inside a new system (an interrupted test's Xvfb, say) would
# keep its mounts busy.
stop_processes_inside() {
  local link pid root
  for link in /proc/[0-9]*/root; do
    root=$(readlink "$link" 2>/dev/null) || continue
    [[ " ${roots[*]} " == *" $root "* ]] || continue
    pid=${link#/proc/}
    kill -KILL "${pid%/root}" 2>/dev/null || true
  done
}

# What mount_in mounted, the last first.
unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount --lazy "${mounts[i]}"
  done
}

# Exits with STATUS, by default that of the command before it.
fresh_debian_cleanup() {
  local status=${1:-$?}
  trap - EXIT INT TERM
  if [ -n "$child" ]; then
    kill -TERM "$child" 2>/dev/null || true
    stop_processes_inside
    wait "$child" 2>/dev/null || true
  fi
  stop_processes_inside
  unmount_all
  # Never delete through a mount that is somehow still there.
  if findmnt --list --noheadings --output TARGET | grep -q "^$work/"; then
    echo "still mounted under $work; left in place" >&2
    status=1
  else
    rm -rf --one-file-system "$work"
  fi
  exit "$status"
}

# Runs a long step in the background, so that a signal is handled at once
# rather than when the step is over.
run() {
  local status=0
  "$@" &
  child=$!
  wait "$child" || status=$?
  child=
  return "$status"
}

mount_in() {
  mount "$@"
  mounts+=("${*: -1}")
}

bootstrap() {
  local suite=$1 root=$2 include=${3:-}
  local started=$SECONDS
  shift $(($# < 3 ? $# : 3))
  run mmdebstrap --variant=minbase ${include:+--include="$include"} "$@" "$suite" "$root" \
    ${mirror:+"$mirror"}
  echo "bootstrap of $suite: $((SECONDS - started)) s"
}

enter() {
  local root=$1
  roots+=("$root")
  mount_in -t proc proc "$root/proc"
  mount_in -t sysfs sysfs "$root/sys"
  mount_in --bind /dev "$root/dev"
  mount_in --bind /dev/pts "$root/dev/pts"
  mount_in -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
}

inside() {
  local root=$1
  shift
  run chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 CI="${CI:-}" DEBIAN_FRONTEND=noninteractive "$@"
}
