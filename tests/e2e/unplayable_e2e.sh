#!/usr/bin/env bash
# End-to-end check of signed exports that verify and that the player cannot play, under the real
# binary (run it through tests/support/with-window-manager.sh): an AV1 export, for which Debian
# 12's GStreamer has no decoder, and an export of sound alone. The unsupported-file screen shows
# the verdict as the player page does, with its details, and says why the file does not play.
# Pictures kept in ARTEFACT_DIR.
#
#   unplayable_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af    # the verdict badge: verified
readonly ATTENTION=ff725c   # the unsupported-file illustration

# The middle of the window, where the unsupported-file screen stands.
middle() {
    echo $((WIDTH / 2 - 250)) 60 500 $((HEIGHT - 120))
}

unsupported_screen() {
    # shellcheck disable=SC2046
    [ "$(count_colour "$ATTENTION" $(middle))" -gt 200 ]
}

# The rows of the middle that hold the badge's colour, one number a row (0 where none does).
verified_rows() {
    # shellcheck disable=SC2046
    capture $(middle) "$work/line.png"
    convert "$work/line.png" -fill black +opaque "#$VERIFIED" -fill white -opaque "#$VERIFIED" "$work/mask.png"
    convert "$work/mask.png" -colorspace gray -scale "1x$(identify -format %h "$work/mask.png")!" -depth 8 gray:- \
        | od -v -An -tu1
}

# "Select another" has the badge's colour too: the badge's line is a band of rows of that colour
# above the button's.
verdict_shows() {
    local bands=0 inside=0 value
    for value in $(verified_rows); do
        if [ "$value" -gt 0 ] && [ "$inside" -eq 0 ]; then
            bands=$((bands + 1)) inside=1
        elif [ "$value" -eq 0 ]; then
            inside=0
        fi
    done
    [ "$bands" -ge 2 ]
}

# The unsupported-file screen's illustration lies under the details' dimmed overlay.
details_cover_the_screen() {
    # shellcheck disable=SC2046
    [ "$(count_colour "$ATTENTION" $(middle))" -lt 50 ]
}

# Opens the export, waits for its verdict on the unsupported-file screen and keeps it; then opens
# its details by the button beside the verdict and keeps them: check_unplayable FILE NAME
check_unplayable() {
    start_player "$1"
    wait_for 30 unsupported_screen || { keep "$2-screen"; fail "no unsupported-file screen for $2"; }
    wait_for 30 verdict_shows || { keep "$2-screen"; fail "no Verified badge on the unsupported-file screen for $2"; }
    keep "$2-screen"
    # shellcheck disable=SC2046
    capture $(middle) "$work/before.png"

    # The badge's plate is the first band of rows of its colour ("Select another" below has it
    # too); "Details" follows it on its line, 8 pixels on and after its button's margin of 16, its
    # letters 40 wide.
    local first=-1 last=-1 row=0 value line bw bh bx by
    for value in $(verified_rows); do
        if [ "$value" -gt 0 ]; then
            [ "$first" -lt 0 ] && first=$row
            last=$row
        elif [ "$first" -ge 0 ]; then
            break
        fi
        row=$((row + 1))
    done
    [ "$first" -ge 0 ] || fail "no badge found for $2"
    line=$(convert "$work/mask.png" -crop "x$((last - first + 1))+0+$first" +repage -format '%@' info:)
    [[ "$line" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no line of the badge found for $2: $line"
    bw=${BASH_REMATCH[1]} bh=${BASH_REMATCH[2]} bx=${BASH_REMATCH[3]} by=${BASH_REMATCH[4]}
    xdotool mousemove --window "$window" $((WIDTH / 2 - 250 + bx + bw + 8 + 16 + 20)) $((60 + first + by + bh / 2)) click 1
    wait_for 10 details_cover_the_screen || { keep "$2-details"; fail "Details did not open for $2"; }
    # shellcheck disable=SC2046
    region_is different "$work/before.png" $(middle) || fail "the screen did not change under the details of $2"
    sleep 0.5
    keep "$2-details"
    xdotool key --window "$window" Escape
    wait_for 10 unsupported_screen || fail "the details of $2 did not close"
    stop_player
}

echo "A signed AV1 export verifies; the screen says that the installed decoders cannot play it."
check_unplayable "$fixtures/signed_av1.mp4" av1
log_has 'Validation result  kVerified' || fail "no verdict in the log for the AV1 export"

echo "A signed export of sound alone verifies; the screen says that it has no video track."
check_unplayable "$fixtures/signed_audio_only.mp4" audio-only

