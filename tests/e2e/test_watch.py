"""--watch as a script runs it: the lines it prints for each stroke, every way
it stops, and the machine it leaves behind, read from the emulation's trace."""

import json
import os
import signal
import subprocess
import tempfile
import unittest

from harness import GUARD_SECONDS, pipe_is_full, read_trace, run_for_scripts, wait_for

PROGRAM = os.environ.get("VORN_PROGRAM", "")
AT_REST = {"op": "end", "open_handles": 0, "filters": [0] * 20, "held": [0] * 20}


def after_watch_starts(slot, stroke, ms):
    return {"slot": slot, "after_filter_ms": ms, "stroke": stroke}


# Keyboards on 3, mice on 12; each stroke comes a moment after its slot is watched.
STROKES = [
    (3, {"code": 30, "state": 0, "information": 7},
     {"kind": "keyboard", "code": 30, "sc": "SC01E", "name": "A", "state": "down", "e0": False, "e1": False,
      "raw_state": 0, "information": 7}),
    (3, {"code": 29, "state": 3},
     {"kind": "keyboard", "code": 29, "sc": "SC11D", "name": "Right Ctrl", "state": "up", "e0": True, "e1": False,
      "raw_state": 3, "information": 0}),
    (3, {"code": 29, "state": 4},
     {"kind": "keyboard", "code": 29, "sc": "SC01D", "name": "Ctrl", "state": "down", "e0": False, "e1": True,
      "raw_state": 4, "information": 0}),
    (3, {"code": 69, "state": 0},
     {"kind": "keyboard", "code": 69, "sc": "SC045", "name": "Pause", "state": "down", "e0": False, "e1": False,
      "raw_state": 0, "information": 0}),
    (12, {"state": 0x41, "information": 4294967295},
     {"kind": "mouse", "buttons": ["left_down", "x1_down"], "wheel": 0, "hwheel": 0, "x": 0, "y": 0,
      "absolute": False, "raw_state": 0x41, "flags": 0, "information": 4294967295}),
    (12, {"state": 0x400, "rolling": 65416},
     {"kind": "mouse", "buttons": [], "wheel": -120, "hwheel": 0, "x": 0, "y": 0, "absolute": False,
      "raw_state": 0x400, "flags": 0, "information": 0}),
    (12, {"state": 0x800, "rolling": 120},
     {"kind": "mouse", "buttons": [], "wheel": 0, "hwheel": 120, "x": 0, "y": 0, "absolute": False,
      "raw_state": 0x800, "flags": 0, "information": 0}),
    (12, {"state": 0x300, "flags": 1, "x": 32768, "y": 100},
     {"kind": "mouse", "buttons": ["x2_down", "x2_up"], "wheel": 0, "hwheel": 0, "x": 32768, "y": 100,
      "absolute": True, "raw_state": 0x300, "flags": 1, "information": 0}),
]


def machine(strokes, trace):
    return {"slots": {"3": {"hardware_id": "HID\\VID_046D&PID_C31C&MI_00"}},
            "input": [after_watch_starts(slot, stroke, 20 + 5 * i) for i, (slot, stroke, _) in enumerate(strokes)],
            "trace": trace}


def numbered(count, slot=3):
    return [(slot, {"code": 30, "information": n}, None) for n in range(count)]


class WatchTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.folder = tempfile.TemporaryDirectory(prefix="vorn-watch-")
        self.trace = os.path.join(self.folder.name, "trace.jsonl")

    def tearDown(self):
        self.folder.cleanup()

    def traced(self):
        return read_trace(self.trace)

    def system_information(self):
        return [line["stroke"].get("information") for line in self.traced() if line["op"] == "system"]

    def start(self, arguments, strokes, scenario=None):
        if os.path.exists(self.trace):
            os.remove(self.trace)
        path = os.path.join(self.folder.name, "scenario.json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(scenario or machine(strokes, self.trace), file)
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["VORN_SCENARIO"] = path
        return subprocess.Popen([PROGRAM, "--watch", *arguments], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def end_line(self):
        end = self.traced()[-1]
        self.assertEqual(end["op"], "end")
        return end["filters"], end["held"]

    def test_every_field_of_both_kinds_as_json_lines(self):
        process = self.start(["--json", "--count", str(len(STROKES))], STROKES)
        out, err = process.communicate(timeout=GUARD_SECONDS)
        self.assertEqual((process.returncode, err), (0, b""))
        lines = [json.loads(line) for line in out.decode("utf-8").splitlines()]
        self.assertEqual(len(lines), len(STROKES))
        by_slot = {3: [], 12: []}
        for line in lines:
            self.assertGreaterEqual(line.pop("t_ms"), 0)
            by_slot[line.pop("slot")].append(line)
        self.assertEqual(by_slot[3], [expected for slot, _, expected in STROKES if slot == 3])
        self.assertEqual(by_slot[12], [expected for slot, _, expected in STROKES if slot == 12])
        self.assertEqual(self.traced()[-1], AT_REST)
        self.assertEqual(len(self.system_information()), len(STROKES))

    def test_text_lines_are_for_people(self):
        process = self.start(["--slot", "3", "--count", "2"], STROKES[:2])
        out, _ = process.communicate(timeout=GUARD_SECONDS)
        lines = out.decode("utf-8").splitlines()
        self.assertEqual(process.returncode, 0)
        self.assertEqual([line.split("  ", 1)[1] for line in lines],
                         ["Device 3  keyboard  SC01E (30)  A  down  7",
                          "Device 3  keyboard  SC11D (29)  Right Ctrl  up  E0  0"])

    def test_only_the_chosen_slots_are_watched_and_the_rest_pass_by(self):
        strokes = [(3, {"code": 30, "information": 1}, None), (12, {"state": 1, "information": 2}, None),
                   (5, {"code": 31, "information": 3}, None), (12, {"state": 2, "information": 4}, None)]
        cases = [(["--kind", "mouse"], [2, 4]), (["--slot", "5", "--slot", "3"], [1, 3]),
                 (["--kind", "keyboard", "--slot", "5"], [3])]
        for arguments, printed in cases:
            with self.subTest(arguments=arguments):
                process = self.start([*arguments, "--json", "--count", str(len(printed))], strokes)
                out, _ = process.communicate(timeout=GUARD_SECONDS)
                self.assertEqual(process.returncode, 0)
                self.assertEqual([json.loads(line)["information"] for line in out.splitlines()], printed)
                self.assertEqual(self.traced()[-1], AT_REST)

    def test_each_way_of_stopping_ends_with_status_0_and_the_machine_at_rest(self):
        for how in ("count", "seconds", "SIGINT", "SIGTERM", "SIGHUP"):
            with self.subTest(how=how):
                strokes = numbered(3)
                arguments = {"count": ["--count", "3"], "seconds": ["--seconds", "0.5"]}.get(how, [])
                process = self.start(["--json", *arguments], strokes)
                if how.startswith("SIG"):
                    first = process.stdout.readline()  # it listens, and has seen a stroke
                    self.assertIn(b'"information":0', first)
                    process.send_signal(getattr(signal, how))
                out, err = process.communicate(timeout=GUARD_SECONDS)
                self.assertEqual((process.returncode, err), (0, b""))
                self.assertEqual(self.traced()[-1], AT_REST)
                # Each passed on once; a signal may end it before the rest came, and one held as the
                # filter went back to 0 reaches the system after any that came just then.
                passed = self.system_information()
                self.assertEqual(sorted(passed), [0, 1, 2][:len(passed)])
                self.assertGreaterEqual(len(passed), 1 if how.startswith("SIG") else 3)

    def test_a_reader_that_never_reads_then_each_stop_ends_the_process_at_once(self):
        # Far more lines than a pipe holds, all passed on at once: the watch then
        # waits in a write that never ends.
        strokes = numbered(1200)
        scenario = dict(machine(strokes, self.trace),
                        input=[after_watch_starts(3, stroke, 20 + i // 100) for i, (_, stroke, _) in enumerate(strokes)])
        for how in ("SIGINT", "SIGQUIT", "SIGTERM", "SIGHUP", "seconds"):
            with self.subTest(how=how):
                process = self.start(["--json", *(["--seconds", "2"] if how == "seconds" else [])], [], scenario)
                try:
                    wait_for(lambda: sum(line["op"] == "system" for line in self.traced()) == len(strokes),
                             "every stroke passed on")
                    wait_for(lambda: pipe_is_full(process.stdout), "the output pipe to fill")
                    if how.startswith("SIG"):
                        process.send_signal(getattr(signal, how))
                    status = process.wait(GUARD_SECONDS)
                finally:
                    if process.poll() is None:
                        process.kill()
                    process.communicate()
                self.assertEqual(status, 0)
                self.assertEqual(self.end_line(), ([0] * 20, [0] * 20))

    def test_a_signal_just_after_a_stop_still_ends_with_status_0(self):
        # The count stops it at its first line; a signal then meets it on its way out.
        signals = ("SIGINT", "SIGTERM", "SIGHUP")
        for run in range(20 * len(signals)):  # it went wrong in about one run of twenty
            how = signals[run % len(signals)]
            with self.subTest(run=run, how=how):
                process = self.start(["--json", "--count", "1"], numbered(1))
                process.stdout.readline()
                process.send_signal(getattr(signal, how))
                _, err = process.communicate(timeout=GUARD_SECONDS)
                self.assertEqual((process.returncode, err), (0, b""))
                self.assertEqual(self.end_line(), ([0] * 20, [0] * 20))

    def test_a_loss_is_told_where_it_came_and_counts_among_the_strokes_seen(self):
        # A burst while the output waits, more than the ring holds while the
        # reader is midway through what it took, then a few once it reads again.
        bursts = [(20, 0, 1000), (1000, 1000, 9000), (6000, 10000, 10)]
        strokes = [(3, {"code": 30, "information": n}, None) for _, first, count in bursts
                   for n in range(first, first + count)]
        scenario = dict(machine([], self.trace), input=[
            after_watch_starts(3, {"code": 30, "information": n}, ms) for ms, first, count in bursts
            for n in range(first, first + count)])
        process = self.start(["--json", "--count", str(len(strokes))], [], scenario)
        try:
            wait_for(lambda: sum(line["op"] == "system" for line in self.traced()) >= 10000, "both bursts passed on")
            out, err = process.communicate(timeout=GUARD_SECONDS)
        finally:
            if process.poll() is None:
                process.kill()
        self.assertEqual((process.returncode, err), (0, b""))
        next_seen, losses, stroke_lines = 0, 0, 0
        for line in out.decode("utf-8").splitlines():
            fields = json.loads(line)
            if "dropped" in fields:
                losses += 1
                next_seen += fields["dropped"]
            else:
                self.assertEqual(fields["information"], next_seen, "a loss told elsewhere than where it came")
                next_seen += 1
                stroke_lines += 1
        self.assertEqual(next_seen, len(strokes))  # the count is of strokes seen, the lost ones too
        self.assertGreaterEqual(losses, 1)
        self.assertLess(stroke_lines, len(strokes))
        self.assertEqual(self.end_line(), ([0] * 20, [0] * 20))

    def test_a_closed_output_stops_the_watch(self):
        path = os.path.join(self.folder.name, "scenario.json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(machine(numbered(8), self.trace), file)
        done = subprocess.run(f"VORN_SCENARIO={path} '{PROGRAM}' --watch --json | head -n 3; "
                              "echo \"status ${PIPESTATUS[0]}\"", shell=True, executable="/bin/bash",
                              capture_output=True, timeout=GUARD_SECONDS)
        lines = done.stdout.decode("utf-8").splitlines()
        self.assertEqual(len(lines), 4)
        self.assertEqual(lines[-1], "status 0")
        self.assertEqual(self.traced()[-1], AT_REST)
        passed = self.system_information()  # the fourth line found the pipe closed; later strokes may not have come
        self.assertEqual(sorted(passed), list(range(len(passed))))  # each once; see the stops above for the order
        self.assertGreaterEqual(len(passed), 4)

    def test_a_refused_send_ends_the_watch_with_status_1_and_the_drivers_text(self):
        # The stroke never reached the system: no line may say it passed, and the watch must not end as if it had.
        path = os.path.join(self.folder.name, "scenario.json")
        scenario = machine(numbered(1), self.trace)
        scenario["faults"] = {"send": [3]}
        with open(path, "w", encoding="utf-8") as file:
            json.dump(scenario, file)
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["VORN_SCENARIO"] = path
        done = subprocess.run([PROGRAM, "--watch", "--json"], env=env, capture_output=True, timeout=GUARD_SECONDS)
        self.assertEqual((done.returncode, done.stdout, done.stderr), (1, b"", b"Can't communicate with driver\n"))
        self.assertEqual(self.traced()[-1], AT_REST)
        self.assertEqual(self.system_information(), [])

    def test_without_the_driver_it_ends_with_status_1(self):
        self.assertEqual(run_for_scripts(PROGRAM, ["--watch"], {"driver": "absent"}), (1, "", "Can't create device\n"))

    def test_mistakes_are_named_and_end_with_status_2(self):
        cases = [
            (["--watch", "--slot", "20"], "--slot is a number from 0 to 19, not '20'"),
            (["--watch", "--slot", "-1"], "--slot is a number from 0 to 19, not '-1'"),
            (["--watch", "--slot", "three"], "--slot is a number from 0 to 19, not 'three'"),
            (["--watch", "--slot", "12", "--kind", "keyboard"], "Slot 12 is not a keyboard slot"),
            (["--watch", "--slot", "2", "--kind", "mouse"], "Slot 2 is not a mouse slot"),
            (["--watch", "--kind", "pen"], "--kind is keyboard or mouse, not 'pen'"),
            (["--watch", "--count", "0"], "--count is a positive whole number, not '0'"),
            (["--watch", "--count", "-3"], "--count is a positive whole number, not '-3'"),
            (["--watch", "--count", "2.5"], "--count is a positive whole number, not '2.5'"),
            (["--watch", "--seconds", "0"], "--seconds is a positive number, not '0'"),
            (["--watch", "--seconds", "soon"], "--seconds is a positive number, not 'soon'"),
            (["--watch", "--seconds", "nan"], "--seconds is a positive number, not 'nan'"),
            (["--watch", "--seconds", "31622401"], "--seconds is at most 31622400 (366 days), not '31622401'"),
            (["--watch", "--seconds", "inf"], "--seconds is at most 31622400 (366 days), not 'inf'"),
            (["--list", "--slot", "3"], "--slot goes with --watch"),
            (["--find", "HID_DEVICE", "--count", "3"], "--count goes with --watch"),
            (["--list", "--seconds", "1"], "--seconds goes with --watch"),
            (["--list", "--watch"], "--list, --find, --check, --watch and --watch-devices go alone"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                status, out, err = run_for_scripts(PROGRAM, arguments, {"driver": "absent"})
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)

    def test_a_time_up_to_its_cap_is_taken(self):
        process = self.start(["--json", "--count", "1", "--seconds", "31622400"], numbered(1))
        out, err = process.communicate(timeout=GUARD_SECONDS)
        self.assertEqual((process.returncode, err), (0, b""))
        self.assertEqual([json.loads(line)["information"] for line in out.splitlines()], [0])


if __name__ == "__main__":
    unittest.main()
