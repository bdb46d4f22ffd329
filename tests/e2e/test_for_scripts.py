"""The program's forms for scripts, run as a script runs them: no display,
a scenario of its own, standard output, standard error and the exit status."""

import json
import os
import subprocess
import tempfile
import unittest

from harness import headless_run, run_for_scripts

PROGRAM = os.environ.get("VORN_PROGRAM", "")
RECEIVER = ["HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01", "HID\\VID_046D&PID_C52B&MI_01&Col01", "HID_DEVICE"]
INSTANCE = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000"
KEYBOARD = "HID\\VID_046D&PID_C31C&MI_00"
MACHINE = {
    "slots": {"3": {"hardware_id": KEYBOARD}, "7": {"hardware_id": KEYBOARD}, "12": {"hardware_id": RECEIVER}},
    "registry": {INSTANCE: {"HardwareID": {"type": "REG_MULTI_SZ", "value": RECEIVER},
                            "DeviceDesc": "@msmouse.inf,%hid.mousedevice%;Kablosuz fare"}},
}

# A machine for the remappers' forms: a PS/2 keyboard, two identical keyboards,
# one behind a byte-order mark, a receiver's mouse on two slots, a Bluetooth mouse.
PS2 = ["ACPI\\PNP0303", "*PNP0303"]
RECEIVER_MOUSE = ["HID\\VID_046D&PID_C52B&MI_01&Col01", "HID_DEVICE"]
BLUETOOTH = ["BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016", "HID_DEVICE"]
MARKED = "HID\\VID_1A2B&PID_3C4D"
REMAPPER_MACHINE = {
    "slots": {"0": {"hardware_id": PS2}, "3": {"hardware_id": KEYBOARD}, "7": {"hardware_id": KEYBOARD},
              "4": {"hardware_id_bytes": "fffe" + (MARKED + "\0\0").encode("utf-16-le").hex()},
              "12": {"hardware_id": RECEIVER_MOUSE}, "13": {"hardware_id": BLUETOOTH},
              "14": {"hardware_id": RECEIVER_MOUSE}},
}


FULL_DISK = "Standard output could not be written: No space left on device.\n"
AT_REST = {"op": "end", "open_handles": 0, "filters": [0] * 20, "held": [0] * 20}


def kanata_list(reply):
    """The reply's bytes in decimal, up to the last non-zero one: kanata's string."""
    return ",".join(str(byte) for byte in reply.rstrip(b"\0"))


def multi_string(ids):
    return "".join(id + "\0" for id in ids).encode("utf-16-le") + b"\0\0"


