# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the program's window through AT-SPI, from outside the process, as a
screen reader does. Run inside a session bus with DISPLAY set.
Usage: atspi_tree.py PROGRAM WORK_DIR"""
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_walk import descendants, wait_for

program, work = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)

def labelled_by(node):
    return {relation.getTarget(i).name
            for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())}


def x_of(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x


def expected_lists():
    """The lines as the window shows them: UTF-8 when valid, else Windows-1250."""
    with open(os.path.join(work, "10_D.txt"), "rb") as source:
        lines = source.read().split(b"\n")[:31]
    shown = ([], [])
    for raw in lines:
        raw = raw.rstrip(b"\r")
        try:
            text = raw.decode("utf-8")
        except UnicodeDecodeError:
            text = raw.decode("cp1250")
        shown[0 if raw.startswith(b"1") else 1].append(text)
    return shown


# The session bus starts the accessibility bus and its registry on demand.
desktop = pyatspi.Registry.getDesktop(0)
app_process = subprocess.Popen([program], cwd=work,
                               env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
try:
    name = os.path.basename(program)
    app = wait_for(lambda: next((a for a in desktop if a is not None and a.name == name), None),
                   "the program did not appear on the accessibility bus")
    frame = wait_for(lambda: next((c for c in app if c is not None and c.name == "Fájlkezelés"),
                                  None), "no frame named Fájlkezelés")
    nodes = list(descendants(frame))
    # Roles by value: libatspi's names for them differ between releases
    # ("push button", "button").
    by_role = {}
    for node in nodes:
        by_role.setdefault(node.getRole(), []).append(node)

    lists = sorted(by_role.get(pyatspi.ROLE_LIST, []), key=x_of)
    check([n.name for n in lists] == ["1.Lista", "2.Lista"],
          f"lists named {[n.name for n in lists]}")
    for node in lists:
        check(node.childCount == 0, f"a list has {node.childCount} items before the open")

    buttons = by_role.get(pyatspi.ROLE_PUSH_BUTTON, [])
    saves = sorted((n for n in buttons if n.name == "Mentés"), key=x_of)
    check([n.description for n in saves] == ["1.Lista to 10d_1.txt", "2.Lista to 10d_2.txt"],
          f"the Mentés buttons described as {[n.description for n in saves]}")

    # "Megnyitás", pressed as a screen reader user would; each list tells
    # of its new rows once, however many there are.
    added = []

    def on_children(event):
        if event.type.endswith(":add") and event.source.getRole() == pyatspi.ROLE_LIST:
            added.append(x_of(event.source))

    open_button = next(n for n in buttons if n.name == "Megnyitás")
    pyatspi.Registry.registerEventListener(on_children, "object:children-changed")
    GLib.timeout_add(100, lambda: open_button.queryAction().doAction(0) and False)
    GLib.timeout_add(1500, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_children, "object:children-changed")
    check(sorted(added) == sorted(x_of(node) for node in lists),
          f"new rows told {len(added)} times, wanted once per list")
    wanted = expected_lists()
    wait_for(lambda: lists[0].childCount == len(wanted[0]), "list 1 did not fill")
    for node, lines in zip(lists, wanted):
        check(node.childCount == len(lines), f"{node.childCount} items, wanted {len(lines)}")
        for row in sorted({0, 1, len(lines) - 1}):
            item = node.getChildAtIndex(row)
            check(item.getRole() == pyatspi.ROLE_LIST_ITEM, f"row {row} is a {item.getRoleName()}")
            check(item.name == lines[row], f"row {row} reads {item.name!r}, wanted {lines[row]!r}")
            check(item.getIndexInParent() == row, f"row {row} says it is {item.getIndexInParent()}")

    combos = by_role.get(pyatspi.ROLE_COMBO_BOX, [])
    check({frozenset(labelled_by(c) - {"Beállítások"}) for c in combos} ==
          {frozenset({"Háttér szine:"}), frozenset({"1.Lista szine:"}),
           frozenset({"2.Lista szine:"})},
          f"colour boxes labelled by {[labelled_by(c) for c in combos]}")

    check(sorted(c.description for c in combos) ==
          ["button face, system colour, clBtnFace", "white, clWhite", "white, clWhite"],
          f"colour boxes described as {[c.description for c in combos]}")

    # A spin edit is one spin button, as Qt's own spin box: its value and
    # its text, no children.
    spins = by_role.get(pyatspi.ROLE_SPIN_BUTTON, [])
    check(sorted(s.name for s in spins) == ["1.Lista betűmérete:", "2.Lista betűmérete:"],
          f"spin edits named {[s.name for s in spins]}")
    for spin in spins:
        check(spin.queryValue().currentValue == 8, f"{spin.name} reads {spin.queryValue().currentValue}")
        check(spin.queryText().getText(0, -1) == "8", f"{spin.name}'s text")
        check(spin.childCount == 0, f"{spin.name} has {spin.childCount} children")

    # Focus and selection reach the tree: Down in the focused list selects
    # its first row, and Tab moves on to the second list.
    events = []

    def on_focus(event):
        if event.detail1 == 1:
            source = event.source
            events.append((source.getRole(), source.name,
                           source.getState().contains(pyatspi.STATE_SELECTED)))

    def press_keys():
        window = subprocess.run(["xdotool", "search", "--name", "^Fájlkezelés$"],
                                capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
        subprocess.run(["xdotool", "key", "--delay", "300", "Down", "Tab"], check=True)
        GLib.timeout_add(1500, lambda: pyatspi.Registry.stop())
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(300, press_keys)
    pyatspi.Registry.start()
    check((pyatspi.ROLE_LIST_ITEM, wanted[0][0], True) in events,
          f"no focus on list 1's first row: {events}")
    check(events[-1:] == [(pyatspi.ROLE_LIST_ITEM, wanted[1][0], False)],
          f"Tab did not end on list 2's first row: {events}")
finally:
    app_process.terminate()
    app_process.wait(10)

if failures:
    sys.exit(1)
print("PASS: lists, items, labels, spin edits and focus as AT-SPI reads them")
