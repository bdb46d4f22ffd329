"""Runs the program under Xvfb and writes a PNG of its window, optionally
after pressing one of its test buttons and waiting for the detection."""

import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import Program, Screen, test_button, wait_for  # noqa: E402

DEMO = os.path.join(os.path.dirname(__file__), "..", "platform", "emulated", "scenario", "demo.json")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--scenario", default=DEMO)
    parser.add_argument("--test", choices=["keyboard", "mouse"], action="append", default=[],
                        help="press this test button first and wait for its result (may repeat)")
    args = parser.parse_args()
    with open(args.scenario, encoding="utf-8") as file:
        scenario = json.load(file)

    screen = Screen(1100, 720)
    program = Program(os.path.abspath(args.program), screen, scenario)
    try:
        window = program.window()
        for kind in args.test:
            before = sum(line["op"] == "receive" for line in program.trace())
            screen.click(*test_button(screen, window, kind))
            wait_for(lambda: sum(line["op"] == "receive" for line in program.trace()) > before, "a detection")
            # The worker unlocks the buttons when it ends; the button's colour comes back with them.
            test_button(screen, window, kind)
        x, y, width, height = screen.geometry(window)
        full = args.output + ".full.png"
        screen.screenshot(full)
        subprocess.run(["convert", full, "-crop", f"{width}x{height}+{x}+{y}", "+repage", args.output], check=True)
        os.remove(full)
        program.close()
    finally:
        program.dispose()
        screen.close()
    print("wrote", args.output)


if __name__ == "__main__":
    main()
