"""A throwaway Windows machine under Wine for the end-to-end tests: a private
Xvfb screen, a Wine prefix with our test driver installed as a kernel service,
and vorn-control to act on the driver and read its record from outside the
program under test."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "e2e"))
from harness import GUARD_SECONDS, WINDOW_TITLE, ProgramUnderTest, Screen, in_language, wait_for  # noqa: E402,F401

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
DRIVER_FILE = r"C:\windows\system32\drivers\vorn_test_driver.sys"
NOTHING_ON_ANY_SLOT = [0] * 20
SETUP_SECONDS = 180  # only against a hang: a new prefix takes a while on a slow machine

# The prefix's own settings. Xvfb's RandR names no connected output, and Wine
# then makes up a 1024x768 screen: without RandR it takes the X screen's size.
# Windows' fonts are not there: Wine would take the nearest by name, and the
# colour emoji font, which it cannot draw, for the window's emoji. The lists'
# Consolas becomes a proportional font, which OCR reads far more surely.
PREFIX_SETTINGS = [
    (r"HKCU\Software\Wine\X11 Driver", "UseXRandR", "N"),
    (r"HKCU\Software\Wine\Fonts\Replacements", "Segoe UI", "DejaVu Sans"),
    (r"HKCU\Software\Wine\Fonts\Replacements", "Consolas", "DejaVu Sans"),
    (r"HKCU\Software\Wine\Fonts\Replacements", "Segoe UI Emoji", "Symbola"),
]


class Machine:
    """Xvfb, the prefix and the driver, for the life of a test module."""

    def __init__(self, width, height):
        self.scratch = tempfile.mkdtemp(prefix="vorn-wine-e2e-")
        self.screen = Screen(width, height)
        # An English user unless a test asks for another: Wine takes the user's locale from LANG.
        self.env = dict(in_language(self.screen.env(), self.scratch), WINEPREFIX=os.path.join(self.scratch, "prefix"),
                        WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        os.mkdir(self.env["WINEPREFIX"])
        try:
            self._make_prefix()
        except BaseException:
            self.close()
            raise

    def _wine(self, *args, **kwargs):
        return subprocess.run([WINE, *args], env=self.env, timeout=SETUP_SECONDS, **kwargs)

    def _make_prefix(self):
        # Started apart, Wine's background processes do not hold on to our pipes.
        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True, **quiet)
        self._wine("cmd", "/c", "exit", check=True, **quiet)
        for key, name, value in PREFIX_SETTINGS:
            self._wine("reg", "add", key, "/v", name, "/d", value, "/f", check=True, **quiet)
        shutil.copy(os.environ["VORN_TEST_DRIVER"],
                    os.path.join(self.env["WINEPREFIX"], "drive_c", "windows", "system32", "drivers"))
        # Auto-start, so that it comes back with the restart that applies the settings.
        self._wine("sc", "create", "vorntest", "type=", "kernel", "start=", "auto", "binPath=", DRIVER_FILE,
                   check=True, **quiet)
        self._restart_server()
        wait_for(lambda: self.control("record", check=False).returncode == 0, "the test driver", SETUP_SECONDS)

    def _restart_server(self):
        subprocess.run([WINESERVER, "-k"], env=self.env)
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=SETUP_SECONDS)
        subprocess.run([WINESERVER, "-p"], env=self.env, check=True)
        self._wine("cmd", "/c", "exit", check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env)
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=GUARD_SECONDS)
        self.screen.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def control(self, *args, check=True):
        """Runs vorn-control in the prefix."""
        done = subprocess.run([WINE, os.environ["VORN_CONTROL_TOOL"], *args], env=self.env, capture_output=True,
                              text=True, timeout=GUARD_SECONDS)
        if check and done.returncode != 0:
            raise AssertionError("vorn-control %s failed: %s" % (" ".join(args), done.stderr))
        return done

    def end_program(self, *others):
        """Ends the program under test wherever it is, even waiting on a message
        box, and the other programs named (say the debugger that holds it after a crash)."""
        for name in ("vorn-device-finder.exe", *others):
            subprocess.run([WINE, "taskkill", "/f", "/im", name], env=self.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=GUARD_SECONDS)

    @staticmethod
    def done_with(process):
        """Ends a process of ours that is still there, and closes its pipes."""
        if process.poll() is None:
            process.kill()
        process.communicate(timeout=GUARD_SECONDS)

    def console(self, program, *arguments, unread_output=False):
        """vorn-control's console with a program in it (see there), to be told what to do line by line."""
        return subprocess.Popen([WINE, os.environ["VORN_CONTROL_TOOL"], "console",
                                 *(["--unread-output"] if unread_output else []), program, *arguments],
                                env=self.env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def record(self):
        """The test driver's record: filters, held strokes, files, what reached the system."""
        return json.loads(self.control("record").stdout)

    def unpack(self, zip_path):
        """The portable folder, unzipped from the zip as a user would."""
        target = tempfile.mkdtemp(prefix="unzipped-", dir=self.scratch)
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(target)
        return os.path.join(target, "vorn-device-finder-win64")


class Program(ProgramUnderTest):
    """The Windows program under Wine, started from its unpacked folder."""

    def __init__(self, machine, folder, stdin=None):
        self.machine = machine
        self.folder = tempfile.mkdtemp(prefix="run-", dir=machine.scratch)
        super().__init__(machine.screen, [WINE, "vorn-device-finder.exe"], folder, machine.env, self.folder,
                         SETUP_SECONDS, stdin)
