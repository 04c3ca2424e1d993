#!/usr/bin/env bash
# End-to-end check of the screenshot's save dialog: Enter saves under the proposed name and
# changes no other file, in a Pictures folder that holds other pictures and on an account without
# one, started from a folder that holds files of every type; a typed name replaces the proposal,
# names and paths typed are saved where and as what they say, and a name that is a link is
# replaced itself once the user has said so, the file it leads to left as it was. The real binary
# on a virtual X server with a window manager (run it through tests/support/with-window-manager.sh),
# driven by xdotool; pictures of the dialog are kept in ARTEFACT_DIR.
#
#   save_dialog_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
# The proposal: the camera's name and the time of the first frame, shown in the file's zone.
readonly PROPOSED="Front entrance_15 Mar 2024 11_00_00.png"

# A picture and a text file of their own content, as a user keeps them.
mkdir "$work/older" "$work/start"
convert -size 16x16 xc:orange "$work/older/aaa.png"
convert -size 16x16 xc:blue "$work/older/Front entrance_14 Mar 2024 09_00_00.png"
echo "a note the user keeps" >"$work/older/notes.txt"
cp "$work/older/aaa.png" "$work/older/notes.txt" "$work/start/"

# Every file under a folder with its checksum, one a line.
checksums() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r md5sum)
}

# Opens the save dialog on the first frame, waits until it shows, keeps its picture and presses
# Enter: save_with_enter PICTURE_NAME
save_with_enter() {
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
    open_screenshot_dialog "$1"
    xdotool key --window "$window" Return
}

# The proposed file appears, a picture of the frame, and no question comes before it.
saved_as_proposed() {
    local shot="$home/Pictures/$PROPOSED"
    saved() { [ -s "$shot" ]; }
    wait_for 10 saved || fail "nothing saved as $PROPOSED: $(ls "$home/Pictures" 2>&1)"
    [ "$(identify -format '%m %wx%h' "$shot")" = "PNG 320x240" ] || fail "not the frame: $(identify "$shot")"
}

echo "Enter in a Pictures folder with other pictures saves under the proposed name."
pictures="$work/older"
start_player "$fixtures/signed_h264.mp4"
save_with_enter save-dialog-among-pictures
saved_as_proposed
keep after-enter-among-pictures
(cd "$home/Pictures" && rm "$PROPOSED")
[ "$(checksums "$home/Pictures")" = "$(checksums "$work/older")" ] || fail "another file changed"
stop_player

echo "Enter on an account without Pictures saves into a new Pictures folder, not the current one."
pictures=none
before=$(checksums "$work/start")
cd "$work/start"
start_player "$fixtures/signed_h264.mp4"
cd - >/dev/null
save_with_enter save-dialog-without-pictures
saved_as_proposed
[ "$(checksums "$work/start")" = "$before" ] || fail "the current folder changed"
[ "$(ls "$home/Pictures")" = "$PROPOSED" ] || fail "other files in Pictures: $(ls "$home/Pictures")"
stop_player

# Types into the open save dialog, whose name field has the focus, and presses Enter:
# save_typed TEXT PICTURE_NAME
save_typed() {
    xdotool type --window "$window" --delay 40 "$1"
    sleep 0.5
    keep "$2"
    xdotool key --window "$window" Return
}

# The file appears, a picture of the frame in the given format: saved_as PATH FORMAT
saved_as() {
    saved() { [ -s "$1" ]; }
    wait_for 10 saved "$1" || fail "nothing saved as $1: $(ls -R "$home" 2>&1)"
    [ "$(identify -format '%m %wx%h' "$1")" = "$2 320x240" ] || fail "not the frame as $2: $(identify "$1")"
}

echo "Names and paths typed over the selected proposal are saved where and as what they say."
pictures=""
start_player "$fixtures/signed_h264.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
mkdir "$home/x" "$work/elsewhere"
typed=(
    "case42|$home/Pictures/case42.png|PNG"
    "case42.jpg|$home/Pictures/case42.jpg|JPEG"
    "~/x/case42|$home/x/case42.png|PNG"
    "$work/elsewhere/case 42%20#1.jpeg|$work/elsewhere/case 42%20#1.jpeg|JPEG"
)
for number in "${!typed[@]}"; do
    IFS='|' read -r text file format <<<"${typed[$number]}"
    echo "  typed: $text"
    open_screenshot_dialog "typed-$number-proposal"
    save_typed "$text" "typed-$number-name"
    saved_as "$file" "$format"
done
[ "$(ls "$home/Pictures")" = "$(printf 'case42.jpg\ncase42.png')" ] || fail "other files in Pictures: $(ls "$home/Pictures")"
stop_player

echo "A name that is a link is replaced after the question, and the file it leads to stays as it was."
pictures=""
start_player "$fixtures/signed_h264.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge"
ln -s "$work/older/notes.txt" "$home/Pictures/link.png"
note=$(md5sum <"$work/older/notes.txt")
open_screenshot_dialog link-proposal
save_typed "link" link-name
# The question before replacing, with its Replace button (the attention colour) in the middle.
question_shown() { [ "$(count_colour ff725c $((WIDTH / 2 - 150)) $((HEIGHT / 2 - 60)) 300 120)" -gt 2000 ]; }
wait_for 10 question_shown || fail "no question before replacing link.png"
keep link-question
# Its first stop is the Replace button.
xdotool key --window "$window" Tab Return
replaced() { [ -f "$home/Pictures/link.png" ] && [ ! -L "$home/Pictures/link.png" ]; }
note_changed() { [ "$(md5sum <"$work/older/notes.txt")" != "$note" ]; }
written() { replaced || note_changed; }
wait_for 10 written || fail "nothing was written: $(ls -l "$home/Pictures")"
! note_changed || fail "the file the link led to was written: $(identify "$work/older/notes.txt" 2>&1)"
replaced || fail "link.png was not replaced: $(ls -l "$home/Pictures")"
saved_as "$home/Pictures/link.png" PNG
stop_player
