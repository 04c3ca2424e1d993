#!/usr/bin/env bash
# Runs a command on two of the processors this process may use, which busy loops keep loaded
# FACTOR times over their number, as a machine shared by many jobs is; the rest of the machine is
# left alone. Tells the command the factor in ZELVAR_CPU_LOAD. Ends with the command's own exit
# code.
#
#   under_cpu_load.sh FACTOR COMMAND [ARGUMENT...]
set -euo pipefail
factor=$1
shift

# The processors allowed, from a list such as "0-3,6".
processors=()
IFS=, read -ra ranges < <(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
for range in "${ranges[@]}"; do
    for ((processor = ${range%-*}; processor <= ${range#*-}; processor++)); do
        processors+=("$processor")
    done
done
chosen=${processors[0]}
[ "${#processors[@]}" -lt 2 ] || chosen+=",${processors[1]}"
count=$(((${#processors[@]} < 2) ? 1 : 2))

burners=()
stop_burners() {
    kill "${burners[@]}" 2>/dev/null || true
}
trap stop_burners EXIT
for ((i = 0; i < factor * count; i++)); do
    taskset -c "$chosen" bash -c 'while :; do :; done' &
    burners+=($!)
done
echo "Running on processors $chosen with $((factor * count)) busy loops: $*"
ZELVAR_CPU_LOAD=$factor taskset -c "$chosen" "$@"
