#!/usr/bin/env bash
# Runs the picture and sound fuzzers side by side for SECONDS, from their seeds
# and the committed corpus (tests/fuzz/corpus/<target>/).
#   tools/fuzz.sh BUILD_DIR SECONDS          one core each; grows BUILD_DIR/tests/fuzz/corpus/
#                                            and goes on past findings, saving each
#   tools/fuzz.sh BUILD_DIR SECONDS --seeds  one core each; keeps nothing, stops at the
#                                            first finding
#   tools/fuzz.sh BUILD_DIR SECONDS --long   every core (FUZZ_JOBS), as the first form;
#                                            then merges what grew into the committed
#                                            corpus, keeping only inputs that add coverage
# Prints each target's executions, coverage and corpus size, and for each saved
# finding a one-line command that replays it.
set -uo pipefail

build=$1
seconds=$2
mode_flag=${3:-}
here=$(cd "$(dirname "$0")/.." && pwd)
fuzz_dir=$build/tests/fuzz
committed=$here/tests/fuzz/corpus
jobs=${FUZZ_JOBS:-$(nproc)}
# The picture target runs about a tenth as fast as the sound target, so it
# takes most of the cores.
declare -A forks=([picture]=1 [sound]=1)
if [ "$mode_flag" = --long ]; then
    forks[sound]=$(( jobs / 5 > 0 ? jobs / 5 : 1 ))
    forks[picture]=$(( jobs - forks[sound] > 0 ? jobs - forks[sound] : 1 ))
fi
# Allocations too large to make fail, as they do without the sanitizer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-fast_unwind_on_malloc=0:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/tests/support/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
# The short runs look for crashes and hangs. SDL_image 2.8 loses bytes on some
# inputs, in frames that Clang's runtime cannot name for the suppressions
# without a symbolizer; leaks are for the long runs.
[ "$mode_flag" = --seeds ] && ASAN_OPTIONS+=:detect_leaks=0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

start() {
    local target=$1 corpus
    local mode=()
    if [ "$mode_flag" = --seeds ]; then
        corpus=$scratch/corpus-$target
        # The same mutations every time, so that make check is a regression
        # check and not a lottery; finding new faults is for the long runs.
        mode=(-seed=1)
    else
        corpus=$fuzz_dir/corpus/$target
        mode=(-fork="${forks[$target]}" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    fi
    mkdir -p "$corpus" "$fuzz_dir/crashes/$target" "$committed/$target"
    "$fuzz_dir/fuzz_$target" "${mode[@]}" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -dict="$here/tests/fuzz/quellbrand.dict" -artifact_prefix="$fuzz_dir/crashes/$target/" \
        "$corpus" "$committed/$target" "$fuzz_dir/seeds/$target" >"$fuzz_dir/$target.log" 2>&1
}

# The committed corpus becomes the smallest set of its own and the grown
# inputs that covers what they cover beyond the seeds, which every run reads anyway.
merge_into_committed() {
    local target=$1 merged=$scratch/merged-$target before after
    mkdir -p "$merged"
    cp "$fuzz_dir/seeds/$target"/* "$merged/"
    before=$(find "$committed/$target" -type f | wc -l)
    "$fuzz_dir/fuzz_$target" -merge=1 -timeout=30 "$merged" "$committed/$target" \
        "$fuzz_dir/corpus/$target" >"$fuzz_dir/$target-merge.log" 2>&1 || return 1
    for seed in "$fuzz_dir/seeds/$target"/*; do
        rm -f "$merged/$(basename "$seed")"
    done
    rm -rf "${committed:?}/$target"
    mv "$merged" "$committed/$target"
    after=$(find "$committed/$target" -type f | wc -l)
    echo "fuzz_$target: committed corpus $before -> $after inputs" \
        "($(du -sk "$committed/$target" | cut -f1) KB):" \
        "$(grep -o "[0-9]* new files.*" "$fuzz_dir/$target-merge.log" | tail -n 1)"
}

# What one finished run measured, as one line.
measured() {
    local target=$1 log=$fuzz_dir/$1.log last execs rate
    # A single process ends with its final statistics; a forked run with the
    # sum of its jobs' in its last progress line.
    last=$(grep -E '^#[0-9]+[:[:space:]].*cov: ' "$log" | tail -n 1)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    execs=${execs:-$(grep -o '^#[0-9]*' <<<"$last" | tr -d '#')}
    rate=$(( ${execs:-0} / seconds ))
    echo "fuzz_$target: ${execs:-0} executions in $seconds s (${rate:-0}/s)," \
        "coverage $(grep -o 'cov: [0-9]*' <<<"$last" | cut -d' ' -f2) of" \
        "$(grep -o '[0-9]* inline 8-bit counters' "$log" | head -n 1 | cut -d' ' -f1) edges," \
        "features $(grep -o 'ft: [0-9]*' <<<"$last" | cut -d' ' -f2)," \
        "corpus $(grep -o 'corp: [0-9]*' <<<"$last" | cut -d' ' -f2) inputs"
}

# The findings this run saved; slow inputs are only noted in the log.
saved() {
    find "$fuzz_dir/crashes/$1" -type f -newer "$scratch/started" \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort
}

# Each saved finding, the first one's report, and how to replay each.
findings() {
    local target=$1 log=$fuzz_dir/$1.log found
    found=$(saved "$target")
    grep -m 1 -E -A 30 '^==[0-9]+==ERROR|runtime error:|ALARM: working on the last Unit' "$log" |
        grep -v NEW_FUNC
    echo "fuzz_$target FOUND $(wc -l <<<"$found") fault(s) (log: $log). Replay each with:"
    while read -r saved; do
        [ -n "$saved" ] && echo "  ASAN_OPTIONS=$ASAN_OPTIONS LSAN_OPTIONS=$LSAN_OPTIONS $fuzz_dir/fuzz_$target $saved"
    done <<<"$found"
}

touch "$scratch/started"
pids=()
for target in picture sound; do
    start "$target" &
    pids+=($!)
done
failed=0
for i in 0 1; do
    wait "${pids[$i]}"
    status=$?
    target=$([ "$i" -eq 0 ] && echo picture || echo sound)
    measured "$target"
    if [ "$status" -ne 0 ] || [ -n "$(saved "$target")" ]; then
        findings "$target"
        failed=1
    fi
    if [ "$mode_flag" = --long ]; then
        merge_into_committed "$target" || failed=1
    fi
done
exit $failed
