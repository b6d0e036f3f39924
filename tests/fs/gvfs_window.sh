#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A network share as GNOME's file manager opens it (its FUSE bridge to a
# private sftp server, places.sh), through the real window under Xvfb:
# the program started in the share's folder, "Megnyitás", both saves
# (one over an old list file, one new) with "A mentés sikeres!", the
# files byte for byte on the server and nothing beside them, Esc ends it
# with status 0. The boxes' texts are read as a screen reader reads them.
# The program runs under strace where it can; a failure shows its failed
# file calls.
# Usage: gvfs_window.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$(realpath "$1") data=$2 out=$3
here=$(dirname "$0")
mkdir -p "$out" || exit 1
row=gvfs-sftp
source "$here/places.sh"
with_session_bus "$out/gvfs_window.bus.log" "$0" "$@"
source "$here/../e2e/x11.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

start_place

trace=$out/gvfs_window.strace
tracer=()
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    tracer=(strace -f -o "$trace" -e "trace=%file,fchmod,fchown,flistxattr,fgetxattr,fsetxattr,ftruncate,fsync")
fi
failed_calls() {
    [[ -s $trace ]] || return 0
    echo "failed file calls (whole trace: $trace):" >&2
    grep -E '= -1 E' "$trace" | grep -e '10d_' -e '"\."' -e 'chmod' -e 'chown' -e 'xattr' | sed 's/^/    /' >&2
}
# Both clean-ups: the window's first, while the share is still there.
trap 'status=$?; ((status == 0)) || failed_calls; e2e_cleanup "$status"; cleanup' EXIT

start_xvfb
program_err=$scratch/stderr
start_program "$place" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${tracer[@]}" "$program"
app_title=$(program_title "$program")
main=$(wait_window "Fájlkezelés") || exit 1

click_control "$main" open
for side in 1 2; do
    click_control "$main" "save$side"
    box=$(wait_window "$app_title") || exit 1
    text=$(/usr/bin/python3 "$here/../e2e/box_text.py" "$app_title" "$app_title")
    key_in "$box" Return
    wait_gone "$app_title"
    [[ $text == "A mentés sikeres!" ]] || fail "save $side: the box says '$text'"
    cmp -s "$data/10d_$side.txt" "$backing/10d_$side.txt" || fail "10d_$side.txt differs on the server"
done
left=$(find "$backing" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -vx -e 10_D.txt -e 10d_1.txt -e 10d_2.txt)
[[ -z $left ]] || fail "left beside the lists: $left"

expect_exit_on_escape "$main"
echo "PASS: GNOME's sftp bridge in the real window: open, both saves, the bytes on the server, nothing beside"
