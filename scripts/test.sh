#!/usr/bin/env bash
# Installs everything, checks the C++ format, builds, lints the QML modules, and runs every
# test: the main build, the sanitizer builds of the non-GUI libraries (ASan and UBSan, then
# TSan), and a bounded fuzz run of the box parser. An unformatted C++ file, a compiler warning or
# a QML lint warning fails the run. Each stage prints how long it took and the load average at its end.
# With --quick (the developer's loop): the format check, the main build, the QML lint and every
# test of the main build; no package install, no sanitizer build, no fuzzing. CI runs the full
# script.
#
#   scripts/test.sh [--quick]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Most tests wait on timers, the media back end and the X server more than they compute
# (tst_qml_vestiq keeps a third of a processor busy over its run): two at a time per processor
# keep the processors busy, far below the load of 20 on two processors that every limit holds at.
test_jobs=$((2 * jobs))
fuzz_seconds=${ZELVAR_FUZZ_SECONDS:-60}
quick=false
case "$#:${1:-}" in
    0:) ;;
    1:--quick) quick=true ;;
    *)
        echo "usage: scripts/test.sh [--quick]" >&2
        exit 2
        ;;
esac

stage=""
stage_started=0
# Closes the stage under way with its time; the first call also opens the run's own clock.
end_stage() {
    [ -n "$stage" ] || return 0
    local seconds=$((SECONDS - stage_started))
    printf '=== %s: %d min %02d s (load average %s)\n' "$stage" $((seconds / 60)) $((seconds % 60)) \
        "$(cut -d' ' -f1-3 /proc/loadavg)"
    stage=""
}
step() {
    end_stage
    stage=$*
    stage_started=$SECONDS
    printf '\n=== %s\n' "$stage"
}
# Also when a stage fails: the log shows how far the run came and how long it took.
finish() {
    local code=$?
    end_stage
    printf '=== the whole run: %d min %02d s, %s\n' $((SECONDS / 60)) $((SECONDS % 60)) \
        "$([ "$code" -eq 0 ] && echo passed || echo "failed ($code)")"
}
trap finish EXIT

# Runs a build's tests (further arguments go to ctest). What went wrong comes after ctest's own
# summary: the tests that passed only when run again, the end of each failed test's output, and
# the failing test functions and their places last, where a log cut in the middle still shows them.
run_tests() {
    local dir=$1
    shift
    local results="$dir/Testing/results.xml"
    local console="$dir/Testing/console.log"
    local code=0
    ctest --test-dir "$dir" --output-on-failure --output-junit "$results" --output-log "$console" \
        -j"$test_jobs" "$@" || code=$?
    python3 "$root/scripts/failed-tests.py" "$results" "$console"
    return "$code"
}

# Every C++ file that git tracks or would add, as .clang-format lays it out.
format_check() {
    step "C++ format"
    local files=()
    while IFS= read -r -d '' file; do
        if [ -f "$root/$file" ]; then files+=("$root/$file"); fi
    done < <(git -C "$root" ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
    clang-format --dry-run --Werror "${files[@]}"
}

# Each QML module's own lint target; a warning that its .qmllint.ini does not quiet fails. The
# lint's output (hundreds of quieted notes) shows only then.
qml_lint() {
    step "QML lint"
    local output
    if ! output=$(cmake --build "$root/build" --target all_qmllint 2>&1); then
        printf '%s\n' "$output"
        return 1
    fi
}

main_build() {
    step "Main build"
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_WERROR=ON
    cmake --build "$root/build" -j"$jobs"
    qml_lint
    step "Main tests"
    # These wait on the X server, the media back end and timers: on a machine with no idle core a
    # test may miss a wait once, and runs again; the log names it above, so that it is seen. The
    # sanitizer builds' tests run once: a race that TSan reports once is a race.
    run_tests "$root/build" --repeat until-pass:2
}

if $quick; then
    format_check
    main_build
    exit 0
fi

step "Packages"
bash "$root/scripts/install-deps.sh"
format_check

step "Sanitizer build (ASan + UBSan, non-GUI libraries, with fuzz targets)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELVAR_BUILD_GUI=OFF -DZELVAR_BUILD_BENCH=OFF -DZELVAR_SANITIZE=ON -DZELVAR_FUZZ=ON
cmake --build "$root/build-asan" -j"$jobs"
step "Sanitizer tests (ASan + UBSan)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_tests "$root/build-asan"

# The reader, verifier and parser threads, and what Qt carries between them; a report that the
# suppressions do not name fails its test. Only the threaded tests: the others run one thread
# (the ASan build covers them), and TSan 14 fails its own check when a test forks (QProcess).
step "ThreadSanitizer build (non-GUI libraries and their threaded tests)"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_WERROR=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELVAR_BUILD_GUI=OFF -DZELVAR_BUILD_BENCH=OFF -DZELVAR_SANITIZE_THREAD=ON
# Only those tests and the makers of their fixtures.
cmake --build "$root/build-tsan" -j"$jobs" --target threaded_tests
step "ThreadSanitizer tests"
run_tests "$root/build-tsan" -L threads

step "Fuzzing the box parser for ${fuzz_seconds}s per target"
bash "$root/scripts/fuzz.sh" "$root/build-asan" "$fuzz_seconds"

main_build
