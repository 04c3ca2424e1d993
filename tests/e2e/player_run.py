"""What the accessibility-bus checks share: the player they run, killed with its console output
shown when a check fails, and waits that let the bus's events in."""
import os
import sys
import time

from gi.repository import GLib


class PlayerRun:
    """The player a check runs (`process`, once started), its console log in `work`/console.log."""

    def __init__(self, work):
        self.work = work
        self.process = None

    def fail(self, message):
        print("FAIL: " + message, file=sys.stderr)
        if self.process:
            self.process.kill()
            with open(os.path.join(self.work, "console.log"), encoding="utf-8", errors="replace") as log:
                print("--- player output\n" + log.read()[-20000:], file=sys.stderr)
        sys.exit(1)

    # Each limit is what a quiet machine needs; a busy one gets four times as long, as in wait_for.sh.
    def wait_for(self, seconds, condition, what):
        deadline = time.monotonic() + 4 * seconds
        while time.monotonic() < deadline:
            found = condition()
            if found:
                return found
            # The bus's events arrive through GLib's loop.
            while GLib.MainContext.default().iteration(False):
                pass
            time.sleep(0.1)
        self.fail("no " + what)
