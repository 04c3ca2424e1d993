# Helpers of the end-to-end checks, sourced by each check with its arguments:
#   source e2e_common.sh PLAYER FIXTURE_DIR ARTEFACT_DIR [TOOL=PROGRAM...]
# Each tool the check needs is set as a variable of its name (drop_source=/.../drop_source); every
# check needs grab_region, its look at the screen. They run the real binary on the virtual X server
# that with-window-manager.sh provides, drive it with xdotool and look at it through screenshots of
# the screen. Every wait polls for its condition.

player=$1
fixtures=$2
artefacts=$3
shift 3
for tool in "$@"; do
    [[ "$tool" =~ ^([a-z][a-z0-9_]*)=(.+)$ ]] || { echo "not a tool: $tool" >&2; exit 2; }
    declare "${BASH_REMATCH[1]}=${BASH_REMATCH[2]}"
done
[ -n "${grab_region:-}" ] || { echo "no grab_region=PROGRAM given" >&2; exit 2; }
work=$(mktemp -d)
pid=""
rm -rf "$artefacts"
mkdir -p "$artefacts"

cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -n "${home:-}" ]; then
        echo "--- player output" >&2
        cat "$home/console.log" >&2 || true
    fi
    exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait_for.sh"

# Starts the player on the given file (or on none) with a home of its own and waits for its
# window, which it activates; sets pid, home, window and the window's X, Y, WIDTH and HEIGHT.
# The home holds an empty Pictures folder, or the files of the folder $pictures when it is set
# (no Pictures folder when it names none).
start_player() {
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -m 700 "$home/runtime"
    if [ -z "${pictures:-}" ]; then
        mkdir "$home/Pictures"
    elif [ -d "$pictures" ]; then
        cp -a "$pictures" "$home/Pictures"
    fi
    # One plugin registry for the check's players: in each new home GStreamer would build its own
    # again, a third of a second of a processor at every start.
    HOME=$home XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer LANGUAGE=en \
        GST_REGISTRY_1_0=$work/plugin-registry.bin "$player" "$@" >"$home/console.log" 2>&1 &
    pid=$!
    wait_for 30 find_window || fail "no player window"
    # Keys typed later reach the window's shortcuts only while it is the active one, which a busy
    # window manager may take a while to make it.
    wait_for 10 window_active || fail "the player window does not become active"
    read_geometry
}

window_active() {
    xdotool windowactivate "$window" >/dev/null 2>&1
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]
}

