#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program as a user meets it, under Wine's 64-bit loader in a
# Wine prefix of its own, in Xvfb with a window manager: the window and its
# title, an open without a source shows the error box and the program goes
# on, then open, both saves with their messages, the files byte for byte,
# and Esc ends it with status 0. The boxes' texts are read the way a
# Windows user copies them: Ctrl+C in the box, then the clipboard.
# Usage: wine_main_window.sh PROGRAM.exe DATA_DIR OUTPUT_DIR CLIPBOARD_TEXT.exe
set -uo pipefail
program=$(realpath "$1") data=$2 out=$3 clipboard=$4
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

start_xvfb
start_wine "$out/wineprefix"
work=$(mktemp -d)
start_program "$work" "${wine[@]}" "$program"

app_title=$(program_title "$program")
main=$(wait_window "Fájlkezelés" 600) || exit 1

# No source yet: the error box, captioned with the program's title.
click_control "$main" open
box=$(wait_window "$app_title") || exit 1
text=$(box_text "$box" "$clipboard")
[[ $text == *$'\n'"File not found."$'\n'* ]] || fail "error box reads: $text"
key_in "$box" Escape
wait_gone "$app_title"
running "$program_pid" || fail "the program ended on a failed open"

# "Megnyitás", twice: each open appends its lines after those there. The
# program takes the clicks in the order given; the pause only keeps the
# two on one spot from making a double click.
cp "$data/10_D.txt" "$work/"
click_control "$main" open
sleep 0.6
click_control "$main" open

for side in "${list_numbers[@]}"; do
    click_control "$main" "save$side"
    box=$(wait_window "$app_title") || exit 1
    [[ $side == 1 ]] && import -window root "$out/wine_main_window.png" 2>/dev/null
    text=$(box_text "$box" "$clipboard")
    [[ $text == *$'\n'"A mentés sikeres!"$'\n'* ]] || fail "message box reads: $text"
    key_in "$box" Return
    wait_gone "$app_title"
    cat "$data/10d_$side.txt" "$data/10d_$side.txt" | cmp - "$work/10d_$side.txt" ||
        fail "10d_$side.txt differs from two opens' lines"
done

expect_exit_on_escape "$main"
echo "PASS: window, failed open, two opens, both saves and Esc under Wine"
