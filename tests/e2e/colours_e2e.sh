#!/usr/bin/env bash
# End-to-end check of the picture's colours: each colour stripe of the test pattern, as the real
# binary draws it and as it saves it in a screenshot, against ffmpeg's own conversion of the same
# clip to RGB with the clip's own colour tags (run it through
# tests/support/with-window-manager.sh). Pictures kept in ARTEFACT_DIR.
#
#   colours_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
# The most a channel may differ from ffmpeg's.
readonly TOLERANCE=3

# ffmpeg's RGB of the clip's first frame: reference CLIP MATRIX RANGE OUTPUT.png
reference() {
    ffmpeg -nostdin -hide_banner -loglevel error -y -i "$1" \
        -vf "scale=in_color_matrix=$2:in_range=$3:flags=accurate_rnd+full_chroma_int,format=rgb24" \
        -frames:v 1 "$4"
}

# The colours of the six stripes, sampled in the middle of each near the foot of the picture
# (clear of the pattern's moving parts), one "r,g,b" per line: stripes PICTURE.png
stripes() {
    local width height stripe
    width=$(identify -format '%w' "$1")
    height=$(identify -format '%h' "$1")
    for stripe in 0 1 2 3 4 5; do
        convert "$1" -format "%[fx:round(255*p{$(((2 * stripe + 1) * width / 12)),$((height * 92 / 100))}.r)],%[fx:round(255*p{$(((2 * stripe + 1) * width / 12)),$((height * 92 / 100))}.g)],%[fx:round(255*p{$(((2 * stripe + 1) * width / 12)),$((height * 92 / 100))}.b)]\n" info:
    done
}

# The picture's part of a grab of the window: the video is letterboxed in the view, whose
# background is one colour, so what differs from the corner's colour is the picture.
picture_of() {
    convert "$1" -crop "+0+$2" +repage -fuzz 2% -trim +repage "$3"
}

# Each stripe within the tolerance of ffmpeg's: same_stripes WHAT OURS.png FFMPEG.png
same_stripes() {
    local ours theirs line=0 result=0
    mapfile -t ours < <(stripes "$2")
    mapfile -t theirs < <(stripes "$3")
    for line in 0 1 2 3 4 5; do
        IFS=, read -r r g b <<<"${ours[$line]}"
        IFS=, read -r R G B <<<"${theirs[$line]}"
        local verdict=ok
        for d in $((r - R)) $((g - G)) $((b - B)); do
            [ "${d#-}" -le "$TOLERANCE" ] || verdict=DIFFERS
        done
        echo "  $1 stripe $((line + 1)): ours ($r,$g,$b) ffmpeg ($R,$G,$B) $verdict"
        [ "$verdict" = ok ] || result=1
    done
    return "$result"
}

# The bars have faded out, 5 seconds after the last input: no pixel of the badge's colour is left
# and the window stands still (the fade is over, the clip paused).
bars_gone() {
    [ "$(count_colour "$VERIFIED" 0 32 500 40)" -eq 0 ] && ! region_moves 0 0 "$WIDTH" "$HEIGHT"
}

# A band across the middle of the window: through the picture and the dialogs centred on it, clear
# of the bars and of the buttons the pointer goes to.
middle_band() { echo 0 $((HEIGHT / 2 - 50)) "$WIDTH" 100; }

# The picture between the bars.
picture_area() { echo 0 $((32 + 68)) "$WIDTH" $((HEIGHT - 32 - 68 - 60 - 64)); }

# The middle band differs from a picture of it taken before an input, and stands still: what the
# input changed is drawn, its animations over. settled_after BEFORE.png
settled_after() {
    region_is different "$1" $(middle_band) && ! region_moves $(middle_band)
}

