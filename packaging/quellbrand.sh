#!/bin/sh
# The game loads img/ from its working folder, so it is started in its data
# folder. Both folders are found from this script's own place, which makes any
# install prefix or staging folder work.
set -eu
here=$(dirname "$(readlink -f "$0")")
cd "$here/../share/games/quellbrand"
exec "$here/../lib/games/quellbrand/quellbrand"
