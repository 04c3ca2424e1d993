#!/usr/bin/env bash
# Installs everything, builds the player and the sample maker (not the tests), and runs the
# player on a video: the file given as the first argument, else a sample signed export made in
# the build folder (a test clip, signed as a camera would sign it, recorded in three pieces with
# gaps between them). Without a display ($DISPLAY and $WAYLAND_DISPLAY empty) the player runs in
# a virtual X server (xvfb-run); stop it with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# Configured once; the build runs CMake again by itself when a list file has changed.
if [ ! -f "$root/build/build.ninja" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$root/build" -j"$(nproc)" --target ZelvarMediaPlayer make_signed_export

video=${1:-"$root/build/sample/signed-export.mp4"}
if [ $# -eq 0 ] && [ ! -f "$video" ]; then
    sample=$(dirname "$video")
    bash "$root/tests/fixtures/make_clip.sh" h264 audio 12 "$sample/clip.mp4"
    "$root/build/tests/fixtures/make_signed_export" "$sample/clip.mp4" "$video" --fragments 3 --gap-ms 300000
fi

player="$root/build/app/ZelvarMediaPlayer"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the player in a virtual X server."
    exec xvfb-run -a "$player" "$video"
fi
exec "$player" "$video"
