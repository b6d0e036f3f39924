#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Power cuts during a save, on a loop image of one file system. For each
# path of the save (a replace with a nameless and with a named new file,
# a new list file both ways, in place, a replace of 1 MiB written past the
# cache) PowerCutProbe makes a fresh folder, saves there as the program
# does and stops the file system with the shutdown ioctl, flushing
# nothing: right after the save, then before each of its system calls in
# turn, a round each. It then mounts the image again, which replays the
# log as the next boot would, and the folder must hold what
# docs/saving.md promises: after a reported success the new content;
# else the old content or the whole new one (for a new list file nothing
# or the whole new one; in place also a beginning of the new one, as
# documented), and nothing beside it but the save's own marked leftovers.
# CASES "nobody" saves instead as the user 65534 in a folder of its own
# that it may write and enter but not read (0333), over an old list file
# and a new one, cut right after each success, ten rounds each. Each
# path's calls go to OUTPUT_DIR/power-cut-TYPE.log. A machine without
# loop devices, the file system or its tools, or whose kernel refuses the
# ioctl on it, skips the row (exit 77).
# Usage: power_cut.sh PROBE OUTPUT_DIR TYPE [paths|nobody]
set -uo pipefail
probe=$(realpath "$1") out=$2 type=$3 cases=${4:-paths}
row=power-cut-$type
[[ $cases == paths ]] || row+=-$cases
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../e2e/data
source "$here/places.sh"
mkdir -p "$out" || exit 1
# The row mounts in a mount namespace of its own: one that another
# program makes meanwhile (a chroot's, a sandbox's) would otherwise copy
# the mount and keep the stopped file system alive, and mounting the image
# again would join it instead of replaying its log.
if [[ -z ${FAJL_POWER_CUT_NAMESPACE:-} ]] && unshare -m --propagation private true 2>/dev/null; then
    FAJL_POWER_CUT_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

case $type in
ext4) mkfs_options=(-q -F -b 4096) size=16M ;;
xfs) mkfs_options=(-q -f) size=300M ;;
btrfs) mkfs_options=(-q -f) size=128M ;;
*)
    echo "no file system '$type'" >&2
    exit 2
    ;;
esac
need_loop
need_kernel "$type"
need_commands "mkfs.$type" losetup

scratch=$(mktemp -d /tmp/fajl-power.XXXXXX) || exit 1
chmod 700 "$scratch"
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
started=$SECONDS

# One image for the row, on one loop device, mounted again after each cut.
img=$(image "$type.img" "$size")
"mkfs.$type" "${mkfs_options[@]}" "$img" >/dev/null 2>&1 || skip "mkfs.$type failed"
device=$(losetup -f --show "$img") || skip "losetup failed"
later losetup -d "$device"
mnt=$scratch/mnt
mkdir "$mnt"
message=$(mount -t "$type" "$device" "$mnt" 2>&1) || skip "mount failed: $message"
later unmount "$mnt"
# The probe cuts and mounts the image again (which replays its log).
refusal=$("$probe" "$mnt" "$device" "$type" shutdown)
case $? in
0) ;;
3) skip "the kernel ($(uname -r)) refuses the shutdown ioctl on $type: ${refusal#cut refused }" ;;
*) skip "$type does not mount again after the shutdown ioctl: $refusal" ;;
esac

# The contents: old, new, and 1 MiB of new lines, which the save writes
# in one direct write of whole pages. Each is also held in a variable:
# the rounds compare with bash alone, a program started costs more than
# the rest of the round on a small virtual machine.
old=$scratch/old.txt small=$scratch/new.txt big=$scratch/big.txt
printf 'régi lista\r\nmásodik sor\r\n' >"$old"
printf 'új lista\r\nmásodik sor\r\nharmadik sor\r\n' >"$small"
awk 'BEGIN { for (i = 0; i < 1024; i++) printf "%-1022s\r\n", sprintf("nagy lista %04d", i) }' >"$big"
# Usage: read_file FILE VARIABLE
read_file() {
    IFS= read -r -d '' "$2" <"$1"
}
old_text='' small_text='' big_text=''
read_file "$old" old_text
read_file "$small" small_text
read_file "$big" big_text
new='' new_text='' # the content of the case at hand

# The folder the probe makes afresh in each round, and its list file.
dir=$mnt/case
list=$dir/10d_1.txt

# What the list file holds, into holding: new, old, none, part (a
# beginning of the new), empty, other.
holding=''
look() {
    local got=''
    if [[ ! -e $list ]]; then
        holding=none
        return
    fi
    read_file "$list" got
    if [[ $got == "$new_text" ]]; then
        holding=new
    elif [[ $got == "$old_text" ]]; then
        holding=old
    elif [[ -z $got ]]; then
        holding=empty
    elif [[ $new_text == "$got"* ]]; then
        holding=part
    else
        holding="other (${#got} characters)"
    fi
}