find_window() {
    window=$(xdotool search --onlyvisible --name '^Zelvar Media Player — 1\.0$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

read_geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
}

# A termination signal ends the player normally, and it logs its exit.
stop_player() {
    kill -TERM "$pid"
    local code=0
    wait "$pid" || code=$?
    pid=""
    [ "$code" -eq 0 ] || fail "the player exited with $code"
    grep -q "App exited with code 0" "$home/Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log" \
        || fail "the exit is not logged"
}

# The screen's picture of a region of the window (x y width height, in window pixels):
# capture x y w h PICTURE.png
capture() {
    "$grab_region" $((X + $1)) $((Y + $2)) "$3" "$4" "$5"
}

# Keeps a picture of the whole window as an artefact: keep NAME
keep() {
    read_geometry
    capture 0 0 "$WIDTH" "$HEIGHT" "$artefacts/$1.png"
}

# The player has drawn the first frame of its video: it says so on its console.
first_frame_drawn() {
    grep -q '\] Video frames ' "$home/console.log"
}

# The player's log, once it has exited, has a line that matches: log_has PATTERN
log_has() {
    grep -qE "$1" "$home/Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log"
}

# How many pixels of the region have exactly the colour RRGGBB: count_colour RRGGBB x y w h
count_colour() {
    capture "$2" "$3" "$4" "$5" "$work/region.png"
    convert "$work/region.png" -fill black +opaque "#$1" -fill white -opaque "#$1" \
        -format "%[fx:round(mean*w*h)]" info:
}

# The number a frame of the counter export carries: eight blocks side by side in its bottom tenth,
# the lowest bit at the left, white for 1, read from one row of a picture: strip_number PICTURE ROW
strip_number() {
    local values value number=0 bit=1
    values=$(convert "$1" -crop "x1+0+$2" +repage -scale 8x1! -colorspace gray -depth 8 gray:- | od -An -tu1)
    for value in $values; do
        [ "$value" -gt 128 ] && number=$((number + bit))
        bit=$((bit * 2))
    done
    echo "$number"
}

# The number of the counter export's frame on screen: the 320 × 240 export is drawn 650 × 488 in
# the middle of the first window, under the top bar.
shown_frame() {
    capture $((WIDTH / 2 - 325)) $((100 + 488 * 19 / 20)) 650 1 "$work/strip.png"
    strip_number "$work/strip.png" 0
}

# The colour of the picture's first stripe (the test pattern's red) of a 320 × 240 clip, which
# the player draws 650 px wide in the middle of its first window.
stripe_colour() {
    capture $((WIDTH / 2 - 262)) $((HEIGHT / 2 - 56)) 1 1 "$work/stripe.png"
    convert "$work/stripe.png" -format '%[pixel:p{0,0}]' info:
}

# Opens a signed export, keeps its picture under the Verified badge as an artefact and closes it;
# sets colour to its first stripe's colour: verified_colour FILE ARTEFACT
verified_colour() {
    start_player "$1"
    wait_for 20 badge_shows 5ae4af || fail "no Verified badge for $1"
    xdotool mousemove 0 0
    sleep 1
    colour=$(stripe_colour)
    keep "$2"
    stop_player
}

# A moving pointer over the video keeps the bars on screen.
nudge_pointer() {
    xdotool mousemove --window "$window" $((WIDTH / 2 + RANDOM % 20)) $((HEIGHT / 2))
}

# The top bar's left badges show the colour (the title bar is 32 high, the badges 20).
badge_shows() {
    nudge_pointer
    [ "$(count_colour "$1" 0 32 500 40)" -gt 100 ]
}

# The window covers the whole screen (1280 × 900); or it is narrower than the screen.
is_full_screen() {
    read_geometry
    [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 900 ]
}

is_normal() {
    read_geometry
    [ "$WIDTH" -lt 1280 ]
}

# Clicks the top bar's screenshot button and waits for its save dialog, whose picture it keeps
# once the folder's files are listed: open_screenshot_dialog PICTURE_NAME
open_screenshot_dialog() {
    capture $((WIDTH / 2 - 150)) $((HEIGHT / 2 - 100)) 300 200 "$work/no-dialog.png"
    xdotool mousemove --window "$window" $((WIDTH - 8 - 48 - 4 - 24)) $((32 + 8 + 18)) click 1
    dialog_shown() { region_is different "$work/no-dialog.png" $((WIDTH / 2 - 150)) $((HEIGHT / 2 - 100)) 300 200; }
    wait_for 10 dialog_shown || fail "no save dialog"
    sleep 1
    keep "$1"
}

# Two looks at a region differ (or are the same): region_is same|different BEFORE.png x y w h
region_is() {
    capture "$3" "$4" "$5" "$6" "$work/region-now.png"
    local difference
    difference=$(compare -metric AE "$work/region-now.png" "$2" null: 2>&1 || true)
    if [ "$1" = same ]; then [ "$difference" = "0" ]; else [ "$difference" != "0" ]; fi
}

# The bars fade in when the pointer moves, and fade out 5 s after it last did. They are fully
# shown once the play button, at the bottom bar's left, is drawn in its own colour, not in a mix of
# it with the page's: on a loaded machine a look can come before the move has shown them, and two
# such looks agree.
readonly BAR_BUTTON=404040
controls_shown() {
    nudge_pointer
    [ "$(count_colour "$BAR_BUTTON" 8 $((HEIGHT - 108)) 48 36)" -gt 1000 ]
}

# The picture of a region with the bars shown, once two looks agree: settled_picture x y w h PICTURE
settled_picture() {
    wait_for 5 controls_shown || return 1
    capture "$@"
    two_looks_agree() {
        controls_shown || return 1
        cp "$5" "$work/settled-before.png"
        capture "$@"
        [ "$(compare -metric AE "$5" "$work/settled-before.png" null: 2>&1 || true)" = "0" ]
    }
    wait_for 5 two_looks_agree "$@"
}

# A region differs between two looks 0.3 s apart: region_moves x y w h
region_moves() {
    capture "$1" "$2" "$3" "$4" "$work/moves-before.png"
    sleep 0.3
    region_is different "$work/moves-before.png" "$1" "$2" "$3" "$4"
}

now_ms() {
    date +%s%3N
}

find_source() {
    source_window=$(xdotool search --onlyvisible --name '^drop source$' 2>/dev/null | head -n 1)
    [ -n "$source_window" ]
}

# Drags the file from the drop source (the program in $drop_source) onto the middle of the
# player's window and releases it; sets dropped_at (ms) and source_pid: start_drop FILE
start_drop() {
    QT_QPA_PLATFORM=xcb LD_PRELOAD= "$drop_source" "$1" >/dev/null 2>&1 &
    source_pid=$!
    local step
    wait_for 10 find_source || fail "no drop source"
    eval "$(xdotool getwindowgeometry --shell "$source_window" | sed 's/^/SOURCE_/')"
    local from_x=$((SOURCE_X + 50)) from_y=$((SOURCE_Y + 50)) to_x=$((X + WIDTH / 2)) to_y=$((Y + HEIGHT / 2))
    xdotool mousemove "$from_x" "$from_y" sleep 0.1 mousedown 1 sleep 0.2
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((from_x + (to_x - from_x) * step / 8)) $((from_y + (to_y - from_y) * step / 8)) sleep 0.05
    done
    xdotool sleep 0.1 mouseup 1
    dropped_at=$(now_ms)
}

# The drop source goes once the player has taken the drop.
end_drop() {
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
}
