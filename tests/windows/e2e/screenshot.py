"""Takes the screenshot of the Windows program under Wine for the docs: the
demo's machine, a keyboard test and a mouse test answered through the test
driver, then the whole window. Usage: screenshot.py OUTPUT.png"""

import json
import os
import subprocess
import sys

from wine_machine import NOTHING_ON_ANY_SLOT, Machine, Program  # first: it finds the Linux harness
from harness import test_button, wait_for  # noqa: E402

# The demo scenario's machine, so both screenshots show the same.
DEMO_SCENARIO = os.path.join(os.path.dirname(__file__), "..", "..", "..", "platform", "emulated", "scenario",
                             "demo.json")


def reset_arguments(scenario):
    """vorn-control's reset for a scenario's slots and registry. Wine shows
    every device as present, so its absent devices are left out."""
    arguments = []
    for slot, reply in scenario["slots"].items():
        ids = reply["hardware_id"]
        arguments += ["--hardware-id", slot, *(ids if isinstance(ids, list) else [ids])]
    absent = {path.upper() for path in scenario.get("absent_devices", [])}
    for key, values in scenario["registry"].items():
        if key.upper().split("\\ENUM\\", 1)[-1] in absent:
            continue
        for name, value in values.items():
            if isinstance(value, str):
                arguments += ["--registry", key, name, value]
            elif value["type"] == "REG_MULTI_SZ":
                arguments += ["--registry-multi", key, name, *value["value"]]
            else:
                raise ValueError("no vorn-control form for %s\\%s" % (key, name))
    return arguments


def answer(machine, window, kind, slots, stroke):
    machine.screen.click(*test_button(machine.screen, window, kind))
    wait_for(lambda: all(machine.record()["filters"][slots]), "the %s test to listen" % kind)
    machine.control("arrive", *stroke)
    wait_for(lambda: machine.record()["filters"] == NOTHING_ON_ANY_SLOT, "the %s test to end" % kind)


def main(output):
    machine = Machine(1366, 768)
    try:
        with open(DEMO_SCENARIO, encoding="utf-8") as file:
            machine.control("reset", *reset_arguments(json.load(file)))
        program = Program(machine, machine.unpack(os.environ["VORN_ZIP"]))
        try:
            window = program.window()
            answer(machine, window, "keyboard", slice(0, 10), ["1", "key", "30", "0"])
            answer(machine, window, "mouse", slice(10, 20), ["11", "mouse", "1"])
            machine.screen.click(1, 1)  # the pointer off the window: no button drawn hovered
            x, y, width, height = machine.screen.geometry(window)
            subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                            output], env=machine.screen.env(), check=True)
            program.close()
        finally:
            program.dispose()
    finally:
        machine.close()
    print("wrote " + output)


if __name__ == "__main__":
    main(sys.argv[1])
