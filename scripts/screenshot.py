"""Runs the program under Xvfb and writes a PNG of its window, optionally
after pressing one of its test buttons and waiting for the detection, or of
the live monitor of a mouse slot opened from the first row's menu, in either
language. With
--display-input the screen's own keyboards and pointers join the machine, as
on a desktop, and xdotool answers each test in place of the scenario."""

import argparse
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from harness import ENGLISH_WINDOW_TITLE, WINDOW_TITLE, Program, Screen, test_button, wait_for  # noqa: E402

DEMO = os.path.join(os.path.dirname(__file__), "..", "platform", "emulated", "scenario", "demo.json")


def painted(screen, window):
    """A window that is mapped may not have drawn yet: its header row is one colour until it has."""
    x, y, width, _ = screen.geometry(window)
    return len(set(screen.pixels()[y + 30][x:x + width])) > 2


def open_monitor(screen, program, window, strokes, title):
    """Right-clicks the first row of the mouse list, takes the menu's last
    entry, and waits for the monitor window and its strokes."""
    x, y, width, _ = screen.geometry(window)
    subprocess.run(["xdotool", "mousemove", str(x + width * 3 // 4), str(y + 150), "click", "3"],
                   env=screen.env(), check=True)
    time.sleep(0.5)  # the menu opens on the program's next turn
    subprocess.run(["xdotool", "key", "Up", "Return"], env=screen.env(), check=True)
    monitor = wait_for(lambda: screen.windows_named(title), "the monitor window")[0]
    wait_for(lambda: sum(line["op"] == "system" and line["slot"] == 10 for line in program.trace()) >= strokes,
             "the strokes")
    time.sleep(0.5)  # the window shows them on its next take
    subprocess.run(["xdotool", "mousemove", "1", "1"], env=screen.env(), check=True)
    return monitor


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--scenario", default=DEMO)
    parser.add_argument("--test", choices=["keyboard", "mouse"], action="append", default=[],
                        help="press this test button first and wait for its result (may repeat)")
    parser.add_argument("--display-input", action="store_true",
                        help="the screen's devices join; xdotool answers each test (key a, click 1), not the scenario")
    parser.add_argument("--language", choices=["tr", "en"], default="tr", help="the window's language")
    parser.add_argument("--monitor", type=int, metavar="STROKES",
                        help="open the live monitor of the first mouse slot and show it once it has this many strokes")
    args = parser.parse_args()
    with open(args.scenario, encoding="utf-8") as file:
        scenario = json.load(file)
    if args.display_input:
        scenario = dict(scenario, display_input=True)
        scenario.pop("input", None)

    screen = Screen(1100, 720)
    english = args.language == "en"
    title = ENGLISH_WINDOW_TITLE if english else WINDOW_TITLE
    program = Program(os.path.abspath(args.program), screen, scenario, ["--language", args.language],
                      display_input=args.display_input)
    try:
        window = program.window(title)
        wait_for(lambda: painted(screen, window), "the window's first frame")
        for kind in args.test:
            before = sum(line["op"] == "receive" for line in program.trace())
            screen.click(*test_button(screen, window, kind))
            if args.display_input:
                wait_for(lambda: program.listening(range(10) if kind == "keyboard" else range(10, 20)), "the test")
                screen.xdotool(*(["key", "a"] if kind == "keyboard" else ["mousemove", "1", "1", "click", "1"]))
            wait_for(lambda: sum(line["op"] == "receive" for line in program.trace()) > before, "a detection")
            # The worker unlocks the buttons when it ends; the button's colour comes back with them.
            test_button(screen, window, kind)
        if args.monitor:
            window = open_monitor(screen, program, window, args.monitor,
                                  "Live monitor — Device 10" if english else "Canlı izleme — Device 10")
        x, y, width, height = screen.geometry(window)
        full = args.output + ".full.png"
        screen.screenshot(full)
        subprocess.run(["convert", full, "-crop", f"{width}x{height}+{x}+{y}", "+repage", args.output], check=True)
        os.remove(full)
        program.close(title)
    finally:
        program.dispose()
        screen.close()
    print("wrote", args.output)


if __name__ == "__main__":
    main()
