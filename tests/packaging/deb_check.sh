#!/usr/bin/env bash
# The Debian package of the player: built by CPack from the build folder (no rebuild), it holds
# the installed tree under /usr with its changelog and copyright file, its program searches no
# library folder of its own, lintian finds no error in it, and its Depends name the package of every library the program
# links, the package of every Qt QML module its screens import, and reach (through their own
# dependencies) the package of every library the installed program had loaded while it played a
# signed export (LOADED_LIBRARIES, written by install_check.sh).
#
#   deb_check.sh BUILD_DIR LOADED_LIBRARIES QML_SOURCES QT_QML_DIR
set -euo pipefail

build=$1
loaded_libraries=$2
qml_sources=$3
qt_qml=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

echo "CPack makes the package from the build folder."
cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || fail "cpack: $(cat "$work/cpack.log")"
packages=("$work"/out/zelvar-media-player_*_amd64.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    fail "not one package: $(ls "$work/out")"
fi
deb=${packages[0]}
echo "  $(basename "$deb")"

echo "It installs the program, the desktop entry, the AppStream file and the icons under /usr."
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/ZelvarMediaPlayer ./usr/share/applications/com.zelvar.MediaPlayer.desktop \
    ./usr/share/metainfo/com.zelvar.MediaPlayer.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/com.zelvar.MediaPlayer.png; do
    grep -qxF "$file" <<<"$contents" || fail "$file is not in the package"
done

echo "Its changelog's latest entry is the package's own version."
version=$(dpkg-deb -f "$deb" Version)
latest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zelvar-media-player/changelog.Debian.gz | gzip -dc \
    | head -n 1)
[[ $latest == "zelvar-media-player ($version) "* ]] || fail "the changelog's latest entry is \"$latest\", the package $version"

echo "Lintian finds no error in it (its warnings are printed)."
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
sed 's/^/  /' "$work/lintian.log"

# The package names of a Depends field, without versions and with every alternative.
depends=$(dpkg-deb -f "$deb" Depends)
echo "  Depends: $depends"
direct=$(sed 's/(.*)//; s/ //g' <<<"${depends//[,|]/$'\n'}" | grep -v '^$' | sort -u)
# Prints "FILE PACKAGE" for each file named on standard input, PACKAGE "(none)" where none holds it.
# Reads dpkg's file lists at once (dpkg -S takes seconds a call on a loaded machine) and compares
# real paths without a leading /usr: Debian 12 records as /lib what merged /usr shows as /usr/lib.
owners() {
    xargs -r readlink -f | awk '
        function key(path) { sub(/^\/usr\//, "/", path); return path }
        FNR == NR { file[key($0)] = $0; order[++n] = key($0); next }
        (key($0) in file) && !(key($0) in owner) {
            package = FILENAME; sub(/.*\//, "", package); sub(/\.list$/, "", package); sub(/:.*/, "", package)
            owner[key($0)] = package
        }
        END { for (i = 1; i <= n; i++) print file[order[i]], (order[i] in owner ? owner[order[i]] : "(none)") }
    ' - /var/lib/dpkg/info/*.list
}
missing=()

# Each installed package with the names it provides: "PACKAGE NAME...".
provides=$(dpkg-query -W -f='${Package} ${Provides}\n' | sed 's/([^)]*)//g; s/,//g')
names_of() { awk -v p="$1" '$1 == p { for (i = 1; i <= NF; i++) print $i }' <<<"$provides"; }
# Whether a package, or a name it provides, is among the given names: covered PACKAGE NAMES.
covered() { names_of "$1" | grep -qxF -f - <(echo "$2"); }

echo "Every library the program links comes from a package it depends on, and is found in the system's folders."
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/ZelvarMediaPlayer
search=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
[ -z "$search" ] || fail "the installed program names library folders of its own: $search"
readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >"$work/needed"
ldd "$program" | awk 'NR == FNR { needed[$1] = 1; next } ($1 in needed) && $3 ~ /^\// { print $3 }' "$work/needed" - \
    >"$work/linked"
[ "$(wc -l <"$work/linked")" -eq "$(wc -l <"$work/needed")" ] || fail "a linked library is not found: $(ldd "$program")"
while read -r library package; do
    covered "$package" "$direct" || missing+=("$package (links $library)")
done < <(owners <"$work/linked")

echo "Its scripts keep the GStreamer plugin registry that every user reads: made on installation and"
echo "whenever a package changes GStreamer's plugin folder, by its helper, readable by all."
dpkg-deb -e "$deb" "$work/control"
plugin_folder=$(pkg-config --variable=pluginsdir gstreamer-1.0)
grep -qxF "interest-noawait $plugin_folder" "$work/control/triggers" \
    || fail "the trigger does not follow $plugin_folder: $(cat "$work/control/triggers")"
helper=/usr/libexec/zelvar-media-player/update-plugin-registry
grep -qF "$helper" "$work/control/postinst" || fail "postinst does not run $helper"
[ -x "$work/control/postinst" ] && [ -x "$work/control/postrm" ] || fail "the package's scripts are not executable"
"$work/root$helper" "$work/registry/registry.bin" || fail "the helper writes no registry"
[ "$(stat -c %a "$work/registry/registry.bin")" = 644 ] || fail "the registry is not readable by all alone"

echo "Every Qt QML module that the screens import comes from a package it depends on."
grep -rhoE '^import [A-Za-z0-9.]+' --include='*.qml' "$qml_sources" | awk '{ print $2 }' | sort -u | while read -r module; do
    # Modules without a qmldir of Qt's are the project's own, built into the program.
    qmldir=$qt_qml/${module//.//}/qmldir
    [ ! -f "$qmldir" ] || echo "$qmldir"
done >"$work/qmldirs"
[ -s "$work/qmldirs" ] || fail "no Qt QML module found under $qt_qml"
while read -r qmldir package; do
    covered "$package" "$direct" || missing+=("$package (QML module ${qmldir#"$qt_qml"/})")
done < <(owners <"$work/qmldirs")

echo "Every library loaded while playing comes from a package that the dependencies reach."
[ -s "$loaded_libraries" ] || fail "no list of loaded libraries in $loaded_libraries"
# The installed packages behind the names (a name may be one that a package provides); apt-cache
# prints each package it reaches on a line of its own, its dependencies indented below.
installed=$(awk 'NR == FNR { name[$1] = 1; next } { for (i = 1; i <= NF; i++) if ($i in name) print $1 }' \
    <(echo "$direct") - <<<"$provides" | sort -u)
# shellcheck disable=SC2086
reached=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $installed | grep -E '^[a-z0-9]' | sed 's/:.*//' | sort -u)
while read -r library package; do
    covered "$package" "$reached" || missing+=("$package (loads $library)")
done < <(owners <"$loaded_libraries")

if [ ${#missing[@]} -gt 0 ]; then
    printf '  missing: %s\n' "${missing[@]}" | sort -u >&2
    fail "the package does not depend on everything the program needs"
fi
echo "PASS"
