#!/usr/bin/env python3
"""Every screen, sheet, popup and dialog of the real player as a screen reader reads it, checked for
words (tree_words.word_faults): the welcome screen, the open dialog, the player page, the speed
sheet, Information, Help, the screenshot's save dialog, the verdict dialog, Details, the report's
save dialog and the unsupported-file screen. The export's camera and device carry names written
like identifiers, which the check leaves alone because they come from the file. The speed sheet's
current option reads as checked, and the sound button as one check box whose state says whether
sound plays. Each screen's faults and tree go to ARTEFACT_DIR/tree-words.txt, with a picture of the
window at each screen (taken with GRAB_REGION).

    tree_words_e2e.py PLAYER FIXTURE_DIR ARTEFACT_DIR QML_DIR GRAB_REGION

Run on an X server with a window manager, inside a session bus (dbus-run-session).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player_run  # noqa: E402
import tree_words  # noqa: E402

player, fixtures, artefacts, qml, grab_region = sys.argv[1:6]
shutil.rmtree(artefacts, ignore_errors=True)
os.makedirs(artefacts)
transcript = open(os.path.join(artefacts, "tree-words.txt"), "w", encoding="utf-8")
work = tempfile.mkdtemp()
identifiers = tree_words.source_identifiers(qml)
window = None
faults = []
# The names that the export itself carries (see the fixture's declaration).
CAMERA = "north_gate_2"
DEVICE = "cam_unit_7"


run = player_run.PlayerRun(work, grab_region)
fail = run.fail
wait_for = run.wait_for
stop = run.stop


def find(application, name, role):
    for accessible, _ in tree_words.shown_tree(application):
        if accessible.name == name and accessible.getRoleName() == role:
            return accessible
    return None


def states(accessible):
    return sorted(state.value_nick for state in accessible.getState().getStates())


def start(arguments):
    global window
    found, window = run.start(player, arguments)
    return found


def key(name):
    subprocess.run(["xdotool", "key", "--window", window, name], check=True)


def press(application, name, role="push button"):
    """Presses a control as a screen reader does, through its action."""
    control = wait_for(10, lambda: find(application, name, role), "%s %r" % (role, name))
    try:
        control.queryAction().doAction(0)
    except GLib.GError as error:
        # A busy player may answer after the bus gives up waiting; the press is made all the same,
        # and the caller waits for what it opens.
        print("-- pressing %r: %s" % (name, error.message), file=transcript, flush=True)


def close(application, shown, what):
    """Closes what is on top with its "Close" button where it has one, else with Escape. Where
    neither closes it (a fault the focus walk holds), the player starts again on the export, so
    that the next screen is read alone; returns the application then on the bus."""
    closer = find(application, "Close", "push button")
    if closer is not None:
        press(application, "Close")
    else:
        key("Escape")
    if player_run.poll(3, lambda: not shown()):
        return application
    print("-- %s did not close; the player starts again" % what, file=transcript, flush=True)
    stop()
    again = start([export])
    wait_for(30, lambda: find(again, "Verified", "push button"), "verdict \"Verified\"")
    return again


def check(application, screen, exempt=()):
    """Writes the screen's tree and its faults; the faults count at the end."""
    time.sleep(0.5)
    run.keep_window(window, os.path.join(artefacts, "%02d-%s.png" % (check.count, screen.replace(" ", "-"))))
    check.count += 1
    print("== " + screen, file=transcript)
    for accessible, _ in tree_words.shown_tree(application):
        print("   %-14s %r %r" % (accessible.getRoleName(), accessible.name, accessible.description), file=transcript)
    for line in tree_words.word_faults(application, screen, exempt, identifiers):
        print("FAULT " + line, file=transcript)
        faults.append(line)
    transcript.flush()


check.count = 0

