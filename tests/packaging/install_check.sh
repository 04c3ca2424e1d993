#!/usr/bin/env bash
# The player installed as a desktop application: installs the build folder's program (no rebuild)
# into a scratch user's ~/.local, which writes that user's plugin registry, checks the installed
# tree, the desktop entry, the AppStream file and the icons, makes the entry the MP4 handler of a
# scratch home, and opens a signed export from another folder the way a file manager does
# (xdg-open, the entry's Exec line) on the X server it runs on (run it through
# tests/support/with-window-manager.sh): the installed program must show the verdict over the
# decoded video and log it. The shared libraries the running program has loaded then are written
# to LOADED_LIBRARIES for the package check; a picture of its window is kept in ARTEFACT_DIR.
#
#   install_check.sh BUILD_DIR SIGNED_EXPORT LOADED_LIBRARIES ARTEFACT_DIR
set -euo pipefail

build=$1
signed_export=$2
loaded_libraries=$3
artefacts=$4
readonly APP_ID=com.zelvar.MediaPlayer
readonly ICON_SIZES="16 24 32 48 64 128 256"

work=$(mktemp -d)
launcher=""
cleanup() {
    if [ -n "$launcher" ]; then
        pid=$(player_pid)
        [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
        wait "$launcher" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$work/console.log" ]; then
        echo "--- player output" >&2
        cat "$work/console.log" >&2
    fi
    exit 1
}

# shellcheck source=../support/wait_for.sh
source "$(dirname "$0")/../support/wait_for.sh"

# GStreamer's registry in a home, which it writes on the home's first start.
registry_of() { find "$1/.cache/gstreamer-1.0" -name 'registry.*.bin' -size +0 2>/dev/null; }

echo "The build folder installs into a user's home without building anything, and writes the"
echo "user's plugin registry there, as no package script follows."
installer=$work/installer
prefix=$installer/.local
env -u XDG_CACHE_HOME HOME="$installer" cmake --install "$build" --prefix "$prefix" >"$work/install.log" \
    || fail "cmake --install: $(cat "$work/install.log")"
[ -n "$(registry_of "$installer")" ] || fail "no plugin registry in the installing user's home"
desktop_entry=$prefix/share/applications/$APP_ID.desktop

echo "A staging folder (DESTDIR, as a package's) writes no registry."
env -u XDG_CACHE_HOME HOME="$work/stager" DESTDIR="$work/stage" cmake --install "$build" --prefix "$work/stager/.local" \
    >"$work/stage.log" || fail "cmake --install into a staging folder: $(cat "$work/stage.log")"
[ -z "$(registry_of "$work/stager")" ] || fail "a staging install wrote a plugin registry"
if [ "$(id -u)" -eq 0 ]; then
    echo "An installation into another user's home (as under sudo) leaves no registry of root's there."
    mkdir "$work/other" && chown nobody "$work/other"
    env -u XDG_CACHE_HOME HOME="$work/other" cmake --install "$build" --prefix "$work/other/.local" \
        >"$work/other.log" 2>&1 || fail "cmake --install into another user's home: $(cat "$work/other.log")"
    [ -z "$(registry_of "$work/other")" ] || fail "root wrote a plugin registry into another user's home"
fi

echo "The tree holds the program, its manual page, its desktop entry, its AppStream file, its icons,"
echo "the helper that writes the plugin registry the package keeps, and the package's changelog and"
echo "copyright file, nothing else."
expected="bin/ZelvarMediaPlayer
libexec/zelvar-media-player/update-plugin-registry
share/man/man1/ZelvarMediaPlayer.1.gz
share/applications/$APP_ID.desktop
share/metainfo/$APP_ID.metainfo.xml
share/doc/zelvar-media-player/changelog.Debian.gz
share/doc/zelvar-media-player/copyright"
for size in $ICON_SIZES; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
done
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(sort <<<"$expected")" ] || fail "installed files differ:"$'\n'"$(diff <(sort <<<"$expected") <(echo "$installed"))"
[ -x "$prefix/bin/ZelvarMediaPlayer" ] || fail "the program is not executable"

echo "The desktop entry and the AppStream file are valid."
validation=$(desktop-file-validate "$desktop_entry" 2>&1) || fail "desktop-file-validate: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
validation=$(appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" 2>&1) \
    || fail "appstreamcli validate: $validation"

echo "The entry opens MP4 files with the program and names an installed icon."
entry_value() { sed -n "s/^$1=//p" "$desktop_entry"; }
[ "$(entry_value Exec)" = "ZelvarMediaPlayer %f" ] || fail "Exec is $(entry_value Exec)"
[[ ";$(entry_value MimeType)" == *";video/mp4;"* ]] || fail "MimeType is $(entry_value MimeType)"
[ "$(entry_value Icon)" = "$APP_ID" ] || fail "Icon is $(entry_value Icon)"

echo "Each icon is a square PNG of its size, rounded: clear in the corner, opaque in the middle."
for size in $ICON_SIZES; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "$icon: $(identify "$icon")"
    alpha=$(convert "$icon" -format '%[fx:p{0,0}.a < 0.5 && p{w/2,h/2}.a == 1]' info:)
    [ "$alpha" = "1" ] || fail "$icon: no transparent corners"
done

# Runs a command in the scratch home $home with the data folders $data_dirs, outside any desktop
# session, so that only the entry installed there can answer.
xdg() {
    env -u XDG_CURRENT_DESKTOP -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DESKTOP_SESSION \
        HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_DIRS="$data_dirs" \
        XDG_CONFIG_DIRS="$work/no-config" "$@"
}
mkdir "$work/no-data" "$work/no-config"

echo "MP4 files have the program's entry as their default application:"
for setup in user-entry system-database; do
    data_dirs=$work/no-data
    home=$work/home-$setup
    mkdir -p "$home/runtime"
    [ -z "$(xdg xdg-mime query default video/mp4)" ] || fail "$setup: a default before the entry is installed"
    case "$setup" in
        # Installed for one user, as a user without the package would.
        user-entry) xdg xdg-desktop-menu install --novendor --mode user "$desktop_entry" ;;
        # Installed system-wide: the package's trigger rebuilds the desktop database.
        system-database)
            data_dirs=$prefix/share
            update-desktop-database "$prefix/share/applications"
            ;;
    esac
    default=$(xdg xdg-mime query default video/mp4)
    echo "  $setup: $default"
    [ "$default" = "$APP_ID.desktop" ] || fail "$setup: the default for video/mp4 is '$default'"
