#!/usr/bin/env bash
# Installs everything, builds, and runs the player on a video: the file given as the first
# argument, else a sample clip made with ffmpeg in the build folder. Without a display
# ($DISPLAY and $WAYLAND_DISPLAY empty) the player runs in a virtual X server (xvfb-run);
# stop it with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)"

video=${1:-"$root/build/samples/sample.mp4"}
if [ $# -eq 0 ] && [ ! -f "$video" ]; then
    mkdir -p "$(dirname "$video")"
    ffmpeg -v error -y -f lavfi -i testsrc2=duration=20:size=1280x720:rate=25 \
        -f lavfi -i sine=frequency=440:duration=20 \
        -c:v libx264 -bf 0 -pix_fmt yuv420p -c:a aac -shortest "$video"
fi

player="$root/build/app/ZelvarMediaPlayer"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running the player in a virtual X server."
    exec xvfb-run -a "$player" "$video"
fi
exec "$player" "$video"
