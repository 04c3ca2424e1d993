#!/usr/bin/env bash
# End-to-end check of the time a screenshot names: saved while playing at 1x and 4x, each
# screenshot's "Frame time" and "Position (ms)" are those of the frame it holds, which carries its
# number in its bottom strip. The real binary on a virtual X server with a window manager (run it
# through tests/support/with-window-manager.sh), driven by xdotool; the table of saves and the
# pictures are kept in ARTEFACT_DIR.
#
#   screenshot_time_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
# The export starts at 10:00:00 UTC; its 25 frames a second are 40 ms apart.
readonly FRAME_MS=40

# Paused on the first frame: the end of the media puts the player back there.
at_rest_on_first_frame() {
    [ "$(shown_frame)" = 0 ] && sleep 0.3 && [ "$(shown_frame)" = 0 ]
}

# The save dialog's empty file list, white, over the middle of the picture.
dialog_shown() {
    [ "$(count_colour ffffff $((WIDTH / 2 - 200)) $((HEIGHT / 2)) 400 60)" -gt 23000 ]
}

# One text field of a PNG as ImageMagick lists it: png_text FILE KEY
png_text() {
    identify -verbose "$1" | sed -n "s/^    $2: //p"
}

table="$artefacts/frame-times.txt"
printf '%-6s %-6s %-16s %-14s %-26s %-26s %s\n' speed frame "media time (ms)" "Position (ms)" \
    "Frame time written" "frame's own time" "off (ms)" >"$table"
failures=0

for speed in 1:2:"0.4 0.9 1.5 2.2 2.9 3.7" 4:5:"0.1 0.25 0.4 0.55 0.7 0.85"; do
    IFS=: read -r factor key delays <<<"$speed"
    echo "At ${factor}x each screenshot taken while playing names its own frame's time."
    start_player "$fixtures/signed_counter.mp4"
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
    wait_for 10 at_rest_on_first_frame || fail "not on the first frame at first: frame $(shown_frame)"
    xdotool key --window "$window" "$key"
    save=0
    for delay in $delays; do
        save=$((save + 1))
        # A click on the picture plays: a key could go to the button that had the focus last.
        xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2 - 100)) click 1 sleep "$delay"
        xdotool mousemove --window "$window" $((WIDTH - 8 - 48 - 4 - 24)) $((32 + 8 + 18)) click 1
        wait_for 10 dialog_shown || { keep "no-dialog-${factor}x-$save"; fail "no save dialog"; }
        xdotool key --window "$window" Return
        saved() { [ -n "$(find "$home/Pictures" -name '*.png' -size +1k)" ]; }
        wait_for 10 saved || fail "no screenshot saved at ${factor}x"
        sleep 0.5
        # Away from Pictures, so that the next one, which may get the same name, asks nothing.
        shot="$artefacts/shot-${factor}x-$save.png"
        mv "$(find "$home/Pictures" -name '*.png' | head -n 1)" "$shot"
        frame=$(strip_number "$shot" 236)
        media_ms=$((frame * FRAME_MS))
        expected=$(printf '2024-03-15T10:00:%02d.%03dZ' $((media_ms / 1000)) $((media_ms % 1000)))
        written=$(png_text "$shot" "Frame time")
        position=$(png_text "$shot" "Position (ms)")
        written_ms=$(( $(date -u -d "${written%Z}" +%s%3N) - $(date -u -d 2024-03-15T10:00:00 +%s%3N) ))
        printf '%-6s %-6s %-16s %-14s %-26s %-26s %+d\n' "${factor}x" "$frame" "$media_ms" "$position" \
            "$written" "$expected" $((written_ms - media_ms)) >>"$table"
        if [ "$written" != "$expected" ] || [ "$position" != "$media_ms" ]; then
            echo "frame $frame at ${factor}x: Frame time $written, Position $position; its own $expected, $media_ms" >&2
            failures=$((failures + 1))
        fi
        wait_for 20 at_rest_on_first_frame || fail "not back on the first frame: frame $(shown_frame)"
    done
    stop_player
done
cat "$table"
[ "$failures" -eq 0 ] || fail "$failures screenshots name another time than their frame's"
