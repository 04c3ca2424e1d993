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
if [[ $(id -u) -ne 0 ]]; then
    exec unshare --user --map-current-user bash -c "$set_limit"' && exec "$@"' watch-limit "$@"
fi

# Root maps every id below 65536 to itself, so that a test can still give a file to another owner
# there, as it does outside: a namespace of one id has no other owner. Only the namespace's parent
# may write such a map; the namespace's shell waits for it, and then starts one that is root there
# with its capabilities.
mapped=$(mktemp -d)
trap 'rm -rf "$mapped"' EXIT
mkfifo "$mapped/ready"
readonly limited_run="$set_limit"' && exec "$@"'
unshare --user bash -c 'read -r _ <"$0" && exec bash -c "$1" watch-limit "${@:2}"' \
    "$mapped/ready" "$limited_run" "$@" &
child=$!
own_namespace=$(readlink /proc/self/ns/user)
while [[ $(readlink "/proc/$child/ns/user" 2>/dev/null || echo gone) == "$own_namespace" ]]; do
    sleep 0.01
done
echo '0 0 65536' >"/proc/$child/uid_map"
echo '0 0 65536' >"/proc/$child/gid_map"
echo >"$mapped/ready"
status=0
wait "$child" || status=$?
exit "$status"
