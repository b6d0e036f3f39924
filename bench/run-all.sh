#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Whole-process figures for the line files, each against what a user would
# otherwise run, measured side by side in one run: the two sides alternate,
# and each figure is the ratio of their medians. Prints one line per figure,
# "NAME: RATIO (goal <= X)"; everything else goes to stderr.
# Usage: run-all.sh BUILD_DIR   (RUNS=n sets the runs per side, default 7)
set -euo pipefail

build=$(cd "${1:?usage: run-all.sh BUILD_DIR}" && pwd)
runs=${RUNS:-7}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
bench="$build/bench"
# On the build's disk, not in a memory file system: fsync must reach a disk.
data="$build/bench-data"
source="$data/10_D.txt"
mkdir -p "$data/ours" "$data/theirs"
big_source "$source"
source_size=$(stat -c %s "$source")
# The machine may be shared: its load goes with the figures.
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
trap 'echo "load after: $(cut -d" " -f1-3 /proc/loadavg)" >&2' EXIT

cat "$source" >/dev/null # warm cache

# mawk is the awk of a fresh Debian machine, so the one a user would type.
awk_split() {
    mawk -v one="$data/theirs/10d_1.txt" -v two="$data/theirs/10d_2.txt" '
        BEGIN { ORS = "\r\n" }
        { sub(/\r$/, ""); if (substr($0, 1, 1) == "1") print substr($0, 3) > one; else print substr($0, 3) > two }
        NR == 31 { exit }' "$source"
}

# The same, with the two files then flushed: ours are on the disk before
# "A mentés sikeres!", and the old content stays until the new one is
# there, so this is the side that does the same work.
awk_split_and_sync() {
    awk_split
    sync "$data/theirs/10d_1.txt" "$data/theirs/10d_2.txt"
}

cp_and_sync() {
    cp "$source" "$data/theirs/copy.txt"
    sync "$data/theirs/copy.txt"
}

# The operations on their own, for reference.
"$bench/bench_line_files" --benchmark_min_time=0.2 >&2

q() { printf '%q' "$1"; }
open_split=$(q "$bench/bench_open_split")

# The floor reads into huge pages; the plain floor, with ordinary pages,
# is printed beside it for information.
floor=$(q "$bench/bench_floor_read")
# The plain floor is timed in rounds of its own: whichever program runs
# right after it finds its fresh memory slower to fill, so that the order
# in the rounds would decide the figure.
{ read -r opening; read -r floor_huge; } < <(medians "$runs" \
    "$open_split open $(q "$source")" "$floor $(q "$source")")
floor_plain=$(medians "$runs" "$floor plain $(q "$source")")
echo "open-vs-floor: ours $(ms "$opening") ms, floor $(ms "$floor_huge") ms, plain floor $(ms "$floor_plain") ms" >&2
figure open-vs-floor "$opening" "$floor_huge" 1.3 "against the plain floor $(quotient "$opening" "$floor_plain")"

# The same text in UTF-16, each character converted as it is read, against
# the UTF-8 source.
utf16_source="$data/10_D.utf16.txt"
big_utf16_source "$source" "$utf16_source"
{ read -r opening_utf8; read -r opening_utf16; } < <(medians "$runs" \
    "$open_split open $(q "$source")" "$open_split open $(q "$utf16_source")")
echo "utf16-open-vs-utf8: UTF-16 $(ms "$opening_utf16") ms, UTF-8 $(ms "$opening_utf8") ms" >&2
figure utf16-open-vs-utf8 "$opening_utf16" "$opening_utf8" 2.0

# Our split flushes both list files before it reports success, so the goal
# is against mawk whose two files are then flushed too.
split="$open_split split $(q "$source") $(q "$data/ours")"
# Each side right after a run of its own, so that on every machine the
# memory its last run freed is at hand; the pause below is the other end.
{ read -r splitting; read -r awking_synced; } < <(WARM=1 medians "$runs" "$split" awk_split_and_sync)
# Plain mawk, which leaves its files in the cache, as information; timed
# in rounds of its own: as a third side in the rounds it would keep two
# runs of ours more than two seconds apart, by when some guests have
# handed the memory freed by the last run back to their host, and ours
# would find all of it slow to touch again.
awking=$(medians "$runs" awk_split)
# And the two sides each after a pause, as information: then the memory
# of the run before is the host's again on such a guest.
{ read -r splitting_paused; read -r awking_paused; } < <(PAUSE=3 medians "$runs" "$split" awk_split_and_sync)
echo "split-vs-awk: ours $(ms "$splitting") ms, mawk and sync $(ms "$awking_synced") ms, plain mawk $(ms "$awking") ms;" \
    "after a pause of 3 s ours $(ms "$splitting_paused") ms, mawk and sync $(ms "$awking_paused") ms" >&2
note="against mawk and sync; against plain mawk $(quotient "$splitting" "$awking")"
note+="; each after a pause $(quotient "$splitting_paused" "$awking_paused")"
figure split-vs-awk "$splitting" "$awking_synced" 0.7 "$note"

# The save process must first have the lines in memory, which cp need not:
# it opens the source and times the save of its lines alone. Both sides
# alternate, as above.
saving=() copying=()
cp_and_sync > /dev/null
for ((round = 0; round < runs; round++)); do
    sync
    saving+=("$("$bench/bench_save" "$source" "$data/ours/saved.txt")")
    copying+=("$(settled_ns cp_and_sync)")
done
saved=$(printf '%s\n' "${saving[@]}" | median)
copied=$(printf '%s\n' "${copying[@]}" | median)
echo "save-vs-cp: save $(ms "$saved") ms, cp and sync $(ms "$copied") ms" >&2
figure save-vs-cp "$saved" "$copied" 1.1

peaks=()
for ((i = 0; i < runs; i++)); do
    peaks+=("$(/usr/bin/time -f %M "$bench/bench_open_split" open "$source" 2>&1 >/dev/null | tail -1)")
done
peak_kib=$(printf '%s\n' "${peaks[@]}" | median)
echo "open-peak-memory: peak $((${peak_kib%.*} / 1024)) MiB for a $((source_size / 1048576)) MiB source" >&2
figure open-peak-memory "$((${peak_kib%.*} * 1024))" "$source_size" 1.10

if [[ -x $here/gui-bench.sh ]]; then
    "$here/gui-bench.sh" "$build"
fi
