#!/bin/sh
# The program reads img/ under its working folder, and its own beside it only
# where that has none. Started from the desktop's menu or the PATH, the working
# folder is incidental (a home may well hold an img/ of photographs), so the
# game is started in the folder this launcher lies in, wherever that is and
# however it is reached, and always plays with its own pictures.
set -eu
here=$(dirname "$(readlink -f "$0")")
cd "$here"
exec "$here/bin/quellbrand"
