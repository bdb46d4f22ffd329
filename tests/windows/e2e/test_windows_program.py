"""The Windows program from its zip, under Wine, against our test driver,
watched and driven only from outside its process: xdotool and screenshots,
its standard output, error and exit status, and the test driver's record."""

import json
import os
import select
import shutil
import subprocess
import time
import unittest

from wine_machine import NOTHING_ON_ANY_SLOT, SETUP_SECONDS, WINE, WINDOW_TITLE, Machine, Program  # first: it finds the Linux harness
from harness import (ENGLISH_WINDOW_TITLE, GUARD_SECONDS, language_button, open_monitor, open_row_menu,  # noqa: E402
                     press, test_button, visible_windows, wait_for)
from screen_text import best_reading, read_text, where_words_are  # noqa: E402

SCREEN = (1280, 800)
# The C runtime writes text: a Windows line break.
STARTUP_LINE = "Ekran çözünürlüğü: 1280, 800\r\n"
CLOSE_WHILE_LISTENING_CYCLES = int(os.environ.get("VORN_WINE_E2E_CYCLES", "3"))
ONE_ON_EACH_SLOT = [1] * 20
KEYBOARD = r"HID\VID_046D&PID_C31C&MI_00\7&1A2B&0&0000"
MOUSE = r"HID\VID_1532&PID_0084&MI_00\7&2B3C&0&0000"
# A receiver's mouse as a real driver reports it: its hardware-ID list, whose
# description only the device tree knows; and a Bluetooth mouse.
RECEIVER = ["HID\\VID_046D&PID_C52B&REV_1211&MI_01&Col01", "HID\\VID_046D&PID_C52B&MI_01&Col01",
            "HID\\VID_046D&UP:0001_U:0002", "HID_DEVICE"]
RECEIVER_INSTANCE = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_046D&PID_C52B&MI_01&Col01\\7&2a8b1f3c&0&0000"
BLUETOOTH = ["HID\\{00001124-0000-1000-8000-00805f9b34fb}_VID&0002046d_PID&b016&Col01", "HID_DEVICE"]
MACHINE = ["--hardware-id", "1", KEYBOARD, "--hardware-id", "11", MOUSE,
           "--hardware-id", "12", *RECEIVER, "--hardware-id", "13", *BLUETOOTH,
           "--registry", "SYSTEM\\CurrentControlSet\\Enum\\" + KEYBOARD, "FriendlyName", "Logitech USB Klavye",
           "--registry", "SYSTEM\\CurrentControlSet\\Enum\\" + MOUSE, "DeviceDesc", "Razer Oyun Faresi",
           "--registry-multi", RECEIVER_INSTANCE, "HardwareID", *RECEIVER,
           "--registry", RECEIVER_INSTANCE, "DeviceDesc", "@msmouse.inf,%hid.mousedevice%;Kablosuz Logitech Fare",
           # Wine's setupapi lists only instances of a class.
           "--registry", RECEIVER_INSTANCE, "ClassGUID", "{4d36e96f-e325-11ce-bfc1-08002be10318}"]
UNREACHED_INSTANCE = "SYSTEM\\CurrentControlSet\\Enum\\HID\\VID_04D9&PID_1603&MI_00\\7&1a0b0c&0&0000"
UNREACHED_IDS = ["HID\\VID_04D9&PID_1603&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"]
KEY_A_DOWN = "00001e000000000000000000"  # the raw stroke: unit 0, make code 0x1E, state 0
SELECTION_FRAME = (0x00, 0xE6, 0x76)  # the selected row's border
KEY_A_UP = "00001e000100000000000000"
MONITOR_OF_DEVICE_1 = "Canlı izleme — Device 1"
OCR_LIKENESS = 0.85

machine = None
folder = None


def setUpModule():
    global machine, folder
    machine = Machine(*SCREEN)
    folder = machine.unpack(os.environ["VORN_ZIP"])


def tearDownModule():
    machine.close()


def region(window, left, top, width, height):
    """A part of the window, in fractions of its size, on the screen."""
    x, y, window_width, window_height = machine.screen.geometry(window)
    return x + left * window_width, y + top * window_height, width * window_width, height * window_height


def keyboard_list(window):
    return read_text(machine.screen, region(window, 0.02, 0.17, 0.46, 0.46), "eng")


def mouse_list(window):
    return read_text(machine.screen, region(window, 0.51, 0.17, 0.46, 0.46), "eng")


def status_line(window):
    return read_text(machine.screen, region(window, 0.015, 0.93, 0.97, 0.05))


def pick_box(window):
    return read_text(machine.screen, region(window, 0.67, 0.74, 0.31, 0.17))


def selected_row(window):
    """The keyboard list's selected row as painted: the height of its frame and
    the brightest pixel inside it (by its darkest channel); None while no frame shows."""
    left, top, width, height = (int(value) for value in region(window, 0.02, 0.17, 0.46, 0.46))
    rows = machine.screen.pixels()
    frame = [(x, y) for y in range(top, top + height) for x in range(left, left + width) if rows[y][x] == SELECTION_FRAME]
    if not frame:
        return None
    xs, ys = [x for x, _ in frame], [y for _, y in frame]
    # Inside the rounded border, clear of its blended edge.
    inside = [rows[y][x] for y in range(min(ys) + 3, max(ys) - 2) for x in range(min(xs) + 3, max(xs) - 2)]
    return max(ys) - min(ys) + 1, max(inside, key=min)


