#!/usr/bin/env bash
# Runs a command beside a file system of each type that the watch of an open file tells apart, in a
# mount namespace of its own so that nothing of the machine's mounts changes: ext2, ext3, ext4, xfs
# and btrfs each in an image of its own mounted through a loop device, where its mkfs is installed
# and the kernel mounts it, and a tmpfs and a ramfs.
#
# The command gets ZELVAR_FILE_SYSTEMS: "TYPE:MOUNT-POINT:IMAGE" for each one mounted, separated by
# blanks, the image empty for a file system without one. Exits 77 (a skipped test) where no mount
# namespace can be made or nothing can be mounted here (it needs root).
#
#   on_mounted_file_systems.sh COMMAND [ARGUMENT...]
set -euo pipefail

skip() {
    echo "SKIP: $1" >&2
    exit 77
}

# Inside the namespace: the mounts are this process's own, gone with it, and each loop device goes
# with its mount.
if [[ -n ${ZELVAR_MOUNTS_BASE:-} ]]; then
    base=$ZELVAR_MOUNTS_BASE
    unset ZELVAR_MOUNTS_BASE
    mount -t tmpfs -o mode=1777 mounts "$base"
    mounted=()
    for type in ext2 ext3 ext4 xfs btrfs; do
        command -v "mkfs.$type" >/dev/null || continue
        image=$base/$type.img
        # Sparse: xfs needs 300 MiB at least, btrfs 114 MiB.
        truncate -s 320M "$image"
        case $type in
            ext*) made=(-q -F) ;;
            *) made=(-q -f) ;;
        esac
        if "mkfs.$type" "${made[@]}" "$image" >/dev/null 2>&1 && mkdir "$base/$type" \
            && mount -o loop "$image" "$base/$type" 2>/dev/null; then
            chmod 1777 "$base/$type"
            mounted+=("$type:$base/$type:$image")
        else
            echo "$type: not mounted here" >&2
        fi
    done
    for type in tmpfs ramfs; do
        mkdir "$base/$type"
        if mount -t "$type" -o mode=1777 "$type" "$base/$type" 2>/dev/null; then
            mounted+=("$type:$base/$type:")
        fi
    done
    export ZELVAR_FILE_SYSTEMS="${mounted[*]}"
    exec "$@"
fi

[[ $(id -u) == 0 ]] || skip "mounting file systems needs root here"
unshare --mount true 2>/dev/null || skip "no mount namespace can be made here"
# The mount point outlives the namespace as an empty folder, which goes once the command ends.
base=$(mktemp -d)
trap 'rmdir "$base"' EXIT
env ZELVAR_MOUNTS_BASE="$base" unshare --mount --propagation private "$0" "$@"
