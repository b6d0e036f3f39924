# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# What the benchmark scripts share; source it.

# The median of the numbers on standard input, printed with FORMAT: a whole
# number unless given, since awk's own printing would turn a large half-way
# median into 8.16e+08.
median() {
    sort -g | awk -v f="${1:-%.0f}\n" '{ v[NR] = $1 } END { printf f, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Milliseconds from nanoseconds.
ms() { echo $((${1%.*} / 1000000)); }

# Nanoseconds that COMMAND... takes; its output is discarded.
elapsed_ns() {
    local start
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    echo $(($(date +%s%N) - start))
}

# Nanoseconds that COMMAND... takes, as elapsed_ns, after the dirty pages
# of earlier runs are flushed so that they burden no side. PAUSE=s waits
# that long before, as a user would between two clicks.
settled_ns() {
    sync
    sleep "${PAUSE:-0}"
    elapsed_ns "$@"
}

# Usage: medians RUNS COMMAND...   Each COMMAND is a line of shell. Runs
# each once to warm it, then RUNS rounds of all of them in turn (settled_ns),
# and prints each one's median time in nanoseconds, in the order given.
# WARM=1 runs each command once more, untimed, right before each timed
# run: some machines hand memory freed for more than about two seconds
# back to their host, which makes it slow to touch again, so that how
# long ago a side last ran would decide its time; this way it is always
# just now. PAUSE=3 (see settled_ns) makes it always long ago.
medians() {
    local runs=$1 round command i order reversed=() times=()
    shift
    for command in "$@"; do eval "$command" >/dev/null; done
    for ((i = $#; i > 0; i--)); do reversed+=("${!i}"); done
    for ((round = 0; round < runs; round++)); do
        # Every other round runs them the other way round: what ran just
        # before, and the memory it gave back, then favours no side.
        if ((round % 2)); then order=("${reversed[@]}"); else order=("$@"); fi
        for command in "${order[@]}"; do
            if [[ ${WARM:-0} == 1 ]]; then eval "$command" >/dev/null; fi
            times+=("$command $(settled_ns eval "$command")")
        done
    done
    for command in "$@"; do
        printf '%s\n' "${times[@]}" |
            awk -v c="$command" 'substr($0, 1, length(c) + 1) == c " " { print $NF }' | median
    done
}

# A / B to two places.
quotient() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'; }

# Prints a figure's line, "NAME: A/B (goal <= GOAL)", NOTE after the goal.
# Usage: figure NAME A B GOAL [NOTE]; a GOAL of - marks information.
figure() {
    local goal="goal <= $4"
    [[ $4 != - ]] || goal=information
    echo "$1: $(quotient "$2" "$3") ($goal${5:+; $5})"
}

# Prints a figure's line as figure does, from rounds that each timed both
# sides: the median of the rounds' ratios A/B, and after the goal their
# range. Usage: rounds_figure NAME GOAL, one "A B" a line on standard input.
rounds_figure() {
    local ratios
    mapfile -t ratios < <(awk '{ printf "%.6f\n", $1 / $2 }' | sort -g)
    figure "$1" "$(printf '%s\n' "${ratios[@]}" | median %.6f)" 1 "$2" \
        "range $(quotient "${ratios[0]}" 1)-$(quotient "${ratios[-1]}" 1) over ${#ratios[@]} rounds"
}

# Usage: in_turn ROUND FIRST SECOND   runs the two commands, the other way
# round in odd rounds: what ran just before, and the memory it gave back,
# then favours neither side.
in_turn() { if (($1 % 2)); then $3; $2; else $2; $3; fi; }

# Writes the large source to FILE unless it is there already: 31 lines of
# 8 MiB, alternately "1:" and "2:" lines, CR LF after each.
big_source() {
    local file=$1 i letters=abcdefghijklmnopqrstuvwxyz
    local line_bytes=$((8 * 1024 * 1024)) line_count=31
    if [[ -f $file && $(stat -c %s "$file") -eq $(((line_bytes + 2) * line_count)) ]]; then
        return 0
    fi
    mkdir -p "$(dirname "$file")"
    for ((i = 0; i < line_count; i++)); do
        ((i % 2)) && printf '1:' || printf '2:'
        head -c $((line_bytes - 2)) /dev/zero | tr '\0' "${letters:i%26:1}"
        printf '\r\n'
    done >"$file"
}

# Writes FILE (unless it is there already) as the UTF-16 LE form of SOURCE,
# after its byte-order mark: the same text as an editor's "Unicode" holds it.
big_utf16_source() {
    local source=$1 file=$2
    if [[ -f $file && $(stat -c %s "$file") -eq $((2 * $(stat -c %s "$source") + 2)) ]]; then
        return 0
    fi
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$source"; } >"$file"
}
