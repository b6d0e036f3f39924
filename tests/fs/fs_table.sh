#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The save where users keep their lists, one row per place: the place is
# mounted in a private scratch folder, then SaveProbe opens the source
# there and saves both lists, one over an old list file and one new. The
# files must be those of the window's test data byte for byte (a failed
# save must leave the old file, or none), nothing else may appear beside
# them, and on a full file system the save must fail with a true code and
# keep the old list whole. A read-only place refuses both saves with 5
# and changes nothing. Whatever a row mounts or starts is undone on exit.
# A row that the machine can't mount skips (exit 77) with its reason. The
# probe runs under strace where it can; a failing row shows the failed
# system calls and leaves the whole trace in OUTPUT_DIR.
# Without a row, or with several, each runs in a process of its own and
# the table is printed.
# Usage: fs_table.sh PROBE OUTPUT_DIR [ROW...]
set -uo pipefail
probe=$1 out=$2
shift 2
mkdir -p "$out" || exit 1
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../e2e/data
all_rows=(ext4 xfs btrfs exfat ntfs fat32 sshfs gvfs-sftp gvfs-smb overlay overlay-squashfs squashfs archivemount
    fuse-zip rclone rclone-sftp rclone-cache)

if (($# != 1)); then
    (($# > 0)) || set -- "${all_rows[@]}"
    printf '%-17s %-6s %-6s %-6s %-6s %-6s %s\n' place open over new bytes beside full
    failed=0 passed=0 started=$SECONDS
    for row in "$@"; do
        status=0
        bash "$0" "$probe" "$out" "$row" || status=$?
        case $status in
        0) passed=$((passed + 1)) ;;
        77) ;;
        *) failed=$((failed + 1)) ;;
        esac
    done
    echo "fs_table: $passed passed, $failed failed, $(($# - passed - failed)) skipped in $((SECONDS - started)) s"
    ((failed == 0)) || exit 1
    ((passed > 0)) || exit 77
    exit 0
fi
row=$1
source "$here/places.sh"
with_session_bus "$out/fs-$row.bus.log" "$0" "$probe" "$out" "$row"
start_place

# A source whose first list is larger than anything left on a full place.
mkdir "$scratch/big"
{
    printf '1 '
    head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' x
    printf '\r\n'
} >"$scratch/big/10_D.txt"
tail -c +3 "$scratch/big/10_D.txt" >"$scratch/big/10d_1.txt"

# SaveProbe, under strace where it can be traced.
trace=$out/fs-$row.strace
tracing=no
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    tracing=yes
    : >"$trace"
fi
run_probe() {
    if [[ $tracing == yes ]]; then
        timeout 60 strace -f -o "$scratch/trace" "$probe" "$@"
        cat "$scratch/trace" >>"$trace"
    else
        timeout 60 "$probe" "$@"
    fi
}
# The outcome of STEP in the probe's output $1: its code and text.
outcome() {
    sed -n "s/^$2 //p" <<<"$1"
}

failed=no
cell() {
    [[ $1 == ok* || $1 == n/a ]] || failed=yes
    cells+=("$1")
}
cells=()
result=$(run_probe "$place/10_D.txt" "$place/10d_1.txt" "$place/10d_2.txt")
[[ $writable == yes ]] && wanted=0 || wanted="5 File access denied"
open=$(outcome "$result" open)
save1=$(outcome "$result" save1)
save2=$(outcome "$result" save2)
# A cell that differs shows the code alone.
code_cell() {
    if [[ $1 == "$2" ]]; then
        cell ok
    else
        cell "${1%% *}"
    fi
}
code_cell "${open:-none}" 0
code_cell "${save1:-none}" "$wanted"
code_cell "${save2:-none}" "$wanted"

# Each list file holds the new list where its save succeeded, and
# otherwise what it held before: the old list, or nothing.
bytes=ok
[[ $save1 == 0 ]] && want1=$data/10d_1.txt || want1=$seed/10d_1.txt
cmp -s "$want1" "$place/10d_1.txt" || bytes="10d_1 differs"
if [[ $save2 == 0 ]]; then
    cmp -s "$data/10d_2.txt" "$place/10d_2.txt" || bytes="10d_2 differs"
elif [[ -e $place/10d_2.txt ]]; then
    bytes="10d_2 made"
fi
cell "$bytes"

# Names in the folder $1 besides the source, the list files and $2...
others() {
    local folder=$1
    shift
    find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' |
        grep -vx -e 10_D.txt -e 10d_1.txt -e 10d_2.txt "${@/#/-e}" | sort | tr '\n' ' '
}
# What was saved reaches the server or remote (rclone uploads it a few
# seconds after the save); then nothing may be beside it there either.
arrived() {
    cmp -s "$want1" "$backing/10d_1.txt" && { [[ $save2 != 0 ]] || cmp -s "$data/10d_2.txt" "$backing/10d_2.txt"; }
}
left=$(others "$place")
if [[ -n $backing && -z $left ]]; then
    for _ in $(seq 150); do
        arrived && break
        sleep 0.1
    done
    sleep 1
    left=$(others "$backing")
    arrived || left="not arrived $left"
fi
cell "${left:+left: }${left:-ok}"

# Full: the place filled to its last block, then a first list too large
# for it saved over the one just saved.
if [[ $writable == no || $full == no ]]; then
    cell n/a
else
    # Filled to the last block by appending, the rest in a file of its own
    # (fusefat takes no fallocate). A share is filled on the server: its
    # client may hold writes back.
    fill=${backing:-$place}
    free=$(df -B1 --output=avail "$fill" | tail -1)
    fallocate -l "$((free > 65536 ? free - 65536 : 0))" "$fill/filler" 2>/dev/null
    for size in 64k 512; do
        dd if=/dev/zero bs=$size oflag=append conv=notrunc of="$fill/filler" 2>/dev/null
    done
    dd if=/dev/zero bs=512 of="$fill/filler-end" 2>/dev/null
    before=$(cksum <"$place/10d_1.txt")
    result=$(run_probe "$scratch/big/10_D.txt" "$place/10d_1.txt" -)
    save=$(outcome "$result" save1)
    code=${save%% *}
    if [[ $code == 0 ]] && cmp -s "$scratch/big/10d_1.txt" "$place/10d_1.txt"; then
        cell "not full"
    elif [[ $code == 0 || -z $code || ($full == yes && $code != 28 && $code != 112) ]]; then
        cell "${code:-none}"
    elif [[ $(cksum <"$place/10d_1.txt") != "$before" ]]; then
        cell "old list changed"
    elif left=$(others "$place" filler filler-end) && [[ -n $left ]]; then
        cell "left: $left"
    elif [[ $full == any ]]; then
        cell "ok $code"
    else
        cell ok
    fi
    rm -f "$fill/filler" "$fill/filler-end"
fi

# The archive as written back on unmount holds the saved lists.
if [[ ($row == archivemount || $row == fuse-zip) && $failed == no ]]; then
    unmount "$scratch/mnt"
    archive_written
    for side in 1 2; do
        if ! archived_list "10d_$side.txt" | cmp -s - "$data/10d_$side.txt"; then
            failed=yes cells[3]="archive differs"
        fi
    done
fi

printf '%-17s' "$row"
printf ' %-6s' "${cells[@]:0:5}"
printf ' %s\n' "${cells[5]}"
if [[ $failed == yes ]]; then
    if [[ $tracing == yes ]]; then
        echo "  failed system calls (whole trace: $trace):"
        grep -E '= -1 E' "$trace" | grep -v -e 'ld\.so' -e '/lib/' -e '/usr/' | sed 's/^/    /' | head -20
    fi
    exit 1
fi
