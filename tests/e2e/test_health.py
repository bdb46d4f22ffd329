"""What a restart would do to each of the driver's filters, as --check and the
start-up message box tell it, on the scenario of each verdict."""

import json
import os
import unittest

from harness import run_for_scripts, run_with_standard_error_closed

# The texts compared here are the program's own, as VORN_LANGUAGE=tr asks for them.
TURKISH = {"vorn_language": "tr"}

PROGRAM = os.environ.get("VORN_PROGRAM", "")
SCENARIOS = os.path.join(os.path.dirname(os.environ.get("VORN_COVERAGE_SCENARIOS", "")), "health")
DRIVERS = "C:\\Windows\\System32\\drivers\\"
KEYBOARD_CLASS = "{4d36e96b-e325-11ce-bfc1-08002be10318}"
MOUSE_CLASS = "{4d36e96f-e325-11ce-bfc1-08002be10318}"
# Its keyboard on slot 0 and its mouse on 11: the numbers left follow the slots' line.
SLOTS = ("Klavye yuvaları: 1/10 dolu, mouse yuvaları: 1/10 dolu\n"
         "Yeniden başlatmaya dek yeni numara: klavye için en fazla 9, mouse için en fazla 8\n"
         "Her cihaz sürücüye ulaşıyor.\n")
INSTALL = "Kurulum tamamlanmamış: bilgisayarı yeniden başlatın."
UNINSTALL = "Kaldırma tamamlanmamış: bilgisayarı yeniden başlatın; sürücü o zaman tamamen gider."
DANGER = ("⛔ Bilgisayarı yeniden başlatmayın: sınıfın UpperFilters değeri var olmayan bir süzgeci (%s) adlandırıyor; "
          "Windows açıldığında bu türden hiçbir cihaz çalışmaz. Önce aşağıdaki kurtarma adımlarını uygulayın ya da "
          "sürücüyü yeniden kurup düzgünce kaldırın.")
SHEET_START = ("Kurtarma adımları (program hiçbir şeyi kendisi değiştirmez):\n"
               "1. Windows Kurtarma Ortamı'nda komut istemini açın: Sorun Gider → Gelişmiş seçenekler → Komut İstemi.\n"
               "2. reg load HKLM\\OFFLINE C:\\Windows\\System32\\config\\SYSTEM\n")
SHEET_END = ("Kurtarma ortamı sistem sürücüsünü başka bir harfle gösterebilir: dir C:\\Windows klasörü göstermezse "
             "sıradaki harfi deneyin (dir D:\\Windows) ve komutlarda bulduğunuz harfi kullanın.")


def reg_add(control_set, class_key, filters):
    return ('reg add "HKLM\\OFFLINE\\ControlSet00%d\\Control\\Class\\%s" /v UpperFilters /t REG_MULTI_SZ /d "%s" /f'
            % (control_set, class_key, filters))


def sheet(*steps):
    lines = [*steps, "reg unload HKLM\\OFFLINE"]
    return SHEET_START + "".join("%d. %s\n" % (i + 3, line) for i, line in enumerate(lines)) + SHEET_END


def filter_lines(title, verdict, file, service, filters):
    return "%s: %s\n  Dosya: %s\n  Hizmet: %s\n  UpperFilters: %s\n" % (title, verdict, file, service, filters)


def keyboard_lines(verdict="çalışıyor", file=DRIVERS + "keyboard.sys, 40960 bayt, sürüm 1.0.1.0",
                   service="çalışıyor, Start 1", filters="keyboard, kbdclass"):
    return filter_lines("Klavye süzgeci (keyboard)", verdict, file, service, filters)


def mouse_lines(verdict="çalışıyor", file=DRIVERS + "mouse.sys, 39424 bayt, sürüm 1.0.1.0",
                service="çalışıyor, Start 1", filters="mouse, mouclass"):
    return filter_lines("Mouse süzgeci (mouse)", verdict, file, service, filters)


def scenario(name):
    with open(os.path.join(SCENARIOS, name + ".json"), encoding="utf-8") as file:
        return json.load(file)


