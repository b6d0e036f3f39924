#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A bad command line as a launcher meets it, in English and in Hungarian:
# the error box under the program's title, the same text on standard
# error, exit status 1 and nothing created, neither where it starts nor
# where the path points. Then, with no display at all (over ssh, in a
# script), the help, the version and the errors on the terminal with the
# manual page's exit statuses.
# Usage: command_line.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1
source "$(dirname "$0")/x11.sh"

start_xvfb
work=$(mktemp -d)
mkdir "$work/start" "$work/lists"
missing="$work/lists/none/10_D.txt"
program_err=$work/stderr
app_title=$(program_title "$program")

# locale | what standard error says
# shellcheck disable=SC1111 # the texts' own quotation marks
cases=(
    "C|No such folder or file: “$missing”."
    "hu_HU.UTF-8|Nincs ilyen mappa vagy fájl: „$missing”."
)
for case in "${cases[@]}"; do
    locale=${case%%|*} expected=${case#*|}
    start_program "$work/start" env LC_ALL='' LANGUAGE='' LANG="$locale" "$program" "$missing"
    box=$(wait_window "$app_title") || exit 1
    key_in "$box" Return
    program_exit "$locale: Return in the error box did not end the program"
    [[ $program_status == 1 ]] || fail "$locale: exit status $program_status, not 1"
    # Qt may add notes of its own to standard error.
    grep -Fxq "$expected" "$program_err" ||
        fail "$locale: standard error not '$expected'"
    rm "$program_err"
    left=$(find "$work" -mindepth 1 -not -path "$work/start" -not -path "$work/lists")
    [[ -z $left ]] || fail "$locale: created $left"
done
echo "PASS: a missing path, in English and Hungarian: error box, standard error, exit status 1, nothing created"

# locale | arguments | exit status | a line that standard output (1) or
# error (2) holds, as a grep pattern
# shellcheck disable=SC1111 # the texts quote with “ ” and „ ”, as they should
cases=(
    "C|--help|0|1|^Usage: .* \\[FOLDER | FILE\\]$"
    "C|-v|0|1|^$app_title 1\\.[0-9]"
    "hu_HU.UTF-8|-h|0|1|\\[MAPPA | FÁJL\\]"
    "C|--bogus|1|2|^Unknown option 'bogus'\\.$"
    "C|$missing|1|2|^No such folder or file: “$missing”\\.$"
    "hu_HU.UTF-8|$missing|1|2|^Nincs ilyen mappa vagy fájl: „$missing”\\.$"
)
for case in "${cases[@]}"; do
    IFS='|' read -r locale argument expected_status stream pattern <<<"$case"
    status=0
    (cd "$work/start" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL= \
        LANGUAGE= LANG="$locale" "$program" "$argument" >"$work/1" 2>"$work/2") || status=$?
    [[ $status == "$expected_status" ]] ||
        fail "no display, $locale $argument: exit status $status, not $expected_status ($(cat "$work/2"))"
    grep -q -- "$pattern" "$work/$stream" ||
        fail "no display, $locale $argument: no line like '$pattern' on $( ((stream == 1)) && echo output || echo error): $(cat "$work/$stream")"
    rm "$work/1" "$work/2"
done
echo "PASS: with no display, the help, the version and a wrong command line on the terminal, exit statuses 0 and 1"
