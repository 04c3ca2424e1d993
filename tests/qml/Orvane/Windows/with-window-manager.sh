#!/bin/sh
# Runs a command on a virtual X server of 1280 × 900 with openbox as its window manager: without
# one, full screen, maximizing and the other window states never happen. Exits with the command's code.
set -eu
exec xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    openbox --sm-disable >/dev/null 2>&1 &
    manager=$!
    # Ready once it announces the desktops of the screen.
    tries=0
    until xdotool get_num_desktops >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || { echo "openbox did not start" >&2; exit 1; }
        sleep 0.05
    done
    code=0
    "$@" || code=$?
    kill "$manager"
    exit "$code"' sh "$@"
