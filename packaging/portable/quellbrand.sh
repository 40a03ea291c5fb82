#!/bin/sh
# The game loads img/ and its font from its working folder, so it is started in
# the folder this launcher lies in, wherever that is and however it is reached.
set -eu
here=$(dirname "$(readlink -f "$0")")
cd "$here"
exec "$here/bin/quellbrand"
