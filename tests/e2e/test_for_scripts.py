"""The program's forms for scripts, run as a script runs them: no display,
a scenario of its own, standard output, standard error and the exit status."""

import json
import os
import unittest

from harness import run_for_scripts

PROGRAM = os.environ.get("VORN_PROGRAM", "")
RECEIVER = ["HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01", "HID\\VID_046D&PID_C52B&MI_01&Col01", "HID_DEVICE"]
INSTANCE = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000"
KEYBOARD = "HID\\VID_046D&PID_C31C&MI_00"
MACHINE = {
    "slots": {"3": {"hardware_id": KEYBOARD}, "7": {"hardware_id": KEYBOARD}, "12": {"hardware_id": RECEIVER}},
    "registry": {INSTANCE: {"HardwareID": {"type": "REG_MULTI_SZ", "value": RECEIVER},
                            "DeviceDesc": "@msmouse.inf,%hid.mousedevice%;Kablosuz fare"}},
}


class ForScriptsTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")

    def run_it(self, *arguments, machine=MACHINE):
        return run_for_scripts(PROGRAM, arguments, machine)

    def test_the_listing_is_one_line_a_slot_with_the_labels_lines_joined(self):
        status, out, err = self.run_it("--list")
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        self.assertEqual(len(lines), 20)
        self.assertEqual(lines[0], "Device 0 — VID/PID ? | ? | ")
        self.assertEqual(lines[3], "Device 3 — VID_046D PID_C31C (dup) | ? | " + KEYBOARD)
        self.assertEqual(lines[12], "Device 12 — VID_046D PID_C52B | Kablosuz fare | " + "".join(RECEIVER)[:62] + "...")
        self.assertNotIn("Ekran", out)  # standard output is the data alone

    def test_the_json_listing_holds_twenty_slots_with_every_field(self):
        status, out, err = self.run_it("--list", "--json")
        self.assertEqual((status, err), (0, ""))
        slots = json.loads(out)
        self.assertEqual([slot["slot"] for slot in slots], list(range(20)))
        self.assertEqual([slot["kind"] for slot in slots], ["keyboard"] * 10 + ["mouse"] * 10)
        self.assertEqual(slots[12], {
            "slot": 12, "kind": "mouse", "hardware_ids": RECEIVER, "vid": "046D", "pid": "C52B", "duplicate": False,
            "description": "Kablosuz fare",
            "label": "Device 12 — VID_046D PID_C52B\nKablosuz fare\n" + "".join(RECEIVER)[:62] + "..."})
        self.assertEqual((slots[3]["duplicate"], slots[3]["description"], slots[3]["hardware_ids"]), (True, None, [KEYBOARD]))
        self.assertEqual((slots[0]["vid"], slots[0]["pid"], slots[0]["hardware_ids"]), (None, None, []))

    def test_find_names_every_slot_that_holds_the_id(self):
        cases = [
            (["--find", KEYBOARD.lower()], 0, "3\n7\n"),
            (["--find", "HID_DEVICE", "--json"], 0, "[12]\n"),
            (["--find", KEYBOARD, "--kind", "keyboard", "--json"], 0, "[3,7]\n"),
            (["--find", KEYBOARD, "--kind", "mouse"], 3, ""),
            (["--find", KEYBOARD, "--kind", "mouse", "--json"], 3, "[]\n"),
            (["--find", "HID\\VID_046D"], 3, ""),  # a whole ID of the list, not a part of one
        ]
        for arguments, status, out in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.run_it(*arguments), (status, out, ""))

    def test_without_the_driver_the_error_goes_to_standard_error_and_nothing_to_the_output(self):
        for arguments in (["--list"], ["--list", "--json"], ["--find", KEYBOARD]):
            with self.subTest(arguments=arguments):
                self.assertEqual(self.run_it(*arguments, machine={"driver": "absent"}), (1, "", "Can't create device\n"))

    def test_mistakes_on_the_command_line_are_named_and_end_with_status_2(self):
        # With one of the forms named, the whole line is read strictly.
        cases = [
            (["--list", "--bogus"], "Unknown option 'bogus'"),
            (["-v", "--version"], "Unknown option 'v'"),
            (["--help", "-testability"], "Unknown option 'testability'"),
            (["--find"], "Missing value after '--find'"),
            (["--find", "  "], "--find needs a hardware ID"),
            (["--find", KEYBOARD, "--kind", "pen"], "--kind is keyboard or mouse, not 'pen'"),
            (["--list", "--kind", "mouse"], "--kind goes with --find"),
            (["--list", "--find", KEYBOARD], "--list, --find and --check go alone"),
            (["--list", "extra"], "Unexpected argument 'extra'"),
            (["file.txt", "-list"], "Unexpected argument 'file.txt'"),
            (["--find=" + KEYBOARD, "-platform"], "Missing value after '-platform'"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                status, out, err = self.run_it(*arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_help_and_version_need_no_driver(self):
        status, out, _ = self.run_it("--help", machine={"driver": "absent"})
        self.assertEqual(status, 0)
        for option in ("--list", "--find <id>", "--check", "--kind <keyboard|mouse>", "--json", "--version"):
            self.assertIn(option, out)
        self.assertNotIn("-platform", out)
        self.assertIn("Without --list, --find, --check, --help or --version it opens the window", out)
        version = "vorn-device-finder " + os.environ["VORN_VERSION"] + "\n"
        self.assertEqual(self.run_it("--version", machine={"driver": "absent"}), (0, version, ""))


if __name__ == "__main__":
    unittest.main()
