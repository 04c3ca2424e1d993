#!/usr/bin/env python3
"""Prints, from ctest's JUnit file, each failing test function and its place, then the last lines of
each failed test's output: a test that ends with an error code, a crash or a timeout names no
failing function, and its end is what tells why.

    scripts/failed-tests.py JUNIT_FILE

The JUnit file and not ctest's LastTest.log: a test that runs ctest on the same build folder (the
check of the tests' declarations does) replaces LastTest.log while the suite still runs.
"""
import sys
import xml.etree.ElementTree as ElementTree

KEPT_LINES = 12


def main(path):
    failed = [case for case in ElementTree.parse(path).getroot().iter("testcase")
              if case.get("status") == "fail"]
    outputs = {case.get("name"): (case.findtext("system-out") or "").splitlines()
               for case in failed}

    print("\n=== Failed test functions")
    for lines in outputs.values():
        for index, line in enumerate(lines):
            if line.startswith(("FAIL!  ", "XPASS  ")):
                print("\n".join(lines[index:index + 3]))

    print("\n=== The end of each failed test's output")
    for name, lines in outputs.items():
        print(f"--- {name}")
        print("\n".join(lines[-KEPT_LINES:]))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: failed-tests.py JUNIT_FILE")
    main(sys.argv[1])