class LineReader:
    """A pipe's lines, each awaited no longer than the guard: a program that
    says nothing fails the test instead of holding it up."""

    def __init__(self, pipe):
        self.fd = pipe.fileno()
        self.pending = b""

    def next(self):
        deadline = time.monotonic() + GUARD_SECONDS
        while b"\n" not in self.pending:
            ready, _, _ = select.select([self.fd], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(self.fd, 4096) if ready else b""
            if not chunk:
                raise AssertionError("no line came; so far: %r" % self.pending)
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode("utf-8")


def once_it_shows(reader, window, word):
    """What the reader reads once the word is there: the window paints a moment after it maps."""
    return wait_for(lambda: (lambda text: text if word in text else None)(reader(window)),
                    "%r on the screen" % word)


class WindowsProgramTest(unittest.TestCase):
    def start(self, *machine_setup):
        machine.control("reset", *machine_setup)
        program = Program(machine, folder)
        self.addCleanup(program.dispose)
        return program

    def assert_reads(self, text, expected, starting=None):
        likeness, stretch = best_reading(expected, text)
        self.assertGreaterEqual(likeness, OCR_LIKENESS, "%r not in %r" % (expected, text))
        if starting is not None:
            self.assertTrue(stretch.startswith(starting), "%r read as %r" % (expected, stretch))

    def assert_released(self):
        """Every filter back to none, nothing held and every slot's file closed by the program itself."""
        record = wait_for(lambda: (lambda r: r if r["open_files"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the driver to see the files closed")
        self.assertEqual(record["filters"], NOTHING_ON_ANY_SLOT)
        self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)
        self.assertEqual(record["closed_by_client"], ONE_ON_EACH_SLOT)
        self.assertEqual(record["closed_at_exit"], NOTHING_ON_ANY_SLOT)
        return record

    @staticmethod
    def row_of_device_1(window):
        """Where the keyboard list shows slot 1's row, once it does."""
        return wait_for(lambda: where_words_are(machine.screen, region(window, 0.02, 0.17, 0.46, 0.46), ["Device", "1"]),
                        "slot 1's row")

    def watching_device_1(self, window):
        """Opens slot 1's monitor from its row's menu; returns the monitor's window once it watches."""
        open_monitor(machine.screen, self.row_of_device_1(window))
        wait_for(lambda: machine.record()["filters"][1] == 0xFFFF, "the watched slot's filter")
        return wait_for(lambda: machine.screen.windows_named(MONITOR_OF_DEVICE_1), "the monitor's window")[0]

    def test_startup_line_then_both_lists_show_the_drivers_slots_with_their_descriptions(self):
        program = self.start(*MACHINE)
        window = program.window()
        self.assertEqual(program.stdout(), STARTUP_LINE)
        self.assertEqual(machine.record()["open_files"], ONE_ON_EACH_SLOT)
        keyboards = once_it_shows(keyboard_list, window, "Device 0")
        self.assert_reads(keyboards, "Device 1 — VID_046D PID_C31C", starting="Device 1 ")
        self.assert_reads(keyboards, "Logitech USB Klavye")
        self.assert_reads(keyboards, KEYBOARD)
        self.assert_reads(keyboards, "Device 2 — VID/PID ?", starting="Device 2 ")
        mice = mouse_list(window)
        self.assert_reads(mice, "Device 11 — VID_1532 PID_0084", starting="Device 11 ")
        self.assert_reads(mice, "Razer Oyun Faresi")
        self.assert_reads(mice, MOUSE)
        self.assert_reads(mice, "Device 12 — VID_046D PID_C52B", starting="Device 12 ")
        self.assert_reads(mice, "Kablosuz Logitech Fare")  # found through the device tree, its indirect form resolved
        self.assert_reads(mice, "Device 13 — VID_046D PID_B016", starting="Device 13 ")
        self.assertLess(best_reading("Razer Oyun Faresi", keyboards)[0], OCR_LIKENESS)
        self.assertEqual(program.close(), 0)
        self.assertEqual(program.stderr(), "")
        self.assert_released()

    def test_a_keyboard_test_answered_through_the_driver_selects_its_slot(self):
        program = self.start(*MACHINE)
        window = program.window()
        self.assert_reads(once_it_shows(pick_box, window, "Klavye"), "Klavye: —")
        machine.screen.click(*test_button(machine.screen, window, "keyboard"))
        wait_for(lambda: all(machine.record()["filters"][:10]), "the keyboard slots' filters")
        machine.control("arrive", "1", "key", "30", "0")
        record = wait_for(lambda: (lambda r: r if r["filters"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the test to end")
        self.assertEqual(record["system"], [{"slot": 1, "bytes": KEY_A_DOWN}])
        self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)
        status = once_it_shows(status_line, window, "bulundu")
        self.assert_reads(status, "Gerçek Klavye bulundu: Device 1")
        self.assertTrue(status.endswith("Device 1"), status)
        pick = pick_box(window)
        self.assert_reads(pick, "Klavye: Device 1", starting="Klavye: Device 1")
        self.assert_reads(pick, "Mouse : —")
        # The found row must be readable on its dark green: its text is white, not the platform's highlight text.
        frame_height, brightest = wait_for(lambda: selected_row(window), "the selected row's frame")
        self.assertGreater(frame_height, 40, "a frame around the row's three lines")
        self.assertGreaterEqual(min(brightest), 0xF0, "brightest pixel of the selected row: %s" % (brightest,))
        self.assertEqual(program.close(), 0)
        self.assertEqual(machine.record()["system"], [{"slot": 1, "bytes": KEY_A_DOWN}])
        self.assert_released()

    def test_closing_during_a_test_exits_0_and_leaves_the_driver_clean(self):
        for cycle in range(CLOSE_WHILE_LISTENING_CYCLES):
            with self.subTest(cycle=cycle):
                program = self.start()
                window = program.window()
                kind, slots = ("mouse", slice(10, 20)) if cycle % 2 == 0 else ("keyboard", slice(0, 10))
                machine.screen.click(*test_button(machine.screen, window, kind))
                wait_for(lambda: all(machine.record()["filters"][slots]), "the %s slots' filters" % kind)
                self.assertEqual(program.close(), 0)
                record = self.assert_released()
                self.assertEqual(record["system"], [])
                self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)

    def test_without_the_driver_the_error_goes_to_standard_error_and_no_window_shows(self):
        program = self.start("--absent")
        seen = []

        def ended():
            seen.extend(machine.screen.windows_named(WINDOW_TITLE))
            return program.process.poll() is not None
        wait_for(ended, "the program to end")
        self.assertNotEqual(program.wait_exit(), 0)
        self.assertEqual(program.stdout(), STARTUP_LINE)
        self.assertEqual(program.stderr(), "Can't create device\r\n")
        self.assertEqual(seen, [])

    def test_started_as_from_explorer_a_failure_shows_a_message_box_with_the_hint(self):
        machine.control("reset", "--absent")
        exe = "Z:" + os.path.join(folder, "vorn-device-finder.exe").replace("/", "\\")
        launcher = subprocess.Popen([WINE, os.environ["VORN_CONTROL_TOOL"], "launch", exe], env=machine.env,
                                    stdout=subprocess.PIPE, text=True)
        self.addCleanup(machine.end_program)
        box = wait_for(lambda: machine.screen.windows_named(WINDOW_TITLE), "the message box")[0]
        text = once_it_shows(lambda box: read_text(machine.screen, machine.screen.geometry(box), light_on_dark=False),
                             box, "Windows")
        self.assert_reads(text, "Can't create device")
        self.assert_reads(text, "Interception sürücüsü kurulu değil.")
        self.assert_reads(text, "Windows hata kodu: 2")
        machine.screen.ask_to_close(box)
        self.assertEqual(launcher.communicate(timeout=GUARD_SECONDS)[0], "1\n")

    def test_started_from_a_terminal_the_lines_go_to_its_console_and_no_box_shows(self):
        machine.control("reset", "--absent")
        exe = "Z:" + os.path.join(folder, "vorn-device-finder.exe").replace("/", "\\")
        self.addCleanup(machine.end_program)
        shown = machine.control("launch-in-console", exe).stdout
        self.assertEqual(shown, "1\n" + STARTUP_LINE.rstrip() + "\nCan't create device\n")

    def test_a_burst_of_device_changes_refreshes_the_lists_once(self):
        program = self.start(*MACHINE)
        window = program.window()
        once_it_shows(keyboard_list, window, "Device 0")
        before = machine.record()["hardware_id_queries"]
        self.assertEqual(before, [2] * 20)  # the window's first refresh asks each slot twice
        machine.control("plug", "14", "HID\\VID_1234&PID_5678&MI_00")
        machine.control("device-change", "3")  # as Windows tells every top-level window, three times over
        self.assert_reads(once_it_shows(status_line, window, "yenilendi"), "Cihazlar değişti, liste yenilendi")
        self.assertEqual(machine.record()["hardware_id_queries"], [4] * 20)  # one refresh more
        self.assertEqual(program.close(), 0)
        self.assert_released()

    def test_a_wake_and_a_move_broadcast_reach_the_window(self):
        program = self.start(*MACHINE)
        window = program.window()
        once_it_shows(keyboard_list, window, "Device 0")
        machine.control("resume")  # as Windows tells every top-level window after sleep
        self.assert_reads(once_it_shows(status_line, window, "Uykudan"), "Uykudan dönüldü, liste yenilendi")
        self.assertEqual(machine.record()["hardware_id_queries"], [4] * 20)  # one refresh more
        # The keyboard comes back on a higher number, as after a reconnect.
        machine.control("plug", "1")
        machine.control("plug", "2", KEYBOARD)
        machine.control("device-change")
        self.assert_reads(once_it_shows(status_line, window, "Device 2"),
                          "Cihazlar değişti, liste yenilendi · Device 1 → Device 2")
        self.assertEqual(program.close(), 0)
        self.assert_released()

    def test_the_console_program_watches_the_devices_through_the_broadcasts(self):
        machine.control("reset", *MACHINE)
        watch = subprocess.Popen([WINE, "vorn-device-finder-cli.exe", "--watch-devices", "--json", "--seconds", "300"],
                                 cwd=folder, env=machine.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            lines = LineReader(watch.stdout)
            present = [json.loads(lines.next()) for _ in range(4)]
            machine.control("plug", "1")
            machine.control("plug", "2", KEYBOARD)
            machine.control("device-change")
            moved = json.loads(lines.next())
            machine.control("resume")
            resumed = json.loads(lines.next())
            # The wake's line comes before its reading: a plug meanwhile would be told with the wake.
            wait_for(lambda: machine.record()["hardware_id_queries"] == [6] * 20, "the reading after the wake")
            # Its output closed, the line of the next change is its last.
            watch.stdout.close()
            machine.control("plug", "3", "HID\\VID_AAAA&PID_BBBB")
            machine.control("device-change")
            status = watch.wait(GUARD_SECONDS)
            err = watch.stderr.read()
        finally:
            if watch.poll() is None:
                watch.kill()
            watch.stdout.close()
            watch.stderr.close()
        self.assertEqual((status, err), (0, b""))
        for line in present + [moved, resumed]:
            self.assertGreaterEqual(line.pop("t_ms"), 0)
        self.assertEqual([(line["event"], line["slot"], line["kind"]) for line in present],
                         [("present", 1, "keyboard"), ("present", 11, "mouse"), ("present", 12, "mouse"),
                          ("present", 13, "mouse")])
        self.assertEqual(present[0]["description"], "Logitech USB Klavye")
        self.assertEqual(moved, {"event": "moved", "from": 1, "to": 2, "kind": "keyboard", "hardware_ids": [KEYBOARD],
                                 "description": "Logitech USB Klavye"})
        self.assertEqual(resumed, {"event": "resumed"})
        record = wait_for(lambda: (lambda r: r if r["open_files"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the watch to close its files")
        # Hardware IDs read at its start and at each of its three reports; no filter, no stroke.
        self.assertEqual(record["hardware_id_queries"], [8] * 20)
        self.assertEqual((record["filters"], record["held"], record["system"]), (NOTHING_ON_ANY_SLOT,) * 2 + ([],))
        self.assertEqual(record["closed_by_client"], ONE_ON_EACH_SLOT)

    def test_the_monitor_opens_from_the_row_menu_shows_the_drivers_strokes_and_closes(self):
        program = self.start(*MACHINE)
        window = program.window()
        monitor = self.watching_device_1(window)
        machine.control("arrive", "1", "key", "30", "0")
        machine.control("arrive", "1", "key", "30", "1")
        rows = once_it_shows(lambda shown: read_text(machine.screen, region(shown, 0, 0, 1, 0.3)), monitor,
                             "bırakıldı")
        self.assert_reads(rows, "Device 1 klavye SC01E (30) A basıldı")
        self.assert_reads(rows, "Device 1 klavye SC01E (30) A bırakıldı")
        self.assertEqual(machine.record()["system"], [{"slot": 1, "bytes": KEY_A_DOWN}, {"slot": 1, "bytes": KEY_A_UP}])
        machine.screen.ask_to_close(monitor)
        record = wait_for(lambda: (lambda r: r if r["filters"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the watch to end")
        self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)
        self.assert_reads(once_it_shows(status_line, window, "bitti"), "İzleme bitti: Device 1, 2 olay")
        self.assertEqual(program.close(), 0)
        self.assertEqual(program.stderr(), "")
        self.assert_released()

    def test_the_row_menu_and_its_submenu_show_their_entries_and_copy(self):
        program = self.start(*MACHINE)
        window = program.window()
        row = self.row_of_device_1(window)
        menu = open_row_menu(machine.screen, row)
        entries = once_it_shows(lambda shown: read_text(machine.screen, machine.screen.geometry(shown)), menu, "izle")
        for entry in ("Donanım kimliğini kopyala", "Cihaz numarasını kopyala", "Satırı kopyala", "Betik için kopyala",
                      "Canlı izle"):
            self.assert_reads(entries, entry)
        shown = visible_windows(machine.screen)
        press(machine.screen, *["Down"] * 4, "Right")  # past the separator to the submenu for scripts
        submenu = int(sorted(wait_for(lambda: visible_windows(machine.screen) - shown, "the submenu"))[0])
        entries = once_it_shows(lambda shown: read_text(machine.screen, machine.screen.geometry(shown), "eng"),
                                submenu, "Interception")
        for entry in ("kanata: windows-interception-keyboard-hwids", "AutoHotInterception: kimlikten",
                      "AutoHotInterception: VID/PID'den", "Interception numarasi (1-20): 2"):
            self.assert_reads(entries, entry)
        press(machine.screen, *["Down"] * 3, "Return")
        self.assert_reads(once_it_shows(status_line, window, "Kopyaland"), "Kopyalandı: 2")
        open_row_menu(machine.screen, row)
        press(machine.screen, "Down", "Down", "Return")
        self.assert_reads(once_it_shows(status_line, window, ": 1"), "Kopyalandı: 1")
        self.assertEqual(program.close(), 0)
        self.assert_released()

    def test_ctrl_c_in_its_console_closes_the_window_with_the_monitor_open(self):
        machine.control("reset", *MACHINE)
        exe = "Z:" + os.path.join(folder, "vorn-device-finder.exe").replace("/", "\\")
        console = machine.console(exe)
        self.addCleanup(machine.done_with, console)
        self.addCleanup(machine.end_program)
        self.assertEqual(console.stdout.readline(), "started\n")
        window = wait_for(lambda: machine.screen.windows_named(WINDOW_TITLE), "the window", SETUP_SECONDS)[0]
        self.watching_device_1(window)
        machine.control("arrive", "1", "key", "30", "0")
        console.stdin.write("ctrl-c\n")
        self.assertRegex(console.stdout.readline(), r"^exit 0 after \d+ ms$")
        self.assertEqual(self.assert_released()["system"], [{"slot": 1, "bytes": KEY_A_DOWN}])

    def test_the_end_of_the_session_closes_the_window_during_a_test_and_with_the_monitor_open(self):
        for during in ("keyboard test", "monitor"):
            with self.subTest(during=during):
                program = self.start(*MACHINE)
                window = program.window()
                if during == "monitor":
                    self.watching_device_1(window)
                else:
                    machine.screen.click(*test_button(machine.screen, window, "keyboard"))
                    wait_for(lambda: all(machine.record()["filters"][:10]), "the keyboard slots' filters")
                self.assertEqual(machine.control("end-session", WINDOW_TITLE).stdout, "ended\n")
                self.assertEqual(program.wait_exit(), 0)
                self.assert_released()

    # Wine's crash handler then holds the process: the guard must have given the input back by then.
    def test_a_fault_in_a_thread_of_the_program_first_gives_the_input_back(self):
        for during in ("monitor", "keyboard test"):
            with self.subTest(during=during):
                program = self.start(*MACHINE)
                self.addCleanup(machine.end_program, "winedbg.exe")
                window = program.window()
                if during == "monitor":
                    self.watching_device_1(window)
                else:
                    machine.screen.click(*test_button(machine.screen, window, "keyboard"))
                    wait_for(lambda: all(machine.record()["filters"][:10]), "the keyboard slots' filters")
                machine.control("fault-a-thread", "vorn-device-finder.exe")
                record = wait_for(lambda: (lambda r: r if r["filters"] == NOTHING_ON_ANY_SLOT else None)(
                    machine.record()), "the filters to be cleared")
                self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)
                machine.control("arrive", "1", "key", "30", "0")  # straight to the system now
                self.assertEqual(machine.record()["system"], [{"slot": 1, "bytes": KEY_A_DOWN}])
                self.assertIsNone(program.process.poll())  # held by Wine's crash handler, as before the guard
                machine.end_program("winedbg.exe")

    # Ctrl+C only: Wine delivers no Ctrl+Break (docs/emulation.md), which takes the same way in the program.
    def test_ctrl_c_in_its_console_ends_the_watch_of_devices(self):
        machine.control("reset", *MACHINE)
        exe = "Z:" + os.path.join(folder, "vorn-device-finder-cli.exe").replace("/", "\\")
        console = machine.console(exe, "--watch-devices")
        self.addCleanup(machine.done_with, console)
        self.assertEqual(console.stdout.readline(), "started\n")
        wait_for(lambda: machine.record()["hardware_id_queries"] == [2] * 20, "its first reading")
        console.stdin.write("ctrl-c\n")
        self.assertRegex(console.stdout.readline(), r"^exit 0 after \d+ ms$")
        record = machine.record()
        self.assertEqual((record["filters"], record["held"]), (NOTHING_ON_ANY_SLOT, NOTHING_ON_ANY_SLOT))

    def test_ctrl_c_in_its_console_ends_a_watch_whose_output_nobody_reads(self):
        machine.control("reset", *MACHINE)
        exe = "Z:" + os.path.join(folder, "vorn-device-finder-cli.exe").replace("/", "\\")
        console = machine.console(exe, "--watch", "--slot", "1", "--json", unread_output=True)
        self.addCleanup(machine.done_with, console)
        self.assertEqual(console.stdout.readline(), "started\n")
        wait_for(lambda: machine.record()["filters"][1] == 0xFFFF, "the watched slot's filter")
        machine.control("arrive", "1", "key", "30", "0", "200")  # far more lines than the pipe holds
        console.stdin.write("full\n")
        self.assertRegex(console.stdout.readline(), r"^full \d+$")
        self.assertEqual(len(machine.record()["system"]), 200)  # each passed on while the output waits
        console.stdin.write("ctrl-c\n")
        self.assertRegex(console.stdout.readline(), r"^exit 0 after \d+ ms$")
        record = machine.record()
        self.assertEqual(record["filters"], NOTHING_ON_ANY_SLOT)
        self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)

    def run_for_scripts(self, exe, *arguments, env=None):
        """A program of the zip run as a script runs it, its output redirected."""
        done = subprocess.run([WINE, exe, *arguments], cwd=folder, env=dict(machine.env, **(env or {})),
                              capture_output=True, timeout=GUARD_SECONDS)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")

    def test_the_listing_for_scripts_reads_the_driver_and_the_device_tree(self):
        machine.control("reset", *MACHINE)
        status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--list")
        self.assertEqual((status, err), (0, ""))
        lines = out.split("\r\n")
        self.assertEqual((len(lines), lines[-1]), (21, ""))  # twenty lines, each ended as text on Windows
        self.assertEqual(lines[1], "Device 1 — VID_046D PID_C31C | Logitech USB Klavye | " + KEYBOARD)
        self.assertEqual(lines[12], "Device 12 — VID_046D PID_C52B | Kablosuz Logitech Fare | " +
                         "".join(RECEIVER)[:62] + "...")
        self.assertEqual(lines[13][:len("Device 13 — VID_046D PID_B016 | ? | ")], "Device 13 — VID_046D PID_B016 | ? | ")
        # The window's program lists the same, for a caller that waits for it.
        self.assertEqual(self.run_for_scripts("vorn-device-finder.exe", "--list"), (0, out, ""))

        status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--list", "--json")
        self.assertEqual((status, err), (0, ""))
        slots = json.loads(out)
        self.assertEqual(len(slots), 20)
        self.assertEqual((slots[12]["hardware_ids"], slots[12]["description"], slots[12]["vid"], slots[12]["pid"]),
                         (RECEIVER, "Kablosuz Logitech Fare", "046D", "C52B"))
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--find", RECEIVER[1].lower()),
                         (0, "12\r\n", ""))
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--find", RECEIVER[1], "--kind",
                                              "keyboard", "--json"), (3, "[]\r\n", ""))
        # The remappers' forms of the test driver's own reply, as Windows hands it over.
        kanata = ",".join(str(byte) for byte in ("\0".join(RECEIVER) + "\0\0").encode("utf-16-le").rstrip(b"\0"))
        fields = ("interception_id", "reply_bytes", "ahi_handle_instance", "ahi_vid_pid_instance")
        self.assertEqual(tuple(slots[12][field] for field in fields), (13, kanata, 1, 1))
        self.assertEqual(tuple(slots[13][field] for field in fields)[2:], (1, None))  # Bluetooth: no VID_xxxx&PID_xxxx
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--find", RECEIVER[1], "--format", "kanata"),
                         (0, 'windows-interception-mouse-hwids ("' + kanata + '")\r\n', ""))
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--find", BLUETOOTH[0], "--format", "ahi"),
                         (0, 'AHI.GetMouseIdFromHandle("' + BLUETOOTH[0] + '")\r\n', ""))
        self.assertEqual(machine.record()["open_files"], NOTHING_ON_ANY_SLOT)

    def test_the_console_program_watches_a_slot_stroke_by_stroke(self):
        machine.control("reset", *MACHINE)
        watch = subprocess.Popen([WINE, "vorn-device-finder-cli.exe", "--watch", "--slot", "1", "--json", "--count", "2"],
                                 cwd=folder, env=machine.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            wait_for(lambda: machine.record()["filters"][1] == 0xFFFF, "the watched slot's filter")
            machine.control("arrive", "1", "key", "30", "0")
            machine.control("arrive", "1", "key", "29", "3")
            out, err = watch.communicate(timeout=GUARD_SECONDS)
        finally:
            if watch.poll() is None:
                watch.kill()
        self.assertEqual((watch.returncode, err), (0, b""))
        lines = [json.loads(line) for line in out.decode("utf-8").splitlines()]
        for line in lines:
            self.assertGreaterEqual(line.pop("t_ms"), 0)
        self.assertEqual(lines, [
            {"slot": 1, "kind": "keyboard", "code": 30, "sc": "SC01E", "name": "A", "state": "down", "e0": False,
             "e1": False, "raw_state": 0, "information": 0},
            # Windows names it "Right Ctrl"; Wine on an X display asks X, whose key is "Control".
            {"slot": 1, "kind": "keyboard", "code": 29, "sc": "SC11D", "name": "Control", "state": "up", "e0": True,
             "e1": False, "raw_state": 3, "information": 0}])
        record = wait_for(lambda: (lambda r: r if r["open_files"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the watch to close its files")
        self.assertEqual(record["filters"], NOTHING_ON_ANY_SLOT)
        self.assertEqual(record["held"], NOTHING_ON_ANY_SLOT)
        self.assertEqual(record["system"], [{"slot": 1, "bytes": KEY_A_DOWN}, {"slot": 1, "bytes": "00001d000300000000000000"}])

    def test_for_scripts_without_the_driver_or_with_a_mistake_the_error_goes_to_standard_error(self):
        machine.control("reset", "--absent")
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--list", "--json"),
                         (1, "", "Can't create device\r\n"))
        status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--list", "--lsit")
        self.assertEqual((status, out), (2, ""))
        self.assertIn("Unknown option 'lsit'", err)

    def test_for_scripts_on_a_full_disk_the_error_is_named_and_the_status_is_1(self):
        machine.control("reset", *MACHINE)
        for arguments in (["--list"], ["--find", RECEIVER[1], "--format", "kanata"], ["--check", "--json"],
                          ["--help"]):
            with self.subTest(arguments=arguments):
                with open("/dev/full", "wb") as full:
                    done = subprocess.run([WINE, "vorn-device-finder-cli.exe", *arguments], cwd=folder,
                                          env=machine.env, stdout=full, stderr=subprocess.PIPE, timeout=GUARD_SECONDS)
                self.assertEqual(done.returncode, 1)
                self.assertTrue(done.stderr.decode("utf-8").endswith(
                    "Standard output could not be written: No space left on device.\r\n"), done.stderr)
        self.assertEqual(machine.record()["open_files"], NOTHING_ON_ANY_SLOT)

    def test_check_compares_the_classes_devices_with_the_slots(self):
        machine.control("reset", *MACHINE)
        # Our test driver runs as a service of its own: Windows shows no keyboard or mouse filter.
        not_installed = "Interception sürücüsü kurulu değil."
        self.assertEqual(self.run_for_scripts("vorn-device-finder-cli.exe", "--check", "--language", "tr"),
                         (4, "Klavye yuvaları: 1/10 dolu, mouse yuvaları: 3/10 dolu\r\n"
                             "Yeniden başlatmaya dek yeni numara: klavye için en fazla 8, mouse için en fazla 6\r\n"
                             "Her cihaz sürücüye ulaşıyor.\r\n"
                             "Klavye süzgeci (keyboard): " + not_installed + "\r\n"
                             "  Dosya: Services\\keyboard anahtarında ImagePath yok\r\n"
                             "  Hizmet: yok\r\n"
                             "  UpperFilters: (değer yok)\r\n"
                             "Mouse süzgeci (mouse): " + not_installed + "\r\n"
                             "  Dosya: Services\\mouse anahtarında ImagePath yok\r\n"
                             "  Hizmet: yok\r\n"
                             "  UpperFilters: (değer yok)\r\n", ""))
        # A keyboard that Windows has and no slot holds.
        machine.control("reset", *MACHINE, "--registry-multi", UNREACHED_INSTANCE, "HardwareID", *UNREACHED_IDS,
                        "--registry", UNREACHED_INSTANCE, "DeviceDesc", "USB Klavye",
                        "--registry", UNREACHED_INSTANCE, "ClassGUID", "{4d36e96b-e325-11ce-bfc1-08002be10318}")
        status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--check", "--json")
        self.assertEqual((status, err), (4, ""))
        report = json.loads(out)
        self.assertEqual([report["filters"][kind]["verdict"] for kind in ("keyboard", "mouse")], ["not_installed"] * 2)
        self.assertIsNone(report.pop("recovery"))
        del report["filters"]
        self.assertEqual(report, {
            "driver": "running", "driver_error": None, "not_working": [], "slots_in_use": {"keyboard": 1, "mouse": 3},
            "numbers_left": {"keyboard": 8, "mouse": 6},
            "unreached": [{"kind": "keyboard", "hardware_ids": UNREACHED_IDS, "description": "USB Klavye",
                           "instance": UNREACHED_INSTANCE.split("Enum\\", 1)[1].upper(),
                           "cause": "restart_needed", "problem_code": None}]})
        self.assertEqual(machine.record()["open_files"], NOTHING_ON_ANY_SLOT)

    def test_check_without_the_driver_tells_installed_from_not_installed(self):
        services = "SYSTEM\\CurrentControlSet\\Services\\"
        classes = "SYSTEM\\CurrentControlSet\\Control\\Class\\"
        installed = ["--registry", services + "keyboard", "ImagePath", "\\SystemRoot\\System32\\drivers\\keyboard.sys",
                     "--registry", services + "mouse", "ImagePath", "\\SystemRoot\\System32\\drivers\\mouse.sys",
                     "--registry-multi", classes + "{4d36e96b-e325-11ce-bfc1-08002be10318}", "UpperFilters",
                     "keyboard", "kbdclass",
                     "--registry-multi", classes + "{4d36e96f-e325-11ce-bfc1-08002be10318}", "UpperFilters",
                     "mouse", "mouclass"]
        drivers = os.path.join(machine.env["WINEPREFIX"], "drive_c", "windows", "system32", "drivers")
        danger = ("⛔ Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci (%s) "
                  "adlandırıyor; Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki kurtarma "
                  "adımlarını uygulayın ya da sürücüyü yeniden kurup düzgünce kaldırın.")
        # Written into the registry only, the services are not the service manager's until a restart.
        cases = [
            ([], False, "not_installed", ["not_installed"] * 2, "Interception sürücüsü kurulu değil."),
            (installed, True, "installed_not_running", ["restart_to_finish_install"] * 2,
             "Kurulum tamamlanmamış: bilgisayarı yeniden başlatın."),
            (installed[:8], True, "incomplete", ["incomplete"] * 2,
             "Interception sürücüsünün kurulumu eksik: klavye sınıfının UpperFilters değerinde keyboard, mouse "
             "sınıfının UpperFilters değerinde mouse."),
            (installed, False, "installed_not_running", ["danger_missing_file"] * 2,
             danger % "keyboard" + "\r\n" + danger % "mouse" + "\r\n\r\nKurtarma adımları"),
        ]
        for registry, with_files, state, verdicts, hint in cases:
            with self.subTest(state=state, verdicts=verdicts):
                for name in ("keyboard.sys", "mouse.sys"):
                    if with_files:
                        shutil.copy(os.environ["VORN_TEST_DRIVER"], os.path.join(drivers, name))
                    elif os.path.exists(os.path.join(drivers, name)):
                        os.remove(os.path.join(drivers, name))
                machine.control("reset", "--absent", *registry)
                status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--check", "--json",
                                                        "--language", "tr")
                self.assertEqual(status, 1)
                self.assertTrue(err.startswith("Can't create device\r\n" + hint), err)
                report = json.loads(out)
                self.assertEqual(report["driver"], state)
                self.assertEqual([report["filters"][kind]["verdict"] for kind in ("keyboard", "mouse")], verdicts)
                if verdicts[0] == "danger_missing_file":
                    # The hive where Wine keeps its Windows directory, and the set Select names.
                    self.assertIn("reg load HKLM\\OFFLINE C:\\windows\\System32\\config\\SYSTEM", report["recovery"])
                    self.assertIn('reg add "HKLM\\OFFLINE\\ControlSet001\\Control\\Class\\'
                                  '{4d36e96b-e325-11ce-bfc1-08002be10318}" /v UpperFilters /t REG_MULTI_SZ '
                                  '/d "kbdclass" /f', report["recovery"])
                elif with_files:
                    self.assertEqual(report["filters"]["keyboard"]["size"], os.path.getsize(os.environ["VORN_TEST_DRIVER"]))
                    self.assertEqual(report["filters"]["keyboard"]["version"], "1.2.3.4")
                    self.assertIsNone(report["recovery"])

    def test_the_window_starts_in_turkish_and_its_button_switches_to_english_held_in_the_exe(self):
        self.assertEqual([name for name in os.listdir(folder) if name.endswith(".qm")], [])
        settings = os.path.join(folder, "vorn-device-finder.ini")
        self.addCleanup(lambda: os.path.exists(settings) and os.remove(settings))
        program = self.start(*MACHINE)
        window = program.window()
        self.assert_reads(once_it_shows(status_line, window, "Hazır"), "Hazır. Taranan: 10 klavye, 10 mouse")
        self.assertFalse(os.path.exists(settings), "nothing written before the button")
        machine.screen.click(*language_button(machine.screen, window))
        window = wait_for(lambda: machine.screen.windows_named(ENGLISH_WINDOW_TITLE), "the window in English")[0]
        self.assert_reads(once_it_shows(lambda shown: read_text(machine.screen, region(shown, 0.015, 0.93, 0.97, 0.05),
                                                                "eng"), window, "Ready"),
                          "Ready. Scanned: 10 keyboards, 10 mice")
        self.assert_reads(once_it_shows(lambda shown: read_text(machine.screen, region(shown, 0.67, 0.74, 0.31, 0.17),
                                                                "eng"), window, "Selected"), "Selected Devices")
        self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)
        with open(settings, encoding="utf-8") as file:
            self.assertEqual(file.read(), "[General]\nlanguage=en\n")
        # Read back at the next start, the first line too; the console program follows it as well.
        program = self.start(*MACHINE)
        program.window(ENGLISH_WINDOW_TITLE)
        self.assertEqual(program.stdout(), "Screen resolution: 1280, 800\r\n")
        self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)
        self.assertTrue(self.run_for_scripts("vorn-device-finder-cli.exe", "--help", env={"LANG": "tr_TR.UTF-8"})[1]
                        .startswith("Usage: "))
        self.assert_released()

    def test_the_console_programs_text_follows_the_users_language_and_its_json_does_not(self):
        machine.control("reset", *MACHINE)
        for env, arguments, usage in (({}, [], "Usage: "), ({"LANG": "tr_TR.UTF-8"}, [], "Kullanım: "),
                                      ({"VORN_LANGUAGE": "tr"}, [], "Kullanım: "),
                                      ({"LANG": "tr_TR.UTF-8"}, ["--language", "en"], "Usage: ")):
            with self.subTest(env=env, arguments=arguments):
                status, out, err = self.run_for_scripts("vorn-device-finder-cli.exe", "--help", *arguments, env=env)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.startswith(usage), out)
        listings = {self.run_for_scripts("vorn-device-finder-cli.exe", "--check", "--json", env=env)
                    for env in ({"VORN_LANGUAGE": "tr"}, {"VORN_LANGUAGE": "en"})}
        self.assertEqual(len(listings), 1, listings)

    def test_the_drivers_record_tells_a_client_that_closed_its_files_from_one_that_ended_with_them_open(self):
        machine.control("reset")
        machine.control("open-slots")
        self.assertEqual(machine.record()["closed_by_client"], ONE_ON_EACH_SLOT)
        machine.control("reset")
        machine.control("open-slots", "--leave-open")
        record = wait_for(lambda: (lambda r: r if r["open_files"] == NOTHING_ON_ANY_SLOT else None)(machine.record()),
                          "the system to close the files")
        self.assertEqual(record["closed_at_exit"], ONE_ON_EACH_SLOT)
        self.assertEqual(record["closed_by_client"], NOTHING_ON_ANY_SLOT)


if __name__ == "__main__":
    unittest.main()
