#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window after an open, on real themes and scaled screens: one row per
# look, each screenshot read back by OCR (appearance_check.py). The
# screenshots stay in the output folder as appearance-ROW.png.
# Usage: appearance.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2 out=$3
source "$(dirname "$0")/x11.sh"

command -v tesseract >/dev/null || { echo "SKIP: tesseract-ocr is not installed"; exit 77; }
/usr/bin/python3 -c 'import PIL' 2>/dev/null || { echo "SKIP: python3-pil is not installed"; exit 77; }

# row | scale | the window's face | environment. The face shows that the
# theme took: a missing theme would leave the default, and the row would
# check nothing new.
rows=(
    "default|1|light|QT_QPA_PLATFORMTHEME="
    "dark|1|dark|QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"
    "high-contrast|1|dark|QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE=Adwaita-HighContrastInverse"
    "scale-1.5|1.5|light|QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=1.5"
    "scale-2|2|light|QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=2"
)

start_xvfb 2400x1600x24
failed=0
for row in "${rows[@]}"; do
    IFS='|' read -r name scale face environment <<<"$row"
    work=$(mktemp -d)
    cp "$data/10_D.txt" "$work/"
    # shellcheck disable=SC2086 # the environment is a list of words
    start_program "$work" env $environment "$program"
    main=$(wait_window "Fájlkezelés") || exit 1
    click_control "$main" open "$scale"
    sleep 1
    shot="$out/appearance-$name.png"
    import -window "$main" "$shot" 2>/dev/null || fail "$name: no screenshot"
    expect_exit_on_escape "$main"
    rm -rf "$work"
    if /usr/bin/python3 "$(dirname "$0")/appearance_check.py" "$shot" "$scale" "$face"; then
        echo "ok: $name"
    else
        echo "FAIL: $name (see $shot)"
        failed=1
    fi
done
((failed == 0)) || exit 1
echo "PASS: every theme and scale reads back"
