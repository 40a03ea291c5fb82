#!/usr/bin/env bash
# emscripten's file packager writes the data file's absolute path into the
# page's script (the package's name, and its load's run dependency) and a
# random package id, so no two builds were alike and every copy told where it
# was built. Both become what the same files give anywhere: the data file's
# own name, and an id made from its contents.
#   web-fixed-data-name.sh SCRIPT DATA
set -euo pipefail
script=$1
data=$2
name=$(basename "$data")
sum=$(sha256sum "$data" | cut -c1-32)
id=${sum:0:8}-${sum:8:4}-${sum:12:4}-${sum:16:4}-${sum:20:12}
quoted_name=${name//./\\.}
sed -E -i \
  -e "s#([\"'])(datafile_)?/[^\"']*/$quoted_name\\1#\\1\\2$name\\1#g" \
  -e "s#([\"']package_uuid[\"'] *: *[\"'])[0-9a-f-]{36}#\\1$id#g" "$script"
if grep -q "/${quoted_name}[\"']" "$script" || ! grep -q "$id" "$script"; then
  echo "web-fixed-data-name.sh: $script names its data file otherwise than expected" >&2
  exit 1
fi
