#!/usr/bin/env bash
# End-to-end check of the player: the real binary on a virtual X server with a window manager
# (run it through tests/support/with-window-manager.sh), driven by xdotool and seen
# through screenshots of the screen. Every wait polls for its condition. Pictures of the window at
# each step are kept in ARTEFACT_DIR for a person to look at.
#
#   player_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af    # the verdict badge: verified
readonly ATTENTION=ff725c   # the verdict badge: tampered; the unsupported-file illustration
readonly ZONE=0fbf96        # the zoom's mini-map
readonly PAGE=1c1c1c        # the player page behind the bars

video_middle() { echo $((WIDTH / 2 - 100)) $((HEIGHT / 2 - 120)) 200 150; }

# The middle of the picture differs between two looks 0.3 s apart.
video_moves() {
    region_moves $(video_middle)
}

video_stands() {
    ! video_moves
}

# Regions of the player page (title bar 32, top bar 68, bottom bar 60, timeline 64).
timeline_strip() { echo 0 $((HEIGHT - 64)) "$WIDTH" 64; }
speed_button() { echo $((8 + 3 * 52)) $((HEIGHT - 64 - 60 + 16)) 60 36; }
# The mute button, the first of the three at the top right, 8 from the edges and 48 wide.
mute_button() { echo $((WIDTH - 8 - 3 * 48 - 8)) $((32 + 8)) 48 36; }
above_timeline() { echo 0 $((HEIGHT - 64 - 160)) "$WIDTH" 160; }
mini_map() { echo $((WIDTH - 24 - 150)) $((32 + 68)) 150 98; }

looks_unchanged() {
    controls_shown || return 1
    region_is same "$@"
}

looks_changed() {
    controls_shown || return 1
    region_is different "$@"
}

timeline_stands() {
    controls_shown || return 1
    capture $(timeline_strip) "$work/timeline-before.png"
    sleep 0.3
    region_is same "$work/timeline-before.png" $(timeline_strip)
}

# The window's picture fills the screen: the page behind the bottom bar reaches the screen's
# bottom right corner, which a picture still of the window's former size leaves black.
drawn_full_screen() {
    nudge_pointer
    [ "$(count_colour "$PAGE" $((WIDTH - 200)) $((HEIGHT - 64 - 60)) 200 60)" -gt 6000 ]
}

zoomed_in() {
    nudge_pointer
    [ "$(count_colour "$ZONE" $(mini_map))" -gt 50 ]
}

echo "A signed export given on the command line plays, verified."
start_player "$fixtures/signed_h265_audio.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
[ "$(count_colour "$ATTENTION" 0 32 500 40)" -eq 0 ] || fail "a Tampered badge beside Verified"
wait_for 10 video_stands || fail "the first frame does not stand still"
keep player-verified

echo "Space plays and pauses."
capture $(video_middle) "$work/first-frame.png"
xdotool key --window "$window" space
# One look away from the first frame: the two-second export may reach its end, where the first
# frame comes back, before the two looks of a loaded machine have seen it move.
wait_for 10 region_is different "$work/first-frame.png" $(video_middle) || fail "Space does not play"
xdotool key --window "$window" space
wait_for 10 video_stands || fail "Space does not pause"

echo "The digits change the speed."
settled_picture $(speed_button) "$work/speed-normal.png" || fail "the speed button does not settle"
xdotool key --window "$window" 3
wait_for 5 looks_changed "$work/speed-normal.png" $(speed_button) || fail "3 does not change the speed"
xdotool key --window "$window" 2
wait_for 5 looks_unchanged "$work/speed-normal.png" $(speed_button) || fail "2 does not bring back the normal speed"

echo "Comma jumps to the fragment's start, period to its end, comma back to its start."
xdotool key --window "$window" comma
wait_for 5 timeline_stands || fail "the playhead does not come to rest"
capture $(timeline_strip) "$work/playhead-start.png"
xdotool key --window "$window" period
wait_for 5 looks_changed "$work/playhead-start.png" $(timeline_strip) || fail "period does not jump"
xdotool key --window "$window" comma
wait_for 5 looks_unchanged "$work/playhead-start.png" $(timeline_strip) || fail "comma does not jump back"

echo "M mutes and brings the sound back."
settled_picture $(mute_button) "$work/sound-on.png" || fail "the mute button does not settle"
xdotool key --window "$window" m
wait_for 5 looks_changed "$work/sound-on.png" $(mute_button) || fail "M does not mute"
xdotool key --window "$window" m
wait_for 5 looks_unchanged "$work/sound-on.png" $(mute_button) || fail "M does not bring the sound back"

