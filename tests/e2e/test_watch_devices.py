"""--watch-devices as a script runs it: the slots in use at its start, then
each device that moves, leaves or comes and each wake, on the scenarios'
timed plugs and wakes; every way it stops; and the machine it leaves, read
from the emulation's trace: no filter set, no stroke taken."""

import json
import os
import signal
import subprocess
import tempfile
import unittest

from harness import GUARD_SECONDS, in_language, pipe_is_full, read_trace, refuse_invalid_handles, wait_for

PROGRAM = os.environ.get("VORN_PROGRAM", "")
SCENARIOS = os.environ.get("VORN_SLOT_CHANGE_SCENARIOS", "")
AT_REST = {"op": "end", "open_handles": 0, "filters": [0] * 20, "held": [0] * 20}
# What a watch that only reads hardware IDs never makes the machine do.
FILTERS_AND_STROKES = {"filter", "held", "receive", "send"}
# A stop that comes long after the lines awaited: only against a hang.
SAFETY_SECONDS = "20"

PS2 = ["ACPI\\PNP0303", "*PNP0303"]
LOGITECH = ["HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"]
USB_KEYBOARD = ["HID\\VID_04D9&PID_1603&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"]
TOUCHPAD = ["HID\\VEN_SYNA&DEV_7DB5&Col02", "HID_DEVICE_SYSTEM_MOUSE"]
RAZER = ["HID\\VID_1532&PID_0084&MI_00", "HID_DEVICE_SYSTEM_MOUSE"]
LOGITECH_MOUSE = ["HID\\VID_046D&PID_C077", "HID_DEVICE_SYSTEM_MOUSE"]


def device(kind, ids, description):
    return {"kind": kind, "hardware_ids": ids, "description": description}


def present(slot, kind, ids, description):
    return dict(device(kind, ids, description), event="present", slot=slot)


PS2_ON_0 = present(0, "keyboard", PS2, "Standart PS/2 Klavye")

# Each scenario's lines: those of the slots at the start, then those of its timed plugs and wakes.
EXPECTED = {
    "replug_higher_number": [
        PS2_ON_0, present(1, "keyboard", LOGITECH, "Logitech USB Klavye"),
        present(10, "mouse", RAZER, "Razer DeathAdder V2"),
        dict(device("keyboard", LOGITECH, "Logitech USB Klavye"), event="moved", **{"from": 1, "to": 2})],
    "wake_renumbers_two": [
        PS2_ON_0, present(1, "keyboard", LOGITECH, "Logitech USB Klavye"),
        present(10, "mouse", TOUCHPAD, "Dokunmatik yüzey"), present(11, "mouse", RAZER, "Razer DeathAdder V2"),
        {"event": "resumed"},
        dict(device("keyboard", LOGITECH, "Logitech USB Klavye"), event="moved", **{"from": 1, "to": 2}),
        dict(device("mouse", RAZER, "Razer DeathAdder V2"), event="moved", **{"from": 11, "to": 12})],
    "tenth_keyboard_number": [
        PS2_ON_0, present(8, "keyboard", LOGITECH, "Logitech USB Klavye"),
        present(10, "mouse", TOUCHPAD, "Dokunmatik yüzey"), present(18, "mouse", RAZER, "Razer DeathAdder V2"),
        {"event": "numbers_left", "kind": "keyboard", "at_most": 1},
        {"event": "numbers_left", "kind": "mouse", "at_most": 1},
        dict(device("keyboard", USB_KEYBOARD, "USB Klavye"), event="came", slot=9),
        dict(device("mouse", LOGITECH_MOUSE, "Logitech Fare"), event="came", slot=19),
        {"event": "numbers_left", "kind": "keyboard", "at_most": 0},
        {"event": "numbers_left", "kind": "mouse", "at_most": 0}],
    # The other one stays: one move.
    "identical_keyboards_one_moves": [
        PS2_ON_0, present(1, "keyboard", USB_KEYBOARD, "USB Klavye"), present(2, "keyboard", USB_KEYBOARD, "USB Klavye"),
        dict(device("keyboard", USB_KEYBOARD, "USB Klavye"), event="moved", **{"from": 1, "to": 3})],
    "selected_mouse_moves": [
        PS2_ON_0, present(10, "mouse", TOUCHPAD, "Dokunmatik yüzey"), present(11, "mouse", RAZER, "Razer DeathAdder V2"),
        dict(device("mouse", RAZER, "Razer DeathAdder V2"), event="moved", **{"from": 11, "to": 12})],
    "selected_keyboard_leaves": [
        PS2_ON_0, present(1, "keyboard", LOGITECH, "Logitech USB Klavye"),
        present(10, "mouse", RAZER, "Razer DeathAdder V2"),
        dict(device("keyboard", LOGITECH, "Logitech USB Klavye"), event="left", slot=1)],
}


