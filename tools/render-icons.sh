#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the PNG icons from the one SVG, for desktops and window frames
# that take no SVG. `make icons` runs it; commit the PNGs after a change.
# Usage: render-icons.sh
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"

for size in 16 22 24 32 48 64 128 256; do
    # -strip drops the time stamps, so an unchanged drawing gives the same bytes.
    rsvg-convert -w "$size" -h "$size" fajlkezeles.svg | convert png:- -strip "png:${size}.png"
done
echo "render-icons: PNGs written in packaging/icons"
