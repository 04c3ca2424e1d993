# Shell helper of the end-to-end scripts; source it.

# Runs the command until it succeeds, every 0.1 s, for at most four times $1 seconds. Each limit
# is what a quiet machine needs; the suite runs two tests per processor and a busy machine more,
# where one look at the screen can take a second. Waiting longer costs nothing but on a failure.
wait_for() {
    local deadline=$((SECONDS + 4 * $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
