#!/usr/bin/env python3
"""The real player as a keyboard and screen-reader user meets it, through the accessibility bus
(AT-SPI, as Orca reads it): Tab and Shift+Tab go through every control of the welcome screen and of
the player page in reading order, each stop has a name in the user's language, a role and its
states; "Upload video" opens a file with the keyboard alone, the verdict reads as a name that
changes with it, and the speed sheet's options are chosen with Tab and Enter. Help's rows are links
reached with Tab, and the values of the verdict's details are stops read by their captions, from
which Ctrl+C copies a digest (read back from the X clipboard with CLIPBOARD_READER). Each Tab stop is
written to ARTEFACT_DIR/tab-stops.txt, and the window at each stop is kept as a picture (taken with
GRAB_REGION) in ARTEFACT_DIR, each one unlike the one before it (the ring moved).

The focus follows what is on top: after every key of a walk through the open dialog, the speed
sheet, the verdict dialog, its details, the report's save dialog (a typed name saves the report
and its JSON under it; a typed "~" path to the same file asks first) and its question, the
screenshot's save dialog and its question, Information and Help, the focused object lies in the
topmost open popup, or on the page when none is open, and it is never nothing. Escape gives it
back to the control that opened the popup. Each key of the walk is a line of ARTEFACT_DIR/walk.txt
and a picture.

    accessibility_e2e.py PLAYER FIXTURE_DIR ARTEFACT_DIR CLIPBOARD_READER GRAB_REGION

Run on an X server with a window manager, inside a session bus (dbus-run-session) that the test's
wrapper provides.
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

player, fixtures, artefacts, clipboard_reader, grab_region = sys.argv[1:6]
shutil.rmtree(artefacts, ignore_errors=True)
os.makedirs(artefacts)
transcript = open(os.path.join(artefacts, "tab-stops.txt"), "w", encoding="utf-8")
work = tempfile.mkdtemp()


run = player_run.PlayerRun(work, grab_region)
fail = run.fail
wait_for = run.wait_for


# The names the player announces as they change (a screen reader speaks them again), with roles.
renamed = []


def on_name_change(event):
    try:
        renamed.append((event.source.name, event.source.getRoleName()))
    except Exception:  # the object may be gone by now
        pass


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")


def alive(read, otherwise=None):
    """What `read` gives, or `otherwise` when its object left the tree while it was read (a popup
    that closes between the listing of its children and the question to one of them)."""
    try:
        return read()
    except GLib.GError:
        return otherwise


def walk(accessible, depth=0):
    """Every object under `accessible` that is shown, depth first."""
    if accessible is None or depth > 60:
        return
    yield accessible
    children = alive(lambda: [accessible.getChildAtIndex(index) for index in range(accessible.childCount)], [])
    for child in children:
        yield from walk(child, depth + 1)


def has_state(accessible, state):
    return alive(lambda: state in accessible.getState().getStates(), False)


def states(accessible):
    return sorted(state.value_nick for state in accessible.getState().getStates())


def focused(application):
    """The innermost focused object: a popup that holds the focus reads as focused too."""
    found = None
    for accessible in walk(application):
        if has_state(accessible, pyatspi.STATE_FOCUSED):
            found = accessible
    return found


def find(application, name, role):
    for accessible in walk(application):
        if alive(lambda: (accessible.name, accessible.getRoleName())) == (name, role):
            return accessible
    return None


def key(name):
    subprocess.run(["xdotool", "key", "--window", window, name], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--window", window, "--delay", "30", text], check=True)


pictures = []


def keep_window(screen, stop):
    """The window as the stop shows it; a stop that looks like the one before it fails."""
    name = "%02d-%s-%s.png" % (len(pictures), screen.replace(" ", "-"), stop[0].replace(" ", "-").replace(".", ""))
    path = os.path.join(artefacts, name)
    time.sleep(0.3)
    run.keep_window(window, path)
    with open(path, "rb") as picture:
        content = picture.read()
    if pictures and pictures[-1][1] == content and pictures[-1][2] != stop:
        fail("the focus on %s does not show: %s looks as the stop before it" % (stop, name))
    pictures.append((name, content, stop))


def stop_after(application, screen, keys, alone=False):
    """Presses `keys`, waits for the focus to land, and writes the stop into the transcript. On a
    screen with one control (`alone`), Tab lands on the control it left."""
    before = None if alone else focused(application)
    key(keys)
    moved = wait_for(5, lambda: (lambda now: now if now is not None and now != before else None)(focused(application)),
                     "focus after " + keys + " on the " + screen)
    stop = (moved.name, moved.getRoleName())
    if not {"enabled", "sensitive", "focusable", "focused"} <= set(states(moved)):
        fail("the stop %s reads as %s" % (stop, states(moved)))
    line = "%-14s %-10s %-28s %-14s %s" % (screen, keys, moved.name, moved.getRoleName(), " ".join(states(moved)))
    print(line, file=transcript, flush=True)
    keep_window(screen, stop)
    return stop


def tab_cycle(application, screen, count, alone=False):
    """The stops of `count` Tabs, then of as many Shift+Tabs: the same stops, backwards."""
    forward = [stop_after(application, screen, "Tab", alone) for _ in range(count)]
    backward = [stop_after(application, screen, "shift+Tab", alone) for _ in range(count)]
    if list(reversed(forward[:-1])) != backward[:-1]:
        fail("Shift+Tab on the %s does not retrace Tab: %s against %s" % (screen, forward, backward))
    return forward


# The objects that popups, sheets and dialogs (Qt's file dialog too) read as while they are open.
POPUP_ROLES = {"dialog", "layered pane"}


def inside(accessible, container):
    for _ in range(80):
        if accessible is None:
            return False
        if accessible == container:
            return True
        accessible = alive(lambda: accessible.parent)
    return False


def describe(accessible):
    if accessible is None:
        return "nothing"
    return alive(lambda: "%s %r" % (accessible.getRoleName(), accessible.name), "an object that has gone")


def focus_and_popups(application):
    """The innermost focused object and the open popups, read in one walk of the tree: each walk
    asks the bus once per object, and the details' tree is large."""
    now, popups = None, []
    for accessible in walk(application):
        held = alive(lambda: accessible.getState().getStates(), [])
        if pyatspi.STATE_FOCUSED in held:
            now = accessible
        if pyatspi.STATE_SHOWING in held and alive(accessible.getRoleName) in POPUP_ROLES:
            popups.append(accessible)
    return now, popups


