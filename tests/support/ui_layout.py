# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window's stored layout (ui/Unit1.ui) as the scripts need it, so
that they restate none of it: every widget's class, name, caption and
rectangle in the window's client area. Run as a script, it prints the
end-to-end tests' click points (tests/e2e/controls.sh): "open", Button1,
and "saveN", the button beneath the Nth list from the left, each as
"ROLE X Y" at the middle of the control."""
import os
import sys
import xml.etree.ElementTree as ET
from typing import NamedTuple

UI_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "Unit1.ui")


class Widget(NamedTuple):
    kind: str
    name: str
    text: str
    x: int
    y: int
    width: int
    height: int

    def middle(self):
        return self.x + self.width // 2, self.y + self.height // 2


def _rect(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def window_size(path=UI_FILE):
    return _rect(ET.parse(path).getroot().find("widget"))[2:]


def widgets(path=UI_FILE):
    """The window's widgets, each parent before its children."""
    found = []

    def walk(widget, left, top):
        for child in widget.findall("widget"):
            x, y, width, height = _rect(child)
            text = child.find("property[@name='text']/string")
            found.append(Widget(child.get("class"), child.get("name"),
                                text.text if text is not None else "",
                                left + x, top + y, width, height))
            walk(child, left + x, top + y)

    walk(ET.parse(path).getroot().find("widget"), 0, 0)
    return found


def click_points(all_widgets):
    by_name = {w.name: w for w in all_widgets}
    points = [("open", *by_name["Button1"].middle())]
    lists = sorted((w for w in all_widgets if w.kind == "TListBox"), key=lambda w: w.x)
    for number, box in enumerate(lists, 1):
        save = next(w for w in all_widgets if w.kind == "TButton" and w.y >= box.y + box.height
                    and box.x <= w.middle()[0] < box.x + box.width)
        points.append((f"save{number}", *save.middle()))
    return points


if __name__ == "__main__":
    for role, x, y in click_points(widgets(*sys.argv[1:])):
        print(role, x, y)
