#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program in folders whose names the ANSI code page can't
# hold, and in one whose path is longer than 260 characters, named on the
# command line and as the working folder: open and both saves land there,
# or the box says in plain words why Windows refused.
# Usage: wine_folder_names.sh PROGRAM.exe DATA_DIR OUTPUT_DIR CLIPBOARD_TEXT.exe
set -uo pipefail
program=$(realpath "$1") data=$2 out=$3 clipboard=$4
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

start_xvfb
start_wine "$out/wineprefix"
work=$(mktemp -d)
mkdir "$work/start"
app_title=$(program_title "$program")

long=$work
while ((${#long} < 300)); do long+=/$(printf 'hosszú_mappanév_%.0s' 1 2 3); done

# The Windows name of a folder on Wine's Z: drive.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Opens and saves both lists in the window just started; the files must
# land in FOLDER, or the first box must read REFUSAL (a pattern).
open_and_save() { # ROW FOLDER [REFUSAL]
    local main side text
    main=$(wait_window "Fájlkezelés" 600) || exit 1
    click_control "$main" open
    for side in 1 2; do
        click_control "$main" "save$side"
        box=$(wait_window "$app_title") || exit 1
        text=$(box_text "$box" "$clipboard")
        key_in "$box" Return
        wait_gone "$app_title"
        [[ $text == *$'\n'"A mentés sikeres!"$'\n'* ]] || fail "$1: the box reads: $text"
        cmp -s "$data/10d_$side.txt" "$2/10d_$side.txt" || fail "$1: 10d_$side.txt not saved in $2"
    done
    expect_exit_on_escape "$main"
    rm -f "$2"/10d_?.txt
}

rows=("$work/Łódź" "$work/日本語" "$long")
for folder in "${rows[@]}"; do
    mkdir -p "$folder"
    cp "$data/10_D.txt" "$folder/"
    name="…${folder: -24} (${#folder} characters)"

    start_program "$work/start" "${wine[@]}" "$program" "$(windows_path "$folder")"
    open_and_save "$name given" "$folder"
    echo "ok: $name given"

    start_program "$folder" "${wine[@]}" "$program"
    open_and_save "$name as the working folder" "$folder"
    echo "ok: $name as the working folder"
done
echo "PASS: folders outside the ANSI code page and a path over 260 characters, under Wine"
