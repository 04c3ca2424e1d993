#!/usr/bin/env bash
# End-to-end check of a bad disk under the real binary (run it through
# tests/support/with-window-manager.sh): reads of one file fail or stall, made by the
# read-fault shim preloaded into the player. Pictures kept in ARTEFACT_DIR.
#
#   readfault_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR drop_source=PROGRAM read_fault=SHIM
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af    # the verdict badge: verified
readonly ATTENTION=ff725c   # the unsupported-file illustration
# How long a stalled read waits: the parser's, and the media back end's. Whatever such a read held
# would take the whole stall; half of it tells that from a machine however busy.
readonly READ_STALL_MS=60000 BACKEND_STALL_MS=600000
export LD_PRELOAD=$read_fault

# The offset and the size of the file's first top-level box of the type: box_at FILE TYPE
box_at() {
    local file=$1 wanted at=0 total header size
    wanted=$(printf '%s' "$2" | od -An -tx1 | tr -d ' \n')
    total=$(stat -c %s "$file")
    while [ "$at" -lt "$total" ]; do
        header=$(od -An -tx1 -j "$at" -N 16 "$file" | tr -d ' \n')
        size=$((16#${header:0:8}))
        [ "$size" -eq 1 ] && size=$((16#${header:16:16}))
        [ "${header:8:8}" = "$wanted" ] && { echo "$at $size"; return 0; }
        [ "$size" -ge 8 ] || return 1
        at=$((at + size))
    done
    return 1
}

# Closes the window by the close button of its title bar and waits for the process to end; sets
# close_ms (from the click to the end) and code (the exit code).
close_window() {
    local closed_at
    closed_at=$(now_ms)
    xdotool mousemove --window "$window" 23 16 click 1
    gone() { ! kill -0 "$pid" 2>/dev/null; }
    wait_for 30 gone || fail "the player did not end after its window was closed"
    close_ms=$(($(now_ms) - closed_at))
    code=0
    wait "$pid" || code=$?
    pid=""
}

# Once a file was dropped: waits for its picture, ends the drop and says how long the picture took;
# keeps a picture of the window if it never comes: dropped_file_shows ARTEFACT STALL_MS [CIRCUMSTANCE]
dropped_file_shows() {
    wait_for 30 shows_picture || { keep "$1"; fail "the dropped file does not show${3:+ ($3)}"; }
    shown_at=$(now_ms)
    end_drop
    echo "FIGURE drop to the dropped file's first picture${3:+, $3}: $((shown_at - dropped_at)) ms"
    [ $((shown_at - dropped_at)) -lt $(($2 / 2)) ] \
        || fail "the dropped file took $((shown_at - dropped_at)) ms to show: it waited for the stalled read"
}

unsupported_screen() {
    [ "$(count_colour "$ATTENTION" $((WIDTH / 2 - 100)) 100 200 $((HEIGHT - 200)))" -gt 200 ]
}

# The picture's first stripe (the test pattern's red) of the 320 × 240 clip stands where the player
# page draws it 650 px wide in the middle of its first window; the loading screen has none.
shows_picture() {
    local r g b
    capture $((WIDTH / 2 - 262)) $((HEIGHT / 2 - 56)) 1 1 "$work/stripe.png"
    IFS=, read -r r g b < <(convert "$work/stripe.png" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
    [ "$r" -gt 120 ] && [ "$b" -lt 100 ]
}

signed=$fixtures/signed_h264.mp4
read -r mdat mdat_size < <(box_at "$signed" mdat) || fail "no mdat box in $signed"
# Bytes in the middle of the pictures: the hash reads them, the parse (which skips the mdat
# payload) and the media back end showing the first frame do not.
middle=$((mdat + mdat_size / 2))
middle_bytes="$middle-$((middle + 16))"

echo "A read error while hashing ends on the unsupported-file screen, and the log says where and why."
unreadable="$work/export.fault-eio@$middle_bytes.mp4"
cp "$signed" "$unreadable"
start_player "$unreadable"
wait_for 20 unsupported_screen || { keep readerror-screen; fail "no unsupported-file screen after a read error"; }
[ "$(count_colour "$VERIFIED" 0 32 500 40)" -eq 0 ] || fail "a Verified badge after a read error"
keep readerror-unsupported
stop_player
log_has '\[warning\] \[default\] Failed to read data ".*/export\.fault-eio@[0-9-]+\.mp4" at offset [0-9]+, [0-9]+ bytes asked for: Input/output error$' \
    || fail "no warning with the file, the bytes asked for and the error"
grep -m1 'Failed to read data' "$home/Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log" >"$artefacts/readerror-log-line.txt"

echo "A stalled disk freezes nothing: a file dropped while the parse of another waits for its read"
echo "opens at once, a screenshot saves, and closing the window ends the player at once."
stalled="$work/export.fault-stall${READ_STALL_MS}@0.mp4"
cp "$signed" "$stalled"
cp "$signed" "$work/dropped.mp4"
start_player "$stalled"
# The stalled file's loading screen stays: its first read waits.
sleep 3
! shows_picture || fail "a picture of the stalled file"
keep stall-before-drop
start_drop "$work/dropped.mp4"
# The window goes on drawing once the drop is taken: a second later the loading screen's spinner
# still turns, between two looks 200 ms apart, or the dropped file's picture shows already (a
# window that waits for the stalled read stands still on the loading screen).
spinner() { echo $((WIDTH / 2 - 30)) $((HEIGHT / 2 - 30)) 60 60; }
sleep 1
capture $(spinner) "$work/spinner.png"
sleep 0.2
region_is different "$work/spinner.png" $(spinner) || shows_picture || fail "the window stands still after the drop"
turning_at=$(now_ms)
echo "FIGURE drop to a second look at a turning spinner: $((turning_at - dropped_at)) ms"
# The dropped file replaces the stalled one: its loading screen, then its picture.
dropped_file_shows stall-after-drop "$READ_STALL_MS"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the dropped file"
keep stall-dropped-verified

# The screenshot button of the top bar, then the dialog's accept button ("Save").
nudge_pointer
xdotool mousemove --window "$window" $((WIDTH - 8 - 48 - 4 - 24)) $((32 + 8 + 18)) click 1
sleep 1
xdotool mousemove --window "$window" $((WIDTH / 2 + 116)) $((HEIGHT / 2 + 172)) click 1
saved() { [ -n "$(find "$home/Pictures" -name '*.png' -size +1k)" ]; }
wait_for 10 saved || { keep stall-save; fail "no screenshot saved while a read stalls"; }

close_window
echo "FIGURE close to the end of the process: $close_ms ms, exit code $code"
[ "$code" -eq 0 ] || fail "the player exited with $code"
[ "$close_ms" -lt $((READ_STALL_MS / 2)) ] || fail "the player took $close_ms ms to end: it waited for the stalled read"
log_has "App exited with code 0" || fail "the exit is not logged"
log_has "Validation result +kVerified" || fail "no verdict for the dropped file in the log"

echo "A media back end held in a read of a file that the parser accepted (as by a demuxer busy for"
echo "minutes) holds neither the window nor the exit: given up, the file is unsupported; a file"
echo "dropped then opens at once, and a termination signal ends the player at once."
# Only the demuxer's reads stall; the parser reads the file as usual.
backend="$work/export.fault-stall${BACKEND_STALL_MS}:qtdemux0:sink@0.mp4"
cp "$signed" "$backend"
start_player "$backend"
wait_for 40 unsupported_screen || { keep backend-stuck; fail "no unsupported-file screen for the stuck back end"; }
keep backend-stuck-unsupported
start_drop "$work/dropped.mp4"
dropped_file_shows backend-stuck-drop "$BACKEND_STALL_MS" "the back end of the file before stuck"
terminated_at=$(now_ms)
kill -TERM "$pid"
gone() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 30 gone || fail "the player did not end on SIGTERM while a back end let go still waits"
echo "FIGURE SIGTERM to the end of the process, a back end let go still waiting: $(($(now_ms) - terminated_at)) ms"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" -eq 0 ] || fail "the player exited with $code"
log_has 'The media back end did not stop within [0-9]+ ms; its player is let go' \
    || fail "the back end was not held: nothing was shown"
log_has "App exited with code 0" || fail "the exit is not logged"
! grep -q "static objects cleaned up while" "$home/console.log" \
    || fail "the player cleaned up static objects under the back end that still waits"

echo "The window closed while the file's own back end is held in its read: the player ends at once."
start_player "$backend"
sleep 3
keep backend-stuck-loading
close_window
echo "FIGURE close to the end of the process, the back end held in a read: $close_ms ms, exit code $code"
[ "$code" -eq 0 ] || fail "the player exited with $code"
[ "$close_ms" -lt $((BACKEND_STALL_MS / 2)) ] || fail "the player took $close_ms ms to end: it waited for the back end"
log_has 'The media back end did not stop within [0-9]+ ms; its player is let go' \
    || fail "the back end was not held at the end: nothing was shown"
log_has "App exited with code 0" || fail "the exit is not logged"
! grep -q "static objects cleaned up while" "$home/console.log" \
    || fail "the player cleaned up static objects under the back end that still waits"

echo "A preview that waits for a stalled disk when the window closes: the player ends within the"
echo "preview's time to stop, without cleaning up static objects under the thread that still waits."
# Only the preview player's reads stall: the export plays and is verified, its hover preview waits.
# The preview opens a file that the verdict's lease proves unchanged without the parser, so its
# reads are its demuxer's, the process's second (GStreamer names elements in the order made).
previewed="$work/export.fault-stall${READ_STALL_MS}:qtdemux1:sink@0.mp4"
cp "$fixtures/signed_three_fragments.mp4" "$previewed"
start_player "$previewed"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the export whose previews stall"
# A bar of the timeline (the window's bottom 64 px) in the middle of the window, as the player's
# own check hovers it; the pointer keeps moving there, so that the bars stay.
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $((WIDTH / 2 + step % 3)) $((HEIGHT - 64 + 24))
    sleep 0.2
done
keep preview-stalled
close_window
echo "FIGURE close to the end of the process, a preview waiting for the disk: $close_ms ms, exit code $code"
[ "$code" -eq 0 ] || fail "the player exited with $code"
# The thread waits in its own read, or lets go of a preview player whose demuxer waits in one.
log_has 'Thread "thumbnails" did not stop within [0-9]+ ms; left running|The media back end did not stop within [0-9]+ ms; its player is let go' \
    || fail "the preview did not wait for the disk: nothing was shown"
! grep -q "static objects cleaned up while" "$home/console.log" \
    || fail "the player cleaned up static objects under the preview thread that still waits"
log_has "App exited with code 0" || fail "the exit is not logged"

echo "PASS"