def focus_placement(now, popups):
    """None while the focus `now` is where it belongs: in the topmost of the open `popups`, or on
    the page when none is open. Otherwise what is wrong, in words."""
    if now is None:
        return "the focus is on nothing (%d popups open)" % len(popups)
    if popups:
        if not inside(now, popups[-1]):
            return "the focus is on %s outside the topmost popup %s" % (describe(now), describe(popups[-1]))
    elif now.getRoleName() in ("application", "frame", "window"):
        return "the focus is on the window, no control: %s" % describe(now)
    return None


walk_log = open(os.path.join(artefacts, "walk.txt"), "w", encoding="utf-8")
walk_faults = []


def walk_key(screen, keys, back_on=None):
    """Presses `keys` and waits for the focus to settle where it belongs; the fault is noted and
    the walk goes on, so that one run names every step that fails. `back_on`: the name of the
    control that must hold the focus then (Escape gives it back to the popup's opener)."""
    key(keys)
    deadline = time.monotonic() + 4 * 3
    fault = "no focus"
    settled = 0
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            now, popups = focus_and_popups(app)
            fault = focus_placement(now, popups)
            if fault is None and back_on is not None and (now is None or now.name != back_on):
                fault = "the focus is on %s, not back on %r" % (describe(now), back_on)
        except GLib.GError as error:  # an object that went while it was read: look again
            fault = "the tree changed while it was read: %s" % error.message
        # Settled: it holds on two looks half a second apart (a popup that fades out may still
        # take the focus away when it has gone).
        settled = settled + 1 if fault is None else 0
        if settled == 2:
            break
        time.sleep(0.5 if fault is None else 0.2)
    now, popups = focus_and_popups(app)
    line = "%-16s %-10s %-40s in %s" % (screen, keys, describe(now), describe(popups[-1]) if popups else "the page")
    if fault is not None:
        line += "   FAULT: " + fault
        walk_faults.append("%s, %s: %s" % (screen, keys, fault))
    print(line, file=walk_log, flush=True)
    name = "walk-%02d-%s-%s.png" % (len(walk_pictures), screen.replace(" ", "-"), keys.replace("+", "-"))
    run.keep_window(window, os.path.join(artefacts, name))
    walk_pictures.append(name)
    return now


walk_pictures = []


home = os.path.join(work, "home")
os.makedirs(os.path.join(home, "runtime"), mode=0o700)
os.makedirs(os.path.join(home, "Videos"))
export = os.path.join(home, "Videos", "export.mp4")
shutil.copy(os.path.join(fixtures, "signed_h264.mp4"), export)
app, window = run.start(player, [])
wait_for(10, lambda: find(app, "Upload video", "push button"), "\"Upload video\" button")

# The welcome screen: its one control, "Upload video", is reached with Tab and opens the dialog.
# The window before the first Tab is kept too: the ring of that Tab shows at once.
keep_window("welcome", ("no focus", ""))
welcome = tab_cycle(app, "welcome", 2, alone=True)
if welcome != [("Upload video", "push button")] * 2:
    fail("Tab does not go round \"Upload video\" alone: %s" % welcome)
