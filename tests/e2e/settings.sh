#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The settings frame as a user meets it, by keyboard only: the window's
# colour and the left list's colour typed into their colour boxes, the right
# list's font size raised with the Up key; the screen is checked pixel by
# pixel, and the list files are the same as without any setting.
# Usage: settings.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2 out=$3
source "$(dirname "$0")/x11.sh"

if ! command -v import >/dev/null || ! command -v convert >/dev/null; then
    echo "SKIP: ImageMagick is not installed"
    exit 77
fi

# The colour of one screen pixel as #RRGGBB.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'
}

# The darkest grey level (0 black .. 100 white) in a rectangle W H X Y.
darkest() {
    convert "$1" -crop "$2x$3+$4+$5" -colorspace Gray -format '%[fx:int(100*minima)]' info:
}

# Red, allowing the faint shade a style lays inside a frame.
nearly_red() {
    local c
    c=$(pixel "$@")
    (( 16#${c:1:2} >= 0xF0 && 16#${c:3:2} <= 0x10 && 16#${c:5:2} <= 0x10 ))
}

keys() {
    local window=$1 key
    shift
    for key in "$@"; do
        key_in "$window" "$key"
    done
}

start_xvfb
work=$(mktemp -d)
cp "$data/10_D.txt" "$work/"
start_program "$work" "$program"
app_title=$(program_title "$program")

main=$(wait_window "Fájlkezelés") || exit 1
eval "$(xdotool getwindowgeometry --shell "$main")"  # X, Y: the client area on screen
list1_x=$((X + 192)) list2_x=$((X + 416)) list_y=$((Y + 56))

# Whether the rows at the top of the list whose left edge is at $1 show
# text (dark) or not, on the screen now.
list_rows_dark() {
    import -window root "$out/settings_now.png" 2>/dev/null &&
        [[ $(darkest "$out/settings_now.png" 140 30 $(($1 + 5)) $((list_y + 5))) -lt 40 ]]
}
# Whether the right list's rows at 8 points reach down to where 16 points
# bring them, on the screen now.
list2_rows_grown() {
    import -window root "$out/settings_now.png" 2>/dev/null &&
        [[ $(darkest "$out/settings_now.png" 140 60 $((list2_x + 5)) $((list_y + 235))) -lt 40 ]]
}

# The focus starts on the left list: two Tabs reach "Megnyitás".
keys "$main" Tab Tab Return
wait_until 50 list_rows_dark "$list2_x" || fail "the open shows no lines"
import -window root "$out/settings_before.png" 2>/dev/null || fail "no screenshot"
before=$out/settings_before.png
# 15 rows at 8 points end well above the right list's bottom.
[[ $(darkest "$before" 140 60 $((list2_x + 5)) $((list_y + 235))) -gt 60 ]] \
    || fail "the right list is not at 8 points at start"

# Four more Tabs reach ColorBox1; typing picks an entry by its name.
keys "$main" Tab Tab Tab Tab
xdotool type --delay 50 clr
keys "$main" Tab
xdotool type --delay 50 cly
# ColorBox3, then SpinEdit1, which drives the right list: up to 16 points.
keys "$main" Tab Tab
for _ in $(seq 10); do keys "$main" Up; done
keys "$main" Tab Tab  # leave through SpinEdit2 to the left list
wait_until 50 list2_rows_grown
import -window root "$out/settings.png" 2>/dev/null || fail "no screenshot"
shot=$out/settings.png

[[ $(pixel "$shot" $((X + 2)) $((Y + 2))) == "#FF0000" ]] || fail "the window is not red"
nearly_red "$shot" $((X + 60)) $((Y + 190)) || fail "the settings frame is not red"
[[ $(pixel "$shot" $((list1_x + 150)) $((list_y + 290))) == "#FFFF00" ]] || fail "the left list is not yellow"
[[ $(pixel "$shot" $((list2_x + 150)) $((list_y + 290))) == "#FFFFFF" ]] || fail "the right list is not white"
read -r open_x open_y <<<"${control_point[open]}"
[[ $(pixel "$shot" $((X + open_x)) $((Y + open_y))) == $(pixel "$before" $((X + open_x)) $((Y + open_y))) ]] \
    || fail "the Megnyitás button changed colour"
# At 16 points the same 15 rows reach the right list's bottom.
[[ $(darkest "$shot" 140 60 $((list2_x + 5)) $((list_y + 235))) -lt 40 ]] \
    || fail "the right list's font did not grow"

# Both saves write what they write without any setting.
for side in "${list_numbers[@]}"; do
    click_control "$main" "save$side"
    box=$(wait_window "$app_title") || exit 1
    key_in "$box" Return
    wait_gone "$app_title"
    cmp "$data/10d_$side.txt" "$work/10d_$side.txt" || fail "10d_$side.txt differs"
done

expect_exit_on_escape "$main"
echo "PASS: window and list colours, list font size, same list files"
