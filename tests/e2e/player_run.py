"""What the accessibility-bus checks share: the player they run, killed with its console output
shown when a check fails, and waits that let the bus's events in."""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def poll(seconds, condition):
    """What the condition returns once it holds, or None after four times the seconds: each limit
    is what a quiet machine needs, and a busy one gets four times as long. The pause between tries
    grows from 0.1 s to 0.5 s, as in wait_for.sh."""
    deadline = time.monotonic() + 4 * seconds
    pause = 0.1
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        # The bus's events arrive through GLib's loop.
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(pause)
        pause = min(2 * pause, 0.5)
    return None


class PlayerRun:
    """The player a check runs (`process`, once started, with its home in `work`/home and its
    console log in `work`/console.log); `grab_region` is the end-to-end checks' look at the screen
    (tests/e2e/grab_region.cpp)."""

    def __init__(self, work, grab_region):
        self.work = work
        self.grab_region = grab_region
        self.process = None

    def start(self, player, arguments):
        """Starts the player in English on the accessibility bus and brings its window to the
        front: its application on the bus and its window's X id."""
        home = os.path.join(self.work, "home")
        environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=os.path.join(home, "runtime"), QT_QPA_PLATFORM="xcb",
                           QT_MEDIA_BACKEND="gstreamer", LANGUAGE="en", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        with open(os.path.join(self.work, "console.log"), "w") as console:
            self.process = subprocess.Popen([player] + arguments, env=environment, stdout=console,
                                            stderr=subprocess.STDOUT)

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                found = desktop.getChildAtIndex(index)
                if found is not None and found.name == "ZelvarMediaPlayer":
                    return found
            return None

        found = self.wait_for(30, application, "player on the accessibility bus")
        window = self.wait_for(30, lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                                           "^Zelvar Media Player"],
                                                          capture_output=True, text=True).stdout.split("\n")[0],
                               "player window")
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)
        return found, window

    def keep_window(self, window, path):
        """A picture of the window as the screen shows it, written to `path` (PNG)."""
        geometry = dict(line.split("=", 1) for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
            check=True).stdout.split())
        region = [geometry[key] for key in ("X", "Y", "WIDTH", "HEIGHT")]
        subprocess.run([self.grab_region] + region + [path], check=True)

    def stop(self, seconds=10):
        """Ends the player as the system does (SIGTERM) and waits for it to quit, four times the
        seconds as every wait here; one that does not is a failure, with its console output."""
        self.process.terminate()
        try:
            self.process.wait(4 * seconds)
        except subprocess.TimeoutExpired:
            self.fail("the player did not quit within %d s of SIGTERM" % (4 * seconds))

    def fail(self, message):
        print("FAIL: " + message, file=sys.stderr)
        if self.process:
            self.process.kill()
            with open(os.path.join(self.work, "console.log"), encoding="utf-8", errors="replace") as log:
                print("--- player output\n" + log.read()[-20000:], file=sys.stderr)
        sys.exit(1)

    def wait_for(self, seconds, condition, what):
        found = poll(seconds, condition)
        if found:
            return found
        self.fail("no " + what)
