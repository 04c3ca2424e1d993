#!/usr/bin/env bash
# Runs every fuzz target of a ZELVAR_FUZZ build for a bounded time, starting from its seed
# corpus. Any crash, hang (10 s per input), leak or sanitizer report fails the run. A target
# runs on one processor: the targets run side by side, as many at once as there are processors,
# each for the whole time, and each one's output follows once it has ended.
set -euo pipefail
build=${1:?build folder with ZELVAR_FUZZ=ON}
seconds=${2:-60}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

targets=()
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }

# Fuzzes one target into its own log; its exit code is the fuzzer's.
fuzz() {
    local target=$1 name corpus code=0
    name=$(basename "$target")
    corpus=$(mktemp -d "$logs/corpus.XXXXXX")
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/tests/fuzz/$name-" "$corpus" "$build/tests/fuzz/seeds/$name" \
        >"$logs/$name.log" 2>&1 || code=$?
    rm -rf "$corpus"
    return "$code"
}

failed=0
index=0
while [ "$index" -lt "${#targets[@]}" ]; do
    batch=("${targets[@]:index:$(nproc)}")
    index=$((index + ${#batch[@]}))
    pids=()
    for target in "${batch[@]}"; do
        echo "fuzzing $(basename "$target") for ${seconds}s"
        fuzz "$target" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        name=$(basename "${batch[$i]}")
        if wait "${pids[$i]}"; then result=passed; else result=FAILED; failed=1; fi
        echo "--- $name: $result"
        cat "$logs/$name.log"
    done
done
exit "$failed"
