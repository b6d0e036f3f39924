#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window on an X server with no window manager, as in kiosk sessions:
# the decoration hints ask for a title and a border without buttons, and
# Esc still ends the program after a message box has closed, although
# nobody gives the window the focus back.
# Usage: bare_x.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1
source "$(dirname "$0")/x11.sh"

start_xvfb
work=$(mktemp -d)
start_program "$work" "$program"
main=$(wait_window "Fájlkezelés") || exit 1

# flags (functions | decorations), functions (move | resize), decorations
# (border | title), no input mode, no status.
hints=$(xprop -id "$main" _MOTIF_WM_HINTS)
[[ $hints == *"= 0x3, 0x6, 0xa, 0x0, 0x0" ]] || fail "decoration hints: $hints"

# The failed open's error box, closed with Esc.
app_title=$(program_title "$program")
click_control "$main" open
box=$(wait_window "$app_title") || exit 1
key_in "$box" Escape
wait_gone "$app_title"

# Esc goes wherever X sends the keys now; no one focuses the window.
xdotool key --clearmodifiers Escape
program_exit "Esc after the message box did not end the program"
[[ $program_status == 0 ]] || fail "exit status $program_status"
echo "PASS: title-and-border hints; Esc after a message box ends the program"
