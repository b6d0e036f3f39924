# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash disable=SC2034 # what a place sets, the sourcing script reads
# The places users keep lists on, each mounted in a private scratch folder
# by its function place_NAME, and undone on exit. Source it after setting
# row; a place that the machine can't mount ends the script with 77 and a
# line saying why.

# What the sourcing script shares with this file, and nothing else:
: "${row:?}" "${data:?}" # set before sourcing: the place's name, the test data
scratch='' seed=''       # the private folder; the fixtures: source, old first list
place=''                 # the folder of the lists, seeded
full=yes                 # no: writes go to a cache first, filling tells nothing;
#                          any: the file system can't tell a full disk (sftp)
writable=yes             # no for a read-only place
backing=''               # the lists' folder as the server or remote holds it
# later COMMAND...: runs on exit, last first. skip REASON: ends with 77.

# GNOME's bridge runs on a session bus of the row's own: with_session_bus
# SCRIPT ARGS... runs the script again there. The bus and the services it
# starts talk on their standard error: into a log in $1, the script's own
# messages through descriptor 3.
with_session_bus() {
    local log=$1
    shift
    if [[ $row == gvfs-* && -z ${FAJL_FS_SESSION_BUS:-} ]] && command -v dbus-run-session >/dev/null; then
        exec 3>&2
        FAJL_FS_SESSION_BUS=1 exec dbus-run-session -- bash "$@" 2>"$log"
    fi
    [[ -z ${FAJL_FS_SESSION_BUS:-} ]] || exec 2>&3 3>&-
}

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

seed_into() {
    mkdir -p "$1" && cp "$seed/10_D.txt" "$seed/10d_1.txt" "$1/"
}

# The places; each sets the variables above.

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
    serve_small_folder
    serve_on_free_port sshd run_sshd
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
run_sshd() {
    local keys=$scratch/keys
    exec /usr/sbin/sshd -D -e -f /dev/null -o ListenAddress=127.0.0.1 -o Port="$port" \
        -o HostKey="$keys/host" -o AuthorizedKeysFile="$keys/authorized_keys" \
        -o PidFile=none -o UsePAM=no -o PermitRootLogin=prohibit-password \
        -o PasswordAuthentication=no -o KbdInteractiveAuthentication=no -o StrictModes=no \
        -o "Subsystem=sftp internal-sftp"
}

# The folder a server shares: a small tmpfs, seeded. Its client passes a
# full disk on as some other error, or none.
serve_small_folder() {
    served=$scratch/served
    small_tmpfs "$served"
    seed_into "$served/lists"
    full=any
}

# Starts a server on a free port of 127.0.0.1 and sets port: $2 is a
# function that runs it (exec) on $port; $1 names it.
serve_on_free_port() {
    local name=$1 run=$2 _
    for _ in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 20000))
        "$run" 2>"$scratch/$name.log" &
        later kill $!
        for _ in $(seq 50); do
            (: </dev/tcp/127.0.0.1/"$port") 2>/dev/null && return 0
            kill -0 $! 2>/dev/null || break
            sleep 0.1
        done
    done
    skip "$name did not start: $(tail -1 "$scratch/$name.log")"
}

