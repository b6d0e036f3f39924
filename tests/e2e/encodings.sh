#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sources as editors write them, each a row of the table below: the rows
# of the two lists as a screen reader reads them (the text each shows),
# then both saves, their files byte for byte.
# Usage: encodings.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1
here=$(dirname "$0")

command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
# The accessibility bus needs a session bus of the test's own.
[[ -n ${FAJL_E2E_SESSION_BUS:-} ]] || FAJL_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
source "$here/x11.sh"

names='1 Kiss Ádám\r\n2 Nagy Éva\r\n1 Tóth Ödön\r\n'
utf8_mark() { printf '\xef\xbb\xbf%b' "$names"; }
# A UTF-16 line with a lone surrogate (D800) too: shown and saved as
# bytes that are not UTF-8 are.
utf16() {
    printf '%b' "\\x$1\\x$2"
    printf '%b' "$names" | iconv -f UTF-8 -t "UTF-16$3"
    if [[ $3 == LE ]]; then printf '2\0 \0X\0\0\xd8\r\0\n\0'; else printf '\0002\0 \0X\xd8\0\0\r\0\n'; fi
}
utf16le() { utf16 ff fe LE; }
utf16be() { utf16 fe ff BE; }

# The rows as the lists show them, and the two list files.
rows_of_names() { printf '1\t1 Kiss Ádám\n1\t1 Tóth Ödön\n2\t2 Nagy Éva\n'; }
saved_names() { [[ $1 == 1 ]] && printf 'Kiss Ádám\r\nTóth Ödön\r\n' || printf 'Nagy Éva\r\n'; }
# "2 X" and the surrogate's three bytes in Windows-1250, and saved less two bytes.
rows_with_surrogate() { rows_of_names; printf '2\t2 X\u00ed\u00a0\u20ac\n'; }
saved_with_surrogate() { saved_names "$1"; [[ $1 == 1 ]] || printf 'X\xed\xa0\x80\r\n'; }

# case: name, source maker, rows wanted, saved files' maker
cases=(
    "UTF-8 with a mark|utf8_mark|rows_of_names|saved_names"
    "UTF-16 LE|utf16le|rows_with_surrogate|saved_with_surrogate"
    "UTF-16 BE|utf16be|rows_with_surrogate|saved_with_surrogate"
)

start_xvfb
app_title=$(basename "$program")
app_title=${app_title%%.*}
for entry in "${cases[@]}"; do
    IFS='|' read -r name make_source rows_wanted make_saved <<<"$entry"
    work=$(mktemp -d)
    "$make_source" >"$work/10_D.txt"
    (cd "$work" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") &
    program_pid=$!
    main=$(wait_window "Fájlkezelés") || exit 1

    rows=$(/usr/bin/python3 "$here/list_rows.py" "$app_title") || fail "$name: the lists could not be read"
    wanted=$("$rows_wanted")
    [[ $rows == "$wanted" ]] || fail "$name: the lists show"$'\n'"$rows"$'\n'"wanted"$'\n'"$wanted"

    for side in "${list_numbers[@]}"; do
        click_control "$main" "save$side"
        box=$(wait_window "$app_title") || exit 1
        key_in "$box" Return
        wait_gone "$app_title"
        "$make_saved" "$side" >"$work/wanted_$side.txt"
        cmp "$work/wanted_$side.txt" "$work/10d_$side.txt" || fail "$name: 10d_$side.txt differs"
    done
    expect_exit_on_escape "$main"
    rm -rf "$work"
    echo "ok: $name"
done
echo "PASS: a UTF-8 source with a mark and UTF-16 sources shown and saved"
