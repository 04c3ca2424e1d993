#!/usr/bin/env bash
# CPU time of the real binary playing a signed export for 30 s on a virtual X server, the bars
# hidden after the first 5 s, for two builds in interleaved rounds (the machine may be shared):
#
#   tests/support/with-window-manager.sh bash bench/playback_cpu.sh BEFORE AFTER EXPORT [ROUNDS]
#
# Prints one line per run (seconds of CPU, user + system) and the load average before each.
set -euo pipefail
before=$1 after=$2 export_file=$3 rounds=${4:-3}
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

run() {
    local player=$1 home pid start end
    home=$(mktemp -d)
    mkdir -m 700 "$home/runtime"
    mkdir "$home/Pictures"
    HOME=$home XDG_RUNTIME_DIR=$home/runtime QT_QPA_PLATFORM=xcb QT_MEDIA_BACKEND=gstreamer LANGUAGE=en \
        "$player" "$export_file" >"$home/console.log" 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Zelvar Media Player' >/dev/null 2>&1; do sleep 0.1; done
    xdotool mousemove 0 0
    start=$(cpu_ticks "$pid")
    sleep 30
    end=$(cpu_ticks "$pid")
    kill -TERM "$pid"
    wait "$pid" || true
    rm -rf "$home"
    echo "$(( (end - start) * 100 / ticks ))" | sed 's/..$/.&/'
}

for round in $(seq "$rounds"); do
    for build in before after; do
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        if [ "$build" = before ]; then seconds=$(run "$before"); else seconds=$(run "$after"); fi
        echo "round $round $build: ${seconds} s CPU in 30 s (load $load)"
    done
done
