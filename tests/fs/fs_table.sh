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
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../e2e/data
all_rows=(ext4 xfs btrfs exfat ntfs fat32 sshfs gvfs-sftp overlay overlay-squashfs squashfs archivemount
    rclone rclone-sftp)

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
# GNOME's bridge runs on a session bus of the row's own. The bus and the
# services it starts talk on their standard error: into a log, the row's
# own messages through descriptor 3.
if [[ $row == gvfs-sftp && -z ${FAJL_FS_SESSION_BUS:-} ]] && command -v dbus-run-session >/dev/null; then
    exec 3>&2
    FAJL_FS_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$probe" "$out" "$row" 2>"$out/fs-$row.bus.log"
fi
[[ -z ${FAJL_FS_SESSION_BUS:-} ]] || exec 2>&3 3>&-

# What the row undid on exit, last first; each entry a quoted command.
undo=()
later() {
    local command
    printf -v command '%q ' "$@"
    undo+=("$command")
}
cleanup() {
    local i
    for ((i = ${#undo[@]} - 1; i >= 0; i--)); do
        eval "${undo[i]}" >/dev/null 2>&1
    done
    rm -rf "$scratch"
}
scratch=$(mktemp -d /tmp/fajl-fs.XXXXXX) || exit 1
chmod 700 "$scratch"
trap cleanup EXIT

skip() {
    echo "$row: SKIP: $*"
    exit 77
}
need_root() {
    ((EUID == 0)) || skip "mounting needs root"
}
need_commands() {
    local command
    for command; do
        command -v "$command" >/dev/null || skip "$command is not installed"
    done
}
need_kernel() {
    grep -qw "$1" /proc/filesystems || modprobe "$1" 2>/dev/null ||
        skip "the kernel has no $1"
}
need_fuse() {
    need_root
    [[ -c /dev/fuse ]] || skip "no /dev/fuse"
    need_kernel fuse
}
need_loop() {
    need_root
    losetup -f >/dev/null 2>&1 || skip "no free loop device"
}

# Waits up to ten seconds for a mount at $1.
wait_mounted() {
    local _
    for _ in $(seq 100); do
        mountpoint -q "$1" && return 0
        sleep 0.1
    done
    return 1
}
unmount() {
    umount "$1" 2>/dev/null || umount -l "$1"
}
# Mounts with the given command (its last argument the mount point) and
# undoes it on exit; a mount that fails skips the row with its message.
mount_with() {
    local point=${*: -1} message
    mkdir -p "$point"
    message=$("$@" 2>&1) || skip "$1 failed: ${message//$'\n'/ }"
    wait_mounted "$point" || skip "$1 did not mount $point"
    later unmount "$point"
}
# A sparse image of $2 in the scratch folder, named $1.
image() {
    truncate -s "$2" "$scratch/$1"
    echo "$scratch/$1"
}
# A tmpfs of 16 MiB at $1: the place behind a network share or an
# overlay, small enough to fill.
small_tmpfs() {
    mount_with mount -t tmpfs -o size=16m,mode=700 tmpfs "$1"
}

# The fixtures: the source and an old first list file, to save over.
seed=$scratch/seed
mkdir "$seed"
cp "$data/10_D.txt" "$seed/"
printf 'régi lista\r\n' >"$seed/10d_1.txt"
# A source whose first list is larger than anything left on a full place.
mkdir "$scratch/big"
{
    printf '1 '
    head -c $((2 * 1024 * 1024)) /dev/zero | tr '\0' x
    printf '\r\n'
} >"$scratch/big/10_D.txt"

seed_into() {
    mkdir -p "$1" && cp "$seed/10_D.txt" "$seed/10d_1.txt" "$1/"
}

# The places. Each sets place (the folder of the lists, seeded), and
# full (no where filling it tells nothing: writes go to a cache first;
# any where the file system can't tell a full disk from another failure,
# as sftp can't), and writable (no for a read-only place).
# backing is the lists' folder as the server or remote holds it, checked
# too once what was saved has arrived there.
place='' full=yes writable=yes backing=''

loop_place() {
    local type=$1 size=$2
    shift 2
    need_loop
    need_kernel "$type"
    need_commands "mkfs.$type"
    local img
    img=$(image "$type.img" "$size")
    "mkfs.$type" "$@" "$img" >/dev/null 2>&1 || skip "mkfs.$type failed"
    mount_with mount -o loop "$img" "$scratch/mnt"
    place=$scratch/mnt/lists
    seed_into "$place"
}

fuse_image_place() {
    local size=$1 mkfs=$2 driver=$3
    shift 3
    need_fuse
    need_commands "$mkfs" "$driver"
    local img
    img=$(image fs.img "$size")
    "$mkfs" "$@" "$img" >/dev/null 2>&1 || skip "$mkfs failed"
}

# A private sftp server on 127.0.0.1: sshd on a free port with a
# throwaway host key, letting in one throwaway key. Sets served (its
# folder, a small tmpfs), port, and ssh_config for the clients.
served='' port='' ssh_config=''
start_sftp_server() {
    need_commands sshd ssh ssh-keygen
    [[ -x /usr/sbin/sshd ]] || skip "sshd is not installed"
    local keys=$scratch/keys
    mkdir -m 700 "$keys"
    local key
    for key in host user; do
        ssh-keygen -q -t ed25519 -N '' -f "$keys/$key" || skip "ssh-keygen failed"
    done
    cp "$keys/user.pub" "$keys/authorized_keys"
    if [[ ! -d /run/sshd ]]; then
        mkdir -m 755 /run/sshd
        later rmdir /run/sshd
    fi
    served=$scratch/served
    small_tmpfs "$served"
    seed_into "$served/lists"
    full=any
    local _
    for _ in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 20000))
        /usr/sbin/sshd -D -e -f /dev/null -o ListenAddress=127.0.0.1 -o Port="$port" \
            -o HostKey="$keys/host" -o AuthorizedKeysFile="$keys/authorized_keys" \
            -o PidFile=none -o UsePAM=no -o PermitRootLogin=prohibit-password \
            -o PasswordAuthentication=no -o KbdInteractiveAuthentication=no -o StrictModes=no \
            -o "Subsystem=sftp internal-sftp" 2>"$scratch/sshd.log" &
        later kill $!
        for _ in $(seq 50); do
            (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null && break 2
            running_job $! || continue 2
            sleep 0.1
        done
    done
    (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null || skip "sshd did not start: $(tail -1 "$scratch/sshd.log")"
    ssh_config=$scratch/ssh_config
    printf '[127.0.0.1]:%s %s\n' "$port" "$(cut -d' ' -f1,2 "$keys/host.pub")" >"$keys/known_hosts"
    cat >"$ssh_config" <<EOF
Host *
    User root
    IdentityFile $keys/user
    IdentitiesOnly yes
    UserKnownHostsFile $keys/known_hosts
    StrictHostKeyChecking yes
    BatchMode yes
    LogLevel ERROR
EOF
}
running_job() {
    kill -0 "$1" 2>/dev/null
}

place_ext4() { loop_place ext4 16M -q -F; }
place_xfs() { loop_place xfs 300M -q -f; }
place_btrfs() { loop_place btrfs 128M -q -f; }
# The exFAT driver takes a block device only.
place_exfat() {
    need_loop
    fuse_image_place 16M mkfs.exfat mount.exfat-fuse
    local device
    device=$(losetup -f --show "$scratch/fs.img") || skip "losetup failed"
    later losetup -d "$device"
    mount_with mount.exfat-fuse "$device" "$scratch/mnt"
    place=$scratch/mnt/lists
    seed_into "$place"
}
place_ntfs() {
    fuse_image_place 16M mkntfs ntfs-3g -F -Q
    mount_with ntfs-3g "$scratch/fs.img" "$scratch/mnt"
    place=$scratch/mnt/lists
    seed_into "$place"
}
place_fat32() {
    fuse_image_place 40M mkfs.vfat fusefat -F 32
    mount_with fusefat -o rw+ "$scratch/fs.img" "$scratch/mnt"
    place=$scratch/mnt/lists
    seed_into "$place"
}
place_sshfs() {
    need_fuse
    need_commands sshfs
    start_sftp_server
    mount_with sshfs -F "$ssh_config" -p "$port" "root@127.0.0.1:$served" "$scratch/mnt"
    place=$scratch/mnt/lists
    backing=$served/lists
}
# GNOME's FUSE bridge, as its file manager mounts a share: gvfsd on a
# private session bus, started with an ssh that knows the throwaway keys.
place_gvfs-sftp() {
    need_fuse
    need_commands gio ssh
    [[ -x /usr/libexec/gvfsd && -x /usr/libexec/gvfsd-fuse && -x /usr/libexec/gvfsd-sftp ]] ||
        skip "gvfs-backends or gvfs-fuse is not installed"
    [[ -n ${FAJL_FS_SESSION_BUS:-} ]] || skip "dbus-run-session is not installed"
    start_sftp_server
    gvfs_mount "$scratch/gvfs" "sftp://root@127.0.0.1:$port$served"
    place=$gvfs_place/lists
    backing=$served/lists
}
# Mounts URI through gvfsd, its FUSE bridge under $1 (the runtime folder);
# sets gvfs_place to the folder the bridge shows it at.
gvfs_place=
gvfs_mount() {
    local runtime=$1 uri=$2
    mkdir -m 700 "$runtime" "$scratch/bin"
    printf '#!/bin/sh\nexec /usr/bin/ssh -F %q "$@"\n' "$ssh_config" >"$scratch/bin/ssh"
    chmod +x "$scratch/bin/ssh"
    export XDG_RUNTIME_DIR=$runtime PATH=$scratch/bin:$PATH
    command -v dbus-update-activation-environment >/dev/null &&
        dbus-update-activation-environment XDG_RUNTIME_DIR PATH >/dev/null 2>&1
    /usr/libexec/gvfsd --replace >/dev/null 2>&1 &
    later kill $!
    later fusermount3 -u -z "$runtime/gvfs"
    wait_mounted "$runtime/gvfs" || skip "gvfsd-fuse did not mount $runtime/gvfs"
    local message
    message=$(timeout 20 gio mount "$uri" 2>&1 </dev/null) || skip "gio mount failed: $message"
    later timeout 10 gio mount -u "$uri"
    gvfs_place=$(find "$runtime/gvfs" -mindepth 1 -maxdepth 1 -name 'sftp:*' | head -1)
    [[ -n $gvfs_place ]] || skip "the bridge shows no sftp share under $runtime/gvfs"
    gvfs_place+=$served
}
place_overlay() {
    need_root
    need_kernel overlay
    local lower=$scratch/lower
    seed_into "$lower/lists"
    overlay_over "$lower"
}
# An overlay whose upper layer is a small tmpfs, over the folder $1.
overlay_over() {
    small_tmpfs "$scratch/upper"
    mkdir "$scratch/upper/data" "$scratch/upper/work"
    mount_with mount -t overlay overlay \
        -o "lowerdir=$1,upperdir=$scratch/upper/data,workdir=$scratch/upper/work" "$scratch/mnt"
    place=$scratch/mnt/lists
}
squashfs_of_seed() {
    need_loop
    need_kernel squashfs
    need_commands mksquashfs
    mkdir -p "$scratch/tree/lists"
    cp "$seed"/10_D.txt "$seed"/10d_1.txt "$scratch/tree/lists/"
    mksquashfs "$scratch/tree" "$scratch/lists.sqfs" -quiet -no-progress >/dev/null 2>&1 ||
        skip "mksquashfs failed"
    mount_with mount -t squashfs -o loop,ro "$scratch/lists.sqfs" "$scratch/sqfs"
}
place_overlay-squashfs() {
    need_kernel overlay
    squashfs_of_seed
    overlay_over "$scratch/sqfs"
}
place_squashfs() {
    squashfs_of_seed
    place=$scratch/sqfs/lists
    writable=no
}
# Changes are written into the archive when it is unmounted; the check
# reads them there too. Its files wait in memory and a temporary folder,
# so there is no full file system to meet.
place_archivemount() {
    need_fuse
    need_commands archivemount tar
    mkdir -p "$scratch/tree/lists"
    cp "$seed"/10_D.txt "$seed"/10d_1.txt "$scratch/tree/lists/"
    tar -C "$scratch/tree" -cf "$scratch/lists.tar" lists
    mount_with archivemount "$scratch/lists.tar" "$scratch/mnt"
    place=$scratch/mnt/lists
    full=no
}
# rclone's mount, written through its cache as a cloud drive is (the
# remote's space is met on upload, after the save): of a local folder,
# and of the private sftp server, whose uploads take their time.
place_rclone() {
    local remote=$scratch/remote
    seed_into "$remote/lists"
    rclone_mount "$remote"
    backing=$remote/lists
}
place_rclone-sftp() {
    need_fuse
    need_commands rclone
    start_sftp_server
    rclone_mount ":sftp,host=127.0.0.1,port=$port,user=root,key_file=$scratch/keys/user,known_hosts_file=$scratch/keys/known_hosts:$served"
    backing=$served/lists
}
rclone_mount() {
    need_fuse
    need_commands rclone
    mkdir -p "$scratch/mnt"
    : >"$scratch/rclone.conf"
    rclone mount "$1" "$scratch/mnt" --config "$scratch/rclone.conf" \
        --cache-dir "$scratch/rclone-cache" --vfs-cache-mode writes 2>"$scratch/rclone.log" &
    later kill $!
    wait_mounted "$scratch/mnt" || skip "rclone mount failed: $(tail -1 "$scratch/rclone.log")"
    later unmount "$scratch/mnt"
    place=$scratch/mnt/lists
    full=no
}

declare -F "place_$row" >/dev/null || {
    echo "fs_table: no row '$row'" >&2
    exit 2
}
"place_$row"

# SaveProbe, under strace where it can be traced.
trace=$out/fs-$row.strace
tracing=no
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    tracing=yes
    : >"$trace"
fi
run_probe() {
    if [[ $tracing == yes ]]; then
        strace -f -o "$scratch/trace" "$probe" "$@"
        cat "$scratch/trace" >>"$trace"
    else
        "$probe" "$@"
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
    free=$(df -B1 --output=avail "$place" | tail -1)
    fallocate -l "$((free > 65536 ? free - 65536 : 0))" "$place/filler" 2>/dev/null || rm -f "$place/filler"
    dd if=/dev/zero bs=64k oflag=append conv=notrunc of="$place/filler" 2>/dev/null
    dd if=/dev/zero bs=512 oflag=append conv=notrunc of="$place/filler" 2>/dev/null
    before=$(cksum <"$place/10d_1.txt")
    result=$(run_probe "$scratch/big/10_D.txt" "$place/10d_1.txt" -)
    save=$(outcome "$result" save1)
    code=${save%% *}
    if [[ $code == 0 || -z $code || ($full == yes && $code != 28 && $code != 112) ]]; then
        cell "${code:-none}"
    elif [[ $(cksum <"$place/10d_1.txt") != "$before" ]]; then
        cell "old list changed"
    elif left=$(others "$place" filler) && [[ -n $left ]]; then
        cell "left: $left"
    elif [[ $full == any ]]; then
        cell "ok $code"
    else
        cell ok
    fi
    rm -f "$place/filler"
fi

# The archive as written back on unmount holds the saved lists.
if [[ $row == archivemount && $failed == no ]]; then
    unmount "$scratch/mnt"
    for side in 1 2; do
        if ! tar -xOf "$scratch/lists.tar" "lists/10d_$side.txt" | cmp -s - "$data/10d_$side.txt"; then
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
