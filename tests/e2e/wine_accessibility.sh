#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows screen reader gets of the window under Wine, read by
# accessible_tree.exe (AccessibleTree.cpp) as a screen reader reads it:
# one row through MSAA, one through UI Automation. Each must find the
# controls named by their labels, the lists with their rows, the save
# buttons with their descriptions, and the values of the colour boxes and
# spin edits.
# A row that Wine cannot answer (docs/windows.md) skips with the reason;
# the walk gives up after 20 s, so that Wine's hang can't hang the test.
# Usage: wine_accessibility.sh PROGRAM.exe DATA_DIR OUTPUT_DIR ACCESSIBLE_TREE.exe
set -uo pipefail
program=$(realpath "$1") data=$2 out=$3 tree=$4
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

start_xvfb
start_wine "$out/wineprefix"
work=$(mktemp -d)
cp "$data/10_D.txt" "$work/"
start_program "$work" "${wine[@]}" "$program"
main=$(wait_window "Fájlkezelés" 600) || exit 1
click_control "$main" open

passed=0 skipped=0 failed=0
first_row=$(head -1 "$data/10_D.txt" | tr -d '\r')

# The tree through MODE; sets walked (its lines) and walk_status.
walk() {
    walked=$(timeout 60 "${wine[@]}" "$tree" "$1" "Fájlkezelés" 20 2>"$work/$1.err" | tr -d '\r')
    walk_status=${PIPESTATUS[0]}
}

# Whether the walk found an element named NAME, with FIELD (value or
# state) containing TEXT when given.
has() {
    awk -F' [|] ' -v name="$1" -v field="${2:-}" -v text="${3:-}" '
        { sub(/^ */, "") }
        $2 == name && (field == "" || (field == "value" ? $3 : $4) ~ text) { found = 1 }
        END { exit !found }' <<<"$walked"
}

# The names: each control by its caption, the lists with their rows, the
# save buttons with their descriptions (in English or Hungarian, as the
# Windows locale has it).
check_names() {
    local mode=$1 missing=()
    has "1.Lista" || missing+=("list 1.Lista")
    has "2.Lista" || missing+=("list 2.Lista")
    has "$first_row" || missing+=("the row '$first_row'")
    has "Megnyitás" || missing+=("button Megnyitás")
    has "Mentés" state "1[.]Lista (to|a) 10d_1[.]txt( fájlba)?" || missing+=("Mentés described '1.Lista to 10d_1.txt'")
    has "Mentés" state "2[.]Lista (to|a) 10d_2[.]txt( fájlba)?" || missing+=("Mentés described '2.Lista to 10d_2.txt'")
    has "Háttér szine:" || missing+=("colour box Háttér szine:")
    has "1.Lista betűmérete:" || missing+=("spin edit 1.Lista betűmérete:")
    report "$mode" "every control named" "${missing[@]}"
}

# The values: the colour boxes' colours and the spin edits' sizes. A Wine
# that reads no value of any element at all can't answer this row.
check_values() {
    local mode=$1 missing=()
    if ! awk -F' [|] ' '$3 != "" { found = 1 } END { exit !found }' <<<"$walked"; then
        echo "SKIP: $mode values: this Wine reads no element's value (Value and RangeValue" \
            "are properties of patterns, docs/windows.md)"
        skipped=$((skipped + 1))
        return
    fi
    has "1.Lista szine:" value "^clWhite$" || missing+=("colour box 1.Lista szine: at clWhite")
    has "1.Lista betűmérete:" value "^8$" || missing+=("spin edit 1.Lista betűmérete: at 8")
    has "2.Lista betűmérete:" value "^8$" || missing+=("spin edit 2.Lista betűmérete: at 8")
    report "$mode values" "colours and sizes read" "${missing[@]}"
}

# Usage: report ROW WHAT_PASSED MISSING...
report() {
    local row=$1 passed_text=$2
    shift 2
    if (($#)); then
        echo "FAIL: $row: missing $*; the walk read:" >&2
        echo "$walked" >&2
        failed=$((failed + 1))
    else
        echo "PASS: $row: $(wc -l <<<"$walked") elements, $passed_text"
        passed=$((passed + 1))
    fi
}

# MSAA first: UI Automation's hang leaves the window deaf to the rest.
walk msaa
if ((walk_status != 0)); then
    echo "FAIL: msaa: the walk ended with $walk_status: $(cat "$work/msaa.err")" >&2
    failed=$((failed + 1))
elif [[ $(wc -l <<<"$walked") == 1 && $walked == *" | Fájlkezelés | "* ]]; then
    echo "SKIP: msaa: Wine answers with its own client object, no children" \
        "(its UiaReturnRawElementProvider ignores OBJID_CLIENT)"
    skipped=$((skipped + 1))
else
    check_names msaa
    check_values msaa
fi

walk uia
if ((walk_status == 3 || walk_status == 124)); then
    echo "SKIP: uia: Wine's UiaNavigate to the window's first child never returns" \
        "($(tr -d '\r' <"$work/uia.err"))"
    skipped=$((skipped + 1))
elif ((walk_status != 0)); then
    echo "FAIL: uia: the walk ended with $walk_status: $(cat "$work/uia.err")" >&2
    failed=$((failed + 1))
else
    check_names uia
    check_values uia
fi

((failed == 0)) || exit 1
((passed > 0)) || exit 77
echo "PASS: $passed row(s) passed, $skipped skipped"