def keyboard_list_of_size(size):
    """The keyboard's first ID and one long ID after it, exactly `size` bytes;
    an odd size ends in a stray byte after the list."""
    filler = "".join(chr(ord("A") + i % 26) for i in range(size // 2 - len(KEYBOARD) - 3))
    reply = multi_string([KEYBOARD, filler])
    return reply + (b"*" if size % 2 else b"")


# The keyboard on every keyboard slot, its reply of each size around the
# buffers' edges: whether it decodes to IDs (an even count within 8 KiB),
# whether kanata's 1,024 bytes take it, whether it is read at all.
SIZES = [(499, False, True, True), (500, True, True, True), (501, False, True, True), (502, True, True, True),
         (1024, True, True, True), (1025, False, False, True), (1026, True, False, True),
         (5000, True, False, True), (8192, True, False, True), (8194, False, False, False)]
SIZES_MACHINE = {"slots": {str(slot): {"hardware_id_bytes": keyboard_list_of_size(size).hex()}
                           for slot, (size, *_) in enumerate(SIZES)}}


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
            "label": "Device 12 — VID_046D PID_C52B\nKablosuz fare\n" + "".join(RECEIVER)[:62] + "...",
            "interception_id": 13, "reply_bytes": kanata_list(multi_string(RECEIVER)), "ahi_handle_instance": 1,
            "ahi_vid_pid_instance": 1})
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
            (["--list", "--kind", "mouse"], "--kind goes with --find or --watch"),
            (["--list", "--find", KEYBOARD], "--list, --find, --check, --watch and --watch-devices go alone"),
            (["--watch", "--watch-devices"], "--list, --find, --check, --watch and --watch-devices go alone"),
            (["--list", "extra"], "Unexpected argument 'extra'"),
            (["file.txt", "-list"], "Unexpected argument 'file.txt'"),
            (["--find=" + KEYBOARD, "-platform"], "Missing value after '-platform'"),
            # Naming an option of the forms asks for the strict reading, with a form or without one.
            (["--format", "kanata"], "--format goes with --find."),
            (["--json"], "--json goes with --list, --find, --check, --watch or --watch-devices."),
            (["-style", "fusion", "--kind", "mouse"], "--kind goes with --find or --watch."),
            (["--count", "3"], "--count goes with --watch."),
            (["--watch-devices", "--count", "3"], "--count goes with --watch."),
            (["--watch-devices", "--kind", "mouse"], "--kind goes with --find or --watch."),
            (["--watch-devices", "--slot", "3"], "--slot goes with --watch."),
            (["--watch-devices", "--seconds", "0"], "--seconds is a positive number, not '0'."),
            (["--watch-devices", "--seconds", "31622401"], "--seconds is at most 31622400 (366 days)"),
            (["--watch-devices", "--json", "--json"], "--json may be given only once."),
            (["--watch-devices", "-watch-devices"], "--watch-devices may be given only once."),
            # Only --slot may be given more than once; the last of two never wins silently.
            (["--find", KEYBOARD, "--kind", "keyboard", "--kind", "mouse"], "--kind may be given only once."),
            (["--find", KEYBOARD, "--format", "kanata", "--format", "ahi"], "--format may be given only once."),
            (["--find", KEYBOARD, "--find=HID_DEVICE"], "--find may be given only once."),
            (["--list", "--json", "-json"], "--json may be given only once."),
            (["--list", "-list"], "--list may be given only once."),
            (["-h", "--help"], "--help may be given only once."),
            (["--watch", "--count", "0", "--count", "5"], "--count may be given only once."),
            (["--watch", "--seconds", "1", "--seconds=2"], "--seconds may be given only once."),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                status, out, err = self.run_it(*arguments)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_on_a_full_disk_every_form_names_the_error_and_ends_with_status_1(self):
        cases = [
            (["--list"], 1), (["--list", "--json"], 1),
            (["--find", KEYBOARD], 1), (["--find", KEYBOARD, "--json"], 1),
            (["--find", KEYBOARD, "--format", "kanata"], 1), (["--find", KEYBOARD, "--format", "ahi"], 1),
            (["--find", MARKED, "--format", "ahi"], 0),  # nothing for standard output: its note is written
            (["--find", "HID\\VID_9999"], 3),  # nothing to write, nothing lost
            (["--check"], 1), (["--check", "--json"], 1),
            (["--help"], 1), (["--version"], 1),
        ]
        for arguments, status in cases:
            with self.subTest(arguments=arguments):
                with tempfile.TemporaryDirectory(prefix="vorn-full-") as folder, open("/dev/full", "wb") as full:
                    done, trace = headless_run(folder, REMAPPER_MACHINE, [PROGRAM, *arguments], stdout=full,
                                               stderr=subprocess.PIPE)
                err = done.stderr.decode("utf-8")
                self.assertEqual(done.returncode, status, err)
                self.assertEqual(err.endswith(FULL_DISK), status == 1, err)
                self.assertEqual(err.count("could not be written"), 1 if status == 1 else 0)
                if trace:
                    self.assertEqual(trace[-1], AT_REST)

    def test_on_a_full_disk_without_the_driver_the_check_names_both_errors(self):
        with tempfile.TemporaryDirectory(prefix="vorn-full-") as folder, open("/dev/full", "wb") as full:
            done, _ = headless_run(folder, {"driver": "absent"}, [PROGRAM, "--check", "--json"], stdout=full,
                                   stderr=subprocess.PIPE)
        err = done.stderr.decode("utf-8")
        self.assertEqual(done.returncode, 1)
        self.assertTrue(err.startswith("Can't create device\n"), err)
        self.assertTrue(err.endswith(FULL_DISK), err)

    def test_on_a_full_disk_the_watch_stops_as_on_a_closed_output(self):
        strokes = [{"slot": 3, "after_filter_ms": 20 + 5 * n, "stroke": {"code": 30, "information": n}}
                   for n in range(3)]
        with tempfile.TemporaryDirectory(prefix="vorn-full-") as folder, open("/dev/full", "wb") as full:
            done, trace = headless_run(folder, dict(MACHINE, input=strokes), [PROGRAM, "--watch", "--json"],
                                       stdout=full, stderr=subprocess.PIPE)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertEqual(trace[-1], AT_REST)
        passed = [line["stroke"]["information"] for line in trace if line["op"] == "system"]
        self.assertEqual(sorted(passed), list(range(len(passed))))  # each once
        self.assertGreaterEqual(len(passed), 1)

    def test_the_json_listing_gives_every_slots_forms_for_the_remappers(self):
        status, out, err = self.run_it("--list", "--json", machine=REMAPPER_MACHINE)
        self.assertEqual((status, err), (0, ""))
        slots = json.loads(out)
        fields = ("interception_id", "reply_bytes", "ahi_handle_instance", "ahi_vid_pid_instance")
        cases = [
            (0, 1, kanata_list(multi_string(PS2)), 1, None),
            (1, 2, None, None, None),  # an empty slot
            (3, 4, kanata_list(multi_string([KEYBOARD])), 1, 1),
            (4, 5, kanata_list(b"\xff\xfe" + multi_string([MARKED])), None, 1),  # no handle to type
            (7, 8, kanata_list(multi_string([KEYBOARD])), 2, 2),
            (12, 13, kanata_list(multi_string(RECEIVER_MOUSE)), 1, 1),
            (13, 14, kanata_list(multi_string(BLUETOOTH)), 1, None),  # no VID_xxxx&PID_xxxx
            (14, 15, kanata_list(multi_string(RECEIVER_MOUSE)), 2, 2),
            (19, 20, None, None, None),
        ]
        for slot, *wanted in cases:
            with self.subTest(slot=slot):
                self.assertEqual(tuple(slots[slot][field] for field in fields), tuple(wanted))
        self.assertEqual(slots[0]["reply_bytes"], "65,0,67,0,80,0,73,0,92,0,80,0,78,0,80,0,48,0,51,0,48,0,51,0,0,0,"
                                                  "42,0,80,0,78,0,80,0,48,0,51,0,48,0,51")

    def test_every_form_reads_the_whole_reply_of_every_size(self):
        status, out, err = self.run_it("--list", machine=SIZES_MACHINE)
        self.assertEqual((status, err), (0, ""))
        lines = out.splitlines()
        status, out, err = self.run_it("--list", "--json", machine=SIZES_MACHINE)
        self.assertEqual((status, err), (0, ""))
        slots = json.loads(out)
        for slot, (size, ids, kanata, read) in enumerate(SIZES):
            with self.subTest(size=size):
                reply = keyboard_list_of_size(size)
                listed = slots[slot]
                if ids:
                    hwid = KEYBOARD + reply[2 * len(KEYBOARD) + 2:-4].decode("utf-16-le")
                    label = f"Device {slot} — VID_046D PID_C31C | ? | " + hwid[:62] + "..."
                    self.assertEqual(lines[slot], label)
                    self.assertEqual(listed["hardware_ids"], [KEYBOARD, hwid[len(KEYBOARD):]])
                    self.assertEqual((listed["vid"], listed["pid"]), ("046D", "C31C"))
                    self.assertEqual(listed["label"], label.replace(" | ", "\n"))
                else:
                    self.assertEqual(lines[slot], f"Device {slot} — VID/PID ? | ? | ")
                    self.assertEqual((listed["hardware_ids"], listed["vid"]), ([], None))
                self.assertEqual(listed["reply_bytes"], kanata_list(reply) if kanata else None)
                # Every lower slot holds the same first string: the instance counts them.
                self.assertEqual(listed["ahi_handle_instance"], slot + 1 if read else None)
                self.assertEqual(listed["interception_id"], slot + 1)

        found = [str(slot) for slot, (_, ids, *_) in enumerate(SIZES) if ids]
        self.assertEqual(self.run_it("--find", KEYBOARD, machine=SIZES_MACHINE), (0, "\n".join(found) + "\n", ""))
        self.assertEqual(self.run_it("--find", KEYBOARD, "--json", machine=SIZES_MACHINE),
                         (0, "[" + ",".join(found) + "]\n", ""))
        lists = [kanata_list(keyboard_list_of_size(size)) for size, ids, kanata, _ in SIZES if ids and kanata]
        no_kanata = "".join(f"Slot {slot} has no reply that kanata can be given.\n"
                            for slot, (_, ids, kanata, _) in enumerate(SIZES) if ids and not kanata)
        self.assertEqual(self.run_it("--find", KEYBOARD, "--format", "kanata", machine=SIZES_MACHINE),
                         (0, "windows-interception-keyboard-hwids (" + " ".join(f'"{l}"' for l in lists) + ")\n",
                          no_kanata))
        calls = "".join('AHI.GetKeyboardIdFromHandle("HID\\VID_046D&PID_C31C&MI_00"' +
                        ("" if slot == 0 else f", {slot + 1}") + ")\n"
                        for slot, (_, ids, *_) in enumerate(SIZES) if ids)
        self.assertEqual(self.run_it("--find", KEYBOARD, "--format", "ahi", machine=SIZES_MACHINE), (0, calls, ""))

    def test_a_handle_with_a_semicolon_is_pasted_whole_into_autohotkey(self):
        machine = {"slots": {"2": {"hardware_id": ["HID\\X ;Y", "HID_DEVICE"]}}}
        self.assertEqual(self.run_it("--find", "HID_DEVICE", "--format", "ahi", machine=machine),
                         (0, 'AHI.GetKeyboardIdFromHandle("HID\\X `;Y")\n', ""))

    def test_find_with_a_format_prints_the_configuration_of_a_remapper(self):
        keyboard = kanata_list(multi_string([KEYBOARD]))
        receiver, bluetooth = kanata_list(multi_string(RECEIVER_MOUSE)), kanata_list(multi_string(BLUETOOTH))
        marked, ps2 = kanata_list(b"\xff\xfe" + multi_string([MARKED])), kanata_list(multi_string(PS2))
        cases = [
            # each distinct reply once, one line a kind
            (["--find", KEYBOARD, "--format", "kanata"], 0,
             f'windows-interception-keyboard-hwids ("{keyboard}")\n', ""),
            (["--find", "HID_DEVICE", "--format", "kanata"], 0,
             f'windows-interception-mouse-hwids ("{receiver}" "{bluetooth}")\n', ""),
            (["--find", "*PNP0303", "--kind", "keyboard", "--format", "kanata"], 0,
             f'windows-interception-keyboard-hwids ("{ps2}")\n', ""),
            (["--find", KEYBOARD, "--format", "ahi"], 0,
             'AHI.GetKeyboardIdFromHandle("HID\\VID_046D&PID_C31C&MI_00")\n'
             'AHI.GetKeyboardIdFromHandle("HID\\VID_046D&PID_C31C&MI_00", 2)\n', ""),
            (["--find", "HID_DEVICE", "--kind", "mouse", "--format", "ahi"], 0,
             'AHI.GetMouseIdFromHandle("HID\\VID_046D&PID_C52B&MI_01&Col01")\n'
             'AHI.GetMouseIdFromHandle("BTHENUM\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016")\n'
             'AHI.GetMouseIdFromHandle("HID\\VID_046D&PID_C52B&MI_01&Col01", 2)\n', ""),
            # the slot behind a byte-order mark has no handle to give: said on standard error
            (["--find", MARKED, "--format", "ahi"], 0, "",
             "Slot 4 has no handle that AutoHotInterception can be given.\n"),
            (["--find", MARKED, "--format", "kanata"], 0,
             f'windows-interception-keyboard-hwids ("{marked}")\n', ""),
            (["--find", KEYBOARD, "--kind", "mouse", "--format", "ahi"], 3, "", ""),
            (["--find", "HID\\VID_9999", "--format", "kanata"], 3, "", ""),
        ]
        for arguments, status, out, err in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.run_it(*arguments, machine=REMAPPER_MACHINE), (status, out, err))

    def test_a_format_goes_with_find_alone_and_names_its_remapper(self):
        cases = [
            (["--list", "--format", "ahi"], "--format goes with --find"),
            (["--list", "--json", "--format", "kanata"], "--format goes with --find"),
            (["--find", KEYBOARD, "--format", "ahk"], "--format is kanata or ahi, not 'ahk'"),
            (["--find", KEYBOARD, "--format", "kanata", "--json"], "--format and --json go alone"),
            (["--find", KEYBOARD, "--format"], "Missing value after '--format'"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                status, out, err = self.run_it(*arguments, machine=REMAPPER_MACHINE)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_help_shows_both_formats_with_a_kanata_defcfg_and_an_autohotkey_script(self):
        status, out, _ = self.run_it("--help", machine={"driver": "absent"})
        self.assertEqual(status, 0)
        for text in ("--format <kanata|ahi>", "(defcfg", "windows-interception-keyboard-hwids (\"65,0,67,0,80,0",
                     "AHI := AutoHotInterception()", 'AHI.GetKeyboardIdFromHandle("ACPI\\PNP0303")',
                     "interception_id", "reply_bytes", "ahi_handle_instance", "ahi_vid_pid_instance"):
            self.assertIn(text, out)

    def test_help_and_version_need_no_driver(self):
        status, out, _ = self.run_it("--help", machine={"driver": "absent"})
        self.assertEqual(status, 0)
        for option in ("--list", "--find <id>", "--check", "--watch-devices", "--kind <keyboard|mouse>", "--json",
                       "--version"):
            self.assertIn(option, out)
        self.assertNotIn("-platform", out)
        self.assertIn("Without any of the options below but --language it opens the window", out)
        for line in ("--kind <keyboard|mouse>  With --find or --watch:", "--json                   With --list, --find, "
                     "--check, --watch or\n                           --watch-devices:",
                     "--slot <n>               With --watch:", "--seconds <s>            With --watch or --watch-devices:"):
            self.assertIn(line, out)  # each option says which forms it goes with
        version = "vorn-device-finder " + os.environ["VORN_VERSION"] + "\n"
        self.assertEqual(self.run_it("--version", machine={"driver": "absent"}), (0, version, ""))


if __name__ == "__main__":
    unittest.main()
