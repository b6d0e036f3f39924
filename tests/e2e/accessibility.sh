#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window as a screen reader reads it through AT-SPI, from outside the
# process, on a session bus of its own (atspi_tree.py).
# Usage: accessibility.sh PROGRAM DATA_DIR OUTPUT_DIR
set -uo pipefail
program=$1 data=$2
source "$(dirname "$0")/x11.sh"

command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

start_xvfb
work=$(mktemp -d)
cp "$data/10_D.txt" "$work/"
# In English, whatever the machine's locale: the words that are only heard
# follow the user's language.
env LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_tree.py" "$program" "$work"
