# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The window's controls for the end-to-end scripts, by what they do, read
# from the stored layout (ui/Unit1.ui, through tests/support/ui_layout.py)
# so that they are written down once: the point to click in each, in the
# window's client area at scale 1, by "open" and "saveN", the Mentés of
# the Nth list. list_numbers holds 1 to the number of lists.
declare -gA control_point=()
declare -ga list_numbers=()

read_controls() {
    local role x y
    while read -r role x y; do
        control_point[$role]="$x $y"
        [[ $role == save* ]] && list_numbers+=("${role#save}")
    done < <(python3 "$(dirname "${BASH_SOURCE[0]}")/../support/ui_layout.py")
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
