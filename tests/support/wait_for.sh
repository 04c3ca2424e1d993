# Shell helper of the end-to-end scripts; source it.

# Runs the command until it succeeds, every 0.1 s, for at most $1 seconds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
