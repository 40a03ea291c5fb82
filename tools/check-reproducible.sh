#!/usr/bin/env bash
# Builds this commit's downloads twice (tools/release.sh), from two fresh clones
# of HEAD in folders of different names, one after the other, and compares their
# SHA256SUMS; then looks through the unpacked downloads for either folder's path.
# A difference is shown by diffoscope where it is installed; else the download
# and the files inside it that differ are named. Needs what make release needs:
# root and Debian's mirror. Uncommitted changes are not in the clones.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
head=$(git -C "$repo" rev-parse HEAD)
work=$(mktemp -d /tmp/quellbrand-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT
# The builds' logs outlive a failure.
logs=$(mktemp -d /tmp/quellbrand-reproducible-logs.XXXXXX)
builds=(first second-built-later)

release_in() {
  local folder=$work/$1 started=$SECONDS
  git clone -q --no-checkout "$repo" "$folder"
  git -C "$folder" checkout -q --detach "$head"
  (cd "$folder" && tools/release.sh) >"$logs/$1.log" 2>&1 || {
    tail -n 40 "$logs/$1.log" >&2
    echo "FAIL: make release in $folder; the whole log is $logs/$1.log" >&2
    exit 1
  }
  echo "release in '$1': $((SECONDS - started)) s"
}

# The downloads' contents, unpacked, hold no build folder's path.
unpack() {
  local file=$1 into=$2
  mkdir -p "$into"
  case $file in
    *.deb) dpkg-deb -x "$file" "$into" ;;
    *.zip) unzip -q "$file" -d "$into" ;;
    *.tar.gz) tar -xzf "$file" -C "$into" ;;
  esac
}

for build in "${builds[@]}"; do
  release_in "$build"
done
first=$work/${builds[0]}/build-release
second=$work/${builds[1]}/build-release
if ! cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
  diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
  while read -r sum name; do
    grep -qxF "$sum  $name" "$second/SHA256SUMS" && continue
    echo "FAIL: $name differs between two builds of $head" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$first/$name" "$second/$name" | head -n 60 >&2 || true
    else
      unpack "$first/$name" "$work/unpacked/first/$name"
      unpack "$second/$name" "$work/unpacked/second/$name"
      diff -rq "$work/unpacked/first/$name" "$work/unpacked/second/$name" >&2 ||
        continue
      echo "  the same files inside: the archive's times, order or modes differ" >&2
    fi
  done <"$first/SHA256SUMS"
  echo "the builds' logs: $logs" >&2
  exit 1
fi
(cd "$second" && sha256sum --quiet -c SHA256SUMS)

for file in "$first"/*.deb "$first"/*.zip "$first"/*.tar.gz; do
  unpack "$file" "$work/unpacked/${file##*/}"
done
if grep -rlF "$work" "$work/unpacked" >&2; then
  echo "FAIL: the files above hold the path of the folder they were built in" >&2
  exit 1
fi
rm -rf "$logs"
echo "reproducible: two builds of $head gave the same $(wc -l <"$first/SHA256SUMS") downloads:"
cat "$first/SHA256SUMS"