home = os.path.join(work, "home")
os.makedirs(os.path.join(home, "runtime"), mode=0o700)
os.makedirs(os.path.join(home, "Videos"))
export = os.path.join(home, "Videos", "export.mp4")
shutil.copy(os.path.join(fixtures, "signed_h264_named_camera.mp4"), export)
unplayable = os.path.join(home, "Videos", "av1.mp4")
shutil.copy(os.path.join(fixtures, "signed_av1.mp4"), unplayable)
# What the file dialogs list and what the file carries.
from_files = {"export.mp4", "av1.mp4", "Videos", "runtime", home, os.path.join(home, "Videos"), export, CAMERA, DEVICE}
# The dialogs show the folders of the path one by one (the temporary folder's name is random).
from_files.update(part for part in home.split(os.sep) if part)

app = start([])
wait_for(10, lambda: find(app, "Upload video", "push button"), "\"Upload video\" button")
check(app, "welcome")

# The open dialog, reached with the keyboard as a user reaches it; the export typed into it.
key("Tab")
key("Return")
time.sleep(1.5)
check(app, "open dialog", from_files)
subprocess.run(["xdotool", "type", "--window", window, "--delay", "30", export], check=True)
key("Return")
wait_for(30, lambda: find(app, "Verified", "push button"), "verdict \"Verified\"")
check(app, "player page", from_files)

# The export has no sound: one "Sound" check box, off and disabled.
sound = find(app, "Sound", "check box")
if sound is None:
    faults.append("player page: no \"Sound\" check box")
elif "checked" in states(sound) or "enabled" in states(sound):
    faults.append("player page: \"Sound\" of an export without sound reads as %s" % states(sound))

press(app, "Playback speed 1X")
wait_for(10, lambda: find(app, "2x", "push button") or find(app, "2x", "radio button"), "speed sheet")
check(app, "speed sheet", from_files)
options = [accessible for accessible, _ in tree_words.shown_tree(app) if accessible.name in ("0.5x", "Normal 1x", "1.5x", "2x")]
checked = [option.name for option in options if "checked" in states(option)]
if checked != ["Normal 1x"]:
    faults.append("speed sheet: the checked options are %s, not the current speed alone" % checked)
app = close(app, lambda: find(app, "2x", "push button") or find(app, "2x", "radio button"), "the speed sheet")

for opener, marker in (("Information", "Device ID"), ("Help", "How to use player")):
    press(app, opener)
    wait_for(10, lambda: any(accessible.name == marker for accessible, _ in tree_words.shown_tree(app)), opener + " popup")
    check(app, opener, from_files)
    app = close(app, lambda: any(accessible.name == marker for accessible, _ in tree_words.shown_tree(app)), opener)

press(app, "Take a screenshot")
wait_for(10, lambda: find(app, "Save", "push button"), "screenshot's save dialog")
check(app, "screenshot save dialog", from_files)
app = close(app, lambda: find(app, "Save", "push button"), "the screenshot's save dialog")

press(app, "Verified")
wait_for(10, lambda: find(app, "Got it", "push button"), "verdict dialog")
check(app, "verdict dialog", from_files)
press(app, "Details")
wait_for(10, lambda: find(app, "Save report", "push button"), "Details")
check(app, "details", from_files)
# Details is taller than the window: its scroll bar reads a range, where it read 0..0 and scrolled.
if not any(maximum > minimum for minimum, _, maximum in tree_words.scroll_ranges(app)):
    faults.append("details: no scroll bar reads a range: %s" % tree_words.scroll_ranges(app))
press(app, "Save report")
wait_for(10, lambda: find(app, "Save", "push button"), "report's save dialog")
check(app, "report save dialog", from_files)
stop()

# An export that verifies and cannot be played.
app = start([unplayable])
wait_for(30, lambda: find(app, "Select another", "push button"), "unsupported-file screen")
wait_for(30, lambda: find(app, "Details", "push button"), "Details on the unsupported-file screen")
check(app, "unsupported-file screen", from_files)
stop()

if faults:
    for line in faults:
        print(line, file=sys.stderr)
    fail("%d names or descriptions that are no words (see %s)" % (len(faults), transcript.name))
shutil.rmtree(work, ignore_errors=True)
print("PASS")
