#!/usr/bin/env python3
"""translations/vorn_en.ts against the program's texts, through lupdate.

  translations.py update LUPDATE   brings the file up to date: texts gone are
                                   dropped, new ones come unfinished, for a
                                   translator to fill in
  translations.py check LUPDATE    fails when lupdate over the sources would
                                   change the file: a text without its English,
                                   an unfinished entry, or one whose text is gone

The texts are app/'s, read without line numbers, so that moving a text within
its file changes nothing here.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS_FILE = os.path.join(ROOT, "translations", "vorn_en.ts")
UNDONE = ('type="unfinished"', 'type="vanished"', 'type="obsolete"')


def lupdate(tool, ts_file, *options):
    subprocess.run([tool, os.path.join(ROOT, "app"), "-extensions", "cpp,h", "-locations", "none",
                    "-source-language", "tr", "-target-language", "en", *options, "-ts", ts_file],
                   check=True, stdout=subprocess.DEVNULL)


def check(tool):
    with tempfile.TemporaryDirectory() as scratch:
        updated = os.path.join(scratch, "vorn_en.ts")
        shutil.copyfile(TS_FILE, updated)
        lupdate(tool, updated)
        with open(updated, encoding="utf-8") as file:
            lines = file.read().splitlines()
        with open(TS_FILE, encoding="utf-8") as file:
            kept = file.read().splitlines()
    wrong = []
    for number, line in enumerate(lines, 1):
        if any(mark in line for mark in UNDONE):
            # The source text stands on the line before its translation.
            source = lines[number - 2].strip() if number >= 2 else ""
            wrong.append(f"not translated: {source} {line.strip()}")
    if not wrong and lines != kept:
        wrong.append("translations/vorn_en.ts is not as lupdate writes it: run scripts/translations.py update")
    for line in wrong:
        print(line)
    return 1 if wrong else 0


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("update", "check"):
        print(__doc__)
        return 2
    if sys.argv[1] == "update":
        lupdate(sys.argv[2], TS_FILE, "-no-obsolete")
        return 0
    return check(sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
