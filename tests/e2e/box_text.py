# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the text of a running program's message box as a screen reader
reads it: the names of the box's labels, one a line. Run inside the
session bus the program is on. Usage: box_text.py PROGRAM_NAME BOX_TITLE"""
import sys

import pyatspi

from atspi_walk import descendants, wait_for

name, title = sys.argv[1:3]
desktop = pyatspi.Registry.getDesktop(0)
app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == name), None),
               "the program did not appear on the accessibility bus")
box = wait_for(lambda: next((c for c in app if c is not None and c.name == title), None),
               f"no window named {title}")
for node in descendants(box):
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        print(node.name)