walk_key("open dialog", "Return")
walk_key("open dialog", "Escape", back_on="Upload video")
if focused(app) is None:
    # Where the focus was lost, the user finds the button again.
    key("Tab")
    time.sleep(0.5)
walk_key("open dialog", "Return")
time.sleep(1.5)
type_text(export)
walk_key("open dialog", "Return")

# The player page: the verdict reads as a name, the controls in reading order.
verdict = wait_for(30, lambda: find(app, "Verified", "push button"), "verdict \"Verified\"")
wait_for(5, lambda: ("Verified", "push button") in renamed, "announced change of the verdict's name")
print("verdict        %s %s %s" % (verdict.name, verdict.getRoleName(), " ".join(states(verdict))),
      file=transcript, flush=True)
# The export has no sound and one piece: "Sound" and "Previous fragment" are disabled, in the
# tree but no stops.
expected = [
    ("Verified", "push button"),
    ("Take a screenshot", "push button"),
    ("Full screen", "push button"),
    ("Video", "animation"),
    ("Play", "push button"),
    ("Next fragment", "push button"),
    ("Playback speed 1X", "push button"),
    ("Information", "push button"),
    ("Help", "push button"),
    ("Timeline", "slider"),
]
for name, role in (("Sound", "check box"), ("Previous fragment", "push button")):
    disabled = find(app, name, role)
    if disabled is None:
        fail("no \"%s\" in the tree" % name)
    if {"enabled", "sensitive", "focusable"} & set(states(disabled)):
        fail("\"%s\" does not read as disabled: %s" % (name, states(disabled)))
    print("disabled       %-10s %-28s %-14s %s" % ("", disabled.name, disabled.getRoleName(), " ".join(states(disabled))),
          file=transcript, flush=True)
page = tab_cycle(app, "player page", len(expected) + 1)
# The round may start anywhere: the page took the focus at its first stop when the file opened.
ring = page[:-1]
start = ring.index(expected[0]) if expected[0] in ring else -1
if start < 0 or ring[start:] + ring[:start] != expected or page[-1] != page[0]:
    fail("the player page's stops are not in reading order: %s" % page)

# Enter on "Help" opens its popup; Escape closes it and gives the focus back to "Help".
while focused(app).name != "Help":
    stop_after(app, "player page", "Tab")
key("Return")
# The popup is named "Help" too: the focus has left the button once it is on no push button of that name.
wait_for(5, lambda: focused(app) is not None and (focused(app).name, focused(app).getRoleName()) != ("Help", "push button"),
         "focus in the help popup")
stop_after(app, "help popup", "Escape")
if focused(app).name != "Help":
    fail("Escape does not give the focus back to \"Help\"")

# Enter on the speed opens its sheet, whose first option takes the focus; its options are stops by
# their speed, each ringed in turn; Enter on "2x" chooses it and gives the focus back to the speed, renamed.
while focused(app).name != "Playback speed 1X":
    stop_after(app, "player page", "shift+Tab")
key("Return")
first = wait_for(5, lambda: (lambda now: now if now is not None and now.name == "0.5x" else None)(focused(app)),
                 "focus on the speed sheet's first option")
sheet = [(first.name, first.getRoleName())] + [stop_after(app, "speed sheet", "Tab") for _ in range(3)]
if sheet != [("0.5x", "radio button"), ("Normal 1x", "radio button"), ("1.5x", "radio button"), ("2x", "radio button")]:
    fail("the speed sheet's stops are not its options in order: %s" % sheet)
key("Return")
wait_for(5, lambda: focused(app) is not None and focused(app).name == "Playback speed 2X", "focus back on \"Playback speed 2X\"")

# Help's rows are links, Tab stops named by their pages, in order from the popup's first stop;
# Escape gives the focus back to "Help".
while focused(app).name != "Help":
    stop_after(app, "player page", "Tab")
key("Return")
first = wait_for(5, lambda: (lambda now: now if now is not None and (now.name, now.getRoleName()) != ("Help", "push button")
                              else None)(focused(app)), "focus in the help popup")
links = [first.name] if first.getRoleName() == "link" else []
for _ in range(12):
    stop = stop_after(app, "help popup", "Tab")
    if stop[1] == "link":
        links.append(stop[0])
    if len(links) == 5:
        break
if links != ["How to use player", "End User Agreement", "Privacy Policy", "License agreement", "How to use player"]:
    fail("Help's rows are not links in order, one Tab each: %s" % links)
key("Escape")
wait_for(5, lambda: focused(app) is not None and focused(app).name == "Help", "focus back on \"Help\"")


def click(accessible):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "sleep", "0.5", "click", "1"],
                   check=True)