done

echo "Opened from another folder through the entry, the installed program logs the verdict."
elsewhere=$work/elsewhere
mkdir "$elsewhere"
cp "$signed_export" "$work/export.mp4"
[ "$(xdg xdg-mime query filetype "$work/export.mp4")" = "video/mp4" ] || fail "the export is not seen as video/mp4"
# The program's path lies in this run's own prefix: no other process has it.
player_pid() { pgrep -f "^$prefix/bin/ZelvarMediaPlayer " | head -n 1; }
(
    cd "$elsewhere"
    # A user's session: no test settings, the Qt media back end of its own choice.
    xdg env -u QT_MEDIA_BACKEND -u QT_QUICK_CONTROLS_STYLE PATH="$prefix/bin:$PATH" \
        xdg-open "$work/export.mp4" >"$work/console.log" 2>&1
) &
launcher=$!
verdict_shown() { grep -qE "Validation result +kVerified" "$work/console.log"; }
wait_for 60 verdict_shown || fail "no verdict from the installed program"
pid=$(player_pid)
[ -n "$pid" ] || fail "the program started by xdg-open is not running"

# The window shows the verdict badge (green) over the video. The bars fade out five seconds after
# the pointer last moved, which on a loaded machine can pass before the first look: each look
# moves the pointer first.
window_shown() { window=$(xdotool search --onlyvisible --name '^Zelvar Media Player' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for 30 window_shown || fail "no window of the installed program"
badge_shows_verified() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2 + RANDOM % 20)) $((HEIGHT / 2))
    import -window root -crop "500x40+$X+$((Y + 32))" +repage "$work/badge.png"
    [ "$(convert "$work/badge.png" -fill black +opaque '#5ae4af' -fill white -opaque '#5ae4af' \
        -format '%[fx:round(mean*w*h)]' info:)" -gt 100 ]
}
wait_for 30 badge_shows_verified || fail "the window does not show the verdict"
# Decoding the picture loads the last libraries: the demuxer and the decoder.
decoding() { grep -q '/libgstlibav\.so$' "/proc/$pid/maps"; }
wait_for 30 decoding || fail "the installed program does not decode the video"
awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u >"$loaded_libraries"
mkdir -p "$artefacts"
import -window "$window" "$artefacts/installed-player.png"

kill -TERM "$pid"
code=0
wait "$launcher" || code=$?
launcher=""
[ "$code" -eq 0 ] || fail "xdg-open and the program exited with $code"
log=$home/Library/Logs/ZelvarMediaPlayer/ZelvarMediaPlayer.log
grep -qE "Validation result +kVerified" "$log" || fail "no verdict in $log"
grep -q "App exited with code 0" "$log" || fail "the exit is not in $log"
[ -z "$(ls -A "$elsewhere")" ] || fail "the program wrote into its working folder: $(ls -A "$elsewhere")"
echo "PASS"
