#!/usr/bin/env bash
# The game against a bare SDL loop, whole processes on a real display server:
# CPU share while idle, peak memory, and the time from launch to the first frame
# presented. On X11 (Xvfb) for SDL's default framebuffer path and the
# accelerated one (SDL_FRAMEBUFFER_ACCELERATION=1); on Wayland (headless sway,
# through tests/support/display-server) for SDL's own path there.
#   usage: bench/compare.sh [BUILD_DIR] [SECONDS] [LAUNCHES] [ROUNDS] [x11|wayland]
#
# Nothing in the game is configurable, so everything is measured from outside:
# - CPU share: the run time of all the process's threads (/proc/PID/task/*/
#   schedstat, in ns) over the wall time between two samples SECONDS apart, the
#   first taken a second after launch. Runs of the game and the bare loops
#   alternate, ROUNDS times; medians are shown.
# - Peak memory: VmHWM of /proc/PID/status, read just before the process is stopped.
# - First frame: the probe libquellbrand_first_present.so is preloaded and writes
#   the moment the program's first SDL_UpdateWindowSurface returns; the launch
#   moment is bash's EPOCHREALTIME just before it forks. Median of LAUNCHES.
#   The bare loop's whole run to its first present (--first-frame, launch to
#   exit) is shown beside.
set -euo pipefail
export LC_ALL=C

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build-bench}" && pwd)
seconds=${2:-10}
launches=${3:-10}
rounds=${4:-3}
desktop=${5:-x11}
programs_built=("$build/quellbrand" "$build/bench/quellbrand_bareloop"
  "$build/bench/quellbrand_bareloop_libs" "$build/bench/libquellbrand_first_present.so")
for file in "${programs_built[@]}"; do
  [ -e "$file" ] || { echo "missing $file: build $build first" >&2; exit 1; }
done

display_server=$repo/tests/support/display-server
trap '"$display_server" stop' EXIT
eval "$("$display_server" start "$desktop")"
# The server's scratch folder, which the programs' user can read and write: on
# Wayland as root they run as an unprivileged user, who may not read the build.
work=$SCRATCH
cp -r "$repo/img" "${programs_built[@]}" "$work/"
game=$work/quellbrand
bare=$work/quellbrand_bareloop
bare_libs=$work/quellbrand_bareloop_libs
probe=$work/libquellbrand_first_present.so
client=()
if [ -n "${RUN_AS:-}" ]; then
  client=(setpriv --reuid="$RUN_AS" --regid="$RUN_AS_GROUP" --clear-groups --)
fi
if [ "$desktop" = wayland ]; then
  unset DISPLAY
  export SDL_VIDEODRIVER=wayland
else
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11
fi
export SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }

# Prints "CPU-percent peak-kB" of a program left idle for $seconds.
idle_run() {
  (cd "$work" && exec "${client[@]}" "$@" >/dev/null) &
  local pid=$! t0 t1 c0 c1 peak
  sleep 1
  t0=$EPOCHREALTIME; c0=$(cpu_ns "$pid")
  sleep "$seconds"
  t1=$EPOCHREALTIME; c1=$(cpu_ns "$pid")
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  kill -TERM "$pid"; wait "$pid" || true
  awk -v c="$((c1 - c0))" -v t0="$t0" -v t1="$t1" -v m="$peak" \
    'BEGIN { printf "%.3f %d\n", c / 1e9 / (t1 - t0) * 100, m }'
}

# Prints the seconds from launch to the first present.
first_present() {
  local mark=$work/first-present t0 pid
  rm -f "$mark"
  t0=$EPOCHREALTIME
  (cd "$work" && LD_PRELOAD=$probe FIRST_PRESENT_FILE=$mark exec "${client[@]}" "$@" >/dev/null) &
  pid=$!
  for _ in $(seq 1000); do [ -s "$mark" ] && break; sleep 0.01; done
  kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  awk -v t0="$t0" -v t1="$(cat "$mark")" 'BEGIN { printf "%.4f\n", t1 - t0 }'
}

whole_run() {
  local t0=$EPOCHREALTIME
  (cd "$work" && exec "${client[@]}" "$@" >/dev/null)
  awk -v t0="$t0" -v t1="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", t1 - t0 }'
}

# The programs compared, each "label|command line": the game, the bare loop, the
# bare loop carrying the game's libraries unused, the bare loop clearing the
# game's way. Paths hold no spaces here.
programs=(
  "game|$game"
  "bare loop|$bare"
  "bare loop + game's libraries|$bare_libs"
  "bare loop, game's fill|$bare --game-fill"
)

# $1 names the framebuffer path in the table.
measure_path() {
  local out entry i
  out=$(mktemp -d "$work/path-XXXX")
  for _ in $(seq "$rounds"); do
    for i in "${!programs[@]}"; do
      entry=${programs[$i]}
      # shellcheck disable=SC2086 # the command line splits into its words
      idle_run ${entry#*|} >>"$out/$i.idle"
    done
  done
  for _ in $(seq "$launches"); do
    for i in 0 1 2; do
      entry=${programs[$i]}
      # shellcheck disable=SC2086
      first_present ${entry#*|} >>"$out/$i.first"
    done
    whole_run "$bare" --first-frame >>"$out/bare.whole"
  done
  for i in "${!programs[@]}"; do
    cut -d' ' -f1 "$out/$i.idle" | median >"$out/$i.cpu"
    cut -d' ' -f2 "$out/$i.idle" | median >"$out/$i.mem"
    local launch=
    if [ -s "$out/$i.first" ]; then
      median <"$out/$i.first" >"$out/$i.launch"
      launch="$(awk '{ printf "%.3f s", $1 }' "$out/$i.launch")"
    fi
    printf '| %s | %s | %.2f %% | %.1f MB | %s |\n' "$1" "${programs[$i]%%|*}" \
      "$(cat "$out/$i.cpu")" "$(awk '{ print $1 / 1024 }' "$out/$i.mem")" "$launch"
  done
  for i in 1 2; do
    printf '| %s | **game / %s** | **%.2f** | **%.2f** | **%.2f** |\n' "$1" "${programs[$i]%%|*}" \
      "$(ratio "$out/0.cpu" "$out/$i.cpu")" "$(ratio "$out/0.mem" "$out/$i.mem")" \
      "$(ratio "$out/0.launch" "$out/$i.launch")"
  done
  printf '| %s | bare loop --first-frame, launch to exit | | | %.3f s |\n' "$1" \
    "$(median <"$out/bare.whole")"
}

ratio() { awk -v a="$(cat "$1")" -v b="$(cat "$2")" 'BEGIN { print a / b }'; }

echo "Idle ${seconds} s x ${rounds} rounds, ${launches} launches, medians; $desktop"
echo
echo "| framebuffer | program | CPU share idle | peak RSS | launch to first frame |"
echo "| --- | --- | --- | --- | --- |"
unset SDL_FRAMEBUFFER_ACCELERATION
if [ "$desktop" = wayland ]; then
  measure_path "Wayland (headless sway)"
else
  measure_path "default (X11 shm)"
  export SDL_FRAMEBUFFER_ACCELERATION=1
  measure_path "accelerated (=1)"
fi
