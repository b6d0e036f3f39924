# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# The window's controls for the end-to-end scripts, by what they do: the
# point to click in each, in the window's client area at scale 1. The
# comments name the stored layout's controls (ui/Unit1.ui).
declare -gA control_point=(
    [open]="392 36"   # Button1, "Megnyitás"
    [save1]="280 380" # Button2, "Mentés" of list 1
    [save2]="504 380" # Button3, "Mentés" of list 2
)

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
