# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks a screenshot of the window after an open: its size, that OCR reads
every label, the frame's caption and the first line of each list, and that
their text and the spin edits' digits stand out from their background by
at least 4.5:1.
Usage: appearance_check.py IMAGE SCALE light|dark"""
import collections
import subprocess
import sys
import tempfile

from PIL import Image, ImageOps

image_path, scale, face = sys.argv[1], float(sys.argv[2]), sys.argv[3]
image = Image.open(image_path).convert("RGB")
failures = []

# Where the layout puts things, in the window's own pixels at scale 1.
LAYOUT_SIZE = (623, 446)
LABELS = ((12, 63, 114, 140),
          ["Háttér szine:", "1.Lista szine:", "2.Lista szine:",
           "1.Lista betűmérete:", "2.Lista betűmérete:"])
# Texts in the layout's fixed colour: the frame's caption, and the digits
# inside each spin edit's field (clear of its frame and arrows).
CAPTION = ((6, 48, 86, 20), "Beállítások")
DIGITS = [(132, 146, 16, 18), (131, 172, 16, 18)]
MAROON = (128, 0, 0)
# The first two rows of each list; OCR reads two lines better than one.
FIRST_LINES = [((195, 59, 160, 28), "1 Alma"), ((419, 59, 160, 28), "2 Körte, UTF-8")]


def crop(box):
    x, y, w, h = (round(v * scale) for v in box)
    return image.crop((x, y, x + w, y + h))


def read(region):
    """OCR at three times the layout's size, whatever the scale, with a
    margin of the background around the text."""
    factor = 3 / scale
    big = region.convert("L").resize((round(region.width * factor), round(region.height * factor)),
                                     Image.LANCZOS)
    background = collections.Counter(big.getdata()).most_common(1)[0][0]
    framed = ImageOps.expand(big, border=20, fill=background)
    with tempfile.NamedTemporaryFile(suffix=".png") as file:
        framed.save(file.name)
        result = subprocess.run(["tesseract", file.name, "-", "-l", "hun", "--psm", "6"],
                                capture_output=True, text=True)
    return " ".join(result.stdout.split())


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def text_contrast(region):
    """The background is the commonest colour; the text the colour, among
    those with pixels enough to be glyph strokes, that stands out most."""
    counts = collections.Counter(region.getdata())
    background, _ = counts.most_common(1)[0]
    enough = max(6, region.width * region.height // 400)
    strokes = [c for c, n in counts.items() if n >= enough and c != background]
    return max((contrast(background, c) for c in strokes), default=1.0)


expected = tuple(round(v * scale) for v in LAYOUT_SIZE)
if abs(image.width - expected[0]) > 1 or abs(image.height - expected[1]) > 1:
    failures.append(f"window is {image.size}, wanted {expected}")

window_face = image.getpixel((round(3 * scale), round(3 * scale)))
if (luminance(window_face) < 0.2) != (face == "dark"):
    failures.append(f"the window's face {window_face} is not {face}: the theme did not take")

labels = crop(LABELS[0])
text = read(labels)
for caption in LABELS[1]:
    if caption not in text:
        failures.append(f"OCR did not read {caption!r} in {text!r}")
ratio = text_contrast(labels)
if ratio < 4.5:
    failures.append(f"labels stand out {ratio:.1f}:1 from the window")

caption = crop(CAPTION[0])
text = read(caption)
if CAPTION[1] not in text:
    failures.append(f"OCR did not read {CAPTION[1]!r} in {text!r}")
ratio = text_contrast(caption)
if ratio < 4.5:
    failures.append(f"the frame's caption stands out {ratio:.1f}:1")
for box in DIGITS:
    ratio = text_contrast(crop(box))
    if ratio < 4.5:
        failures.append(f"a spin edit's digits at {box[:2]} stand out {ratio:.1f}:1")
# On a light theme the layout's maroon is readable as it is, and stays.
if face == "light":
    for region in [caption] + [crop(box) for box in DIGITS]:
        if MAROON not in region.getdata():
            failures.append(f"no maroon {MAROON} in a fixed-colour text on a light theme")

for box, line in FIRST_LINES:
    region = crop(box)
    text = read(region)
    if not text.startswith(line):
        failures.append(f"OCR read {text!r} for the list line {line!r}")
    ratio = text_contrast(region)
    if ratio < 4.5:
        failures.append(f"list line {line!r} stands out {ratio:.1f}:1")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
