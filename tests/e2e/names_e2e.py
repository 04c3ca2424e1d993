#!/usr/bin/env python3
"""Files named by their bytes in the real player: a signed export whose name is not UTF-8
("bad\\xff.mp4") given on the command line shows its verdict over its picture; a path that names
nothing gets the unsupported-file screen, which says why as a screen reader reads it; and the same
export dropped onto that screen by its percent-encoded URL (the drop source's) plays verified. A
picture of the window at each step goes to ARTEFACT_DIR.

    names_e2e.py PLAYER FIXTURE_DIR ARTEFACT_DIR GRAB_REGION DROP_SOURCE

Run on an X server with a window manager, inside a session bus (dbus-run-session).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import player_run  # noqa: E402
import tree_words  # noqa: E402

player, fixtures, artefacts, grab_region, drop_source = sys.argv[1:6]
shutil.rmtree(artefacts, ignore_errors=True)
os.makedirs(artefacts)
work = tempfile.mkdtemp()
os.makedirs(os.path.join(work, "home", "runtime"), mode=0o700)
run = player_run.PlayerRun(work, grab_region)
fail = run.fail
wait_for = run.wait_for

exports = os.path.join(work, "exports")
os.makedirs(exports)
export = os.path.join(os.fsencode(exports), b"bad\xff.mp4")
shutil.copy(os.path.join(fixtures, "signed_h264.mp4"), export)
gone = os.path.join(exports, "gone.mp4")


def find(application, name, role=None):
    for accessible, _ in tree_words.shown_tree(application):
        if accessible.name == name and (role is None or accessible.getRoleName() == role):
            return accessible
    return None


def geometry(window):
    return dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
        check=True).stdout.split())


def keep(window, name):
    run.keep_window(window, os.path.join(artefacts, name + ".png"))


def stripe_is_red(window):
    """The picture of the 320 x 240 test pattern is on screen: its first stripe, red, where the
    player draws it 650 px wide in the middle of its first window (as e2e_common.sh's
    stripe_colour looks)."""
    shown = geometry(window)
    x = int(shown["X"]) + int(shown["WIDTH"]) // 2 - 262
    y = int(shown["Y"]) + int(shown["HEIGHT"]) // 2 - 56
    # The bars fade in over the picture while the pointer moves; they leave the stripe alone.
    picture = os.path.join(work, "stripe.png")
    subprocess.run([grab_region, str(x), str(y), "1", "1", picture], check=True)
    colour = subprocess.run(["convert", picture, "-format",
                             "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                            capture_output=True, text=True, check=True).stdout.split()
    red, green, blue = (int(value) for value in colour)
    return red > 150 and green < 100 and blue < 100


def first_frame_drawn():
    with open(os.path.join(work, "console.log"), encoding="utf-8", errors="replace") as console:
        return re.search(r"\] Video frames ", console.read()) is not None


def plays_verified(application, window, what):
    wait_for(30, lambda: find(application, "Verified", "push button"), "verdict \"Verified\" for " + what)
    wait_for(30, first_frame_drawn, "first frame of " + what)
    wait_for(10, lambda: stripe_is_red(window), "picture of " + what)


print("A signed export named by bytes that are not UTF-8, given on the command line, plays verified.")
application, window = run.start(player, [export])
plays_verified(application, window, "bad\\xff.mp4 from the command line")
keep(window, "01-command-line")
run.stop()

print("A path that names nothing: the unsupported-file screen says why.")
application, window = run.start(player, [gone])
wait_for(30, lambda: find(application, "Select another", "push button"), "unsupported-file screen")
wait_for(10, lambda: find(application, "The file cannot be opened: No such file or directory"),
         "reason \"The file cannot be opened: No such file or directory\" on the screen")
if find(application, "The video may be broken or downloaded from non-Zelvar video device"):
    fail("the screen blames the file it could not open")
keep(window, "02-names-nothing")

print("The same export dropped onto that screen, by its percent-encoded URL, plays verified.")
environment = dict(os.environ, QT_QPA_PLATFORM="xcb", LD_PRELOAD="")
source = subprocess.Popen([drop_source, export], env=environment, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
try:
    source_window = wait_for(10, lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^drop source$"],
                                                        capture_output=True, text=True).stdout.split("\n")[0],
                             "drop source")
    start, target = geometry(source_window), geometry(window)
    from_x, from_y = int(start["X"]) + 50, int(start["Y"]) + 50
    to_x, to_y = int(target["X"]) + int(target["WIDTH"]) // 2, int(target["Y"]) + int(target["HEIGHT"]) // 2
    subprocess.run(["xdotool", "mousemove", str(from_x), str(from_y), "sleep", "0.1", "mousedown", "1", "sleep", "0.2"],
                   check=True)
    for step in range(1, 9):
        subprocess.run(["xdotool", "mousemove", str(from_x + (to_x - from_x) * step // 8),
                        str(from_y + (to_y - from_y) * step // 8), "sleep", "0.05"], check=True)
    subprocess.run(["xdotool", "sleep", "0.1", "mouseup", "1"], check=True)
    plays_verified(application, window, "bad\\xff.mp4 dropped")
    keep(window, "03-dropped")
finally:
    source.kill()
    source.wait()
run.stop()

shutil.rmtree(work, ignore_errors=True)
print("PASS")
