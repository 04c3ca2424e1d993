#!/usr/bin/env bash
# End-to-end check of the end of the media under the real binary (run it through
# tests/support/with-window-manager.sh): an export played to its end at 1x, 4x and 8x
# stands paused on its first frame, under the first frame's date and playhead. The GUI thread is
# held right after the change of speed and after the back end's rewind, as on a loaded machine, by
# the slow-seeks shim preloaded into the player. The export's frames carry their number, read from
# the screen. Pictures kept in ARTEFACT_DIR.
#
#   end_of_media_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR slow_seeks=SHIM
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
export LD_PRELOAD=$slow_seeks ZELVAR_SLOW_SEEKS_MS=1000

shows_frame() {
    [ "$(shown_frame)" = "$1" ]
}

# The top bar's date, and the start of the timeline's bar with the playhead (not the ruler's labels,
# which a view scrolled by a fraction of a pixel draws a little otherwise), the bars shown.
date_badge() { echo 0 56 300 28; }
timeline_start() { echo 0 $((HEIGHT - 64)) 150 40; }

looks_as_before() {
    nudge_pointer
    region_is same "$work/date-before.png" $(date_badge) && region_is same "$work/timeline-before.png" $(timeline_start)
}

for speed in 1:2 4:5 8:6; do
    factor=${speed%:*} key=${speed#*:}
    echo "At ${factor}x the end of the media shows the first frame, its date and its playhead."
    start_player "$fixtures/signed_counter.mp4"
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
    wait_for 10 shows_frame 0 || fail "not on the first frame at first: frame $(shown_frame)"
    nudge_pointer
    settled_picture $(date_badge) "$work/date-before.png" || fail "the date does not settle"
    settled_picture $(timeline_start) "$work/timeline-before.png" || fail "the timeline does not settle"
    keep "start-at-${factor}x"
    xdotool key --window "$window" "$key"
    # A second before the end of the 6 s export.
    xdotool key --window "$window" Right
    wait_for 10 shows_frame 125 || fail "the step did not reach 5 s: frame $(shown_frame)"
    xdotool key --window "$window" space
    wait_for 20 shows_frame 0 || { keep "end-at-${factor}x"; fail "not back on the first frame: frame $(shown_frame)"; }
    # Nothing plays on behind the time shown.
    sleep 1.5
    shows_frame 0 || { keep "end-at-${factor}x"; fail "the picture went on to frame $(shown_frame)"; }
    wait_for 5 looks_as_before || { keep "end-at-${factor}x"; fail "the date or the playhead is not the first frame's"; }
    keep "end-at-${factor}x"
    stop_player
done
