#!/usr/bin/env bash
# Installs everything, builds, and runs the player.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)"

# A sample signed export to open: a test clip, signed as a camera would sign it, recorded in
# three pieces with gaps between them.
sample="$root/build/sample"
bash "$root/tests/fixtures/make_clip.sh" h264 audio 12 "$sample/clip.mp4"
"$root/build/tests/fixtures/make_signed_export" "$sample/clip.mp4" "$sample/signed-export.mp4" \
    --fragments 3 --gap-ms 300000
echo "Sample signed export: $sample/signed-export.mp4"
echo "The player application is not built yet; only its libraries and tests are."
