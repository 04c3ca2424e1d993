#!/usr/bin/env bash
# Runs a command as if its user had used up every inotify watch: in a user namespace of its own,
# mapped to the same user, whose limit of watches is 0, so that inotify_add_watch fails with
# ENOSPC while everything else works as before. The machine's own limit is left alone. Exits 77
# (a skipped test) where no such namespace can be made.
#
#   without_inotify_watches.sh COMMAND [ARGUMENT...]
set -euo pipefail
readonly set_limit='echo 0 >/proc/sys/user/max_inotify_watches'
if ! unshare --user --map-current-user bash -c "$set_limit" 2>/dev/null; then
    echo "SKIP: no user namespace with its own inotify limit can be made here" >&2
    exit 77
fi
exec unshare --user --map-current-user bash -c "$set_limit"' && exec "$@"' watch-limit "$@"
