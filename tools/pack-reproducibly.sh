#!/usr/bin/env bash
# Packs a zip or a .tar.gz that holds the same bytes for the same files, whoever
# builds it, wherever and whenever: the entries in name order, each stamped with
# the last commit's time (SOURCE_DATE_EPOCH), owned by root, with modes that do
# not depend on the builder's umask, and no build time in the gzip header.
#   pack-reproducibly.sh ARCHIVE FOLDER ENTRY...
# ARCHIVE ends in .zip or .tar.gz; each ENTRY, a file or folder at FOLDER's top, goes
# in under its path from FOLDER. The entries are packed from a copy, so the
# caller's files keep their own times (which its build tool goes by).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
archive=$(realpath -m "$1")
folder=$2
shift 2
mapfile -t entries < <(printf '%s\n' "$@" | LC_ALL=C sort)

# Outside git (a source tarball), every file carries the commit's time.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ -e "$repo/.git" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(stat -c %Y "$repo/CMakeLists.txt")
  fi
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
(cd "$folder" && cp -R -- "${entries[@]}" "$stage/")
chmod -R u+rwX,go=rX "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

rm -f "$archive"
cd "$stage"
case $archive in
  *.zip)
    # -X leaves out the owner and the extra times; a zip's times are local.
    find "${entries[@]}" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$archive"
    ;;
  *.tar.gz)
    tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
      -cf - -- "${entries[@]}" | gzip -n >"$archive"
    ;;
  *)
    echo "pack-reproducibly.sh: not a .zip or .tar.gz: $archive" >&2
    exit 2
    ;;
esac
