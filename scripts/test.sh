#!/usr/bin/env bash
# Installs everything, builds, and runs every test: the main build, the sanitizer build of
# the non-GUI libraries, and a bounded fuzz run of the box parser.
# With --quick (the developer's loop): builds the main tree and runs ctest only; no package
# install, no sanitizer build, no fuzzing. CI runs the full script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${ZELVAR_FUZZ_SECONDS:-60}
quick=false
[ "${1:-}" = "--quick" ] && quick=true

step() { printf '\n=== %s\n' "$*"; }

main_build() {
    step "Main build and tests"
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$root/build" -j"$jobs"
    ctest --test-dir "$root/build" --output-on-failure -j"$jobs"
}

if $quick; then
    main_build
    exit 0
fi

bash "$root/scripts/install-deps.sh"

step "Sanitizer build (ASan + UBSan, non-GUI libraries, with fuzz targets)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELVAR_BUILD_GUI=OFF -DZELVAR_BUILD_BENCH=OFF -DZELVAR_SANITIZE=ON -DZELVAR_FUZZ=ON
cmake --build "$root/build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs"

step "Fuzzing the box parser for ${fuzz_seconds}s per target"
bash "$root/scripts/fuzz.sh" "$root/build-asan" "$fuzz_seconds"

main_build
