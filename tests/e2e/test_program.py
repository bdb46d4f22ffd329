"""The whole program from outside its process, on a private X screen."""

import os
import signal
import unittest

from harness import Program, Screen, open_monitor, point_in, test_button, wait_for

PROGRAM = os.environ.get("VORN_PROGRAM", "")
CLOSE_WHILE_LISTENING_CYCLES = int(os.environ.get("VORN_E2E_CYCLES", "20"))
STARTUP_LINE = "Ekran çözünürlüğü: 1366, 768\n"
NO_FILTERS = [0] * 20
FIRST_KEYBOARD_ROW = (0.2, 0.25)  # in fractions of the window's size: one of the first rows


def key(state):
    return {"code": 30, "state": state, "information": 0}


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.screen = Screen(1366, 768)
        self.addCleanup(self.screen.close)

    def start(self, scenario, arguments=()):
        program = Program(PROGRAM, self.screen, scenario, arguments)
        self.addCleanup(program.dispose)
        return program

    def assert_released(self, program):
        end = program.trace()[-1]
        self.assertEqual(end["op"], "end")
        self.assertEqual(end["open_handles"], 0)
        self.assertEqual(end["filters"], NO_FILTERS)
        self.assertEqual(end["held"], NO_FILTERS)

    def test_startup_line_comes_first_and_close_releases_the_driver(self):
        program = self.start({"slots": {"3": {"hardware_id": "HID\\VID_046D&PID_C31C&MI_00"}}})
        window = program.window()
        x, y, width, height = self.screen.geometry(window)
        self.assertGreaterEqual((width, height), (980, 640))
        dark_ground = (0x12, 0x12, 0x12)
        wait_for(lambda: self.screen.pixels()[y + height - 4][x + 4] == dark_ground, "the window's dark ground")
        self.assertEqual(program.close(), 0)
        self.assertEqual(program.stdout(), STARTUP_LINE)
        self.assertEqual(program.stderr().count("Can't"), 0)
        trace = program.trace()
        self.assert_released(program)
        first_close = next(i for i, line in enumerate(trace) if line["op"] == "close" and line["handle"] == "device")
        clearing = [line for line in trace[:first_close] if line["op"] == "filter"][-20:]
        self.assertEqual([(line["slot"], line["value"]) for line in clearing], [(slot, 0) for slot in range(20)])

    def test_the_window_shows_without_loading_a_gl_driver(self):
        program = self.start({})
        program.window()
        gl_drivers = {path for path in program.mapped_libraries() if "libGLX_" in path or "/dri/" in path}
        self.assertEqual(gl_drivers, set())
        self.assertEqual(program.close(), 0)

    def test_without_a_form_for_scripts_every_argument_is_qts_and_the_window_opens(self):
        cases = [
            ["-qmljsdebugger=port:1234"],
            ["-testability"],
            ["-platform"],
            ["file.txt"],
            ["-v"],
            ["--bogus"],
            ["-style", "fusion", "-reverse"],
            ["--", "--list"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                program = Program(PROGRAM, self.screen, {}, arguments)
                try:
                    program.window()
                    self.assertEqual(program.close(), 0)
                    self.assertEqual(program.stdout(), STARTUP_LINE)
                    self.assertNotIn("--help", program.stderr())
                    self.assert_released(program)
                finally:
                    program.dispose()

    def test_without_the_driver_there_is_no_window(self):
        program = self.start({"driver": "absent"})
        self.assertNotEqual(program.wait_exit(), 0)
        self.assertEqual(program.stdout(), STARTUP_LINE)
        self.assertEqual(program.stderr(), "Can't create device\n")
        self.assertEqual(self.screen.windows_named("VORN - Mouse & Klavye Cihaz Tespiti"), [])
        self.assert_released(program)

    def test_a_broken_scenario_is_named_with_its_fault(self):
        program = self.start({"slots": {"3": {"hardware_id": 7}}})
        self.assertEqual(program.wait_exit(), 2)
        self.assertIn(program.scenario_path, program.stderr())
        self.assertIn("slots.3.hardware_id: expected a string or a list of strings", program.stderr())
        self.assertEqual(program.stdout(), "")

    def test_keyboard_test_button_finds_the_slot_and_passes_the_press_on_once(self):
        program = self.start({
            "slots": {"2": {"hardware_id": "HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&0000"}},
            "input": [{"slot": 2, "after_filter_ms": 300, "stroke": key(0)},
                      {"slot": 2, "after_filter_ms": 380, "stroke": key(1)}]})
        window = program.window()
        self.screen.click(*test_button(self.screen, window, "keyboard"))
        wait_for(lambda: sum(line["op"] == "system" for line in program.trace()) == 2, "both strokes in the system")
        self.assertEqual(program.close(), 0)

        def steps_of(state):
            return [(line["op"], line["slot"]) for line in program.trace()
                    if "stroke" in line and line["stroke"]["state"] == state]
        # The press is held, taken and passed on once; the release, which the
        # filter does not name, goes straight on, whenever the worker answers.
        self.assertEqual(steps_of(0), [("held", 2), ("receive", 2), ("send", 2), ("system", 2)])
        self.assertEqual(steps_of(1), [("system", 2)])
        self.assert_released(program)

    def test_closing_while_a_test_listens_always_exits_cleanly(self):
        for cycle in range(CLOSE_WHILE_LISTENING_CYCLES):
            with self.subTest(cycle=cycle):
                program = Program(PROGRAM, self.screen, {})
                try:
                    window = program.window()
                    kind = "mouse" if cycle % 2 else "keyboard"
                    slots = range(10, 20) if kind == "mouse" else range(0, 10)
                    self.screen.click(*test_button(self.screen, window, kind))
                    wait_for(lambda: program.listening(slots), "the test's filters")
                    self.assertEqual(program.close(), 0)
                    self.assertFalse([line for line in program.trace() if line["op"] in ("send", "system")])
                    self.assert_released(program)
                finally:
                    program.dispose()

    def test_each_console_event_closes_the_window_as_its_close_does(self):
        # On the emulated machine SIGINT is Ctrl+C, SIGQUIT Ctrl+Break, and
        # SIGHUP and SIGTERM the console's close.
        scenario = {"slots": {str(slot): {"hardware_id": "HID\\VID_046D&PID_C31C&MI_00\\7&1a2b&0&000%d" % slot}
                              for slot in range(3)}}
        for how in ("SIGINT", "SIGQUIT", "SIGHUP", "SIGTERM"):
            for during in ("keyboard test", "mouse test", "monitor"):
                with self.subTest(how=how, during=during):
                    program = Program(PROGRAM, self.screen, scenario)
                    try:
                        window = program.window()
                        if during == "monitor":
                            open_monitor(self.screen, point_in(self.screen, window, FIRST_KEYBOARD_ROW))
                            wait_for(lambda: any(line["op"] == "filter" and line["value"] == 0xFFFF
                                                 for line in program.trace()), "the watched slot's filter")
                        else:
                            kind = during.split()[0]
                            self.screen.click(*test_button(self.screen, window, kind))
                            slots = range(0, 10) if kind == "keyboard" else range(10, 20)
                            wait_for(lambda: program.listening(slots), "the test's filters")
                        program.process.send_signal(getattr(signal, how))
                        self.assertEqual(program.wait_exit(), 0)
                        self.assert_released(program)
                    finally:
                        program.dispose()

    def test_a_console_event_just_after_the_close_still_ends_with_status_0(self):
        for run in range(20):
            how = ("SIGINT", "SIGTERM")[run % 2]
            with self.subTest(run=run, how=how):
                program = Program(PROGRAM, self.screen, {})
                try:
                    self.screen.ask_to_close(program.window())
                    wait_for(lambda: any(line["op"] == "close" for line in program.trace()), "the close")
                    program.process.send_signal(getattr(signal, how))
                    self.assertEqual(program.wait_exit(), 0)
                    self.assert_released(program)
                finally:
                    program.dispose()


if __name__ == "__main__":
    unittest.main()
