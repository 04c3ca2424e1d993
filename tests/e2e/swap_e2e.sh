#!/usr/bin/env bash
# End-to-end check of another file renamed over the path of the file the player opens, between
# the player's openings, as a program on a shared folder can do (run it through
# tests/support/with-window-manager.sh). Pictures kept in ARTEFACT_DIR.
#
#   swap_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR swap_on_open=PROGRAM
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af

echo "The export and the other file look different."
verified_colour "$fixtures/signed_h264.mp4" export
export_colour=$colour
verified_colour "$fixtures/signed_h264_720p.mp4" other-file
other_colour=$colour
[ "$export_colour" != "$other_colour" ] || fail "both pictures show $export_colour"

echo "The other file renamed over the path as the player opens the export."
shared=$work/shared
mkdir "$shared"
cp "$fixtures/signed_h264.mp4" "$shared/export.mp4"
cp "$fixtures/signed_h264_720p.mp4" "$shared/other.mp4"
"$swap_on_open" "$shared/export.mp4" "$shared/other.mp4" >"$work/swaps.log" 2>&1 &
swapper=$!
wait_for 10 grep -q watching "$work/swaps.log" || fail "the swapping program did not start"
start_player "$shared/export.mp4"
wait_for 20 badge_shows "$VERIFIED" || { keep swapped; fail "no Verified badge for the export opened"; }
xdotool mousemove 0 0
sleep 1
keep swapped
grep -q "opened 1" "$work/swaps.log" || fail "nothing was renamed over the path"
[ "$(stripe_colour)" = "$export_colour" ] || fail "the Verified badge shows over another picture: $(stripe_colour)"
stop_player
kill "$swapper" 2>/dev/null || true
wait "$swapper" 2>/dev/null || true

echo "PASS"
