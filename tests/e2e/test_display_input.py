"""The emulated machine on an X display: the display's own keyboards and
pointers join it, and xdotool, whose input comes from the X server's XTEST
devices, answers the real program's tests, its monitor and --watch."""

import ctypes
import json
import os
import signal
import subprocess
import tempfile
import unittest

from harness import GUARD_SECONDS, Program, Screen, read_trace, test_button, wait_for

PROGRAM = os.environ.get("VORN_PROGRAM", "")
DEMO = os.path.join(os.path.dirname(__file__), "..", "..", "platform", "emulated", "scenario", "demo.json")
AT_REST = {"op": "end", "open_handles": 0, "filters": [0] * 20, "held": [0] * 20}
# Where the display's devices sit on the demo: beside its own rows, on the first free slots.
DEMO_XTEST_KEYBOARD, DEMO_XTEST_POINTER = 3, 14
KEYCODE_A = 38


def demo_on_the_display():
    """The demo as it runs on a display: its scripted answers give way to the display's devices."""
    with open(DEMO, encoding="utf-8") as file:
        demo = json.load(file)
    del demo["input"]
    return dict(demo, display_input=True)


def strokes(trace, slot, step=None):
    return [line for line in trace if "stroke" in line and line["slot"] == slot and step in (None, line["op"])]


def steps(lines, state):
    return [line["op"] for line in lines if line["stroke"]["state"] == state]


HELD_AND_PASSED_ON = ["held", "receive", "send", "system"]


def assert_pressed_then_released(test, lines, press, release):
    """The press was held and passed on once; the release, which the test's
    filter holds too, was held and passed on after it, or went straight on
    once the test had ended; either way it reached the system after the press."""
    test.assertEqual(steps(lines, press), HELD_AND_PASSED_ON)
    test.assertIn(steps(lines, release), (HELD_AND_PASSED_ON, ["system"]))
    reached = [line["stroke"]["state"] for line in lines if line["op"] == "system"]
    test.assertEqual(reached, [press, release])


class KeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int), ("state", ctypes.c_uint),
                ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("key", KeyEvent), ("pad", ctypes.c_long * 24)]


class KeyWatcher:
    """An X client whose window has the keyboard's focus: what reached the desktop."""

    def __init__(self, screen):
        xlib = self.xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        for name, arguments in (("XSelectInput", [ctypes.c_ulong, ctypes.c_long]), ("XMapWindow", [ctypes.c_ulong]),
                                ("XSetInputFocus", [ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]),
                                ("XSync", [ctypes.c_int]), ("XPending", []), ("XNextEvent", [ctypes.c_void_p]),
                                ("XCloseDisplay", [])):
            getattr(xlib, name).argtypes = [ctypes.c_void_p] + arguments
        self.display = xlib.XOpenDisplay(screen.display.encode())
        assert self.display, "cannot reach " + screen.display
        root = xlib.XDefaultRootWindow(self.display)
        self.window = xlib.XCreateSimpleWindow(self.display, root, screen.width - 20, screen.height - 20, 20, 20, 0, 0, 0)
        xlib.XSelectInput(self.display, self.window, 1 | 2)  # KeyPressMask, KeyReleaseMask
        xlib.XMapWindow(self.display, self.window)
        xlib.XSync(self.display, 0)
        self.seen = []

    def take_focus(self):
        self.xlib.XSetInputFocus(self.display, self.window, 2, 0)  # RevertToParent, CurrentTime
        self.xlib.XSync(self.display, 0)

    def keys(self):
        """(press or release, keycode) of each key event so far."""
        event = Event()
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, ctypes.byref(event))
            if event.type in (2, 3):
                self.seen.append(("press" if event.type == 2 else "release", event.key.keycode))
        return self.seen

    def close(self):
        self.xlib.XCloseDisplay(self.display)


class DisplayInputTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.screen = Screen(1366, 768)
        self.addCleanup(self.screen.close)

    def start(self, scenario):
        program = Program(PROGRAM, self.screen, scenario, display_input=True)
        self.addCleanup(program.dispose)
        return program

    def assert_released(self, program):
        self.assertEqual(program.trace()[-1], AT_REST)

    def program_windows_shown(self):
        """The program's mapped windows, a menu among them once it pops up."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "vorn-device-finder"],
                               env=self.screen.env(), capture_output=True, text=True)
        return found.stdout.split()

    def open_monitor(self, window, kind):
        """The first row's monitor, from its menu's last entry."""
        x, y, width, _ = self.screen.geometry(window)
        row = (x + width // 4 if kind == "keyboard" else x + width * 3 // 4, y + 150)
        wait_for(lambda: len(set(self.screen.pixels()[row[1] - 14][row[0] - 200:row[0]])) > 2, "the first row")
        self.screen.xdotool("mousemove", *map(str, row), "click", "3")

        def menu():
            """The menu opens where it was asked for; a tooltip, the other window that may show, below."""
            for shown in self.program_windows_shown():
                try:
                    menu_x, menu_y, _, height = self.screen.geometry(int(shown))
                except subprocess.CalledProcessError:
                    continue  # a tooltip gone in the meantime
                if (menu_x, menu_y) == row:
                    return menu_x, menu_y + height
            return None
        menu_x, menu_bottom = wait_for(menu, "the row's menu")
        last_entry = (menu_x + 60, menu_bottom - 12)
        # A menu takes a click once it has drawn its entries: their row is more than one colour then.
        wait_for(lambda: len(set(self.screen.pixels()[last_entry[1]][menu_x:menu_x + 200])) > 2, "the menu's entries")
        self.screen.xdotool("mousemove", *map(str, last_entry), "click", "1")
        slot = 0 if kind == "keyboard" else 10
        return wait_for(lambda: self.screen.windows_named("Canlı izleme — Device %d" % slot), "the monitor")[0]

    def assert_copied(self, monitor, kind, wanted):
        """Its copy button puts these cells (from the code on) on the clipboard, once the monitor shows them."""
        x, y, width, height = self.screen.geometry(monitor)

        def copied():
            self.screen.xdotool("mousemove", str(x + width - 63), str(y + height - 32), "click", "1")
            rows = [line.split("\t") for line in self.screen.clipboard().splitlines()]
            return {tuple(row[3:3 + len(wanted[0])]) for row in rows if len(row) > 3 and row[2] == kind}
        wait_for(lambda: set(wanted) <= copied(), "the monitor's rows %s" % (wanted,))

    def test_the_keyboard_test_names_the_keyboard_in_use_and_its_key_reaches_the_desktop_once(self):
        program = self.start(demo_on_the_display())
        window = program.window()
        desktop = KeyWatcher(self.screen)
        self.addCleanup(desktop.close)
        self.screen.click(*test_button(self.screen, window, "keyboard"))
        wait_for(lambda: program.listening(range(10)), "the test's filters")
        desktop.take_focus()
        self.screen.xdotool("key", "a")
        wait_for(lambda: len(strokes(program.trace(), DEMO_XTEST_KEYBOARD, "system")) == 2, "both strokes in the system")
        wait_for(lambda: len(desktop.keys()) >= 2, "the key on the desktop")
        self.assertEqual(program.close(), 0)

        self.assertEqual(desktop.keys(), [("press", KEYCODE_A), ("release", KEYCODE_A)])
        trace = program.trace()
        assert_pressed_then_released(self, strokes(trace, DEMO_XTEST_KEYBOARD), press=0, release=1)
        self.assertEqual({line["stroke"]["code"] for line in strokes(trace, DEMO_XTEST_KEYBOARD)}, {30})
        self.assert_released(program)

    def test_the_mouse_test_names_the_pointer_in_use(self):
        program = self.start(demo_on_the_display())
        window = program.window()
        self.screen.click(*test_button(self.screen, window, "mouse"))
        wait_for(lambda: program.listening(range(10, 20)), "the test's filters")
        listening_from = len(program.trace())
        self.screen.xdotool("mousemove", "1", "1", "click", "1")
        wait_for(lambda: len(strokes(program.trace()[listening_from:], DEMO_XTEST_POINTER, "system")) == 2,
                 "both strokes in the system")
        self.assertEqual(program.close(), 0)

        clicked = strokes(program.trace()[listening_from:], DEMO_XTEST_POINTER)
        assert_pressed_then_released(self, clicked, press=1, release=2)  # the left button
        self.assert_released(program)

    def test_the_monitor_shows_what_each_key_and_button_sends(self):
        program = self.start({"display_input": True})  # the XTEST keyboard on slot 0, its pointer on slot 10
        window = program.window()
        monitor = self.open_monitor(window, "keyboard")
        self.screen.xdotool("key", "a", "Control_R")
        # The window's language, Turkish, in every cell but the key's name, which is the layout's.
        self.assert_copied(monitor, "klavye", [("SC01E (30)", "A", "basıldı"), ("SC01E (30)", "A", "bırakıldı"),
                                               ("SC11D (29)", "Right Ctrl", "basıldı"),
                                               ("SC11D (29)", "Right Ctrl", "bırakıldı")])
        self.screen.ask_to_close(monitor)
        wait_for(lambda: not self.screen.windows_named("Canlı izleme — Device 0"), "the monitor's close")

        monitor = self.open_monitor(window, "mouse")
        self.screen.xdotool("click", "4", "click", "8")
        self.assert_copied(monitor, "mouse", [("", "tekerlek +120"), ("X1 ↓", ""), ("X1 ↑", "")])
        self.screen.ask_to_close(monitor)
        self.assertEqual(program.close(), 0)
        self.assert_released(program)

    def test_watch_prints_the_strokes_of_the_keys_xdotool_types(self):
        with tempfile.TemporaryDirectory(prefix="vorn-display-watch-") as folder:
            trace_path = os.path.join(folder, "trace.jsonl")
            scenario_path = os.path.join(folder, "scenario.json")
            with open(scenario_path, "w", encoding="utf-8") as file:
                json.dump(dict(demo_on_the_display(), trace=trace_path), file)
            env = dict(self.screen.env(), VORN_SCENARIO=scenario_path)
            env.pop("VORN_DISPLAY_INPUT", None)
            watch = subprocess.Popen([PROGRAM, "--watch", "--json", "--count", "4"], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            try:
                wait_for(lambda: {line["slot"] for line in read_trace(trace_path)
                                  if line["op"] == "filter" and line["value"] == 0xFFFF} == set(range(20)),
                         "the watch's filters")
                self.screen.xdotool("key", "a", "b")
                out, err = watch.communicate(timeout=GUARD_SECONDS)
            finally:
                if watch.poll() is None:
                    watch.kill()
                    watch.wait()
            self.assertEqual((watch.returncode, err), (0, b""))
            lines = [json.loads(line) for line in out.decode("utf-8").splitlines()]
            self.assertEqual([(line["slot"], line["sc"], line["name"], line["state"]) for line in lines],
                             [(DEMO_XTEST_KEYBOARD, "SC01E", "A", "down"), (DEMO_XTEST_KEYBOARD, "SC01E", "A", "up"),
                              (DEMO_XTEST_KEYBOARD, "SC030", "B", "down"), (DEMO_XTEST_KEYBOARD, "SC030", "B", "up")])
            self.assertEqual(read_trace(trace_path)[-1], AT_REST)

    def listing(self, env):
        done = subprocess.run([PROGRAM, "--list", "--json"], env=env, capture_output=True, timeout=GUARD_SECONDS)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        return json.loads(done.stdout)

    def test_the_built_in_demo_has_the_displays_devices_unless_turned_off(self):
        on_display = {name: value for name, value in self.screen.env().items()
                      if name not in ("VORN_SCENARIO", "VORN_DISPLAY_INPUT")}
        without_display = {name: value for name, value in on_display.items() if name != "DISPLAY"}
        joined = self.listing(on_display)
        self.assertEqual([(slot["slot"], slot["description"], slot["hardware_ids"][0]) for slot in joined
                          if slot["hardware_ids"] and slot["slot"] in (3, 5, 6, 14, 15, 16)],
                         [(3, "Virtual core XTEST keyboard", "HID\\VIRTUAL_CORE_XTEST_KEYBOARD"),
                          (5, "Xvfb keyboard", "HID\\XVFB_KEYBOARD"),
                          (14, "Virtual core XTEST pointer", "HID\\VIRTUAL_CORE_XTEST_POINTER"),
                          (15, "Xvfb mouse", "HID\\XVFB_MOUSE")])
        before = self.listing(without_display)
        self.assertEqual([slot for slot in joined if slot["slot"] not in (3, 5, 14, 15)],
                         [slot for slot in before if slot["slot"] not in (3, 5, 14, 15)])
        self.assertEqual(self.listing(dict(on_display, VORN_DISPLAY_INPUT="0")), before)

    def test_the_built_in_demos_scripted_answers_give_way_to_the_display(self):
        on_display = {name: value for name, value in self.screen.env().items()
                      if name not in ("VORN_SCENARIO", "VORN_DISPLAY_INPUT")}
        # Two seconds of every slot: the demo presses A on slot 1 and clicks on slot 11 800 ms after each start.
        for env, slots in ((on_display, []), (dict(on_display, VORN_DISPLAY_INPUT="0"), [1, 1, 11, 11])):
            with self.subTest(turned_off="VORN_DISPLAY_INPUT" in env):
                done = subprocess.run([PROGRAM, "--watch", "--json", "--seconds", "2"], env=env, capture_output=True,
                                      timeout=GUARD_SECONDS)
                self.assertEqual((done.returncode, done.stderr), (0, b""))
                self.assertEqual(sorted(json.loads(line)["slot"] for line in done.stdout.splitlines()), slots)

    def test_a_display_that_goes_away_leaves_the_watch_running_and_its_end_clean(self):
        with tempfile.TemporaryDirectory(prefix="vorn-display-gone-") as folder:
            trace_path = os.path.join(folder, "trace.jsonl")
            scenario_path = os.path.join(folder, "scenario.json")
            later = {"slot": 9, "after_filter_ms": 1500, "stroke": {"code": 30, "information": 7}}
            with open(scenario_path, "w", encoding="utf-8") as file:
                json.dump({"display_input": True, "input": [later], "trace": trace_path}, file)
            env = dict(self.screen.env(), VORN_SCENARIO=scenario_path)
            env.pop("VORN_DISPLAY_INPUT", None)
            watch = subprocess.Popen([PROGRAM, "--watch", "--json"], env=env, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
            try:
                wait_for(lambda: any(line["op"] == "filter" and line["slot"] == 9 and line["value"] != 0
                                     for line in read_trace(trace_path)), "the watch's filters")
                self.screen.close()
                self.assertEqual(json.loads(watch.stdout.readline())["information"], 7)
                watch.send_signal(signal.SIGINT)
                _, err = watch.communicate(timeout=GUARD_SECONDS)
            finally:
                if watch.poll() is None:
                    watch.kill()
                    watch.wait()
            self.assertEqual((watch.returncode, err), (0, b""))
            self.assertEqual(read_trace(trace_path)[-1], AT_REST)


if __name__ == "__main__":
    unittest.main()
