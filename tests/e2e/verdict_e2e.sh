#!/usr/bin/env bash
# End-to-end check of a shown export whose bytes change (run it through
# tests/support/with-window-manager.sh): a signed byte written through a shared
# mapping, a tampered export rewritten with the genuine bytes, and another export written over a
# verified one. The verdict stands only over the bytes it read, and beside it the screen shows
# only what those bytes say. Pictures kept in ARTEFACT_DIR.
#
#   verdict_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR map_write=TOOL
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
readonly ATTENTION=ff725c

# Regions of the player page: the top bar under the title bar (verdict, date, name), and the
# timeline strip.
top_bar() { echo 0 32 "$WIDTH" 68; }
timeline_strip() { echo 0 $((HEIGHT - 64)) "$WIDTH" 64; }

# Keeps the top bar and the timeline as they look now, the bars shown: look_of NAME
look_of() {
    controls_shown || return 1
    capture $(top_bar) "$work/$1-top.png"
    capture $(timeline_strip) "$work/$1-timeline.png"
}

# A region looks as it did, but for the edges of text drawn a fraction of a pixel apart, as a
# timeline laid out anew draws its labels: alike BEFORE.png x y w h
alike() {
    capture "$2" "$3" "$4" "$5" "$work/alike-now.png"
    [ "$(compare -fuzz 20% -metric AE "$work/alike-now.png" "$1" null: 2>&1 || true)" = "0" ]
}

# The top bar and the timeline look as they did: looks_as NAME
looks_as() {
    controls_shown || return 1
    alike "$work/$1-top.png" $(top_bar) && alike "$work/$1-timeline.png" $(timeline_strip)
}

# Settled: the picture, the top bar and the timeline stand still.
stands_still() {
    look_of now || return 1
    sleep 0.5
    looks_as now
}

# Opens a fixture as export.mp4 of a folder of its own, as the player shows it verified, and keeps
# its look, its picture as an artefact, and its first stripe's colour: reference FIXTURE NAME
reference() {
    mkdir -p "$work/$2"
    cp "$fixtures/$1.mp4" "$work/$2/export.mp4"
    start_player "$work/$2/export.mp4"
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for $1"
    wait_for 10 stands_still || fail "$1 does not come to rest"
    wait_for 5 look_of "$2" || fail "the bars do not show over $1"
    colour=$(stripe_colour)
    keep "$2"
    stop_player
}

echo "A signed byte written through a shared mapping, twice to one page: no Verified badge while the mapping can write, Tampered once it is gone."
mkdir "$work/mapped"
cp "$fixtures/signed_h264.mp4" "$work/mapped/export.mp4"
read -r at genuine tampered < <(cmp -l "$fixtures/signed_h264.mp4" "$fixtures/tampered_signed_byte.mp4")
start_player "$work/mapped/export.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the export"
keep mapped-before
# The first write leaves the byte as it was; the second, a second later, changes it.
"$map_write" "$work/mapped/export.mp4" $((at - 1)) $((8#$genuine)) $((8#$tampered)) 4 >"$work/map.log" 2>&1 &
writer=$!
wait_for 10 grep -q written "$work/map.log" || fail "the mapping did not write"
keep mapped-written
until grep -q released "$work/map.log"; do
    if badge_shows "$VERIFIED"; then
        keep mapped-verified-over-changed-bytes
        fail "the Verified badge shows over bytes changed through a mapping"
    fi
    sleep 0.2
done
wait "$writer"
wait_for 20 badge_shows "$ATTENTION" || { keep mapped-released; fail "no Tampered badge once the mapping is gone"; }
badge_shows "$VERIFIED" && fail "a Verified badge beside Tampered"
keep mapped-tampered
stop_player
log_has "was written to, cut short or opened for writing: it is verified again" \
    || fail "the log does not say why the verdict went"

echo "A tampered export three hours off, rewritten in place with the genuine bytes: verified beside the genuine export's date and timeline."
reference signed_h264 genuine
mkdir "$work/restored"
cp "$fixtures/tampered_three_hours_later.mp4" "$work/restored/export.mp4"
start_player "$work/restored/export.mp4"
wait_for 20 badge_shows "$ATTENTION" || fail "no Tampered badge for the tampered export"
wait_for 10 stands_still || fail "the tampered export does not come to rest"
looks_as genuine && fail "the tampered export looks like the genuine one"
keep restored-tampered
cp "$fixtures/signed_h264.mp4" "$work/restored/export.mp4"
wait_for 20 badge_shows "$VERIFIED" || { keep restored-no-verdict; fail "no Verified badge for the genuine bytes"; }
wait_for 10 looks_as genuine || { keep restored-old-time; fail "beside Verified, the date or timeline is not the genuine export's"; }
keep restored-verified
stop_player

echo "Another signed export written over a verified one: verified beside its own picture, date and timeline."
reference signed_h264_720p_evening evening
evening_colour=$colour
mkdir "$work/over"
cp "$fixtures/signed_h264.mp4" "$work/over/export.mp4"
start_player "$work/over/export.mp4"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the first export"
wait_for 10 stands_still || fail "the first export does not come to rest"
[ "$(stripe_colour)" != "$evening_colour" ] || fail "both exports show $evening_colour"
keep over-first
cp "$fixtures/signed_h264_720p_evening.mp4" "$work/over/export.mp4"
shows_the_other_export() {
    badge_shows "$VERIFIED" && [ "$(stripe_colour)" = "$evening_colour" ] && looks_as evening
}
wait_for 30 shows_the_other_export || { keep over-mixed; fail "beside Verified, not the picture, date and timeline of the export written over"; }
keep over-second
stop_player

echo "PASS"
