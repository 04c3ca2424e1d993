#!/usr/bin/env bash
# The player started from a folder that holds files named as the libraries it links loads the
# system's libraries, not those files: it searches no folder of its own, least of all the one it is
# started from, where an export's folder may hold anything. Each planted file is no library, so
# loading one would end the start.
#
#   planted_library_check.sh PROGRAM SIGNED_EXPORT
set -euo pipefail
program=$1
export_file=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

search=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
[ -z "$search" ] || fail "the program names library folders of its own: $search"

readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while read -r library; do
    echo "planted" >"$work/$library"
done
cd "$work"
HOME=$work "$program" --verify "$export_file" >"$work/verdict.txt" 2>"$work/errors.txt" \
    || fail "the player did not start from a folder of planted libraries: $(cat "$work/errors.txt")"
grep -q 'Verified' "$work/verdict.txt" || fail "no verdict: $(cat "$work/verdict.txt")"
echo "PASS: the player started from a folder of $(readelf -d "$program" | grep -c '(NEEDED)') planted libraries"
