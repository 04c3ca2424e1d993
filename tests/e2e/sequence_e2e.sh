#!/usr/bin/env bash
# End-to-end check of files opened one after another by drops onto the window of the real binary
# (run it through tests/support/with-window-manager.sh). Pictures kept in ARTEFACT_DIR.
#
#   sequence_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR drop_source=PROGRAM
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af

verdicts() {
    grep -c "Validation result" "$home/console.log" || true
}

# Drops the file onto the middle of the player's window: drop_file FILE
drop_file() {
    start_drop "$1"
    # The player asks the source for the URLs after the release.
    sleep 1
    end_drop
}

echo "An SD export opened first: the colour of its first stripe."
verified_colour "$fixtures/signed_h264.mp4" sd-first
first=$colour

echo "The same export dropped after an HD export has the same colours."
start_player "$fixtures/signed_h264_720p.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the HD export"
keep hd-first
for try in 1 2 3; do
    drop_file "$fixtures/signed_h264.mp4"
    wait_for 10 eval '[ "$(verdicts)" -ge 2 ]' && break
done
[ "$(verdicts)" -ge 2 ] || fail "the drop did not open the file"
xdotool mousemove 0 0
same_colour() { [ "$(stripe_colour)" = "$first" ]; }
wait_for 10 same_colour || { keep sd-after-hd; fail "the SD picture after an HD one is $(stripe_colour), not $first"; }
keep sd-after-hd
stop_player

echo "PASS"