# A private SMB server: smbd on a free port, sharing the folder to guests
# as root, every state file in the scratch folder. It leads a process
# group of its own: on its way out it ends its whole group.
start_smb_server() {
    need_commands smbd
    serve_small_folder
    mkdir "$scratch/smb"
    serve_on_free_port smbd run_smbd
}
run_smbd() {
    local state=$scratch/smb folder
    for folder in private lock state cache pid ncalrpc; do
        mkdir -p "$state/$folder"
    done
    cat >"$state/smb.conf" <<EOF
[global]
    server role = standalone server
    interfaces = 127.0.0.1
    bind interfaces only = yes
    smb ports = $port
    disable netbios = yes
    private dir = $state/private
    lock directory = $state/lock
    state directory = $state/state
    cache directory = $state/cache
    pid directory = $state/pid
    ncalrpc dir = $state/ncalrpc
    log file = $state/log
    map to guest = Bad User
    guest account = root
    load printers = no
    printcap name = /dev/null
    disable spoolss = yes
[lists]
    path = $served
    read only = no
    guest ok = yes
    force user = root
EOF
    exec smbd --foreground -s "$state/smb.conf"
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
# FAT32's smallest size; the driver answers a full disk with EPERM.
place_fat32() {
    fuse_image_place 33M mkfs.vfat fusefat -F 32
    mount_with fusefat -o rw+ "$scratch/fs.img" "$scratch/mnt"
    place=$scratch/mnt/lists
    seed_into "$place"
    full=any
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
# private session bus, started with an ssh that knows the throwaway keys;
# the SMB share as a guest.
place_gvfs-sftp() {
    need_gvfs sftp ssh
    start_sftp_server
    gvfs_mount "sftp://root@127.0.0.1:$port$served" 'sftp:*'
    place=$gvfs_place$served/lists
    backing=$served/lists
}
place_gvfs-smb() {
    need_gvfs smb smbd
    start_smb_server
    gvfs_mount "smb://127.0.0.1:$port/lists" 'smb-share:*' -a
    place=$gvfs_place/lists
    backing=$served/lists
}
need_gvfs() {
    need_fuse
    need_commands gio "$2"
    [[ -x /usr/libexec/gvfsd && -x /usr/libexec/gvfsd-fuse && -x /usr/libexec/gvfsd-$1 ]] ||
        skip "gvfs-backends or gvfs-fuse is not installed"
    [[ -n ${FAJL_FS_SESSION_BUS:-} ]] || skip "dbus-run-session is not installed"
}
# Mounts URI with gio mount OPTION... through gvfsd, its FUSE bridge in the
# scratch folder; sets gvfs_place to the folder the bridge shows it at, the
# one whose name matches PATTERN. Usage: gvfs_mount URI PATTERN OPTION...
gvfs_place=''
gvfs_mount() {
    local uri=$1 pattern=$2 runtime=$scratch/gvfs
    shift 2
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
    message=$(timeout 20 gio mount "$@" "$uri" 2>&1 </dev/null) || skip "gio mount failed: $message"
    later timeout 10 gio mount -u "$uri"
    gvfs_place=$(find "$runtime/gvfs" -mindepth 1 -maxdepth 1 -name "$pattern" | head -1)
    [[ -n $gvfs_place ]] || skip "the bridge shows no $pattern under $runtime/gvfs"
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
# Changes are written into the archive when it is unmounted, by the
# driver after the unmount returns: archive_written waits for that, and
# the check reads them there too. Its files wait in memory and a
# temporary folder, so there is no full file system to meet.
archivemount_pid='' # fuse-zip's too
# Debian 12's archivemount (0.8.7) writes a file renamed in the mount
# back under the name it was made with; the save knows the driver by its
# mount's type and writes the lists in place there, so the row reads them
# back from the tar after the unmount like the zip's.
place_archivemount() {
    need_fuse
    need_commands archivemount tar
    mkdir -p "$scratch/tree/lists" "$scratch/mnt"
    cp "$seed"/10_D.txt "$seed"/10d_1.txt "$scratch/tree/lists/"
    tar -C "$scratch/tree" -cf "$scratch/lists.tar" lists
    archivemount -f "$scratch/lists.tar" "$scratch/mnt" 2>"$scratch/archivemount.log" &
    archivemount_pid=$!
    later archive_written
    wait_mounted "$scratch/mnt" || skip "archivemount failed: $(tail -1 "$scratch/archivemount.log")"
    later unmount "$scratch/mnt"
    place=$scratch/mnt/lists
    full=no
}
archive_written() {
    local _
    for _ in $(seq 100); do
        kill -0 "$archivemount_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill "$archivemount_pid"
}
# A zip through fuse-zip, which also keeps the changes in memory and
# writes the archive when it is unmounted (archive_written waits for it).
place_fuse-zip() {
    need_fuse
    need_commands fuse-zip python3
    mkdir -p "$scratch/tree/lists" "$scratch/mnt"
    cp "$seed"/10_D.txt "$seed"/10d_1.txt "$scratch/tree/lists/"
    (cd "$scratch/tree" && python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    for name in sys.argv[2:]:
        archive.write(name)' "$scratch/lists.zip" lists lists/10_D.txt lists/10d_1.txt)
    fuse-zip -f "$scratch/lists.zip" "$scratch/mnt" 2>"$scratch/fuse-zip.log" &
    archivemount_pid=$!
    later archive_written
    wait_mounted "$scratch/mnt" || skip "fuse-zip failed: $(tail -1 "$scratch/fuse-zip.log")"
    later unmount "$scratch/mnt"
    place=$scratch/mnt/lists
    full=no
}
# Prints list file $1 (10d_1.txt) as the archive written back holds it.
archived_list() {
    case $row in
    archivemount) tar -xOf "$scratch/lists.tar" "lists/$1" ;;
    fuse-zip) python3 -c 'import sys, zipfile
sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))' "$scratch/lists.zip" "lists/$1" ;;
    esac
}
# rclone's mount as a user starts it, writing straight to the remote: of
# a small local folder, and of the private sftp server. rclone-cache
# writes through rclone's cache, as its manual advises for programs that
# write files, and uploads a few seconds after the save; the remote's
# space is met then, after the save.
place_rclone() {
    need_fuse
    need_commands rclone
    serve_small_folder
    rclone_mount "$served" off
}
place_rclone-sftp() {
    need_fuse
    need_commands rclone
    start_sftp_server
    rclone_mount ":sftp,host=127.0.0.1,port=$port,user=root,key_file=$scratch/keys/user,known_hosts_file=$scratch/keys/known_hosts:$served" off
}
place_rclone-cache() {
    need_fuse
    need_commands rclone
    serve_small_folder
    full=no
    rclone_mount "$served" writes
}
# Usage: rclone_mount REMOTE CACHE_MODE
rclone_mount() {
    mkdir -p "$scratch/mnt"
    : >"$scratch/rclone.conf"
    rclone mount "$1" "$scratch/mnt" --config "$scratch/rclone.conf" \
        --cache-dir "$scratch/rclone-cache" --vfs-cache-mode "$2" 2>"$scratch/rclone.log" &
    later kill $!
    wait_mounted "$scratch/mnt" || skip "rclone mount failed: $(tail -1 "$scratch/rclone.log")"
    later unmount "$scratch/mnt"
    place=$scratch/mnt/lists
    backing=$served/lists
}

# Makes the scratch folder and the fixtures, then mounts the row's place.
start_place() {
    declare -F "place_$row" >/dev/null || {
        echo "no place '$row'" >&2
        exit 2
    }
    scratch=$(mktemp -d /tmp/fajl-fs.XXXXXX) || exit 1
    chmod 700 "$scratch"
    # Ended by a signal (ctest's timeout), the script still unmounts.
    trap cleanup EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # The source and an old first list file, to save over.
    seed=$scratch/seed
    mkdir "$seed"
    cp "$data/10_D.txt" "$seed/"
    printf 'régi lista\r\n' >"$seed/10d_1.txt"
    "place_$row"
}