def filter_json(verdict, file, size=40960, version="1.0.1.0", service="running", upper_filters=()):
    return {"verdict": verdict, "file": file, "exists": size is not None, "size": size,
            "version": version if size is not None else None, "service": service,
            "upper_filters": list(upper_filters)}


class HealthTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.access(PROGRAM, os.X_OK), "VORN_PROGRAM must name the built program")
        self.assertTrue(os.path.isdir(SCENARIOS), "the health scenarios must be beside the coverage ones")

    def test_check_as_text_gives_each_filters_verdict_file_service_and_the_sheet(self):
        cases = [
            ("install_keyboard_alone", 4,
             keyboard_lines(INSTALL, service="durmuş, Start 1") + mouse_lines()),
            ("uninstall_mouse_alone", 4,
             keyboard_lines() + mouse_lines(UNINSTALL, file=DRIVERS + "mouse.sys, yok", filters="mouclass")),
            ("restart_to_finish_uninstall", 4,
             keyboard_lines(UNINSTALL, file=DRIVERS + "keyboard.sys, yok", filters="kbdclass")
             + mouse_lines(UNINSTALL, file=DRIVERS + "mouse.sys, yok", filters="mouclass")),
            ("danger_keyboard_alone", 4,
             keyboard_lines(DANGER % "keyboard", file=DRIVERS + "keyboard.sys, yok",
                            filters="AcmeKeyGuard, keyboard, kbdclass, ZetaMacro") + mouse_lines()
             + sheet(reg_add(2, KEYBOARD_CLASS, "AcmeKeyGuard\\0kbdclass\\0ZetaMacro")) + "\n"),
            ("danger_mouse_while_running", 4,
             keyboard_lines(file=DRIVERS + "keyboard.sys, 40960 bayt, sürüm 1.0.1.0")
             + mouse_lines(DANGER % "mouse", file=DRIVERS + "mouse.sys, yok")
             + sheet(reg_add(1, MOUSE_CLASS, "mouclass")) + "\n"),
            ("image_path_relative_and_variable", 0,
             keyboard_lines(file=DRIVERS + "keyboard.sys, 41000 bayt, sürüm 1.2.3.4")
             + mouse_lines(file=DRIVERS + "mouse.sys, 42000 bayt, sürüm 5.6.7.8")),
            ("image_path_device_and_system_root", 0,
             keyboard_lines(file=DRIVERS + "keyboard.sys, 43000 bayt, sürüm 1.0.1.0")
             + mouse_lines(file="C:\\Windows\\System32\\DRIVERS\\Mouse.sys, 44000 bayt, sürüm 1.0.1.0")),
            ("no_version_resource", 0,
             keyboard_lines(file=DRIVERS + "keyboard.sys, 40960 bayt, sürüm bilgisi yok")
             + mouse_lines(file=DRIVERS + "mouse.sys, 39424 bayt, sürüm bilgisi yok")),
        ]
        for name, status, text in cases:
            with self.subTest(scenario=name):
                self.assertEqual(run_for_scripts(PROGRAM, ["--check"], scenario(name), TURKISH), (status, SLOTS + text, ""))

    def test_check_as_json_names_each_filters_verdict_and_gives_the_sheet_as_recovery(self):
        keyboard = DRIVERS + "keyboard.sys"
        mouse = DRIVERS + "mouse.sys"
        cases = [
            ("install_keyboard_alone", 4,
             filter_json("restart_to_finish_install", keyboard, service="stopped",
                         upper_filters=["keyboard", "kbdclass"]),
             filter_json("ok", mouse, 39424, upper_filters=["mouse", "mouclass"])),
            ("uninstall_mouse_alone", 4, filter_json("ok", keyboard, upper_filters=["keyboard", "kbdclass"]),
             filter_json("restart_to_finish_uninstall", mouse, None, upper_filters=["mouclass"])),
            ("danger_keyboard_alone", 4,
             filter_json("danger_missing_file", keyboard, None,
                         upper_filters=["AcmeKeyGuard", "keyboard", "kbdclass", "ZetaMacro"]),
             filter_json("ok", mouse, 39424, upper_filters=["mouse", "mouclass"])),
            ("no_version_resource", 0,
             filter_json("ok", keyboard, version=None, upper_filters=["keyboard", "kbdclass"]),
             filter_json("ok", mouse, 39424, version=None, upper_filters=["mouse", "mouclass"])),
        ]
        for name, status, keyboard_filter, mouse_filter in cases:
            with self.subTest(scenario=name):
                code, out, err = run_for_scripts(PROGRAM, ["--check", "--json"], scenario(name), TURKISH)
                self.assertEqual((code, err), (status, ""))
                report = json.loads(out)
                self.assertEqual(report["driver"], "running")
                self.assertEqual(report["filters"], {"keyboard": keyboard_filter, "mouse": mouse_filter})
                text = run_for_scripts(PROGRAM, ["--check"], scenario(name), TURKISH)[1]
                recovery = text[text.index("Kurtarma adımları"):].rstrip("\n") if "Kurtarma" in text else None
                self.assertEqual(report["recovery"], recovery)

    def test_without_the_driver_the_hint_names_the_verdicts_and_the_json_keeps_them(self):
        both_classes = [reg_add(1, KEYBOARD_CLASS, "kbdclass"), reg_add(1, MOUSE_CLASS, "mouclass\\0ZetaPointer")]
        without_select = [
            "reg query HKLM\\OFFLINE\\Select /v Current — etkin denetim kümesi okunamadı: Current 0x1 değilse "
            "aşağıda ControlSet001 yerine o sayıyı üç haneyle yazın (0x2 için ControlSet002).",
            reg_add(1, KEYBOARD_CLASS, "kbdclass"), reg_add(1, MOUSE_CLASS, "mouclass")]
        cases = [
            ("restart_to_finish_install", INSTALL, ["restart_to_finish_install"] * 2, None),
            ("danger_both_without_services", DANGER % "keyboard" + "\n" + DANGER % "mouse",
             ["danger_missing_file"] * 2, sheet(*both_classes)),
            ("danger_without_select", DANGER % "keyboard" + "\n" + DANGER % "mouse",
             ["danger_missing_file"] * 2, sheet(*without_select)),
        ]
        for name, hint, verdicts, recovery in cases:
            with self.subTest(scenario=name):
                told = hint + ("\n\n" + recovery if recovery else "")
                self.assertEqual(run_for_scripts(PROGRAM, ["--check"], scenario(name), TURKISH),
                                 (1, "", "Can't create device\n" + told + "\n"))
                code, out, _ = run_for_scripts(PROGRAM, ["--check", "--json"], scenario(name), TURKISH)
                report = json.loads(out)
                self.assertEqual(code, 1)
                self.assertEqual([report["filters"][kind]["verdict"] for kind in ("keyboard", "mouse")], verdicts)
                self.assertEqual(report["recovery"], recovery)
                # Started from Explorer: the box says it all; from a terminal, standard error the error alone.
                code, out, boxes = run_with_standard_error_closed(PROGRAM, scenario(name), TURKISH)
                self.assertEqual((code, out), (1, "Ekran çözünürlüğü: 1920, 1080\n"))
                self.assertEqual(boxes, ["Can't create device\n\n" + told + "\n\nWindows hata kodu: 2"])
                self.assertEqual(run_for_scripts(PROGRAM, [], scenario(name), TURKISH),
                                 (1, "Ekran çözünürlüğü: 1920, 1080\n", "Can't create device\n"))

    def test_a_scenario_field_of_the_wrong_kind_is_named(self):
        for field, value, message in (("services", {"keyboard": "paused"}, "services.keyboard"),
                                      ("files", {DRIVERS + "keyboard.sys": {"size": 1, "version": "1.2"}},
                                       "version")):
            with self.subTest(field=field):
                code, out, err = run_for_scripts(PROGRAM, ["--check"], {field: value}, TURKISH)
                self.assertEqual((code, out), (2, ""))
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
