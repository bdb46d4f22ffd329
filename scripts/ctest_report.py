#!/usr/bin/env python3
"""Reads ctest's machine-readable output, so that no script scrapes its text.

  ctest_report.py names BUILD [LABEL]   the build's test names, sorted (ctest --show-only=json-v1)
  ctest_report.py summary JUNIT         passed and failed counts of a run (ctest --output-junit)
"""

import json
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def names(build, label=None):
    command = ["ctest", "--test-dir", build, "--show-only=json-v1"]
    if label:
        command += ["-L", label]
    listing = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    return sorted(test["name"] for test in listing["tests"])


def summary(junit):
    cases = ElementTree.parse(junit).getroot().iter("testcase")
    statuses = [case.get("status") for case in cases]
    return statuses.count("run"), len(statuses) - statuses.count("run")


def main(arguments):
    if len(arguments) >= 2 and arguments[0] == "names":
        print("\n".join(names(*arguments[1:3])))
    elif len(arguments) == 2 and arguments[0] == "summary":
        passed, failed = summary(arguments[1])
        print(f"{passed} passed, {failed} failed")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
