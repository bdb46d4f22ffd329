"""The program in both languages, from outside: the command line's text by
--language, by VORN_LANGUAGE and by the system's language, its JSON the same
bytes in both, the window and its start-up in the language chosen, and the
choice its button keeps beside the program or in the user's settings."""

import contextlib
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from harness import (ENGLISH_WINDOW_TITLE, WINDOW_TITLE, Program, Screen, language_button, run_for_scripts,
                     run_with_standard_error_closed, wait_for)

PROGRAM = os.environ.get("VORN_PROGRAM", "")
SCENARIOS = os.environ.get("VORN_COVERAGE_SCENARIOS", "")
HEALTH_SCENARIOS = os.path.join(os.path.dirname(SCENARIOS), "health")
KEYBOARD = "HID\\VID_046D&PID_C31C&MI_00"
MACHINE = {"slots": {"3": {"hardware_id": KEYBOARD}, "7": {"hardware_id": KEYBOARD}}}
TURKISH_USAGE = "Kullanım: "
ENGLISH_USAGE = "Usage: "

# The ways to choose each language, for the command line: (what, arguments, in_language's keywords).
TURKISH_WAYS = [
    ("--language tr on an English system", ["--language", "tr"], {}),
    ("-language=tr", ["-language=tr"], {}),
    ("VORN_LANGUAGE=tr", [], {"vorn_language": "tr"}),
    ("a Turkish system", [], {"system": "tr_TR.UTF-8"}),
    ("--language over VORN_LANGUAGE", ["--language", "tr"], {"vorn_language": "en"}),
    ("VORN_LANGUAGE over the system", [], {"vorn_language": "TR", "system": "en_US.UTF-8"}),
]
ENGLISH_WAYS = [
    ("--language en on a Turkish system", ["--language", "en"], {"system": "tr_TR.UTF-8"}),
    ("VORN_LANGUAGE=en on a Turkish system", [], {"vorn_language": "en", "system": "tr_TR.UTF-8"}),
    ("an English system", [], {}),
    ("a German system", [], {"system": "de_DE.UTF-8"}),
    ("a VORN_LANGUAGE naming no language is passed over", [], {"vorn_language": "de"}),
]


