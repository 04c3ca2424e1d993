#!/usr/bin/env bash
# Runs every fuzz target of a ZELVAR_FUZZ build for a bounded time, starting from its seed
# corpus. Any crash, hang (10 s per input), leak or sanitizer report fails the run.
set -euo pipefail
build=${1:?build folder with ZELVAR_FUZZ=ON}
seconds=${2:-60}
found=0
for target in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    found=1
    name=$(basename "$target")
    seeds="$build/tests/fuzz/seeds/$name"
    corpus=$(mktemp -d)
    echo "fuzzing $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/tests/fuzz/$name-" "$corpus" "$seeds"
    rm -rf "$corpus"
done
[ "$found" = 1 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 1; }
