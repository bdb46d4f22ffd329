"""Runs the real program on a private Xvfb screen and watches it from outside:
standard output and error, the window, the emulated machine's trace."""

import ctypes
import fcntl
import json
import os
import re
import subprocess
import tempfile
import termios
import time

WINDOW_TITLE = "VORN - Mouse & Klavye Cihaz Tespiti"
ENGLISH_WINDOW_TITLE = "VORN - Mouse & Keyboard Device Finder"
GUARD_SECONDS = 30  # only against a hang; nothing here is a measurement


# What picks the program's language, from the environment.
LANGUAGE_VARIABLES = ("VORN_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def in_language(env, folder, system="C.UTF-8", **chosen):
    """The environment with its language set: the system's (an English one
    unless asked for), VORN_LANGUAGE when given as vorn_language, and the
    user's settings in `folder`, so that no choice saved elsewhere counts."""
    env = {name: value for name, value in env.items() if name not in LANGUAGE_VARIABLES}
    env["LANG"] = system
    if chosen.get("vorn_language") is not None:
        env["VORN_LANGUAGE"] = chosen["vorn_language"]
    env["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    return env


def wait_for(condition, what, seconds=GUARD_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("gave up waiting for " + what)


class Screen:
    """A private X server; the display number comes back through a pipe."""

    def __init__(self, width=1366, height=768):
        self.width, self.height = width, height
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display = ":" + pipe.readline().strip()

    def env(self):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    def close(self):
        self.process.terminate()
        self.process.wait(GUARD_SECONDS)

    def windows_named(self, title):
        found = subprocess.run(["xdotool", "search", "--name", "^" + re.escape(title) + "$"],
                               env=self.env(), capture_output=True, text=True)
        return [int(w) for w in found.stdout.split()]

    def geometry(self, window):
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                               env=self.env(), capture_output=True, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env(), check=True)

    def pixels(self):
        """The whole screen as rows of (r, g, b)."""
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env(), capture_output=True, check=True).stdout
        row = self.width * 3
        return [[tuple(raw[y * row + x * 3:y * row + x * 3 + 3]) for x in range(self.width)]
                for y in range(self.height)]

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=self.env(), check=True)

    def xdotool(self, *arguments):
        """What a user does through the XTEST devices, which the display's input hears as any others."""
        subprocess.run(["xdotool", *arguments], env=self.env(), check=True)

    def clipboard(self):
        """The clipboard's text; empty while nothing owns it."""
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env(), capture_output=True,
                              timeout=GUARD_SECONDS).stdout.decode("utf-8")

    def ask_to_close(self, window):
        """What a window manager's close button sends: WM_DELETE_WINDOW."""
        xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = xlib.XOpenDisplay(self.display.encode())
        assert display, "cannot reach " + self.display
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
        xlib.XCloseDisplay(display)


