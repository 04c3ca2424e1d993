#!/usr/bin/env bash
# Runs a command beside an export that neither a read lease nor its dates can watch, as the issue
# found them, in a mount namespace of its own so that nothing of the machine's mounts changes:
#
#   tmpfs:   the export on a tmpfs (which dates no write through a shared mapping), owned by
#            another user and writable by all, seen from a user namespace, where no lease can be
#            had on a file of another owner (F_SETLEASE needs ownership or CAP_LEASE). Making a
#            file of another owner needs root outside; a second user can only be mapped into a
#            namespace with newuidmap, which this machine need not have.
#   overlay: the export in the upper layer (a tmpfs) of an overlayfs, shown through the overlay,
#            whose lease the layer's own writers never break; needs only a user namespace.
#
# The command gets ZELVAR_UNWATCHED_EXPORT, the path to show, and ZELVAR_UNWATCHED_WRITTEN, the
# path a writer maps, with ZELVAR_UNWATCHED_KIND. Exits 77 (a skipped test) where such a namespace
# cannot be made here.
#
#   on_unwatched_file_system.sh tmpfs|overlay EXPORT COMMAND [ARGUMENT...]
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
    case $kind in
        tmpfs)
            cp "$export" "$base/$name"
            # Another owner's export that anyone may write, as on a shared folder.
            chown 12345:12345 "$base/$name"
            chmod 666 "$base/$name"
            shown=$base/$name written=$base/$name
            ;;
        overlay)
            mkdir "$base/lower" "$base/upper" "$base/work" "$base/merged"
            cp "$export" "$base/upper/$name"
            mount -t overlay overlay -o "lowerdir=$base/lower,upperdir=$base/upper,workdir=$base/work" "$base/merged"
            shown=$base/merged/$name written=$base/upper/$name
            ;;
    esac
    export ZELVAR_UNWATCHED_EXPORT=$shown ZELVAR_UNWATCHED_WRITTEN=$written ZELVAR_UNWATCHED_KIND=$kind
    unset ZELVAR_UNWATCHED_BASE
    # The command runs as the namespace's root, which is the user outside it: for the tmpfs export
    # of another owner that is a user without CAP_LEASE in the machine's namespace.
    if [[ $kind == tmpfs ]]; then
        exec unshare --user --map-root-user "$@"
    fi
    exec "$@"
fi

# The mount point outlives the namespace as an empty folder, which goes once the command ends.
base=$(mktemp -d)
trap 'rmdir "$base"' EXIT
case $kind in
    tmpfs)
        [[ $(id -u) == 0 ]] || skip "a file of another owner on a tmpfs of its own needs root outside the namespace here"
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
    *)
        echo "usage: $0 tmpfs|overlay EXPORT COMMAND [ARGUMENT...]" >&2
        exit 64
        ;;
esac