# The verdict's details, opened by the pointer: each value is a stop, a text named by the value and
# described by its caption; Ctrl+C on the digest of the signed bytes puts exactly it on the clipboard.
click(find(app, "Verified", "push button"))
details = wait_for(5, lambda: find(app, "Details", "push button"), "\"Details\" in the verdict's dialog")
time.sleep(0.5)  # a popup takes no input while it fades in
click(details)
wait_for(5, lambda: any(accessible.description == "SHA-256 of the signed bytes" for accessible in walk(app)),
         "the signed bytes' digest in the details")
time.sleep(0.5)
digest = None
for _ in range(40):
    stop_after(app, "details", "Tab")
    now = focused(app)
    print("%-14s %-10s %-28s %s" % ("", "described", now.description, now.getRoleName()), file=transcript, flush=True)
    if now.description == "SHA-256 of the signed bytes":
        digest = now
        break
if digest is None:
    fail("Tab does not reach the digest of the signed bytes")
if digest.getRoleName() != "label" or len(digest.name) != 64 or set(digest.name) - set("0123456789abcdef"):
    fail("the digest reads as %s %r" % (digest.getRoleName(), digest.name))
key("ctrl+c")
wait_for(5, lambda: subprocess.run([clipboard_reader], env=dict(os.environ, QT_QPA_PLATFORM="xcb"),
                                   capture_output=True, text=True).stdout == digest.name,
         "digest %s on the clipboard" % digest.name)
print("copied         %s" % digest.name, file=transcript, flush=True)
key("Escape")


def go_to(name):
    """Tabs to the page's control `name`; False when it is not reached."""
    for _ in range(2 * len(expected)):
        now = focused(app)
        if now is not None and now.name == name:
            return True
        key("Tab")
        time.sleep(0.3)
    return False


def popup_round(screen, opener, keys):
    """Opens the popup of `opener` with Return, goes round its stops with `keys`, and closes it
    with Escape, which gives the focus back to `opener`."""
    if not go_to(opener):
        fail("no %r on the page" % opener)
    walk_key(screen, "Return")
    for each in keys:
        walk_key(screen, each)
    walk_key(screen, "Escape", back_on=opener)


# The focus walk: the rest of the popups, a check of where the focus is after each key.
popup_round("speed sheet", "Playback speed 2X", ["Tab", "shift+Tab", "shift+Tab"])
popup_round("information", "Information", ["Tab", "Tab", "shift+Tab"])
popup_round("help", "Help", ["Tab", "shift+Tab"])

# The verdict explains itself; its "Details" opens over it, where "Save report" saves and, the
# second time, asks before replacing the report. Not replacing goes back to the save dialog.
if not go_to("Verified"):
    fail("no \"Verified\" on the page")
walk_key("verdict dialog", "Return")
for _ in range(4):
    if walk_key("verdict dialog", "Tab") is not None and focused(app).name == "Details":
        break
walk_key("verdict dialog", "Return")
reached = False
for _ in range(40):  # every value of the details is a stop before it
    if walk_key("details", "Tab") is not None and focused(app).name == "Save report":
        reached = True
        break
if reached:
    # The report is saved under a typed name, as the screenshot is: the name replaces the
    # selected proposal and gains ".pdf", and the JSON follows it; then under the same name again.
    report = os.path.join(home, "Pictures", "case42")
    walk_key("report dialog", "Return")
    type_text("case42")
    walk_key("report dialog", "Return", back_on="Save report")
    wait_for(15, lambda: os.path.isfile(report + ".pdf") and os.path.isfile(report + ".json"),
             "report saved as the typed case42.pdf and case42.json")
    walk_key("report dialog", "Return")
    type_text("~/Pictures/case42")
    walk_key("report question", "Return")
    walk_key("report question", "Tab")
    walk_key("report question", "Escape")
    walk_key("report dialog", "Escape", back_on="Save report")
    walk_key("details", "Escape", back_on="Verified")
else:
    walk_faults.append("details: \"Save report\" is not reached with Tab")
    for _ in range(3):
        walk_key("details", "Escape")

# The screenshot's save dialog: saved, then saved again under the same name, which asks first.
if not go_to("Take a screenshot"):
    fail("no \"Take a screenshot\" on the page")
walk_key("screenshot dialog", "Return")
walk_key("screenshot dialog", "Return", back_on="Take a screenshot")
wait_for(15, lambda: "enabled" in states(find(app, "Take a screenshot", "push button")), "screenshot saved")
walk_key("screenshot dialog", "Return")
walk_key("screenshot question", "Return")
walk_key("screenshot question", "Tab")
walk_key("screenshot question", "Escape")
walk_key("screenshot dialog", "Escape", back_on="Take a screenshot")

if walk_faults:
    fail("the focus is not where the user is after %d keys:\n  " % len(walk_faults) + "\n  ".join(walk_faults))

run.stop()
shutil.rmtree(work, ignore_errors=True)
print("PASS")