check_clip() {
    local name=$1 matrix=$2 range=$3 failed=0
    echo "The export $name ($matrix, $range range) in ffmpeg's colours, on screen and saved."
    reference "$fixtures/$name.mp4" "$matrix" "$range" "$work/ffmpeg.png"
    cp "$work/ffmpeg.png" "$artefacts/$name-ffmpeg.png"
    start_player "$fixtures/$name.mp4"
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for $name"
    wait_for 20 first_frame_drawn || fail "no frame of $name drawn"
    # Played, the picture between the bars (its time code and moving parts) follows the video: it
    # differs from the first frame's. Played at half speed and paused a second in: a look takes
    # about a second on a loaded machine, and the two-second clip's end brings the first frame
    # back before a late look; the paused picture is a later frame however late it comes.
    capture $(picture_area) "$work/first-frame.png"
    xdotool key --window "$window" 1 space sleep 1 key --window "$window" space
    wait_for 10 region_is different "$work/first-frame.png" $(picture_area) \
        || { keep "$name-still"; fail "the picture of $name stands still once played"; }
    # The picture is checked once the bars have faded out, 5 seconds after the last input.
    xdotool mousemove 0 0
    wait_for 15 bars_gone || fail "the bars over $name do not fade out"
    keep "$name-screen"
    picture_of "$artefacts/$name-screen.png" 32 "$work/screen.png"
    same_stripes screen "$work/screen.png" "$work/ffmpeg.png" || failed=1

    # Zoomed in about the middle of the first stripe, the picture changes and the stripe, now
    # wider, keeps its colour.
    local box x y
    box=$(convert "$artefacts/$name-screen.png" -crop "+0+32" +repage -fuzz 2% -format '%@' info:)
    IFS='x+' read -r box_width box_height box_x box_y <<<"$box"
    x=$((box_x + box_width / 12)) y=$((32 + box_y + box_height / 2))
    capture $(middle_band) "$work/band.png"
    xdotool mousemove --window "$window" "$x" "$y" keydown ctrl click 1 keyup ctrl
    wait_for 10 settled_after "$work/band.png" || fail "the zoom does not show"
    keep "$name-zoomed"
    local zoomed reference_red
    zoomed=$(convert "$artefacts/$name-zoomed.png" -format "%[fx:round(255*p{$x,$y}.r)],%[fx:round(255*p{$x,$y}.g)],%[fx:round(255*p{$x,$y}.b)]" info:)
    reference_red=$(stripes "$work/ffmpeg.png" | sed -n 1p)
    IFS=, read -r r g b <<<"$zoomed"
    IFS=, read -r R G B <<<"$reference_red"
    echo "  zoomed stripe 1: ours ($r,$g,$b) ffmpeg ($R,$G,$B)"
    for d in $((r - R)) $((g - G)) $((b - B)); do
        [ "${d#-}" -le "$TOLERANCE" ] || failed=1
    done

    # The screenshot button, then the dialog's "Save" (right of the middle of the centred dialog).
    wait_for 5 badge_shows "$VERIFIED" || fail "no bars over the zoomed $name"
    capture $(middle_band) "$work/band.png"
    xdotool mousemove --window "$window" $((WIDTH - 8 - 48 - 4 - 24)) $((32 + 8 + 18)) click 1
    wait_for 10 settled_after "$work/band.png" || fail "no save dialog for $name"
    xdotool mousemove --window "$window" $((WIDTH / 2 + 116)) $((HEIGHT / 2 + 172)) click 1
    # Written whole under a temporary name, then renamed: a .png that is there is complete.
    saved() { [ -n "$(find "$home/Pictures" -name '*.png' -size +1k)" ]; }
    wait_for 10 saved || fail "no screenshot of $name in Pictures"
    local shot
    shot=$(find "$home/Pictures" -name '*.png' | head -n 1)
    cp "$shot" "$artefacts/$name-saved.png"
    same_stripes saved "$shot" "$work/ffmpeg.png" || failed=1
    stop_player
    [ "$failed" -eq 0 ] || fail "the colours of $name differ from ffmpeg's"
}

check_clip signed_h264_bt709_tv bt709 limited
check_clip signed_h264_bt709_pc bt709 full
check_clip signed_h264_bt601_tv bt601 limited
check_clip signed_h264_bt601_pc bt601 full
# An untagged HD export is BT.709, as Qt and other players assume.
check_clip signed_h264_720p bt709 limited
# Streams that reach the player other than as 8-bit 4:2:0: a 10-bit HEVC export (10-bit frames)
# and a 10-bit 4:2:2 H.264 one (made 8-bit 4:2:2 by GStreamer before the player's sink).
check_clip signed_h265_yuv420p10le_bt709_tv bt709 limited
check_clip signed_h264_yuv422p10le_bt709_tv bt709 limited

echo "PASS"
