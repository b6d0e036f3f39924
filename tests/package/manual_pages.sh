#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual pages as man-db renders them, at fixed widths: no warning from
# groff, and in the Hungarian page no line broken inside a word that the
# page does not hyphenate itself (groff has only English patterns, which
# split Hungarian words wrongly: "pro-gram", "sz-abadon").
# Usage: manual_pages.sh PACKAGING_DIR
set -uo pipefail
pages=$1
# As in a UTF-8 terminal, whatever the caller's locale: in the POSIX one
# man-db renders for ASCII, which has no "ő".
export LC_ALL=C.UTF-8

command -v man >/dev/null || { echo "SKIP: man-db is not installed"; exit 77; }
command -v groff >/dev/null || { echo "SKIP: groff is not installed"; exit 77; }

warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
failed=0
for page in fajlkezeles.1 fajlkezeles.hu.1; do
    for width in 80 60; do
        # man-db's own pipeline (preconv, tbl, groff -Tutf8), every
        # warning on; with no terminal it prints plain text.
        rendered=$(MANWIDTH=$width man --warnings=w -l "$pages/$page" 2>"$warnings")
        if [[ -s $warnings ]]; then
            echo "FAIL: $page at $width columns: groff warns:" >&2
            cat "$warnings" >&2
            failed=1
        fi
        [[ $page == *.hu.1 ]] || continue
        # A line that ends in a letter and a hyphen, joined to the next
        # line's first word, must stand so in the page's own text.
        while IFS= read -r word; do
            if ! grep -qF -- "$word" "$pages/$page"; then
                echo "FAIL: $page at $width columns: groff hyphenated \"$word\"" >&2
                failed=1
            fi
        done < <(printf '%s\n' "$rendered" | awk -v word_part='[^][ \t()/.,;:!?"]+' '
            broken != "" { sub(/^[ \t]+/, ""); match($0, "^" word_part)
                           print broken "-" substr($0, RSTART, RLENGTH); broken = "" }
            /(-|\xe2\x80\x90)$/ {
                line = $0; sub(/(-|\xe2\x80\x90)$/, "", line)
                if (match(line, word_part "$")) { broken = substr(line, RSTART, RLENGTH) } }')
    done
done
((failed == 0)) || exit 1
echo "PASS: both manual pages render without warnings or foreign hyphenation"
