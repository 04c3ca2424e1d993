#!/usr/bin/env bash
# End-to-end check of the open dialog: the file opened is the file the user chose. Typed text goes
# to the path field, Enter there opens the typed file (named in the folder shown, or from the home
# folder) or shows the typed folder, and Enter in the file list opens an item only once the user
# has moved to it. The real binary on a virtual X server with a window manager (run it through
# tests/support/with-window-manager.sh), driven by xdotool; pictures of the dialog are
# kept in ARTEFACT_DIR.
#
#   open_dialog_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af    # the verdict badge: verified
readonly ATTENTION=ff725c   # the unsupported-file illustration

# The middle of the dialog, its list of files: under its title and its path field, whose text
# cursor blinks.
dialog_region() { echo $((WIDTH / 2 - 250)) $((HEIGHT / 2 - 90)) 500 230; }

# The screen's button ("Upload video", "Select another") under the middle of the window.
click_screen_button() {
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2 + 162)) click 1
}

# Opens the dialog from the screen shown and waits until its folder is listed.
open_dialog() {
    capture $(dialog_region) "$work/screen.png"
    click_screen_button
    shown() { region_is different "$work/screen.png" $(dialog_region); }
    wait_for 10 shown || fail "no open dialog"
    sleep 1
}

# The dialog looks as it did: still_as BEFORE.png
still_as() {
    sleep 1
    region_is same "$1" $(dialog_region)
}

type_text() {
    xdotool type --window "$window" --delay 30 "$1"
    sleep 0.5
}

press() {
    xdotool key --window "$window" "$1"
}

unsupported_screen() {
    [ "$(count_colour "$ATTENTION" $((WIDTH / 2 - 100)) 100 200 $((HEIGHT - 200)))" -gt 200 ]
}

# A folder of videos whose first item is a clip without a signature: the one Qt's dialog took.
place_videos() {
    mkdir -p "$home/Videos"
    cp "$fixtures/h264.mp4" "$home/Videos/aaa_unsigned.mp4"
    cp "$fixtures/signed_h264.mp4" "$home/Videos/export.mp4"
}

echo "Enter in the list before moving to an item opens nothing; a typed folder is shown."
start_player
# Made after the welcome screen took its folder: the dialog starts in the home folder.
place_videos
open_dialog
keep open-dialog-at-home
capture $(dialog_region) "$work/at-home.png"
press Return
still_as "$work/at-home.png" || { keep enter-at-home; fail "Enter opened an item the user never moved to"; }
type_text Videos
keep typed-folder
press Return
changed() { region_is different "$work/at-home.png" $(dialog_region); }
wait_for 5 changed || fail "the typed folder is not shown"
keep typed-folder-shown

echo "A typed name of nothing keeps the text; a typed name opens that file, not the first one listed."
type_text missing.mp4
capture $(dialog_region) "$work/typed-missing.png"
press Return
still_as "$work/typed-missing.png" || fail "a name of nothing changed the dialog"
keep typed-name-of-nothing
press ctrl+a
type_text aaa_unsigned.mp4
press Return
wait_for 20 unsupported_screen || { keep typed-file; fail "the typed clip was not opened"; }

echo "The next dialog starts in that folder; Enter opens the item moved to."
open_dialog
keep open-dialog-in-videos
press Down
press Return
wait_for 20 badge_shows "$VERIFIED" || { keep moved-to-export; fail "the export moved to was not opened"; }
keep moved-to-export-verified
stop_player

echo "A path typed from the home folder opens that file."
start_player
place_videos
open_dialog
type_text "~/Videos/export.mp4"
keep typed-home-path
press Return
wait_for 20 badge_shows "$VERIFIED" || fail "the export typed from the home folder was not opened"
stop_player
