"""The window as a blind user hears it: Orca speaking through
speech-dispatcher, keys pressed with xdotool, and the phrases Orca spoke
after each key read back from its debug log. Run inside a private session
bus with DISPLAY set and a window manager running.
Usage: screen_reader.py PROGRAM WORK_DIR LANGUAGE"""
import datetime
import json
import os
import re
import signal
import subprocess
import sys
import time

program, work, language = sys.argv[1], sys.argv[2], sys.argv[3]

# key (None: the program starting) | phrases that must be spoken, in order,
# among all that the key brings | phrases that must not be.
# The source file holds 1 Kiss Ádám, 2 Nagy Éva, 1 Tóth Ödön, 2 Szabó Piroska.
STEPS = [
    (None, ["1.Lista"], []),
    ("Tab", ["2.Lista"], []),
    ("shift+Tab", ["1.Lista"], []),
    ("alt+m", [], []),  # "Megnyitás" fills both lists; the focus stays
    ("Down", ["1 Kiss Ádám"], []),
    ("Down", ["1 Tóth Ödön"], []),
]
LOCALE_STEPS = {}

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def now():
    return datetime.datetime.now()


def spoken(log, start, end):
    """The phrases of the log's SPEECH OUTPUT lines stamped in [start, end)."""
    phrases = []
    with open(log, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            match = re.match(r"(\d\d):(\d\d):(\d\d)\.(\d{6}) - SPEECH OUTPUT: '(.*)'", line)
            if not match:
                continue
            h, m, s, us = (int(x) for x in match.groups()[:4])
            stamp = start.replace(hour=h, minute=m, second=s, microsecond=us)
            if start <= stamp < end:
                phrases.append(match.group(5))
    return phrases
