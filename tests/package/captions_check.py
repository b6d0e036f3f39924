# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the program in an X server of its own, takes a screenshot of its
window and checks that each caption of the settings frame ends before the
control it names: the columns just left of the control, in the caption's
rows, hold only the frame's background, while the caption has ink.
It also names the font files the program drew with, and checks that the
ones given are among them and their twins in another format are not.
Needs only Xvfb and Pillow: no font of its own.
Usage: captions_check.py PROGRAM IMAGE [FONT_FILE...]
Exits 1 when a caption or a font file fails, 2 when there is no window."""
import os
import select
import subprocess
import sys
import tempfile
import time

from PIL import ImageChops, ImageGrab

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from ui_layout import widgets, window_size  # noqa: E402

program, image_path, wanted_files = sys.argv[1], sys.argv[2], sys.argv[3:]

# The window at scale 1, and in its pixels each caption's left end and
# rows, and the left edge of the control it names: the one in the
# caption's rows to its right. All from the stored layout.
WINDOW_SIZE = window_size()
_widgets = widgets()
CAPTIONS = [
    (label.text, label.x, label.y, label.height,
     min(w.x for w in _widgets if w.kind in ("TColorBox", "TSpinEdit") and w.x > label.x
         and w.y < label.y + label.height and label.y < w.y + w.height))
    for label in _widgets if label.kind == "TLabel"
]
# Columns left of a control that must be bare, and the least ink a
# caption's span must hold to count as drawn.
MARGIN = 3
LEAST_INK = 15


def give_up(why):
    print(f"captions: {why}")
    sys.exit(2)


def start_xvfb(log):
    """An X server on a black root, on the display number it picks."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                             "-br", "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_end,), stderr=log)
    os.close(write_end)
    # The number and its newline may come in two writes; closing the pipe
    # between them ends the server.
    said = b""
    deadline = time.monotonic() + 20
    while not said.endswith(b"\n") and time.monotonic() < deadline:
        ready, _, _ = select.select([read_end], [], [], deadline - time.monotonic())
        chunk = os.read(read_end, 16) if ready else b""
        if not chunk:
            break
        said += chunk
    os.close(read_end)
    number = said.decode().strip() if said.endswith(b"\n") else ""
    if not number:
        xvfb.kill()
        give_up("Xvfb did not start")
    return xvfb, f":{number}"


def window_shot(display, started, xvfb):
    """The window, once it has the layout's size and two shots in a row
    agree; it is the only thing on the black root."""
    previous = None
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if started.poll() is not None:
            give_up(f"the program ended with status {started.returncode}")
        try:
            screen = ImageGrab.grab(xdisplay=display).convert("RGB")
        except OSError as error:
            give_up(f"no screenshot ({error}); Xvfb "
                    + ("is running" if xvfb.poll() is None else f"ended with {xvfb.returncode}"))
        box = screen.convert("L").point(lambda v: 255 if v else 0).getbbox()
        if box:
            shot = screen.crop(box)
            same = previous is not None and previous.size == shot.size and \
                not ImageChops.difference(previous, shot).getbbox()
            if same and all(abs(a - b) <= 1 for a, b in zip(shot.size, WINDOW_SIZE)):
                return shot
            previous = shot
        time.sleep(0.2)
    give_up(f"no window of {WINDOW_SIZE} in 20 s"
            + (f" (the screen held {previous.size})" if previous else ""))


def mapped_fonts(pid):
    """The font files the process has open: FreeType maps each face's file."""
    with open(f"/proc/{pid}/maps", encoding="utf-8") as maps:
        paths = {line.split(maxsplit=5)[-1].strip() for line in maps if "/fonts/" in line}
    return sorted(paths)


def ink(colour, background):
    return max(abs(a - b) for a, b in zip(colour, background)) > 48


def check_captions(window):
    failures = []
    for text, left, top, height, control in CAPTIONS:
        rows = range(top, top + height)
        span = [(x, y) for y in rows for x in range(left, control)]
        background = max(set(window.getpixel(p) for p in span),
                         key=[window.getpixel(p) for p in span].count)
        inked = [x for x, y in span if ink(window.getpixel((x, y)), background)]
        end = max(inked, default=left - 1) + 1
        print(f"captions: {text!r} ends at {end}, its control starts at {control}")
        if len(inked) < LEAST_INK:
            failures.append(f"{text!r} has no ink between {left} and {control}")
        elif end > control - MARGIN:
            failures.append(f"{text!r} runs into its control: ink at {end - 1}, "
                            f"the control starts at {control}")
        if not any(ink(window.getpixel((control, y)), background) for y in rows):
            failures.append(f"no control's edge at {control} beside {text!r}")
    return failures


def show(title, log):
    log.seek(0)
    lines = log.readlines()
    if lines:
        print(f"captions: {title} said:")
        sys.stdout.write("".join(f"> {line}" for line in lines))


def main():
    with tempfile.TemporaryDirectory() as folder, \
            tempfile.TemporaryFile(mode="w+") as errors, \
            tempfile.TemporaryFile(mode="w+") as xvfb_log:
        xvfb, display = start_xvfb(xvfb_log)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        started = subprocess.Popen([program], cwd=folder, env=environment, stderr=errors)
        try:
            window = window_shot(display, started, xvfb)
            fonts = mapped_fonts(started.pid)
        except SystemExit:
            show("the program", errors)
            show("Xvfb", xvfb_log)
            raise
        finally:
            started.terminate()
            started.wait()
            xvfb.terminate()
            xvfb.wait()
    window.save(image_path)
    failures = check_captions(window)
    print("captions: drawn with " + (", ".join(fonts) or "no font file"))
    names = {os.path.basename(path) for path in fonts}
    for name in wanted_files:
        stem = os.path.splitext(name)[0]
        twins = [other for other in names if os.path.splitext(other)[0] == stem and other != name]
        if name not in names:
            failures.append(f"not drawn with {name}")
        if twins:
            failures.append(f"drawn with {', '.join(twins)} besides {name}")
    for failure in failures:
        print(f"captions: FAIL: {failure}")
    return 1 if failures else 0


sys.exit(main())
