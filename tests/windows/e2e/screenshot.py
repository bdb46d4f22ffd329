"""Takes the screenshot of the Windows program under Wine for the docs: the
demo's machine, a keyboard test and a mouse test answered through the test
driver, then the whole window. Usage: screenshot.py OUTPUT.png"""

import os
import subprocess
import sys

from wine_machine import NOTHING_ON_ANY_SLOT, Machine, Program  # first: it finds the Linux harness
from harness import test_button, wait_for  # noqa: E402

ENUM = "SYSTEM\\CurrentControlSet\\Enum\\"
KEYBOARD = ["HID\\VID_046D&PID_C31C&REV_6400&MI_00", "HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD",
            "HID_DEVICE_UP:0001_U:0006", "HID_DEVICE"]
# The demo scenario's machine (platform/emulated/scenario/demo.json), so both screenshots show the same.
DEMO = [
    "--hardware-id", "0", "ACPI\\PNP0303\\4&2f94427b&0",
    "--hardware-id", "1", *KEYBOARD,
    "--hardware-id", "2", "HID\\VID_1532&PID_0084&MI_01&Col01\\8&1d3ac0f&0&0000",
    "--hardware-id", "3", *KEYBOARD,
    "--hardware-id", "10", "HID\\SYNA7DB5&Col02\\5&3a8b1f0&0&0001",
    "--hardware-id", "11", "HID\\VID_1532&PID_0084&MI_00\\7&3b1e2f7&0&0000",
    "--hardware-id", "12", "HID\\VID_1532&PID_0084&MI_02&Col02\\8&1d3ac0f&0&0001",
    "--hardware-id", "13", "HID\\VID_1532&PID_0084&MI_01&Col01\\8&1d3ac0f&0&0000",
    "--registry", ENUM + "ACPI\\PNP0303\\4&2f94427b&0", "DeviceDesc", "Standart PS/2 Klavye",
    "--registry", ENUM + "HID\\VID_1532&PID_0084&MI_01&Col01\\8&1d3ac0f&0&0000", "DeviceDesc", "HID Klavye Aygıtı",
    # The demo's FriendlyName here is a REG_MULTI_SZ, which the program passes over.
    "--registry", ENUM + "HID\\SYNA7DB5&Col02\\5&3a8b1f0&0&0001", "DeviceDesc", "HID uyumlu dokunmatik yüzey",
    "--registry", ENUM + "HID\\VID_1532&PID_0084&MI_00\\7&3b1e2f7&0&0000", "FriendlyName", "Razer DeathAdder V2",
    "--registry", ENUM + "HID\\VID_1532&PID_0084&MI_02&Col02\\8&1d3ac0f&0&0001", "DeviceDesc", "HID uyumlu fare",
]


def answer(machine, window, kind, slots, stroke):
    machine.screen.click(*test_button(machine.screen, window, kind))
    wait_for(lambda: all(machine.record()["filters"][slots]), "the %s test to listen" % kind)
    machine.control("arrive", *stroke)
    wait_for(lambda: machine.record()["filters"] == NOTHING_ON_ANY_SLOT, "the %s test to end" % kind)


def main(output):
    machine = Machine(1366, 768)
    try:
        machine.control("reset", *DEMO)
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
