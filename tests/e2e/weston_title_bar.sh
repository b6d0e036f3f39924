#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The main window on weston, a Wayland compositor that draws no title bars:
# it draws its own, with the title and no buttons. Where Qt's own title bar
# has its minimise and maximise buttons a click does nothing, nor does a
# double click on the title (maximising a window of fixed size is a
# protocol error that ends the program there); a drag on the title moves
# the window, and Esc still ends the program.
# Usage: weston_title_bar.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/weston.sh"

start_weston
work=$(mktemp -d)
cp "$data/10_D.txt" "$work/"
program_err=$work/stderr
(cd "$work" && QT_QPA_PLATFORMTHEME="" exec "$program" 2>"$program_err") &
program_pid=$!

box=$(wait_window_box) || exit 1
IFS='x+' read -r width height left top <<<"$box"
((width > 600 && height > 440)) || fail "the window is $box, smaller than its client area"
right=$((left + width)) bar=$((top + 15))

# The right end of the title bar, where the buttons would be, is of one
# colour: no button is drawn.
colours=$(convert "$work/screen.png" -crop "80x12+$((right - 82))+$((top + 6))" -format '%k' info:)
((colours == 1)) || fail "the title bar's right end has $colours colours: buttons are drawn"

# Where Qt's own title bar has its minimise, maximise and close buttons
# (18 pixels wide, 5 apart, 8 from the right), then a double click on the
# title: the window stays where it was, as large as it was.
for spot in "minimise|$((right - 63))|1" "maximise|$((right - 40))|1" "title|$((left + width / 3))|2"; do
    IFS='|' read -r name x clicks <<<"$spot"
    xdotool mousemove --sync "$x" "$bar" click --repeat "$clicks" --delay 80 1
    sleep 0.5
    running "$program_pid" || fail "a click on the $name spot ended the program"
    now=$(wait_window_box) || exit 1
    [[ $now == "$box" ]] || fail "a click on the $name spot made the window $now, not $box"
done

# A drag on the title moves the window with the pointer, towards the
# middle of the screen so that it stays whole on it.
dx=$((left > 512 - width / 2 ? -40 : 40)) dy=$((top > 384 - height / 2 ? -30 : 30))
xdotool mousemove --sync $((left + width / 3)) "$bar" mousedown 1 sleep 0.2 \
    mousemove_relative --sync -- "$dx" "$dy" sleep 0.2 mouseup 1
moved=$(wait_window_box) || exit 1
[[ $moved == "${width}x${height}+$((left + dx))+$((top + dy))" ]] ||
    fail "a drag by $dx,$dy on the title made the window $moved, from $box"

# Esc in the window ends the program as on X11.
xdotool mousemove --sync $((left + dx + width / 2)) $((top + dy + height / 2)) click 1
xdotool key Escape
program_exit "Esc did not end the program"
[[ $program_status == 0 ]] || fail "exit status $program_status"
echo "PASS: on weston the window draws its own title bar without buttons; clicks where Qt's buttons would be and a double click on the title leave it as it was, a drag moves it, Esc ends the program"
