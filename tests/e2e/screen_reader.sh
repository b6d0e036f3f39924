#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window heard through a real screen reader, Orca, in English and in
# Hungarian (screen_reader.py), each on a session bus of its own.
# Usage: screen_reader.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 out=$3
source "$(dirname "$0")/x11.sh"

[[ -x /usr/bin/orca ]] || { echo "SKIP: orca is not installed"; exit 77; }
command -v speech-dispatcher >/dev/null || { echo "SKIP: speech-dispatcher is not installed"; exit 77; }
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
    { echo "SKIP: speech-dispatcher-espeak-ng is not installed"; exit 77; }
command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
locale -a 2>/dev/null | grep -qix 'hu_HU.utf-\?8' ||
    { echo "SKIP: the locale hu_HU.UTF-8 is not generated (tools/install-deps.sh screen-reader makes it)"; exit 77; }

start_xvfb
# Orca follows the active window, which a window manager sets.
openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
trap 'e2e_cleanup $?; stop "$openbox_pid"' EXIT

failed=0
for lang in C.UTF-8 hu_HU.UTF-8; do
    work=$(mktemp -d)
    mkdir -p "$work/work" "$work/home/.config" "$work/run"
    chmod 700 "$work/run"
    printf '1 Kiss Ádám\r\n2 Nagy Éva\r\n1 Tóth Ödön\r\n2 Szabó Piroska\r\n' >"$work/work/10_D.txt"
    if ! env LANG="$lang" LANGUAGE= LC_ALL= HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/home/.local/share" \
        timeout 300 dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader.py" \
        "$program" "$work"; then
        failed=1
        cp "$work/orca.log" "$out/screen-reader-$lang.log" 2>/dev/null &&
            echo "Orca's log: $out/screen-reader-$lang.log" >&2
    fi
    rm -rf "$work"
    work=
done
((failed == 0)) || exit 1
echo "PASS: Orca speaks every step in English and in Hungarian"
