"""The devices the driver does not reach, and the driver that does not run,
as --check and the start-up message box tell them, on the scenario of each case."""

import json
import os
import unittest

from harness import run_for_scripts, run_with_standard_error_closed

# The texts compared here are the program's own, as VORN_LANGUAGE=tr asks for them.
TURKISH = {"vorn_language": "tr"}

PROGRAM = os.environ.get("VORN_PROGRAM", "")
SCENARIOS = os.environ.get("VORN_COVERAGE_SCENARIOS", "")
RESTART = "Bilgisayarı yeniden başlatın: cihaz sürücüden önce başlamış ya da yuva numaraları tükenmiş"
USB_KEYBOARD = {"kind": "keyboard", "hardware_ids": ["HID\\VID_046D&PID_C31C&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"],
                "description": "USB Klavye", "instance": "HID\\VID_046D&PID_C31C&MI_00\\7&3B4C5D6E&0&0000"}
TOUCHPAD = {"kind": "mouse", "hardware_ids": ["HID\\VID_06CB&PID_CE44&Col01", "HID_DEVICE_UP:0001_U:0002"],
            "description": "HID-compliant mouse", "instance": "HID\\VID_06CB&PID_CE44&COL01\\5&1B2C3D4E&0&0000"}
PS2 = {"kind": "keyboard", "hardware_ids": ["ACPI\\PNP0303", "*PNP0303"], "description": "Standart PS/2 Klavye",
       "instance": "ACPI\\PNP0303\\4&2F94427B&0"}
SAME = {"kind": "keyboard", "hardware_ids": ["HID\\VID_04D9&PID_1603&MI_00", "HID_DEVICE_SYSTEM_KEYBOARD"],
        "description": "USB Klavye"}
NOT_INSTALLED = "Interception sürücüsü kurulu değil."
INSTALL_UNFINISHED = "Kurulum tamamlanmamış: bilgisayarı yeniden başlatın."
INCOMPLETE = "Interception sürücüsünün kurulumu eksik: "
NUMBERS_EXPLAINED = ("Sürücü, yeniden takılan ya da uykudan sonra yeniden bağlanan her cihaza yeni ve daha yüksek bir "
                     "numara verir; kullanılan numaralar Windows yeniden başlayana dek boşa çıkmaz. Numaralar bitince "
                     "yeni bağlanan cihaz, bilgisayar yeniden başlatılana dek çalışmayabilir.")
DANGER = ("⛔ Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci (%s) adlandırıyor; "
          "Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki kurtarma adımlarını uygulayın ya da "
          "sürücüyü yeniden kurup düzgünce kaldırın.")
# A scenario that says nothing of the driver's installation has a healthy one.
HEALTHY_FILTERS = ("Klavye süzgeci (keyboard): çalışıyor\n"
                   "  Dosya: C:\\Windows\\System32\\drivers\\keyboard.sys, 40960 bayt, sürüm 1.0.1.0\n"
                   "  Hizmet: çalışıyor, Start 1\n"
                   "  UpperFilters: keyboard, kbdclass\n"
                   "Mouse süzgeci (mouse): çalışıyor\n"
                   "  Dosya: C:\\Windows\\System32\\drivers\\mouse.sys, 40960 bayt, sürüm 1.0.1.0\n"
                   "  Hizmet: çalışıyor, Start 1\n"
                   "  UpperFilters: mouse, mouclass\n")
COVERAGE_FIELDS = ("driver", "driver_error", "unreached", "not_working", "slots_in_use", "numbers_left")


