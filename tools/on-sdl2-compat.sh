#!/usr/bin/env bash
# Runs a command with SDL2's interface served by sdl2-compat over SDL3, where
# Debian installs it beside classic SDL2 (libsdl2-compat, Debian 13), so that
# the tests see both implementations; most distributions now ship it as their
# libSDL2. Where it is not installed, says so and runs nothing.
set -euo pipefail
library=$(dpkg-query -L libsdl2-compat 2>/dev/null | grep '/libSDL2-2\.0\.so\.0$' || true)
if [ -z "$library" ]; then
  echo "sdl2-compat is not installed beside SDL2 here; its pass is left out"
  exit 0
fi
echo "Again on sdl2-compat: $library"
SDL_DYNAMIC_API=$library QUELLBRAND_SDL=sdl2-compat exec "$@"
