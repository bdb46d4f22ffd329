"""Text read from a screenshot by OCR (Debian's tesseract, with its Turkish
data): the program is only looked at, never asked."""

import difflib
import os
import subprocess
import tempfile


def read_text(screen, region, language="tur", light_on_dark=True):
    """The text in a region (x, y, width, height) of the screen, its white space made single spaces."""
    x, y, width, height = (int(value) for value in region)
    with tempfile.TemporaryDirectory(prefix="vorn-ocr-") as folder:
        image = os.path.join(folder, "region.png")
        # Small text reads best dark on light and three times the size.
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                        "-colorspace", "gray", *(["-negate"] if light_on_dark else []), "-resize", "300%", image],
                       env=screen.env(), check=True)
        found = subprocess.run(["tesseract", image, "stdout", "-l", language, "--psm", "6"], capture_output=True,
                               text=True, check=True)
    return " ".join(found.stdout.split())


def best_reading(expected, text):
    """The stretch of text that reads most like the expected text, and how
    closely, from 0 to 1: OCR misreads a character now and then (0 for O,
    \\ for W), never a whole line."""
    best = (0.0, "")
    for start in range(max(1, len(text) - len(expected) + 1)):
        for length in range(max(1, len(expected) - 3), len(expected) + 4):
            stretch = text[start:start + length]
            ratio = difflib.SequenceMatcher(None, expected, stretch, autojunk=False).ratio()
            best = max(best, (ratio, stretch))
    return best
