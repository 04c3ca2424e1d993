# Shell helper of the end-to-end scripts; source it.

# Runs the command until it succeeds, for at most four times $1 seconds. Each limit is what a
# quiet machine needs; the suite runs two tests per processor and a busy machine more, where one
# look at the screen can take a second. Waiting longer costs nothing but on a failure.
# The pause between tries doubles from 0.1 s to 0.5 s: a look at the screen (xdotool, import,
# convert) costs about 0.2 s of a processor, and looking every 0.1 s through a wait of a minute
# kept half a processor busy for nothing, beside the player it waits for.
wait_for() {
    local deadline=$((SECONDS + 4 * $1)) pause=1
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep "0.$pause"
        pause=$((pause < 3 ? 2 * pause : 5))
    done
}
