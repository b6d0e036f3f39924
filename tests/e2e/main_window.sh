#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a user meets it: an open without a source shows the error
# box and the program goes on; then open, both saves with their messages,
# the files byte for byte, and Esc ends it with status 0. On X11 (Xvfb),
# or on sway when E2E_DISPLAY=sway.
# Usage: main_window.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2 out=$3
source "$(dirname "$0")/x11.sh"
if [[ ${E2E_DISPLAY:-x11} == sway ]]; then
    source "$(dirname "$0")/sway.sh"
fi

start_display
work=$(mktemp -d)
start_program "$work" "$program"

title="Fájlkezelés"
app_title=$(program_title "$program")
main=$(wait_window "$title") || exit 1

# No source yet: the error box, captioned with the program's title.
click_control "$main" open
box=$(wait_window "$app_title") || exit 1
key_in "$box" Escape
wait_gone "$app_title"
running "$program_pid" || fail "the program ended on a failed open"

# "Megnyitás"; the program takes the clicks in the order given, so the
# open is done before the first save starts.
cp "$data/10_D.txt" "$work/"
click_control "$main" open

for side in "${list_numbers[@]}"; do
    click_control "$main" "save$side"
    box=$(wait_window "$app_title") || exit 1
    [[ $side == 1 ]] && screenshot "$out/main_window${E2E_DISPLAY:+_$E2E_DISPLAY}.png" 2>/dev/null
    key_in "$box" Return
    wait_gone "$app_title"
    cmp "$data/10d_$side.txt" "$work/10d_$side.txt" || fail "10d_$side.txt differs"
done

# Esc from the list box that has the focus ends the program.
expect_exit_on_escape "$main"
echo "PASS (${E2E_DISPLAY:-x11}): failed open, open, both saves and Esc"
