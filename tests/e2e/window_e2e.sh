#!/usr/bin/env bash
# End-to-end check of the window's standard buttons: the real binary on a virtual X server with a
# window manager (run it through tests/support/with-window-manager.sh). After every
# change of the window's size or state (a resize by its edge and by the window manager, maximizing
# and restoring by a double click on the title bar and by the zoom button, full screen, minimizing)
# the close, minimize and zoom buttons stand on screen exactly where a fresh window shows them, and
# a click there acts. Pictures of the window at each step are kept in ARTEFACT_DIR.
#
#   window_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af # the verdict badge: verified
readonly CLOSE=ff5f57    # the close button's circle

# The three buttons, 14 wide and 20 apart from 16 off the left edge, centred in the 32-pixel title
# bar; the region around them reaches to the title bar's bottom.
readonly BUTTONS="0 0 96 32"
readonly CLOSE_AT="23 16"
readonly MINIMIZE_AT="43 16"
readonly ZOOM_AT="63 16"

# The pointer rests over the page, away from the buttons, whose glyphs show while it is over them.
buttons_stand_as_fresh() {
    nudge_pointer
    region_is same "$work/buttons-fresh.png" $BUTTONS
}

# Waits until the buttons stand as in a fresh window and keeps a picture of the window: settled NAME
settled() {
    wait_for 10 buttons_stand_as_fresh || { keep "$1"; fail "the buttons are not in place after: $1"; }
    keep "$1"
}

click_at() {
    xdotool mousemove --window "$window" $1 $2 click 1
}

is_taller_than() {
    read_geometry
    [ "$HEIGHT" -gt "$1" ]
}

is_shorter_than() {
    read_geometry
    [ "$HEIGHT" -lt "$1" ]
}

# Maximized, the frameless window covers the screen as in full screen, but keeps its title bar.
is_maximized() {
    is_full_screen && [ "$(count_colour "$CLOSE" $BUTTONS)" -gt 0 ]
}

# No window of the player is shown; the window's id stays as it was.
is_minimized() {
    local shown=$window
    if find_window; then return 1; fi
    window=$shown
}

echo "A fresh window shows its three buttons in the title bar."
start_player "$fixtures/signed_h265_audio.mp4"
# The player page: the only page that takes F for full screen.
wait_for 20 badge_shows "$VERIFIED" || fail "no player page"
nudge_pointer
sleep 0.5
capture $BUTTONS "$work/buttons-fresh.png"
cp "$work/buttons-fresh.png" "$artefacts/buttons-fresh.png"
[ "$(count_colour "$CLOSE" $BUTTONS)" -gt 50 ] || fail "no close button in a fresh window"
keep window-fresh
fresh_height=$HEIGHT

echo "Dragged taller by its bottom edge."
edge_x=$((WIDTH / 2))
edge_y=$((HEIGHT - 2))
xdotool mousemove --window "$window" "$edge_x" "$edge_y" mousedown 1
# The window manager follows the pointer once it has taken the drag over: move like a hand.
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" "$edge_x" $((edge_y + 10 * step))
    sleep 0.03
done
xdotool mouseup 1
wait_for 10 is_taller_than "$fresh_height" || fail "the bottom edge does not resize the window"
settled window-taller

echo "No smaller than 840 × 712."
read_geometry
taller_width=$WIDTH
taller_height=$HEIGHT
xdotool windowsize "$window" 500 400
wait_for 10 is_shorter_than "$taller_height" || fail "the window does not get smaller"
sleep 0.5
read_geometry
[ "$WIDTH" -eq 840 ] && [ "$HEIGHT" -eq 712 ] || fail "the window was made $WIDTH × $HEIGHT"
xdotool windowsize "$window" "$taller_width" "$taller_height"
wait_for 10 is_taller_than $((taller_height - 1)) || fail "the window does not grow back"

echo "Made shorter by the window manager."
read_geometry
xdotool windowsize "$window" "$WIDTH" $((HEIGHT - 60))
wait_for 10 is_shorter_than "$HEIGHT" || fail "the window does not get shorter"
settled window-shorter

echo "A flick of the title bar, over before the player has handled it, leaves the window in place."
read_geometry
flicked_x=$X
flicked_y=$Y
flick_x=$((WIDTH / 2 - 150))
# Held meanwhile, the player handles the press only after the release, however busy the machine:
# a player that handled it sooner would rightly move the window with the pointer until then.
kill -STOP "$pid"
xdotool mousemove --window "$window" "$flick_x" 16 mousedown 1 \
    mousemove --window "$window" $((flick_x - 10)) 26 mousemove --window "$window" $((flick_x - 20)) 36 \
    mousemove --window "$window" $((flick_x - 30)) 46 mouseup 1
