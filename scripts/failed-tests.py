#!/usr/bin/env python3
"""Prints what went wrong in a ctest run: the tests that failed and passed when run again, with
the output of their failed run, then, of the tests that failed, each failing test function and its
place and the last lines of each one's output. A test that ends with an error code, a crash or a
timeout names no failing function, and its end is what tells why.

    scripts/failed-tests.py JUNIT_FILE CONSOLE_LOG

The final results come from ctest's JUnit file, the failed runs of a test run again from its
console log (--output-log, with --output-on-failure); not from LastTest.log, which a test that runs
ctest on the same build folder (the check of the tests' declarations does) replaces while the suite
still runs.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

KEPT_LINES = 12
# "12/227 Test #5: name ....***Failed  1.00 sec", or without the count for a test run again.
RESULT = re.compile(r"^\s*(?:\d+/\d+ )?Test +#\d+: (\S+) \.*\s*(\*\*\*)?(.*?)\s+[\d.]+ sec$")
# Where a failed run's output ends: the next test starts or ends, or the summary begins.
NEXT = re.compile(r"^(\s+Start +\d+: |\s*(\d+/\d+ )?Test +#\d+: |\d+% tests passed)")


def failed_runs(console_log):
    """Each test's failed runs, in order: (how it ended, its output lines)."""
    runs = {}
    current = None
    with open(console_log, encoding="utf-8", errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            result = RESULT.match(line)
            if result or NEXT.match(line):
                current = None
            if result and result.group(2):
                current = []
                runs.setdefault(result.group(1), []).append((result.group(3), current))
            elif current is not None:
                current.append(line)
    return {name: [(ending, "\n".join(lines).strip("\n").splitlines()) for ending, lines in attempts]
            for name, attempts in runs.items()}


def failing_functions(lines):
    """Each failing test function's line and the two after it (its place)."""
    found = []
    for index, line in enumerate(lines):
        if line.startswith(("FAIL!  ", "XPASS  ")):
            found.extend(lines[index:index + 3])
    return found


def main(junit_file, console_log):
    # ctest that could not run the tests (no build folder, no tests) said why above.
    if not os.path.exists(junit_file) or not os.path.exists(console_log):
        print("\n=== ctest wrote no results")
        return
    final = {case.get("name"): case for case in ElementTree.parse(junit_file).getroot().iter("testcase")}
    failed = {name: (case.findtext("system-out") or "").splitlines()
              for name, case in final.items() if case.get("status") == "fail"}
    runs = failed_runs(console_log)

    passed_again = [name for name in runs if name in final and name not in failed]
    if passed_again:
        print("\n=== Tests that failed and passed when run again")
        for name in passed_again:
            for ending, lines in runs[name]:
                print(f"--- {name} ({ending})")
                print("\n".join(failing_functions(lines) or lines[-KEPT_LINES:]))
    if not failed:
        return
    # The failing functions last, where a log cut in the middle still shows them.
    print("\n=== The end of each failed test's output")
    for name, lines in failed.items():
        print(f"--- {name}")
        print("\n".join(lines[-KEPT_LINES:]))
    print("\n=== Failed test functions")
    for lines in failed.values():
        for line in failing_functions(lines):
            print(line)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: failed-tests.py JUNIT_FILE CONSOLE_LOG")
    main(sys.argv[1], sys.argv[2])
