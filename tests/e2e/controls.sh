# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The window's controls for the end-to-end scripts, by what they do, read
# from the stored layout (ui/Unit1.ui) so that they are written down once:
# the point to click in each, the middle of where the layout puts it, in
# the window's client area at scale 1; "open" is Button1, "saveN" the
# button beneath the Nth list from the left. list_numbers holds 1 to the
# number of lists.
declare -gA control_point=()
declare -ga list_numbers=()

read_controls() {
    local role x y
    while read -r role x y; do
        control_point[$role]="$x $y"
        [[ $role == save* ]] && list_numbers+=("${role#save}")
    done < <(python3 - "$(dirname "${BASH_SOURCE[0]}")/../../ui/Unit1.ui" <<'PYTHON'
import sys
import xml.etree.ElementTree as ET

rects = []  # class, name, x, y, width, height, in the window's client area


def walk(widget, left, top):
    rect = widget.find("property[@name='geometry']/rect")
    x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
    if widget is not root:
        left, top = left + x, top + y
        rects.append((widget.get("class"), widget.get("name"), left, top, w, h))
    for child in widget.findall("widget"):
        walk(child, left, top)


root = ET.parse(sys.argv[1]).getroot().find("widget")
walk(root, 0, 0)
middle = {name: (x + w // 2, y + h // 2) for _, name, x, y, w, h in rects}
print("open", *middle["Button1"])
lists = sorted((r for r in rects if r[0] == "TListBox"), key=lambda r: r[2])
for number, (_, _, lx, ly, lw, lh) in enumerate(lists, 1):
    save = next(name for kind, name, x, y, w, h in rects
                if kind == "TButton" and y >= ly + lh and lx <= x + w // 2 < lx + lw)
    print(f"save{number}", *middle[save])
PYTHON
    )
    ((${#list_numbers[@]} > 0)) || fail "no lists read from ui/Unit1.ui"
}
read_controls

# Usage: click_control WINDOW CONTROL [SCALE]
click_control() {
    [[ -v control_point[$2] ]] || fail "no control '$2' in controls.sh"
    local x y
    read -r x y <<<"${control_point[$2]}"
    if [[ -n ${3:-} ]]; then
        read -r x y < <(awk -v x="$x" -v y="$y" -v s="$3" 'BEGIN { print int(x * s), int(y * s) }')
    fi
    click "$1" "$x" "$y"
}