echo "Ctrl+click zooms in; a click on the mini-map zooms out."
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) keydown ctrl click 1 keyup ctrl
wait_for 5 zoomed_in || fail "Ctrl+click does not zoom"
keep player-zoomed
xdotool mousemove --window "$window" $((WIDTH - 24 - 75)) $((32 + 68 + 49)) click 1
wait_for 5 eval '! zoomed_in' || fail "the mini-map does not reset the zoom"
video_stands || fail "a click on the mini-map plays"

echo "Hovering the timeline shows a preview above it."
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2))
capture $(above_timeline) "$work/no-preview.png"
hovered() {
    xdotool mousemove --window "$window" $((WIDTH / 2 + RANDOM % 8)) $((HEIGHT - 64 + 16))
    region_is different "$work/no-preview.png" $(above_timeline)
}
wait_for 10 hovered || fail "no preview over the timeline"
keep player-timeline-hover

echo "The screenshot button saves the frame where the dialog proposes."
xdotool mousemove --window "$window" $((WIDTH - 8 - 48 - 4 - 24)) $((32 + 8 + 18)) click 1
sleep 1
keep player-save-dialog
# The dialog's accept button ("Save"), right of the middle of the centred dialog.
xdotool mousemove --window "$window" $((WIDTH / 2 + 116)) $((HEIGHT / 2 + 172)) click 1
saved() { [ -n "$(find "$home/Pictures" -name '*.png' -size +1k)" ]; }
wait_for 10 saved || fail "no screenshot in Pictures"
shot=$(find "$home/Pictures" -name '*.png' | head -n 1)
[ "$(identify -format '%m %wx%h' "$shot")" = "PNG 320x240" ] || fail "the screenshot is not the frame: $(identify "$shot")"
cp "$shot" "$artefacts/screenshot-saved.png"

echo "F enters full screen and leaves it."
xdotool key --window "$window" f
wait_for 10 is_full_screen || fail "F does not enter full screen"
wait_for 10 drawn_full_screen || fail "the window is not drawn at full screen"
keep player-full-screen
xdotool key --window "$window" f
wait_for 10 is_normal || fail "F does not leave full screen"
stop_player
log_has "Validation result +kVerified" || fail "no verdict in the log"

echo "A silent export plays without a sound device: the playhead and the picture move."
start_player "$fixtures/signed_three_fragments.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
wait_for 10 video_stands || fail "the first frame does not stand still"
settled_picture $(timeline_strip) "$work/silent-start.png" || fail "the timeline does not settle"
xdotool key --window "$window" space
wait_for 10 looks_changed "$work/silent-start.png" $(timeline_strip) || fail "the playhead does not move"
wait_for 10 video_moves || fail "the silent export does not play"
# Kept with the bars fully shown: half faded out, they would look disabled.
wait_for 5 badge_shows "$VERIFIED" || fail "the bars do not come back"
keep player-silent-playing
stop_player

echo "A tampered export plays, tampered."
start_player "$fixtures/tampered_signed_byte.mp4"
wait_for 20 badge_shows "$ATTENTION" || fail "no Tampered badge"
[ "$(count_colour "$VERIFIED" 0 32 500 40)" -eq 0 ] || fail "a Verified badge beside Tampered"
keep player-tampered
stop_player
log_has "Validation result +kTampered" || fail "no verdict in the log"

unsupported_screen() {
    [ "$(count_colour "$ATTENTION" $((WIDTH / 2 - 100)) 100 200 $((HEIGHT - 200)))" -gt 200 ]
}

echo "An MP4 without signature gets the unsupported-file screen."
start_player "$fixtures/h264.mp4"
wait_for 20 unsupported_screen || fail "no unsupported-file screen"
keep unsupported-mp4
stop_player

echo "A signed export whose movie has no tracks ends on the unsupported-file screen, not on the"
echo "loading screen, whether GStreamer reports its failure or loses it and the player gives up."
start_player "$fixtures/signed_trackless.mp4"
wait_for 25 unsupported_screen || fail "the loading screen stays for a movie without tracks"
keep unsupported-trackless
stop_player
log_has "Validation result +kVerified" || fail "no verdict in the log"
log_has "did not load the file|error: +QMediaPlayer::" || fail "no media error in the log"

