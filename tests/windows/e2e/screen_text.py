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


def where_words_are(screen, region, words, language="eng"):
    """The screen point at the middle of the first of these words, where they
    stand one after the other on a line of the region; None when they do not."""
    x, y, width, height = (int(value) for value in region)
    with tempfile.TemporaryDirectory(prefix="vorn-ocr-") as folder:
        image = os.path.join(folder, "region.png")
        subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                        "-colorspace", "gray", "-negate", "-resize", "300%", image], env=screen.env(), check=True)
        found = subprocess.run(["tesseract", image, "stdout", "-l", language, "--psm", "6", "tsv"],
                               capture_output=True, text=True, check=True)
    rows = [line.split("\t") for line in found.stdout.splitlines()[1:]]
    read = [row for row in rows if len(row) == 12 and row[11].strip()]
    for at in range(len(read) - len(words) + 1):
        run = read[at:at + len(words)]
        if [row[11] for row in run] == list(words) and len({tuple(row[2:5]) for row in run}) == 1:
            left, top, word_width, word_height = (int(value) for value in run[0][6:10])
            return x + (left + word_width // 2) // 3, y + (top + word_height // 2) // 3
    return None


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
