#!/usr/bin/env bash
# Runs a command beside an export whose changes the player's watch cannot all see, in a mount
# namespace of its own so that nothing of the machine's mounts changes:
#
#   tmpfs:   the export on a tmpfs (which dates no write through a shared mapping), owned by
#            another user and writable by all, seen from a user namespace, where no lease can be
#            had on a file of another owner (F_SETLEASE needs ownership or CAP_LEASE). Making a
#            file of another owner needs root outside; a second user can only be mapped into a
#            namespace with newuidmap, which this machine need not have.
#   ramfs:   the same on a ramfs, which dates no such write either.
#   overlay: the export in the upper layer (a tmpfs) of an overlayfs, shown through the overlay,
#            whose lease the layer's own writers never break; needs only a user namespace.
#   loop:    the export on an ext4 image mounted read-only through a loop device, as a copy of a
#            USB stick is examined: a lease is held and mapped writes are dated, but the image can
#            be written beneath the file system, and the page cache shows the old bytes until the
#            export's pages are dropped (the writer does that). Needs root, mkfs.ext4 and debugfs.
#
# The command gets ZELVAR_UNWATCHED_EXPORT, the path to show, ZELVAR_UNWATCHED_WRITTEN, the path a
# writer maps, and ZELVAR_UNWATCHED_WRITTEN_AT, where the export's first byte lies in it, with
# ZELVAR_UNWATCHED_KIND. Exits 77 (a skipped test) where such a namespace cannot be made here.
#
#   on_unwatched_file_system.sh tmpfs|ramfs|overlay|loop EXPORT COMMAND [ARGUMENT...]
set -euo pipefail
readonly kind=$1 export=$2
shift 2
name=$(basename "$export")

skip() {
    echo "SKIP: $1" >&2
    exit 77
}

# Inside the namespace: the mount point is this process's own, gone with it.
if [[ -n ${ZELVAR_UNWATCHED_BASE:-} ]]; then
    base=$ZELVAR_UNWATCHED_BASE
    mount -t tmpfs -o mode=1777 unwatched "$base"
    written_at=0
    case $kind in
        tmpfs | ramfs)
            mkdir "$base/shared"
            [[ $kind == tmpfs ]] || mount -t ramfs -o mode=1777 shared "$base/shared"
            cp "$export" "$base/shared/$name"
            # Another owner's export that anyone may write, as on a shared folder.
            chown 12345:12345 "$base/shared/$name"
            chmod 666 "$base/shared/$name"
            shown=$base/shared/$name written=$base/shared/$name
            ;;
        overlay)
            mkdir "$base/lower" "$base/upper" "$base/work" "$base/merged"
            cp "$export" "$base/upper/$name"
            mount -t overlay overlay -o "lowerdir=$base/lower,upperdir=$base/upper,workdir=$base/work" "$base/merged"
            shown=$base/merged/$name written=$base/upper/$name
            ;;
        loop)
            image=$base/usb.img
            truncate -s 64M "$image"
            mkfs.ext4 -q -F -b 4096 "$image"
            mkdir "$base/stick"
            mount -o loop "$image" "$base/stick"
            cp "$export" "$base/stick/$name"
            umount "$base/stick"
            # Block by block: a fresh file system lays a small file out in one run of blocks.
            block=$(debugfs -R "bmap /$name 0" "$image" 2>/dev/null)
            written_at=$((block * 4096))
            cmp -s -n "$(stat -c %s "$export")" "$export" - < <(tail -c +$((written_at + 1)) "$image") \
                || { echo "the export does not lie in one run of the image's blocks" >&2; exit 1; }
            mount -o loop,ro "$image" "$base/stick"
            shown=$base/stick/$name written=$image
            ;;
    esac
    export ZELVAR_UNWATCHED_EXPORT=$shown ZELVAR_UNWATCHED_WRITTEN=$written ZELVAR_UNWATCHED_WRITTEN_AT=$written_at \
        ZELVAR_UNWATCHED_KIND=$kind
    unset ZELVAR_UNWATCHED_BASE
    # The command runs as the namespace's root, which is the user outside it: for the export of
    # another owner that is a user without CAP_LEASE in the machine's namespace.
    if [[ $kind == tmpfs || $kind == ramfs ]]; then
        exec unshare --user --map-root-user "$@"
    fi
    exec "$@"
fi

# The mount point outlives the namespace as an empty folder, which goes once the command ends.
base=$(mktemp -d)
trap 'rmdir "$base"' EXIT
case $kind in
    tmpfs | ramfs)
        [[ $(id -u) == 0 ]] || skip "a file of another owner on a $kind of its own needs root outside the namespace here"
        unshare --mount true 2>/dev/null || skip "no mount namespace can be made here"
        env ZELVAR_UNWATCHED_BASE="$base" unshare --mount --propagation private "$0" "$kind" "$export" "$@"
        ;;
    overlay)
        unshare --user --map-root-user --mount sh -c \
            'mount -t tmpfs t "$0" && mkdir "$0/l" "$0/u" "$0/w" "$0/m" &&
             mount -t overlay o -o "lowerdir=$0/l,upperdir=$0/u,workdir=$0/w" "$0/m"' "$base" 2>/dev/null \
            || skip "no overlayfs can be mounted in a user namespace here"
        env ZELVAR_UNWATCHED_BASE="$base" unshare --user --map-root-user --mount --propagation private \
            "$0" "$kind" "$export" "$@"
        ;;
    loop)
        [[ $(id -u) == 0 ]] || skip "a loop device needs root here"
        command -v mkfs.ext4 >/dev/null && command -v debugfs >/dev/null || skip "no mkfs.ext4 and debugfs here"
        unshare --mount true 2>/dev/null || skip "no mount namespace can be made here"
        env ZELVAR_UNWATCHED_BASE="$base" unshare --mount --propagation private "$0" "$kind" "$export" "$@"
        ;;
    *)
        echo "usage: $0 tmpfs|ramfs|overlay|loop EXPORT COMMAND [ARGUMENT...]" >&2
        exit 64
        ;;
esac
