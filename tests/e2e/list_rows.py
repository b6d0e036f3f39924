# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Presses "Megnyitás" in a running program and prints the rows of its two
lists as a screen reader reads them, the text each row shows: one line
per row, "1<TAB>text" or "2<TAB>text", the left list first. Run inside a
session bus with DISPLAY set. Usage: list_rows.py PROGRAM_NAME"""
import sys
import time

import pyatspi

from atspi_walk import descendants, wait_for

name = sys.argv[1]
desktop = pyatspi.Registry.getDesktop(0)
app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == name), None),
               "the program did not appear on the accessibility bus")
frame = wait_for(lambda: next((c for c in app if c is not None and c.name == "Fájlkezelés"), None),
                 "no frame named Fájlkezelés")
nodes = list(descendants(frame))
lists = sorted((n for n in nodes if n.getRole() == pyatspi.ROLE_LIST),
               key=lambda n: n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
if len(lists) != 2:
    print(f"FAIL: two lists, found {len(lists)}", file=sys.stderr)
    sys.exit(1)
button = next(n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Megnyitás")
button.queryAction().doAction(0)
# The rows come in one burst; it is over when the counts stop changing.
counts, stable_since = None, time.monotonic()
wait_for(lambda: sum(n.childCount for n in lists) > 0, "no rows after the open")
while time.monotonic() - stable_since < 0.5:
    now = [n.childCount for n in lists]
    if now != counts:
        counts, stable_since = now, time.monotonic()
    time.sleep(0.1)
for number, node in enumerate(lists, 1):
    for row in range(node.childCount):
        print(f"{number}\t{node.getChildAtIndex(row).name}")
