#!/bin/sh
# Runs a command on a virtual X server of its own, 1280 × 900 at 24 bits (or the size that
# ZELVAR_SCREEN_SIZE gives as WIDTHxHEIGHT: the benchmarks play full screen on 1920x1200), with
# openbox as its window manager (without one, full screen, maximizing and the other window states
# never happen), and Qt on that server: an inherited QT_QPA_PLATFORM=offscreen would draw no
# video, layer or shader effect without a word. The one way the tests and the benchmarks get an X
# server. Exits with the command's code.
#
#   [ZELVAR_SCREEN_SIZE=WIDTHxHEIGHT] with-window-manager.sh COMMAND [ARGUMENT...]
set -eu
screen_size=${ZELVAR_SCREEN_SIZE:-1280x900}
case "$screen_size" in
*[!0-9x]* | *x*x* | x* | *x) screen_size="" ;;
*x*) ;;
*) screen_size="" ;;
esac
if [ -z "$screen_size" ]; then
    echo "ZELVAR_SCREEN_SIZE is WIDTHxHEIGHT, such as 1920x1200" >&2
    exit 2
fi
work=$(mktemp -d)
server=""
manager=""
# The server is waited for: one that is still ending holds its display's socket after its lock
# file has gone, and the next server to take that display would be unreachable.
cleanup() {
    [ -z "$manager" ] || kill "$manager" 2>/dev/null || true
    [ -z "$server" ] || { kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# A display of its own. A server whose display another one holds ends at once (the sockets are
# bound atomically) and the next number is tried; xvfb-run -a only looks for a lock file first, and
# two of its servers started side by side (ctest -j) may take the same number. Numbers from 1000 up
# stay clear of a desktop's and of xvfb-run's (99 up). The server writes its number to descriptor
# 3 once it takes connections; it never resets, not even when its last client leaves between two
# programs of a test.
display=$((1000 + $$ % 8000))
attempts=0
while :; do
    : >"$work/display"
    Xvfb ":$display" -displayfd 3 -screen 0 "${screen_size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/server.log" 2>&1 &
    server=$!
    tries=0
    until [ -s "$work/display" ] || ! kill -0 "$server" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -lt 400 ] || break
        sleep 0.05
    done
    [ -s "$work/display" ] && break
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
    attempts=$((attempts + 1))
    if [ "$attempts" -ge 20 ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
    fi
    display=$((display + 1))
done
DISPLAY=:$display
QT_QPA_PLATFORM=xcb
export DISPLAY QT_QPA_PLATFORM

# Ready once it announces the desktops of the screen. On a loaded machine openbox now and then
# fails to open a display that takes connections (1 start in 40 to 150 with ten side by side, as
# under xvfb-run): it is started again.
starts=0
tries=0
until xdotool get_num_desktops >/dev/null 2>&1; do
    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
        starts=$((starts + 1))
        if [ "$starts" -gt 5 ]; then
            echo "openbox did not start on $DISPLAY:" >&2
            cat "$work/manager.log" >&2
            exit 1
        fi
        openbox --sm-disable >"$work/manager.log" 2>&1 &
        manager=$!
    fi
    tries=$((tries + 1))
    if [ "$tries" -ge 400 ]; then
        echo "openbox did not announce its desktops on $DISPLAY" >&2
        exit 1
    fi
    sleep 0.05
done

code=0
"$@" || code=$?
exit "$code"