echo "Files crafted to break a reader of MP4 files get the unsupported-file screen, the player"
echo "exits cleanly, and the log says why each was refused."
for hostile in top:nested moov:nested trak:nested udta:nested meta:nested deep-top:nested \
    backward-size:"Invalid read - Not enough data available" huge-mdat:"Invalid seek offset" \
    cmov:"Compressed movie: the boxes in a cmov box cannot be counted without inflating it"; do
    name=${hostile%%:*}
    reason=${hostile#*:}
    [ "$reason" = nested ] && reason="Boxes nested too deeply"
    echo "  $name"
    start_player "$fixtures/hostile_$name.mp4"
    wait_for 20 unsupported_screen || fail "no unsupported-file screen for hostile_$name"
    [ "$name" = udta ] && keep unsupported-nested-boxes
    stop_player
    log_has "Failed to parse file \".*hostile_$name\.mp4\" reason: \"$reason\"" || fail "no reason for hostile_$name"
done

echo "A file that is no MP4 gets the unsupported-file screen."
printf 'not a video\n' >"$work/notes.txt"
start_player "$work/notes.txt"
wait_for 20 unsupported_screen || fail "no unsupported-file screen"
keep unsupported-text
stop_player

echo "Without a file, the welcome screen."
start_player
welcome_screen() {
    [ "$(count_colour dbdbdb $((WIDTH / 2 - 100)) 100 200 $((HEIGHT - 200)))" -gt 200 ] \
        && [ "$(count_colour "$ATTENTION" 0 0 "$WIDTH" "$HEIGHT")" -eq 0 ]
}
wait_for 20 welcome_screen || fail "no welcome screen"
keep welcome
stop_player

echo "Hovering a bar of the timeline shows a preview card with a real frame; a resting pointer gets the frame under it."
start_player "$fixtures/signed_three_fragments.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
# The timeline is the window's bottom 64 px, its bars 12 to 36 px below its top. At the minimum
# zoom the middle of the window lies on the second of the three recorded fragments. The card
# rises above the timeline; its thumbnail stands 82 to 162 px above the window's bottom.
hover_x=$((WIDTH / 2))
hover_y=$((HEIGHT - 64 + 24))
warm_x=$((hover_x - 100))
# The thumbnail of a card centred at x: thumbnail X FILE
thumbnail() {
    capture $(($1 - 40)) $((HEIGHT - 152)) 80 60 "$2"
}
nudge_pointer
thumbnail "$warm_x" "$work/no-preview-$warm_x.png"
thumbnail "$hover_x" "$work/no-preview-$hover_x.png"
# A frame of the test pattern at x, not the video or bar behind the card: a changed region of
# many colours.
shows_frame() {
    thumbnail "$1" "$work/preview-$1.png"
    [ "$(compare -metric AE "$work/no-preview-$1.png" "$work/preview-$1.png" null: 2>&1 || true)" -gt 2000 ] \
        && [ "$(convert "$work/preview-$1.png" -format %k info:)" -gt 100 ]
}
# The preview player opens the file for the first request, further left on the same bar; the
# pointer keeps moving there, so that the bars do not fade meanwhile.
preview_near_warm_x() {
    xdotool mousemove --window "$window" $((warm_x + RANDOM % 3)) "$hover_y"
    sleep 0.2
    shows_frame "$warm_x"
}
wait_for 20 preview_near_warm_x || fail "no preview frame over the timeline"
# Then the pointer comes to rest in the middle, where the card follows it at once with the frame
# of the left. Its one request brings the frame of the middle, more than a second later in the
# recording, without another move and well before the bars fade 5 s after the last move.
xdotool mousemove --window "$window" $((hover_x - 1)) "$hover_y" mousemove --window "$window" "$hover_x" "$hover_y"
frame_of_the_middle() {
    shows_frame "$hover_x" \
        && [ "$(compare -metric AE "$work/preview-$warm_x.png" "$work/preview-$hover_x.png" null: 2>&1 || true)" -gt 200 ]
}
wait_for 4 frame_of_the_middle || fail "no new preview frame under a resting pointer"
# Kept for a look: the timeline with its ruler, bars and the preview card.
capture 0 $((HEIGHT - 260)) "$WIDTH" 260 "$artefacts/timeline-preview.png"
stop_player

echo "The help popup, centred on whole pixels, draws a sharp one-pixel line between each two of its"
echo "four rows (at half a pixel one line vanished and the next doubled)."
start_player "$fixtures/signed_h264.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
popup_column() {
    # Through the rows, right of their titles and left of their chevrons, top to bottom: each run
    # of one colour as LENGTHxCOLOUR.
    capture $((WIDTH / 2 + 88)) $(((HEIGHT - 299) / 2 + 80)) 1 200 "$work/column.png"
    convert "$work/column.png" -depth 8 txt:- | tail -n +2 | awk '{ print $3 }' | uniq -c \
        | awk '{ printf "%sx%s ", $1, $2 }'
}
xdotool mousemove --window "$window" $((WIDTH - 8 - 24)) $((HEIGHT - 64 - 60 + 16 + 18)) click 1
wait_for 5 eval '[ "$(popup_column | grep -o "x#404040" | wc -l)" -ge 3 ]' || fail "no help popup: $(popup_column)"
keep help-popup
# From the first row to the last: four rows, each two apart by a line of one pixel.
popup_column | grep -qE '(^| )[0-9]+x#404040 (1x#262626 [0-9]+x#404040 ){3}[0-9]+x#262626 $' \
    || fail "the help rows' lines are not three sharp ones: $(popup_column)"
xdotool key --window "$window" Escape
stop_player

echo "PASS"
