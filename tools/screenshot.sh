#!/usr/bin/env bash
# Takes docs/screenshot.png: the built game in a private Xvfb, a short volley
# fired so that shells are in flight. Builds nothing: run `make check` first
# (window_png, from tests/support, is built with the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
out=${1:-docs/screenshot.png}

pids=()
# Asks a child to end, and kills it if it has not within two seconds.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null || true
}
# The game goes first, so that it ends by its own farewell, not by a lost display.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do stop "${pids[i]}"; done
  tests/support/display-server stop
}
trap cleanup EXIT

eval "$(tests/support/display-server start x11)"
export SDL_AUDIODRIVER=dummy

"$build/quellbrand" >/dev/null &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --pid "${pids[0]}" | head -n1)
xdotool windowfocus --sync "$window"

# Let the enemy tanks spread out, then drive left into a gap and fire up
# through it, catching the shells in flight.
sleep 1.5
xdotool keydown Left sleep 0.25 keyup Left key Up
xdotool key space sleep 0.1 key space
sleep 0.08
"$build/tests/support/window_png" "$window" "$out"
echo "wrote $out"
