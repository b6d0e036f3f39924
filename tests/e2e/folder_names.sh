#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Folders as desktops hand them over, each named on the command line (as
# a file manager's "Open with" names the file in it) and as the folder
# the program starts in: open and both saves land in that folder, byte
# for byte.
# Usage: folder_names.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2
source "$(dirname "$0")/x11.sh"

start_xvfb
work=$(mktemp -d)
mkdir "$work/start" "$work/real folder"
ln -s "real folder" "$work/link"
app_title=$(program_title "$program")

# name | what the program is given: the folder or its 10_D.txt
rows=(
    $'k\xe9sz \xf5r\xfcl\xf5|folder'             # Latin-2, as old disks and zip files name folders
    $'k\xe9sz \xf5r\xfcl\xf5|file'
    $'ab\xc3(\xff\xfe cd|folder'                 # UTF-8 broken in the middle
    '-dash first|folder'
    "spaces 'single' \"double\"|file"
    'link|folder'
)

# Opens and saves both lists in the window started by the caller; the
# files must land in FOLDER.
open_and_save() { # ROW FOLDER
    local main side
    main=$(wait_window "Fájlkezelés") || exit 1
    click_control "$main" open
    for side in 1 2; do
        click_control "$main" "save$side"
        box=$(wait_window "$app_title") || exit 1
        key_in "$box" Return
        wait_gone "$app_title"
        cmp -s "$data/10d_$side.txt" "$2/10d_$side.txt" || fail "$1: 10d_$side.txt not saved in $(printf %q "$2")"
    done
    expect_exit_on_escape "$main"
    rm -f "$2"/10d_?.txt
}

for entry in "${rows[@]}"; do
    name=${entry%|*} given=${entry##*|}
    shown=$(printf %q "$name")
    folder=$work/$name
    [[ -e $folder ]] || mkdir "$folder"
    real=$(realpath "$folder")
    cp "$data/10_D.txt" "$folder/"
    argument=$folder
    [[ $given == file ]] && argument=$folder/10_D.txt

    start_program "$work/start" "$program" -- "$argument"
    open_and_save "$shown given as a $given" "$real"
    echo "ok: $shown given as a $given"

    start_program "$folder" "$program"
    open_and_save "$shown as the working folder" "$real"
    echo "ok: $shown as the working folder"
done
leftovers=$(find "$work/start" -mindepth 1)
[[ -z $leftovers ]] || fail "files left where the program was started: $leftovers"
echo "PASS: folder names in old encodings, broken UTF-8, a leading dash, quotes and a link: opened and saved in place"