def scenario(name):
    with open(os.path.join(SCENARIOS, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


def coverage_of(report):
    """The report's fields about the devices, without the filters'."""
    return {key: report[key] for key in COVERAGE_FIELDS}


def with_cause(device, cause, problem_code=None):
    return dict(device, cause=cause, problem_code=problem_code)


class CoverageTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.assertTrue(os.path.isdir(SCENARIOS), "VORN_COVERAGE_SCENARIOS must name the scenarios")

    def test_check_names_each_unreached_device_with_its_cause_and_ends_with_status_4(self):
        cases = [
            ("healthy", 0, [], [], {"keyboard": 1, "mouse": 1}, {"keyboard": 9, "mouse": 8}),
            ("eleven_keyboards", 4, [with_cause(PS2, "slots_full")], [], {"keyboard": 10, "mouse": 1},
             {"keyboard": 0, "mouse": 8}),
            # Its keyboard sits on slot 6: at most three numbers are left.
            ("used_up_numbers", 4, [with_cause(USB_KEYBOARD, "restart_needed")], [], {"keyboard": 1, "mouse": 1},
             {"keyboard": 3, "mouse": 8}),
            ("built_before_driver", 4, [with_cause(TOUCHPAD, "restart_needed")], [], {"keyboard": 1, "mouse": 0},
             {"keyboard": 9, "mouse": 10}),
            ("disabled_device", 4, [], [with_cause(USB_KEYBOARD, "disabled", 22)], {"keyboard": 1, "mouse": 1},
             {"keyboard": 9, "mouse": 8}),
            ("device_with_problem", 4, [], [with_cause(USB_KEYBOARD, "problem", 43)], {"keyboard": 1, "mouse": 1},
             {"keyboard": 9, "mouse": 8}),
        ]
        for name, status, unreached, not_working, in_use, numbers_left in cases:
            with self.subTest(scenario=name):
                code, out, err = run_for_scripts(PROGRAM, ["--check", "--json"], scenario(name), TURKISH)
                self.assertEqual((code, err), (status, ""))
                report = json.loads(out)
                self.assertEqual(coverage_of(report), {"driver": "running", "driver_error": None, "unreached": unreached,
                                                       "not_working": not_working, "slots_in_use": in_use,
                                                       "numbers_left": numbers_left})
                self.assertEqual([report["filters"][kind]["verdict"] for kind in ("keyboard", "mouse")], ["ok", "ok"])
                self.assertIsNone(report["recovery"])

    def test_a_kind_without_numbers_left_is_a_finding_of_its_own(self):
        cases = [
            # Every device reached, but a keyboard plugged in now would get no slot.
            ({"slots": {"9": {"hardware_id": "HID\\VID_04D9&PID_1603&MI_00"}}}, 4, {"keyboard": 0, "mouse": 10}),
            ({"slots": {"19": {"hardware_id": "HID\\VID_1532&PID_0084&MI_00"}}}, 4, {"keyboard": 10, "mouse": 0}),
            ({"slots": {"8": {"hardware_id": "HID\\VID_04D9&PID_1603&MI_00"}}}, 0, {"keyboard": 1, "mouse": 10}),
        ]
        for machine, status, numbers_left in cases:
            with self.subTest(numbers_left=numbers_left):
                code, out, err = run_for_scripts(PROGRAM, ["--check", "--json"], machine)
                self.assertEqual((code, err), (status, ""))
                found = json.loads(out)
                self.assertEqual((found["unreached"], found["not_working"], found["numbers_left"]),
                                 ([], [], numbers_left))

    def test_check_as_text_warns_of_the_numbers_left_and_says_why(self):
        machine = {"slots": {"8": {"hardware_id": "HID\\VID_04D9&PID_1603&MI_00"},
                             "19": {"hardware_id": "HID\\VID_1532&PID_0084&MI_00"}}}
        self.assertEqual(run_for_scripts(PROGRAM, ["--check"], machine, TURKISH), (4, (
            "Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
            "Yeniden başlatmaya dek yeni numara: klavye için en fazla 1, mouse için en fazla 0\n"
            "Her cihaz sürücüye ulaşıyor.\n"
            "⚠️ Klavye numarası: en fazla 1 kaldı\n"
            "⛔ Mouse numarası kalmadı\n" + NUMBERS_EXPLAINED + "\n" + HEALTHY_FILTERS), ""))

    def test_identical_keyboards_are_matched_by_count(self):
        code, out, _ = run_for_scripts(PROGRAM, ["--check", "--json"], scenario("identical_keyboards"))
        self.assertEqual(code, 4)
        found = json.loads(out)
        self.assertEqual(len(found["unreached"]), 1)
        unreached = found["unreached"][0]
        self.assertEqual({key: unreached[key] for key in SAME}, SAME)
        self.assertEqual(unreached["cause"], "restart_needed")
        self.assertEqual(found["slots_in_use"]["keyboard"], 2)

    def test_check_as_text_gives_the_slots_the_summary_and_each_devices_lines(self):
        cases = [
            ("healthy", 0, "Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
                           "Yeniden başlatmaya dek yeni numara: klavye için en fazla 9, mouse için en fazla 8\n"
                           "Her cihaz sürücüye ulaşıyor.\n" + HEALTHY_FILTERS),
            ("used_up_numbers", 4, "Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
                                   "Yeniden başlatmaya dek yeni numara: klavye için en fazla 3, mouse için en fazla 8\n"
                                   "⚠️ 1 cihaz sürücüye ulaşmıyor\n"
                                   "USB Klavye — HID\\VID_046D&PID_C31C&MI_00\n" + RESTART + "\n" + HEALTHY_FILTERS),
            ("disabled_device", 4, "Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
                                   "Yeniden başlatmaya dek yeni numara: klavye için en fazla 9, mouse için en fazla 8\n"
                                   "⚠️ 1 cihaz çalışmıyor\nUSB Klavye — HID\\VID_046D&PID_C31C&MI_00\n"
                                   "Windows bu cihazı devre dışı bırakmış (sorun kodu 22): "
                                   "Aygıt Yöneticisi'nden etkinleştirin\n" + HEALTHY_FILTERS),
        ]
        for name, status, text in cases:
            with self.subTest(scenario=name):
                self.assertEqual(run_for_scripts(PROGRAM, ["--check"], scenario(name), TURKISH), (status, text, ""))

    def test_without_the_driver_check_gives_status_1_the_hint_and_the_state(self):
        # The state is the registry's four parts; the hint names what a restart would do to each filter.
        keyboard_filter_missing = INCOMPLETE + "klavye sınıfının UpperFilters değerinde keyboard."
        mouse_filter_missing = INCOMPLETE + "mouse sınıfının UpperFilters değerinde mouse."
        cases = [
            ("installed_not_running", "installed_not_running", INSTALL_UNFINISHED),
            ("not_installed", "not_installed", NOT_INSTALLED),
            ("no_mouse_service", "incomplete", INSTALL_UNFINISHED + "\n" + DANGER % "mouse"),
            ("no_keyboard_service", "incomplete", DANGER % "keyboard" + "\n" + INSTALL_UNFINISHED),
            ("no_keyboard_filter", "incomplete", keyboard_filter_missing + "\n" + INSTALL_UNFINISHED),
            ("no_mouse_filter", "incomplete", INSTALL_UNFINISHED + "\n" + mouse_filter_missing),
        ]
        for name, state, hint in cases:
            with self.subTest(scenario=name):
                code, out, err = run_for_scripts(PROGRAM, ["--check"], scenario(name), TURKISH)
                self.assertEqual((code, out), (1, ""))
                self.assertTrue(err.startswith("Can't create device\n" + hint + "\n"), err)
                code, out, err_json = run_for_scripts(PROGRAM, ["--check", "--json"], scenario(name), TURKISH)
                self.assertEqual((code, err_json), (1, err))
                self.assertEqual(coverage_of(json.loads(out)), {"driver": state, "driver_error": "Can't create device",
                                                                "unreached": [], "not_working": [],
                                                                "slots_in_use": {"keyboard": 0, "mouse": 0},
                                                                "numbers_left": None})

    def test_a_driver_that_is_there_but_fails_is_failing_never_missing_nor_running(self):
        cases = [
            ("a refused handshake", {"handshake": [0]}, "Can't communicate with driver"),
            ("a later slot's file missing", {"open": [5]}, "Can't create device"),
            ("the first slot's file missing, the others there", {"open": [0]}, "Can't create device"),
        ]
        for what, faults, error in cases:
            with self.subTest(what):
                code, out, err = run_for_scripts(PROGRAM, ["--check", "--json"], {"faults": faults})
                self.assertEqual((code, err), (1, error + "\n"))
                self.assertEqual(coverage_of(json.loads(out)), {"driver": "failing", "driver_error": error, "unreached": [],
                                                                "not_working": [],
                                                                "slots_in_use": {"keyboard": 0, "mouse": 0},
                                                                "numbers_left": None})
                self.assertEqual(run_for_scripts(PROGRAM, ["--check"], {"faults": faults}, TURKISH), (1, "", error + "\n"))

    def test_check_reaches_a_device_whatever_the_length_of_its_slots_reply(self):
        keyboard = ["HID\\VID_046D&PID_C31C&MI_00"]
        for size, reached in ((500, True), (502, True), (1024, True), (1025, False), (1026, True), (5000, True),
                              (8192, True), (8194, False)):
            with self.subTest(size=size):
                filler = "".join(chr(ord("A") + i % 26) for i in range(size // 2 - len(keyboard[0]) - 3))
                reply = "".join(id + "\0" for id in keyboard + [filler]).encode("utf-16-le") + b"\0\0"
                machine = scenario("used_up_numbers")
                machine["slots"]["3"] = {"hardware_id_bytes": (reply + (b"*" if size % 2 else b"")).hex()}
                code, out, err = run_for_scripts(PROGRAM, ["--check", "--json"], machine)
                found = json.loads(out)
                self.assertEqual((code, err), (0 if reached else 4, ""))
                self.assertEqual(found["unreached"], [] if reached else [with_cause(USB_KEYBOARD, "restart_needed")])
                self.assertEqual(found["slots_in_use"], {"keyboard": 2 if reached else 1, "mouse": 1})

    def test_started_without_the_driver_the_message_box_tells_the_cases_apart(self):
        cases = [
            ("installed_not_running", INSTALL_UNFINISHED),
            ("not_installed", NOT_INSTALLED),
            ("no_keyboard_filter", INCOMPLETE + "klavye sınıfının UpperFilters değerinde keyboard.\n"
                                   + INSTALL_UNFINISHED),
        ]
        for name, hint in cases:
            with self.subTest(scenario=name):
                code, out, boxes = run_with_standard_error_closed(PROGRAM, scenario(name), TURKISH)
                self.assertEqual((code, out), (1, "Ekran çözünürlüğü: 1920, 1080\n"))
                self.assertEqual(boxes, ["Can't create device\n\n" + hint + "\n\nWindows hata kodu: 2"])
        # A driver whose later slot's file is missing is there: the registry is not asked.
        code, out, boxes = run_with_standard_error_closed(PROGRAM, dict(scenario("not_installed"), driver="installed",
                                                                        faults={"open": [5]}), TURKISH)
        self.assertEqual((code, boxes), (1, ["Can't create device\n\nWindows hata kodu: 2"]))

    def test_started_from_a_terminal_standard_error_is_the_error_alone(self):
        for name in ("installed_not_running", "not_installed", "no_mouse_filter"):
            with self.subTest(scenario=name):
                code, out, err = run_for_scripts(PROGRAM, [], scenario(name), TURKISH)
                self.assertEqual((code, out, err), (1, "Ekran çözünürlüğü: 1920, 1080\n", "Can't create device\n"))

    def test_kind_does_not_go_with_check_and_check_goes_alone(self):
        for arguments, message in ((["--check", "--kind", "mouse"], "--kind goes with --find"),
                                   (["--check", "--list"], "--list, --find, --check, --watch and --watch-devices go alone")):
            with self.subTest(arguments=arguments):
                code, out, err = run_for_scripts(PROGRAM, arguments, scenario("healthy"))
                self.assertEqual((code, out), (2, ""))
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
