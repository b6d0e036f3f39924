#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every tracked file of ours that lacks one its SPDX header: the
# copyright and the licence, GPL-3.0-or-later (the AppStream metadata:
# FSFAP, as it says). Files that can't carry a header are covered by
# .reuse/dep5 instead and left alone; tools/reuse-lint.sh checks the result.
# Usage: reuse-headers.sh [FILE...]   (every tracked file when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v reuse >/dev/null || {
    echo "reuse-headers: reuse is not installed (tools/install-deps.sh style)" >&2
    exit 1
}
holder="Fájlkezelés maintainers"
year=$(date +%Y)

# The patterns of .reuse/dep5's Files: lines.
mapfile -t covered < <(sed -n 's/^Files: //p' .reuse/dep5 | tr ' ' '\n')
covered+=(LICENSE 'LICENSES/*' '.reuse/*')
is_covered() {
    local pattern
    for pattern in "${covered[@]}"; do
        # shellcheck disable=SC2053 # the pattern is a glob on purpose
        [[ $1 == $pattern ]] && return 0
    done
    return 1
}

# The comment style of what reuse does not know by the file's name.
style_of() {
    case $1 in
    .ci/run | .clang-format | .git-blame-ignore-revs | *.desktop) echo python ;;
    *.ui) echo html ;;
    esac
}

# The tags, spelt so that reuse does not read them as this file's own.
copyright_tag=SPDX-File"CopyrightText:"
licence_tag=SPDX-License"-Identifier:"

# Writes the two tags as comments that open with $2 and close with $3
# after line $4 of file $1, unless it has them. For what Debian 12's reuse
# can't write: a manual page's roff comments, an SVG's XML comments (it
# would put those into a file of their own).
insert_header() {
    local file=$1 open=$2 close=$3 after=$4
    grep -q "$licence_tag" "$file" && return 0
    { head -n "$after" "$file"
      echo "$open $copyright_tag $year $holder$close"
      echo "$open $licence_tag GPL-3.0-or-later$close"
      tail -n +"$((after + 1))" "$file"; } >"$file.new"
    mv "$file.new" "$file"
}

# Read whole before it runs: it may annotate itself.
main() {
    local file licence style group members=() files=()
    if (($# == 0)); then
        mapfile -t files < <(git ls-files)
    else
        files=("$@")
    fi
    # Files by licence and comment style, so that reuse runs once for each.
    declare -A groups=()
    for file in "${files[@]}"; do
        [[ -f $file ]] || continue
        is_covered "$file" && continue
        case $file in
        *.1) insert_header "$file" '.\"' '' 0; continue ;;
        *.svg) insert_header "$file" '<!--' ' -->' 1; continue ;;
        esac
        licence=GPL-3.0-or-later
        [[ $file == *.metainfo.xml ]] && licence=FSFAP
        groups["$licence $(style_of "$file")"]+="$file"$'\n'
    done
    for group in "${!groups[@]}"; do
        read -r licence style <<<"$group"
        mapfile -t members < <(printf '%s' "${groups[$group]}")
        reuse annotate --copyright="$holder" --year="$year" --license="$licence" \
            --skip-existing --no-replace ${style:+--style="$style"} "${members[@]}" >/dev/null
    done
}
main "$@"; exit