class ProgramUnderTest:
    """A program started with its standard output and error in files of a
    folder, and its window found on the screen by its title. The Linux
    program and the Windows program under Wine are both watched this way."""

    def __init__(self, screen, command, cwd, env, folder, window_seconds=GUARD_SECONDS, stdin=None):
        self.screen = screen
        self.window_seconds = window_seconds
        self.stdout_path = os.path.join(folder, "stdout")
        self.stderr_path = os.path.join(folder, "stderr")
        with open(self.stdout_path, "wb") as stdout, open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen(command, cwd=cwd, env=env, stdin=stdin, stdout=stdout, stderr=stderr)

    def stdout(self):
        with open(self.stdout_path, "rb") as file:
            return file.read().decode("utf-8")

    def stderr(self):
        with open(self.stderr_path, "rb") as file:
            return file.read().decode("utf-8")

    def window(self, title=WINDOW_TITLE):
        def shown():
            if self.process.poll() is not None:
                raise AssertionError("the program ended with %s before its window showed: %s"
                                     % (self.process.returncode, self.stderr()))
            return self.screen.windows_named(title)
        windows = wait_for(shown, "the window", self.window_seconds)
        assert len(windows) == 1, "another program's window is still on this screen"
        # Named a moment before it maps: what is clicked or read then is not yet there.
        wait_for(lambda: str(windows[0]) in visible_windows(self.screen), "the window to show")
        return windows[0]

    def wait_exit(self):
        return self.process.wait(GUARD_SECONDS)

    def close(self, title=WINDOW_TITLE):
        self.screen.ask_to_close(self.window(title))
        return self.wait_exit()

    def dispose(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Program(ProgramUnderTest):
    """The Linux program over a scenario of its own, with a trace. The
    display's keyboards and pointers stay out unless asked for: a test's
    strokes are its scenario's alone, even one that asks for them."""

    def __init__(self, executable, screen, scenario, arguments=(), display_input=False, env=None):
        self.folder = tempfile.TemporaryDirectory(prefix="vorn-e2e-")
        self.trace_path = os.path.join(self.folder.name, "trace.jsonl")
        self.scenario_path = os.path.join(self.folder.name, "scenario.json")
        scenario = dict(scenario, trace=self.trace_path)
        with open(self.scenario_path, "w", encoding="utf-8") as file:
            json.dump(scenario, file, ensure_ascii=False)
        # The window never uses OpenGL. Without this Qt loads the machine's GL
        # driver, and what that leaves behind at exit depends on the machine.
        env = dict(in_language(screen.env(), self.folder.name), **(env or {}), VORN_SCENARIO=self.scenario_path,
                   QT_XCB_GL_INTEGRATION="none")
        env["VORN_DISPLAY_INPUT"] = "1" if display_input else "0"
        super().__init__(screen, [executable, *arguments], os.path.dirname(executable), env, self.folder.name)

    def trace(self):
        return read_trace(self.trace_path)

    def mapped_libraries(self):
        with open(f"/proc/{self.process.pid}/maps", encoding="utf-8") as maps:
            return {line.split()[-1] for line in maps if len(line.split()) == 6}

    def listening(self, slots):
        """True once every named slot has been given a non-zero filter."""
        given = {line["slot"] for line in self.trace() if line["op"] == "filter" and line["value"] != 0}
        return set(slots) <= given

    def dispose(self):
        super().dispose()
        try:
            refuse_invalid_handles(self.trace())
        finally:
            self.folder.cleanup()


def pipe_is_full(pipe):
    """True once what waits unread in the pipe stays as it is: its writer waits."""
    def waiting():
        count = bytearray(4)
        fcntl.ioctl(pipe.fileno(), termios.FIONREAD, count)
        return int.from_bytes(count, "little")
    before = waiting()
    time.sleep(0.2)
    return before >= 4096 and waiting() == before


def refuse_invalid_handles(trace):
    """No run may use a handle after its close, or one it was never given."""
    used = [line for line in trace if line["op"] == "invalid_handle"]
    if used:
        raise AssertionError("calls on invalid handles: %s" % used)


def read_trace(path):
    """The whole lines of the trace so far. Read in one go and cut at the last
    newline: iterating over a file that grows yields a line the writer is
    still writing in two parts, each taken for a line."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as file:
        text = file.read()
    return [json.loads(line) for line in text[:text.rfind("\n") + 1].splitlines()]


def headless_run(folder, scenario, command, languages=None, **how):
    """Runs the program with no display over the scenario, traced; refuses a
    run that used an invalid handle. `languages`: in_language's keywords, an
    English system by default. Returns the finished process and the trace."""
    path = os.path.join(folder, "scenario.json")
    trace_path = os.path.join(folder, "trace.jsonl")
    with open(path, "w", encoding="utf-8") as file:
        json.dump(dict(scenario, trace=trace_path), file, ensure_ascii=False)
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env = in_language(env, folder, **(languages or {}))
    env["VORN_SCENARIO"] = path
    done = subprocess.run(command, env=env, timeout=GUARD_SECONDS, **how)
    trace = read_trace(trace_path)
    refuse_invalid_handles(trace)
    return done, trace


def run_for_scripts(executable, arguments, scenario, languages=None):
    """The program run as a script runs it: no display, its output captured.
    Returns (status, standard output, standard error)."""
    with tempfile.TemporaryDirectory(prefix="vorn-script-") as folder:
        done, _ = headless_run(folder, scenario, [executable, *arguments], languages, capture_output=True)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def run_with_standard_error_closed(executable, scenario, languages=None, arguments=()):
    """The program started as Explorer starts it: its standard error leads
    nowhere. Returns (status, standard output, the message boxes' texts)."""
    with tempfile.TemporaryDirectory(prefix="vorn-box-") as folder:
        done, trace = headless_run(folder, scenario, [executable, *arguments], languages, stdout=subprocess.PIPE,
                                   preexec_fn=lambda: os.close(2))
    boxes = [line["text"] for line in trace if line["op"] == "message_box"]
    return done.returncode, done.stdout.decode("utf-8"), boxes


def button_centre(rows, colour, left, right, top):
    """Centre of a filled button: the tallest block of rows below `top` that
    each hold a long run of its colour between `left` and `right`."""
    blocks, current = [], []
    for y in range(top, len(rows)):
        best_start, best_length, start = 0, 0, None
        for x in range(left, right):
            if rows[y][x] == colour:
                start = x if start is None else start
                if x - start + 1 > best_length:
                    best_start, best_length = start, x - start + 1
            else:
                start = None
        if best_length > 200:
            current.append((y, best_start, best_length))
        elif current:
            blocks.append(current)
            current = []
    if current:
        blocks.append(current)
    if not blocks:
        return None
    block = max(blocks, key=len)
    y, start, length = block[len(block) // 2]
    return start + length // 2, y


def visible_windows(screen):
    """The top-level windows shown on the screen now, a menu's among them."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""],
                           env=screen.env(), capture_output=True, text=True)
    return set(found.stdout.split())


def point_in(screen, window, at):
    """The point of the screen at fractions of the window's size."""
    x, y, width, height = screen.geometry(window)
    return int(x + at[0] * width), int(y + at[1] * height)


def open_row_menu(screen, point):
    """Right-clicks the row at that point of the screen, and returns the
    menu's window once it shows."""
    before = visible_windows(screen)
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "3"], env=screen.env(), check=True)
    return int(sorted(wait_for(lambda: visible_windows(screen) - before, "the row's menu"))[0])


def press(screen, *keys):
    subprocess.run(["xdotool", "key", *keys], env=screen.env(), check=True)


def open_monitor(screen, point):
    """The live monitor of the row at that point, opened as a user opens it:
    a click on the last entry of the row's menu, "👁️ Canlı izle", at the
    menu's foot. (Keys sent as the menu shows may reach the list instead.)"""
    x, y, width, height = screen.geometry(open_row_menu(screen, point))
    screen.click(x + width // 2, y + height - 10)


BLUE_BUTTON = (0x29, 0x79, 0xFF)
GREEN_BUTTON = (0x00, 0xE6, 0x76)


def language_button(screen, window):
    """Where the header's language button is, once painted: the blue button
    left of the rightmost one, the refresh button."""
    x, y, width, _ = screen.geometry(window)
    middle = y + 12 + 32  # the header bar's middle: the root layout's margin, half its height
    below_text = middle + 12  # a row of the buttons that their text leaves alone

    def buttons():
        row = screen.pixels()[below_text]
        blue = [at for at in range(x, x + width) if row[at] == BLUE_BUTTON]
        runs = []
        for at in blue:
            if runs and at - runs[-1][1] <= 2:
                runs[-1][1] = at
            else:
                runs.append([at, at])
        return runs if len(runs) >= 2 else None
    left, right = wait_for(buttons, "the header's buttons")[-2]
    return (left + right) // 2, middle


def test_button(screen, window, kind):
    """Where the keyboard or the mouse test button is, once the window has painted it."""
    x, y, width, _ = screen.geometry(window)
    below_header = y + 100
    if kind == "keyboard":
        band = (BLUE_BUTTON, x, x + width // 2, below_header)
    else:
        band = (GREEN_BUTTON, x + width // 2, x + width, below_header)
    return wait_for(lambda: button_centre(screen.pixels(), *band), "the %s test button" % kind)
