#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs cases of a cross-built Qt test on the platform plugin and options
# that the program itself chooses on Windows, under Wine in Xvfb with a
# window manager: there the fonts are those that Windows draws with, which
# the offscreen runs do not have.
# Usage: wine_qt_platform.sh OUTPUT_DIR TEST.exe [FUNCTION...]
set -uo pipefail
out=$1 program=$(realpath "$2")
shift 2
source "$(dirname "$0")/x11.sh"
source "$(dirname "$0")/wine.sh"

start_xvfb
start_wine "$out/wineprefix"
# The log comes back through a file, as for the offscreen runs.
QT_QPA_PLATFORMTHEME='' bash "$(dirname "$0")/../support/wine-qt-test.sh" \
    timeout 300 "${wine[@]}" "$program" "$@"