# Judges the folder after a cut of a save that reported $1 (its code;
# none where it said nothing): sets holding, leftovers (how many), and
# wrong (what is wrong; empty where all is as promised).
leftovers=0 wrong=''
judge() {
    local code=$1 existing=$2 in_place=$3 allowed entry name
    look
    if [[ $code == 0 ]]; then
        allowed=new
    elif [[ $in_place == yes ]]; then
        allowed='old new part empty' # documented: in place, a cut midway leaves a part
    elif [[ $existing == yes ]]; then
        allowed='old new'
    else
        allowed='none new'
    fi
    wrong=''
    [[ " $allowed " == *" $holding "* ]] || wrong+="the list file holds $holding; "
    if [[ $in_place == yes && ! "$dir/second name" -ef $list ]]; then
        wrong+="the second name is not the list file's; "
    fi
    leftovers=0
    for entry in "$dir"/.* "$dir"/*; do
        name=${entry##*/}
        if [[ $name == . || $name == .. || ! -e $entry ]]; then
            continue
        elif [[ $name =~ ^\.10d_1\.txt\.~fajl~[A-Za-z0-9]{6}$ ]]; then
            leftovers=$((leftovers + 1))
        elif [[ $name != 10d_1.txt && ($in_place == no || $name != "second name") ]]; then
            wrong+="'$name' beside it; "
        fi
    done
    wrong=${wrong%; }
}

# The line of the probe's output that starts with $1, without it.
said() {
    local line
    while IFS= read -r line; do
        if [[ $line == "$1 "* ]]; then
            echo "${line#"$1 "}"
            return
        fi
    done <<<"$output"
}

failed=0
# One round: the probe prepares the folder, saves with the cut ($1:
# after, before:N), mounts again; then the folder is judged. Sets output
# (the probe's), code (the save's, with its text), calls (how many), and
# what judge sets.
output='' code='' calls=0
round() {
    local when=$1 existing=$2 in_place=$3 user=$4 status=0 line
    shift 4
    local options=("$@")
    [[ $existing == no ]] || options+=("old:$old")
    [[ $in_place == no ]] || options+=(second-name)
    [[ $user == root ]] || options+=("user:$user")
    output=$("$probe" "$mnt" "$device" "$type" "$new" "$when" "${options[@]}") || status=$?
    code='' calls=0
    while IFS= read -r line; do
        case $line in
        'save '*) code=${line#save } ;;
        'calls '*) calls=${line#calls } ;;
        esac
    done <<<"$output"
    if ((status == 4)); then
        holding='' leftovers=0 wrong="$type does not mount again: $(said "mount again")"
        return
    fi
    judge "${code%% *}" "$existing" "$in_place"
    if ((status != 0)); then
        wrong="the probe failed ($status: $(said cut)); $wrong"
    fi
}

# A path of the save: cut after it, then before each of its calls.
# Usage: save_path NAME EXISTING IN_PLACE CONTENT PROBE_OPTION...
save_path() {
    local name=$1 existing=$2 in_place=$3 content=$4
    shift 4
    new=$content
    [[ $content == "$big" ]] && new_text=$big_text || new_text=$small_text
    local -A seen=()
    local bad=0 left=0 all at key tally=''
    round after "$existing" "$in_place" root "$@"
    all=$calls
    # The path's calls, for the cuts' numbers.
    printf '%s\n' "$name:" "$output" >>"$log"
    [[ ${code%% *} == 0 ]] || wrong="the save failed without a cut (${code:-no outcome}); $wrong"
    if [[ -n $wrong ]]; then
        echo "  $name, cut after the save: $wrong"
        bad=$((bad + 1))
    fi
    for ((at = 0; at < all; at++)); do
        round "before:$at" "$existing" "$in_place" root "$@"
        left=$((left + (leftovers > 0)))
        seen[$holding]=$((${seen[$holding]:-0} + 1))
        if [[ -n $wrong ]]; then
            echo "  $name, cut before call $at ($(said "call $at")), save ${code:-?}: $wrong"
            bad=$((bad + 1))
        fi
    done
    for key in old new none part empty; do
        [[ -z ${seen[$key]:-} ]] || tally+=" $key ${seen[$key]},"
    done
    printf '%-17s %2d calls, %2d cuts: %s (cut before a call:%s leftovers in %d)\n' \
        "$name" "$all" "$((all + 1))" "$( ((bad == 0)) && echo ok || echo "$bad WRONG")" "$tally" "$left"
    ((bad == 0)) || failed=1
}

# The save as another user in a folder it may not read, cut right after
# each success. Usage: as_user NAME EXISTING ROUNDS
as_user() {
    local name=$1 existing=$2 rounds=$3 lost=0 bad=0 i
    new=$small new_text=$small_text
    for ((i = 1; i <= rounds; i++)); do
        round after "$existing" no 65534
        [[ ${code%% *} == 0 ]] || wrong="the save failed (${code:-no outcome}); $wrong"
        if [[ -n $wrong ]]; then
            bad=$((bad + 1))
            [[ ${code%% *} == 0 && $holding != new ]] && lost=$((lost + 1))
            echo "  $name, round $i: $wrong"
        fi
    done
    printf '%-17s %2d rounds: %s\n' "$name" "$rounds" \
        "$( ((bad == 0)) && echo ok || echo "$bad WRONG, $lost of $rounds lost the new content after a reported success")"
    ((bad == 0)) || failed=1
}

log=$out/$row.log
: >"$log"
echo "$row: $type on $device, cut by the shutdown ioctl flushing nothing (NOLOGFLUSH); each path's calls in $log"
if [[ $cases == nobody ]]; then
    as_user nobody-replace yes 10
    as_user nobody-new no 10
else
    save_path replace-nameless yes no "$small"
    save_path replace-named yes no "$small" named
    save_path new-nameless no no "$small"
    save_path new-named no no "$small" named
    save_path in-place yes yes "$small"
    save_path replace-1MiB yes no "$big"
fi
echo "$row: $((failed ? 1 : 0)) failed, in $((SECONDS - started)) s"
exit "$failed"
