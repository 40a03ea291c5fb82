#!/usr/bin/env bash
# Installs the node modules the browser checks drive Firefox and audit the page with
# (tests/web/package-lock.json) into a cache outside the clone, once for each
# lock file; prints their node_modules folder. No browser is downloaded: the
# checks drive Debian's firefox-esr and chromium.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
checks=$here/../tests/web
lock=$(sha256sum <"$checks/package-lock.json" | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quellbrand/npm-$lock

if [ ! -f "$cache/.complete" ]; then
  # Debian's nodejs comes without npm; a node from elsewhere may bring its own.
  command -v npm >/dev/null || "$here/install-deps.sh" npm
  rm -rf "$cache"
  mkdir -p "$cache"
  cp "$checks/package.json" "$checks/package-lock.json" "$cache/"
  (cd "$cache" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund >&2)
  touch "$cache/.complete"
fi
echo "$cache/node_modules"
