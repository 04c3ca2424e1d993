#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  # build
  cmake ninja-build mold g++ clang pkg-config git
  # sanitizers and the fuzzer runtime for clang
  libclang-rt-14-dev
  # the code format (.clang-format)
  clang-format
  # Qt
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-declarative-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  qt6-tools-dev qt6-l10n-tools
  # the shader of our stand-in for QtQuick.Effects, baked at build time
  qt6-shadertools-dev qt6-shader-baker
  # QML modules
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel qml6-module-qtquick-shapes qml6-module-qtqml-workerscript
  qml6-module-qtqml-models qml6-module-qtcore qml6-module-qtmultimedia qml6-module-qttest
  qml6-module-qt5compat-graphicaleffects
  # libraries
  libssl-dev openssl libsqlite3-dev libsqlitecpp-dev libspdlog-dev libfmt-dev libboost-dev libbenchmark-dev
  # the pointer's buttons as the X server has them, for the window's own frame
  libxcb1-dev
  # media
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav ffmpeg
  # the decoders of Qt's GStreamer back end are set through GStreamer's own interface, their
  # 10-bit pictures laid out with its video library
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  # assets
  fonts-roboto-unhinted
  # the fixed-width face of the digests in the verification report's PDF
  fonts-dejavu-core
  # end-to-end
  xvfb xauth openbox xdotool x11-xkb-utils imagemagick
  # their look at the screen, a PNG file of a region
  libpng-dev
  # the accessibility bus test: a session bus, the bus's registry and its Python client
  dbus at-spi2-core python3-pyatspi
  # the schema check of the verification records that `--verify --json` and the report write
  python3-jsonschema
  # the screenshot's metadata block read back as the common tools show it
  libimage-exiftool-perl
  # the report's PDF read back in its test: its pages as pictures (pdftoppm), its text (pdftotext)
  poppler-utils
  # packaging: the desktop entry, the AppStream file, the Debian package and its policy check,
  # and the file associations
  desktop-file-utils appstream dpkg-dev lintian xdg-utils
)

# One query for all packages: a query per package costs seconds on a loaded machine, at every run.
declare -A installed
while read -r status name; do
  [ "$status" = "installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)

missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -q
  $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