def scenario(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


def watched(strokes):
    """A machine whose strokes come a moment after their slots are watched."""
    return {"input": [{"slot": slot, "after_filter_ms": 20 + 5 * i, "stroke": stroke}
                      for i, (slot, stroke) in enumerate(strokes)]}


def run(arguments, languages, machine=None):
    return run_for_scripts(PROGRAM, arguments, MACHINE if machine is None else machine, languages)


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")

    def test_help_speaks_the_language_chosen_and_the_systems_without_a_choice(self):
        for ways, usage, lines in ((TURKISH_WAYS, TURKISH_USAGE, ("Seçenekler:", "  --list                   Yirmi "
                                                                   "yuvayı yaz ve çık.", "--find ya da --watch ile: ")),
                                   (ENGLISH_WAYS, ENGLISH_USAGE, ("Options:", "  --list                   Print the "
                                                                  "twenty slots and exit.", "With --find or --watch: "))):
            for what, arguments, languages in ways:
                with self.subTest(what):
                    status, out, err = run(["--help", *arguments], languages)
                    self.assertEqual((status, err), (0, ""))
                    self.assertTrue(out.startswith(usage), out)
                    for line in lines:
                        self.assertIn(line, out)
                    self.assertIn("--language <tr|en>", out)

    def test_a_mistake_is_named_in_the_language_chosen(self):
        turkish = "--kind keyboard ya da mouse olur, 'pen' değil. (bkz. --help)\n"
        english = "--kind is keyboard or mouse, not 'pen'. (see --help)\n"
        for ways, said in ((TURKISH_WAYS, turkish), (ENGLISH_WAYS, english)):
            for what, arguments, languages in ways:
                with self.subTest(what):
                    self.assertEqual(run(["--find", KEYBOARD, "--kind", "pen", *arguments], languages), (2, "", said))

    def test_each_of_the_parsers_mistakes_is_named_in_both(self):
        cases = [
            (["--list", "--bogus"], "Bilinmeyen seçenek 'bogus'.", "Unknown option 'bogus'."),
            (["--list", "--x", "-y"], "Bilinmeyen seçenekler: x, y.", "Unknown options: x, y."),
            (["--find"], "'--find' bir değer ister.", "Missing value after '--find'."),
            (["--list=all"], "'--list' değer almaz.", "Unexpected value after '--list'."),
            (["--list", "extra"], "Beklenmeyen değişken 'extra'.", "Unexpected argument 'extra'."),
            (["--list", "--language", "en", "--language", "tr"], "--language yalnız bir kez verilebilir.",
             "--language may be given only once."),
            (["--list", "--language", "de"], "--language tr ya da en olur, 'de' değil.", "--language is tr or en, not 'de'."),
            (["-style", "fusion", "--kind", "mouse"], "--kind, --find ya da --watch ile verilir.",
             "--kind goes with --find or --watch."),
            (["--list", "--check"], "--list, --find, --check, --watch ve --watch-devices tek başına verilir.",
             "--list, --find, --check, --watch and --watch-devices go alone."),
        ]
        for arguments, turkish, english in cases:
            with self.subTest(arguments=arguments):
                for languages, said in (({"vorn_language": "tr"}, turkish), ({"system": "en_GB.UTF-8"}, english)):
                    status, out, err = run(arguments, languages)
                    self.assertEqual((status, out), (2, ""))
                    self.assertTrue(err.startswith(said), err)

    def test_a_wrong_language_for_the_window_is_a_mistake_and_nothing_starts(self):
        for arguments, said in ((["--language", "de"], "--language is tr or en, not 'de'."),
                                (["-style", "fusion", "--language"], "Missing value after '--language'."),
                                (["--language=en", "--language=tr"], "--language may be given only once.")):
            with self.subTest(arguments=arguments):
                status, out, err = run(arguments, {})
                self.assertEqual((status, out), (2, ""))
                self.assertTrue(err.startswith(said), err)

    def test_check_speaks_the_language_chosen(self):
        machine = scenario(SCENARIOS, "used_up_numbers")
        turkish = ("Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
                   "Yeniden başlatmaya dek yeni numara: klavye için en fazla 3, mouse için en fazla 8\n⚠️ 1 cihaz sürücüye ulaşmıyor\n"
                   "USB Klavye — HID\\VID_046D&PID_C31C&MI_00\nBilgisayarı yeniden başlatın: cihaz sürücüden önce "
                   "başlamış ya da yuva numaraları tükenmiş\nKlavye süzgeci (keyboard): çalışıyor\n")
        english = ("Keyboard slots: 1/10 in use, mouse slots: 1/10 in use\n"
                   "New numbers until a restart: at most 3 for keyboards, at most 8 for mice\n⚠️ 1 device is not reached by the driver\n"
                   "USB Klavye — HID\\VID_046D&PID_C31C&MI_00\nRestart the computer: the device started before the "
                   "driver, or the slot numbers are used up\nKeyboard filter (keyboard): working\n")
        for ways, said in ((TURKISH_WAYS, turkish), (ENGLISH_WAYS, english)):
            for what, arguments, languages in ways:
                with self.subTest(what):
                    status, out, err = run(["--check", *arguments], languages, machine)
                    self.assertEqual((status, err), (4, ""))
                    self.assertTrue(out.startswith(said), out)

    def test_the_driver_hint_speaks_the_language_chosen_and_the_driver_its_own(self):
        machine = scenario(SCENARIOS, "not_installed")
        for languages, hint in (({"vorn_language": "tr"}, "Interception sürücüsü kurulu değil."),
                                ({}, "The Interception driver is not installed.")):
            with self.subTest(hint):
                self.assertEqual(run(["--check"], languages, machine), (1, "", "Can't create device\n" + hint + "\n"))

    def test_json_is_the_same_bytes_in_both(self):
        danger = scenario(HEALTH_SCENARIOS, "danger_keyboard_alone")
        forms = [
            (["--list", "--json"], MACHINE),
            (["--find", KEYBOARD, "--json"], MACHINE),
            (["--check", "--json"], scenario(SCENARIOS, "used_up_numbers")),
            (["--check", "--json"], danger),
            (["--check", "--json"], scenario(SCENARIOS, "not_installed")),
            (["--watch", "--json", "--count", "3"], watched([(3, {"code": 29, "state": 3}), (12, {"state": 0x441}),
                                                             (12, {"state": 0x300, "flags": 1, "x": 9, "y": 4})])),
        ]
        for arguments, machine in forms:
            with self.subTest(arguments=arguments):
                outputs = set()
                for languages in ({"vorn_language": "tr"}, {"vorn_language": "en"}, {"system": "tr_TR.UTF-8"}, {}):
                    status, out, err = run(arguments, languages, machine)
                    if arguments[0] == "--watch":  # the times are the run's own
                        out = "\n".join(json.dumps(dict(json.loads(line), t_ms=0)) for line in out.splitlines())
                    outputs.add((status, out))
                self.assertEqual(len(outputs), 1, outputs)
        status, out, _ = run(["--check", "--json", "--language", "en"], {}, danger)
        self.assertTrue(json.loads(out)["recovery"].startswith("Kurtarma adımları"))

    def test_watch_lines_speak_the_language_chosen(self):
        machine = watched([(12, {"state": 0x449, "rolling": 120})])
        for languages, said in (({"vorn_language": "tr"}, "  Device 12  mouse  sol ↓ sağ ↑ X1 ↓  tekerlek +120  0\n"),
                                ({}, "  Device 12  mouse  left ↓ right ↑ X1 ↓  wheel +120  0\n")):
            with self.subTest(said):
                status, out, err = run(["--watch", "--slot", "12", "--count", "1"], languages, machine)
                self.assertEqual((status, err), (0, ""))
                self.assertTrue(out.endswith(said), out)


class WindowTest(unittest.TestCase):
    """The window and its start-up, on a private X screen, from a copy of the
    program in a folder of the test's own: the choice is kept beside it."""

    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.screen = Screen(1366, 768)
        self.addCleanup(self.screen.close)
        scratch = tempfile.TemporaryDirectory(prefix="vorn-languages-")
        self.addCleanup(scratch.cleanup)
        self.folder = os.path.join(scratch.name, "program")
        self.config = os.path.join(scratch.name, "config")
        os.makedirs(self.folder)
        shutil.copy(PROGRAM, self.folder)
        self.program = os.path.join(self.folder, os.path.basename(PROGRAM))

    def start(self, arguments=(), **env):
        program = Program(self.program, self.screen, {}, arguments, env=dict(env, XDG_CONFIG_HOME=self.config))
        self.addCleanup(program.dispose)
        return program

    def written(self):
        return sorted(os.listdir(self.folder)) + (sorted(os.listdir(self.config)) if os.path.isdir(self.config) else [])

    def test_the_window_and_its_first_line_speak_the_language_chosen(self):
        cases = [
            ("by default", (), {}, WINDOW_TITLE, "Ekran çözünürlüğü: 1366, 768\n"),
            ("on an English system", (), {"LANG": "en_US.UTF-8"}, WINDOW_TITLE, "Ekran çözünürlüğü: 1366, 768\n"),
            ("--language en", ("--language", "en"), {}, ENGLISH_WINDOW_TITLE, "Screen resolution: 1366, 768\n"),
            ("VORN_LANGUAGE=en", (), {"VORN_LANGUAGE": "en"}, ENGLISH_WINDOW_TITLE, "Screen resolution: 1366, 768\n"),
            ("--language en and the rest Qt's", ("-style", "fusion", "--language=en", "leftover"), {},
             ENGLISH_WINDOW_TITLE, "Screen resolution: 1366, 768\n"),
        ]
        for what, arguments, env, title, line in cases:
            with self.subTest(what):
                program = self.start(arguments, **env)
                program.window(title)
                self.assertEqual(program.close(title), 0)
                self.assertEqual(program.stdout(), line)
        self.assertEqual(self.written(), [os.path.basename(PROGRAM)], "nothing written without the button")

    def test_the_button_switches_at_once_and_the_choice_is_read_back_beside_the_program(self):
        program = self.start()
        window = program.window()
        self.screen.click(*language_button(self.screen, window))
        wait_for(lambda: self.screen.windows_named(ENGLISH_WINDOW_TITLE), "the window in English")
        self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)
        self.assertEqual(self.written(), sorted([os.path.basename(PROGRAM), "vorn-device-finder.ini"]))
        with open(os.path.join(self.folder, "vorn-device-finder.ini"), encoding="utf-8") as file:
            self.assertEqual(file.read(), "[General]\nlanguage=en\n")

        program = self.start()
        program.window(ENGLISH_WINDOW_TITLE)
        self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)
        self.assertEqual(program.stdout(), "Screen resolution: 1366, 768\n")
        # The command line follows the choice too, over the system's language.
        done = subprocess.run([self.program, "--help"], capture_output=True, text=True,
                              env=dict(os.environ, LANG="tr_TR.UTF-8", XDG_CONFIG_HOME=self.config))
        self.assertTrue(done.stdout.startswith(ENGLISH_USAGE), done.stdout)

    def test_a_folder_that_takes_no_file_leaves_the_choice_to_the_users_settings(self):
        with read_only(self.folder):
            program = self.start()
            window = program.window()
            self.screen.click(*language_button(self.screen, window))
            wait_for(lambda: self.screen.windows_named(ENGLISH_WINDOW_TITLE), "the window in English")
            self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)
            self.assertEqual(os.listdir(self.folder), [os.path.basename(PROGRAM)])
            with open(os.path.join(self.config, "VORN", "vorn-device-finder.conf"), encoding="utf-8") as file:
                self.assertEqual(file.read(), "[General]\nlanguage=en\n")
            program = self.start()
            program.window(ENGLISH_WINDOW_TITLE)
            self.assertEqual(program.close(ENGLISH_WINDOW_TITLE), 0)

    def test_the_start_up_box_speaks_the_language_chosen(self):
        machine = scenario(SCENARIOS, "not_installed")
        for languages, arguments, box in (
                ({}, [], "Can't create device\n\nInterception sürücüsü kurulu değil.\n\nWindows hata kodu: 2"),
                ({}, ["--language", "en"],
                 "Can't create device\n\nThe Interception driver is not installed.\n\nWindows error code: 2"),
                ({"vorn_language": "en"}, [],
                 "Can't create device\n\nThe Interception driver is not installed.\n\nWindows error code: 2")):
            with self.subTest(box):
                status, out, boxes = run_with_standard_error_closed(PROGRAM, machine, languages, arguments)
                self.assertEqual(status, 1)
                self.assertEqual(boxes, [box])


@contextlib.contextmanager
def read_only(folder):
    """A folder that not even root can write to: immutable while the test runs."""
    subprocess.run(["chattr", "+i", folder], check=True)
    try:
        yield
    finally:
        subprocess.run(["chattr", "-i", folder], check=True)


if __name__ == "__main__":
    unittest.main()
