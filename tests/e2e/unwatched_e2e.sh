#!/usr/bin/env bash
# End-to-end check of a shown export whose changes the player's watch cannot all see (run it through
# tests/support/on_unwatched_file_system.sh, which gives ZELVAR_UNWATCHED_EXPORT,
# ZELVAR_UNWATCHED_WRITTEN and ZELVAR_UNWATCHED_WRITTEN_AT, and
# tests/support/with-window-manager.sh): a signed byte written through a shared mapping after the
# mapping's first write, or into the image beneath a loop mount, changes no date and breaks no lease,
# so only the bytes read again show it. A screenshot saved then never says "Verified", and the
# Verified badge goes within a minute with nobody saving anything. Pictures kept in ARTEFACT_DIR.
#
#   unwatched_e2e.sh PLAYER FIXTURE_DIR ARTEFACT_DIR map_write=TOOL
set -euo pipefail
source "$(dirname "$0")/e2e_common.sh" "$@"

readonly VERIFIED=5ae4af
readonly ATTENTION=ff725c
readonly shown=$ZELVAR_UNWATCHED_EXPORT written=$ZELVAR_UNWATCHED_WRITTEN kind=$ZELVAR_UNWATCHED_KIND
read -r at genuine tampered < <(cmp -l "$fixtures/signed_h264.mp4" "$fixtures/tampered_signed_byte.mp4")
# Where the changed byte lies in what the writer maps.
readonly byte=$((ZELVAR_UNWATCHED_WRITTEN_AT + at - 1))

# The export's pages leave the page cache, so that its next read shows what lies beneath: the only
# way a write into a loop mount's image reaches the file above. Nothing elsewhere.
drop_pages() {
    dd if="$shown" iflag=nocache count=0 status=none
}

# Through one shared mapping held for SECONDS: the genuine byte, which may date the file (the
# system dates the fault that makes a page writable, where it dates one at all), then, once the
# player has verified those bytes again, the tampered byte to the same page, which makes no fault
# and no date: write_unseen SECONDS
write_unseen() {
    local dated runs notices
    dated=$(stat -c '%y %z' "$shown")
    runs=$(grep -c 'Validation result' "$home/console.log" || true)
    notices=$(grep -c 'was written to, cut short or opened for writing' "$home/console.log" || true)
    rm -f "$work/go"
    "$map_write" "$written" "$byte" $((8#$genuine)) $((8#$tampered)) "$1" "$work/go" >"$work/map.log" 2>&1 &
    writer=$!
    wait_for 10 grep -q mapped "$work/map.log" || fail "the mapping did not write"
    # A dated file is verified again, which a busy machine may take seconds to begin: the badge
    # shown until then is the old verdict's. The date is read here, and the player's notice of
    # it waited for as well: a clean run saw the player notice a write whose date this did not.
    noticed() { [ "$(grep -c 'was written to, cut short or opened for writing' "$home/console.log")" -gt "$notices" ]; }
    if [ "$(stat -c '%y %z' "$shown")" != "$dated" ] || wait_for 5 noticed; then
        verified_again() { [ "$(grep -c 'Validation result' "$home/console.log")" -gt "$runs" ]; }
        wait_for 30 verified_again || fail "the genuine bytes, dated anew, were not verified again"
    fi
    wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the genuine bytes written again"
    touch "$work/go"
    wait_for 15 grep -q written "$work/map.log" || fail "the mapping did not write the tampered byte"
    drop_pages
    # Nothing else shows the tampered byte: the genuine bytes' verdict stands for now.
    badge_shows "$VERIFIED" || fail "no Verified badge before the unseen write was compared"
}

# Clicks the screenshot button and saves under the proposed name with Enter; sets shot to the
# file once it is written.
save_screenshot() {
    open_screenshot_dialog "$kind-save-dialog"
    xdotool key --window "$window" Return
    saved() {
        shot=$(find "$home/Pictures" -name '*.png' -size +0 | head -n 1)
        [ -n "$shot" ]
    }
    wait_for 30 saved || fail "no screenshot saved"
}

echo "$kind: the export shown is verified."
start_player "$shown"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the export"
keep "$kind-verified"

echo "$kind: a signed byte written through a mapping unseen, then a screenshot: its text never says Verified."
write_unseen 4
keep "$kind-written-unseen"
save_screenshot
identify -verbose "$shot" >"$artefacts/$kind-screenshot.identify.txt"
grep -q '^    Verdict: ' "$artefacts/$kind-screenshot.identify.txt" || fail "the screenshot names no verdict"
if grep -q '^    Verdict: Verified$' "$artefacts/$kind-screenshot.identify.txt"; then
    keep "$kind-verified-screenshot-over-changed-bytes"
    fail "a screenshot of changed bytes says Verified"
fi
wait "$writer"
wait_for 30 badge_shows "$ATTENTION" || { keep "$kind-no-verdict"; fail "no Tampered badge for the changed bytes"; }
badge_shows "$VERIFIED" && fail "a Verified badge beside Tampered"
keep "$kind-tampered-after-screenshot"
stop_player
log_has "no longer holds the bytes its verdict was reached on" || fail "the log does not say why the verdict went"

echo "$kind: the same unseen write with nobody saving anything: the Verified badge goes within a minute."
"$map_write" "$written" "$byte" $((8#$genuine)) $((8#$genuine)) 0 >/dev/null
drop_pages
start_player "$shown"
wait_for 20 badge_shows "$VERIFIED" || fail "no Verified badge for the genuine bytes"
write_unseen 70
written_at=$(now_ms)
wait_for 75 badge_shows "$ATTENTION" || { keep "$kind-verified-over-changed-bytes"; fail "the Verified badge stays over changed bytes"; }
gone_after=$(($(now_ms) - written_at))
# The bytes are compared again once a minute: the wait may stretch on a busy machine, the claim not.
[ "$gone_after" -lt 75000 ] || { keep "$kind-verified-over-changed-bytes"; fail "the Verified badge stayed ${gone_after} ms over changed bytes"; }
badge_shows "$VERIFIED" && fail "a Verified badge beside Tampered"
keep "$kind-tampered-within-a-minute"
echo "$kind: Tampered ${gone_after} ms after the unseen write"
stop_player
kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
"$map_write" "$written" "$byte" $((8#$genuine)) $((8#$genuine)) 0 >/dev/null
drop_pages

echo "PASS"