def scenario(name):
    with open(os.path.join(SCENARIOS, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


class Watch:
    """The program's --watch-devices over a scenario of its own, traced."""

    def __init__(self, folder, name, machine, arguments, shell_tail=None):
        self.trace_path = os.path.join(folder, name + ".trace.jsonl")
        path = os.path.join(folder, name + ".json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(dict(machine, trace=self.trace_path), file, ensure_ascii=False)
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env = in_language(env, folder, vorn_language="tr")  # the texts compared are the program's own
        env["VORN_SCENARIO"] = path
        command = [PROGRAM, "--watch-devices", *arguments]
        if shell_tail is not None:
            command = ["/bin/bash", "-c", " ".join("'%s'" % part for part in command) + shell_tail]
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def lines(self, count):
        return [self.process.stdout.readline().decode("utf-8") for _ in range(count)]

    def finish(self):
        # Read through the same buffer as lines(): what it has read ahead is part of the rest.
        with self.process.stdout, self.process.stderr:
            out = self.process.stdout.read()
            err = self.process.stderr.read()
        return self.process.wait(GUARD_SECONDS), out.decode("utf-8"), err.decode("utf-8")

    def trace(self):
        trace = read_trace(self.trace_path)
        refuse_invalid_handles(trace)
        return trace


class WatchDevicesTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.assertTrue(os.path.isdir(SCENARIOS), "VORN_SLOT_CHANGE_SCENARIOS must name the scenarios")
        self.folder = tempfile.TemporaryDirectory(prefix="vorn-watch-devices-")

    def tearDown(self):
        self.folder.cleanup()

    def watch(self, name, machine, *arguments, shell_tail=None):
        return Watch(self.folder.name, name, machine, arguments, shell_tail)

    def assert_left_alone(self, trace):
        """Hardware IDs read, no filter set, no stroke taken, and the machine as it was."""
        self.assertEqual([line for line in trace if line["op"] in FILTERS_AND_STROKES], [])
        self.assertEqual(trace[-1], AT_REST)

    def test_each_scenario_tells_what_moved_left_or_came_and_each_wake(self):
        # All at once: each waits for its own timed plugs.
        watches = {name: self.watch(name, scenario(name), "--json", "--seconds", SAFETY_SECONDS) for name in EXPECTED}
        for name, expected in EXPECTED.items():
            with self.subTest(scenario=name):
                watch = watches[name]
                lines = [json.loads(line) for line in watch.lines(len(expected))]
                watch.process.send_signal(signal.SIGINT)
                status, rest, err = watch.finish()
                self.assertEqual((status, rest, err), (0, "", ""))
                times = [line.pop("t_ms") for line in lines]
                self.assertEqual(times, sorted(times))
                self.assertGreaterEqual(times[0], 0)
                self.assertEqual(lines, expected)
                trace = watch.trace()
                ops = [line["op"] for line in trace]
                # The watch had read the slots before the first timed event, which it then heard.
                self.assertLess(ops.index("list_devices"), min(ops.index(op) for op in ("plug",) if op in ops))
                self.assert_left_alone(trace)

    def test_text_lines_are_for_people(self):
        watch = self.watch("tenth", scenario("tenth_keyboard_number"), "--seconds", SAFETY_SECONDS)
        lines = [line.rstrip("\n").split("  ", 1) for line in watch.lines(10)]
        watch.process.send_signal(signal.SIGTERM)
        self.assertEqual(watch.finish(), (0, "", ""))
        for time, _ in lines:
            self.assertRegex(time, r"^\d+\.\d{3}$")
        self.assertEqual([text for _, text in lines], [
            "Device 0  klavye  Standart PS/2 Klavye  ACPI\\PNP0303",
            "Device 8  klavye  Logitech USB Klavye  HID\\VID_046D&PID_C31C&MI_00",
            "Device 10  mouse  Dokunmatik yüzey  HID\\VEN_SYNA&DEV_7DB5&Col02",
            "Device 18  mouse  Razer DeathAdder V2  HID\\VID_1532&PID_0084&MI_00",
            "\u26a0\ufe0f Klavye numaras\u0131: en fazla 1 kald\u0131",
            "\u26a0\ufe0f Mouse numaras\u0131: en fazla 1 kald\u0131",
            "Device 9 tak\u0131ld\u0131  klavye  USB Klavye  HID\\VID_04D9&PID_1603&MI_00",
            "Device 19 tak\u0131ld\u0131  mouse  Logitech Fare  HID\\VID_046D&PID_C077",
            "\u26d4 Klavye numaras\u0131 kalmad\u0131",
            "\u26d4 Mouse numaras\u0131 kalmad\u0131",
        ])
        moved = self.watch("wake", scenario("wake_renumbers_two"), "--seconds", SAFETY_SECONDS)
        lines = [line.rstrip("\n").split("  ", 1)[1] for line in moved.lines(7)]
        moved.process.send_signal(signal.SIGTERM)
        self.assertEqual(moved.finish(), (0, "", ""))
        self.assertEqual(lines[4:], [
            "\U0001f4a4 Uykudan d\u00f6n\u00fcld\u00fc",
            "Device 1 \u2192 Device 2  klavye  Logitech USB Klavye  HID\\VID_046D&PID_C31C&MI_00",
            "Device 11 \u2192 Device 12  mouse  Razer DeathAdder V2  HID\\VID_1532&PID_0084&MI_00",
        ])
        left = self.watch("left", scenario("selected_keyboard_leaves"), "--seconds", SAFETY_SECONDS)
        line = left.lines(4)[3]
        left.process.send_signal(signal.SIGTERM)
        self.assertEqual(left.finish(), (0, "", ""))
        self.assertEqual(line.rstrip("\n").split("  ", 1)[1],
                         "Device 1 \u00e7\u0131kar\u0131ld\u0131  klavye  Logitech USB Klavye  HID\\VID_046D&PID_C31C&MI_00")
        # In English, as the line asks.
        left = self.watch("left_english", scenario("selected_keyboard_leaves"), "--seconds", SAFETY_SECONDS,
                          "--language", "en")
        line = left.lines(4)[3]
        left.process.send_signal(signal.SIGTERM)
        self.assertEqual(left.finish(), (0, "", ""))
        self.assertEqual(line.rstrip("\n").split("  ", 1)[1],
                         "Device 1 unplugged  keyboard  Logitech USB Klavye  HID\\VID_046D&PID_C31C&MI_00")

    def test_each_way_of_stopping_ends_with_status_0_and_the_machine_as_it_was(self):
        # SIGQUIT is the console's Ctrl+Break, SIGHUP and SIGTERM its close.
        for how in ("SIGINT", "SIGQUIT", "SIGTERM", "SIGHUP", "seconds"):
            with self.subTest(how=how):
                arguments = ["--json", "--seconds", "0.5" if how == "seconds" else SAFETY_SECONDS]
                watch = self.watch(how, scenario("replug_higher_number"), *arguments)
                first = json.loads(watch.lines(1)[0])
                self.assertEqual((first["event"], first["slot"]), ("present", 0))
                if how.startswith("SIG"):
                    watch.process.send_signal(getattr(signal, how))
                status, rest, err = watch.finish()
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(len(rest.splitlines()), 2)  # the rest of the slots at its start, nothing after
                trace = watch.trace()
                self.assertNotIn("plug", [line["op"] for line in trace])  # it ended before any
                self.assert_left_alone(trace)

    def test_a_reader_that_never_reads_then_each_stop_ends_the_process_at_once(self):
        # Twenty slots whose lines hold more than a pipe does: the watch waits in a write that never ends.
        machine = {"slots": {str(slot): {"hardware_id": ["HID\\VID_%04X&PID_%04X&MI_00&Col%02d" % (slot, n, n)
                                                         for n in range(60)]} for slot in range(20)}}
        for how in ("SIGINT", "SIGQUIT", "SIGTERM", "SIGHUP", "seconds"):
            with self.subTest(how=how):
                watch = self.watch(how, machine, "--json", *(["--seconds", "2"] if how == "seconds" else []))
                try:
                    wait_for(lambda: pipe_is_full(watch.process.stdout), "the output pipe to fill")
                    if how.startswith("SIG"):
                        watch.process.send_signal(getattr(signal, how))
                    status = watch.process.wait(GUARD_SECONDS)
                finally:
                    if watch.process.poll() is None:
                        watch.process.kill()
                    watch.finish()
                self.assertEqual(status, 0)
                trace = watch.trace()
                self.assertEqual([line for line in trace if line["op"] in FILTERS_AND_STROKES], [])
                self.assertEqual((trace[-1]["op"], trace[-1]["filters"], trace[-1]["held"]), ("end", [0] * 20, [0] * 20))

    def test_a_closed_output_stops_it_at_its_next_line(self):
        # One slot in use: its line is the one head takes, the departure's the next.
        machine = {"slots": {"0": {"hardware_id": PS2}}, "plug": [{"slot": 0, "after_ms": 1500, "hardware_id": None}]}
        watch = self.watch("closed", machine, "--json", "--seconds", SAFETY_SECONDS,
                           shell_tail=' | head -n 1; echo "status ${PIPESTATUS[0]}"')
        status, out, err = watch.finish()
        lines = out.splitlines()
        self.assertEqual((status, err, len(lines)), (0, "", 2))
        self.assertEqual(json.loads(lines[0])["slot"], 0)
        self.assertEqual(lines[1], "status 0")
        trace = watch.trace()
        self.assertIn("plug", [line["op"] for line in trace])  # its line could not be written: the stop
        self.assert_left_alone(trace)

    def test_without_the_driver_status_1_and_its_error(self):
        watch = self.watch("absent", {"driver": "absent"}, "--json")
        self.assertEqual(watch.finish(), (1, "", "Can't create device\n"))


if __name__ == "__main__":
    unittest.main()
