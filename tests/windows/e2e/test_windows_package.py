"""The portable zip itself: what it holds, what its exe says of itself, and
that the import check keeps a folder with a missing DLL from shipping."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

ZIP = os.environ.get("VORN_ZIP", "")
ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "..")
CHECK = os.path.join(ROOT, "scripts", "check-windows-imports.sh")
EXE = "vorn-device-finder.exe"
CONSOLE_EXE = "vorn-device-finder-cli.exe"
FILES = [
    "README.txt", "Qt5Core.dll", "Qt5Gui.dll", "Qt5Widgets.dll", "imageformats/qico.dll", "libgcc_s_seh-1.dll",
    "libstdc++-6.dll", "libwinpthread-1.dll", "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", EXE,
    CONSOLE_EXE, "vorn.ico",
]


# The manifest's namespaces: the assembly, its application settings, and the two DPI settings.
ASSEMBLY = "{urn:schemas-microsoft-com:asm.v1}"
SETTINGS = "{urn:schemas-microsoft-com:asm.v3}"
DPI_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
DPI_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as file:
        return re.search(r"project\(\S+ VERSION (\d+\.\d+\.\d+)", file.read()).group(1)


class PackageTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isfile(ZIP), "VORN_ZIP must name the zip")
        self.scratch = tempfile.mkdtemp(prefix="vorn-package-")
        self.addCleanup(shutil.rmtree, self.scratch)
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(self.scratch)
        self.folder = os.path.join(self.scratch, "vorn-device-finder-win64")

    def resource(self, kind, exe=EXE):
        return subprocess.run(["wrestool", "-x", "--raw", "-t", kind, os.path.join(self.folder, exe)],
                              capture_output=True, check=True).stdout

    def subsystem(self, exe):
        headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(self.folder, exe)],
                                 capture_output=True, text=True, check=True).stdout
        return re.search(r"Subsystem\s+\S+\s+\((.*)\)", headers).group(1)

    def check_imports(self):
        return subprocess.run([CHECK, self.folder], capture_output=True, text=True)

    def test_the_zip_holds_one_folder_with_the_program_and_what_it_loads(self):
        with zipfile.ZipFile(ZIP) as archive:
            files = sorted(name for name in archive.namelist() if not name.endswith("/"))
        self.assertEqual(files, sorted("vorn-device-finder-win64/" + name for name in FILES))

    def test_the_import_check_passes_the_folder_and_names_each_dll_it_would_lack(self):
        self.assertEqual(self.check_imports().returncode, 0, self.check_imports().stdout)
        cases = [
            ("libwinpthread-1.dll", "libstdc++-6.dll needs libwinpthread-1.dll"),
            ("Qt5Gui.dll", "%s needs Qt5Gui.dll" % EXE),
            ("libstdc++-6.dll", "platforms/qwindows.dll needs libstdc++-6.dll"),
        ]
        for removed, named in cases:
            with self.subTest(removed=removed):
                kept = os.path.join(self.scratch, removed)
                shutil.move(os.path.join(self.folder, removed), kept)
                try:
                    result = self.check_imports()
                finally:
                    shutil.move(kept, os.path.join(self.folder, removed))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(named, result.stdout)

    def test_the_exe_is_a_gui_program_with_its_manifest_icon_and_version(self):
        self.assertEqual(self.subsystem(EXE), "Windows GUI")
        self.assertIn(b'requestedExecutionLevel level="asInvoker"', self.resource("24"))
        listing = subprocess.run(["wrestool", "-l", os.path.join(self.folder, EXE)], capture_output=True, text=True,
                                 check=True).stdout
        self.assertIn("--type=14 --name='IDI_ICON1'", listing)
        version = self.resource("16")
        for text in (project_version(), EXE, "VORN - Mouse & Klavye Cihaz Tespiti"):
            self.assertIn(text.encode("utf-16-le"), version)

    def test_scripts_get_the_same_program_as_a_console_program(self):
        self.assertEqual(self.subsystem(CONSOLE_EXE), "Windows CUI")
        self.assertEqual(self.resource("24", CONSOLE_EXE), self.resource("24"))
        version = self.resource("16", CONSOLE_EXE)
        for text in (project_version(), CONSOLE_EXE):
            self.assertIn(text.encode("utf-16-le"), version)

    def test_the_manifest_makes_the_program_per_monitor_dpi_aware_before_any_of_its_code_runs(self):
        manifest = ElementTree.fromstring(self.resource("24"))
        self.assertEqual(manifest.tag, ASSEMBLY + "assembly")
        settings = manifest.findall("./%sapplication/%swindowsSettings" % (SETTINGS, SETTINGS))
        self.assertEqual(len(settings), 1, ElementTree.tostring(manifest, encoding="unicode"))
        found = {name: [element.text for element in settings[0].iter(name)]
                 for name in (DPI_2016 + "dpiAwareness", DPI_2005 + "dpiAware")}
        self.assertEqual(found, {DPI_2016 + "dpiAwareness": ["PerMonitorV2, PerMonitor"],
                                 DPI_2005 + "dpiAware": ["true/pm"]})

    def test_the_readme_says_in_turkish_and_english_what_the_tool_needs(self):
        with open(os.path.join(self.folder, "README.txt"), "rb") as file:
            raw = file.read()
        self.assertTrue(raw.startswith(b"\xef\xbb\xbf"), "Notepad needs the byte-order mark to read UTF-8")
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        text = raw.decode("utf-8-sig")
        for needed in ("Interception sürücüsü kurulu olmalı", "yeniden başlatın",
                       "The Interception driver installed", "Restart the computer", EXE,
                       "Betikler " + CONSOLE_EXE, "Scripts call " + CONSOLE_EXE):
            self.assertIn(needed, text)


if __name__ == "__main__":
    unittest.main()