kill -CONT "$pid"
# A window manager left moving the window would carry it along with the pointer.
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --window "$window" $((WIDTH / 2 + 20 * step)) $((HEIGHT / 2 + 10 * step))
    sleep 0.03
done
sleep 0.5
read_geometry
[ "$X" -eq "$flicked_x" ] && [ "$Y" -eq "$flicked_y" ] || fail "a flick of the title bar leaves the window moving"
settled window-after-flick

echo "Maximized and restored by a double click on the title bar."
xdotool mousemove --window "$window" $((WIDTH / 2 + 200)) 16 click --repeat 2 --delay 80 1
wait_for 10 is_maximized || fail "a double click on the title bar does not maximize"
settled window-maximized-by-double-click
xdotool mousemove --window "$window" $((WIDTH / 2 + 200)) 16 click --repeat 2 --delay 80 1
wait_for 10 is_normal || fail "a double click on the title bar does not restore"
settled window-restored-by-double-click

echo "Maximized and restored by the zoom button."
click_at $ZOOM_AT
wait_for 10 is_maximized || fail "the zoom button does not maximize"
settled window-maximized-by-zoom
click_at $ZOOM_AT
wait_for 10 is_normal || fail "the zoom button does not restore"
settled window-restored-by-zoom

echo "F enters full screen, without the buttons, and leaves it."
xdotool key --window "$window" f
wait_for 10 eval 'is_full_screen && [ "$(count_colour "$CLOSE" $BUTTONS)" -eq 0 ]' \
    || fail "full screen is not entered, or shows the buttons"
keep window-full-screen
xdotool key --window "$window" f
wait_for 10 is_normal || fail "F does not leave full screen"
settled window-after-full-screen

echo "Minimized by the minimize button and restored."
click_at $MINIMIZE_AT
wait_for 10 is_minimized || fail "the minimize button does not minimize"
xdotool windowactivate "$window" 2>/dev/null || true
wait_for 10 find_window || fail "the window does not come back"
settled window-restored-from-minimized

# A click at the close button (x y) quits the player, which logs its exit.
close_quits() {
    click_at "$1" "$2"
    local code=0
    wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' || fail "the close button does not quit"
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "the player exited with $code"
    log_has "App exited with code 0" || fail "the exit is not logged"
    # Nothing of GStreamer's is disposed before it was stopped (a sanitizer build, which tears the
    # window down for its checks, leaves a sink that Qt's back end swaps in then in READY).
    if ! grep -qa "__asan_init\|__tsan_init" "$player"; then
        ! grep -q "Trying to dispose element" "$home/console.log" \
            || fail "GStreamer disposed an element that was not stopped: $(grep -A1 "Trying to dispose" "$home/console.log")"
    fi
}

echo "The close button quits the player."
close_quits $CLOSE_AT

echo "At twice the scale the player's least size, 840 × 712, would pass this 1280 × 900 screen: the"
echo "window opens within the screen, title bar and close button on it, and covers it exactly in"
echo "full screen, its bottom bar and timeline on the screen."
# The close button at twice the scale.
close_shown() { [ "$(count_colour "$CLOSE" 0 0 192 64)" -gt 200 ]; }
QT_SCALE_FACTOR=2 start_player "$fixtures/signed_h265_audio.mp4"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 900 ] \
    || fail "the window ($WIDTH × $HEIGHT at $X,$Y) passes the screen's edge"
wait_for 10 close_shown || fail "no close button on the screen"
wait_for 20 eval 'nudge_pointer; [ "$(count_colour "$VERIFIED" 0 64 1000 80)" -gt 400 ]' || fail "no player page"
keep window-twice-the-scale
# The window already fills the screen; full screen shows by the title bar going.
xdotool key --window "$window" f
wait_for 10 eval 'is_full_screen && ! close_shown' || fail "full screen does not cover the screen exactly"
nudge_pointer
keep window-twice-the-scale-full-screen
xdotool key --window "$window" f
wait_for 10 close_shown || fail "F does not leave full screen"
close_quits $((2 * ${CLOSE_AT% *})) $((2 * ${CLOSE_AT#* }))

echo "PASS"
