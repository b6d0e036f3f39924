#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Copies a font file, marked as its family's bold face.

URW Gothic's Demi says weight 600 and sets no bold flag. Windows' GDI
(Wine's, at least) then takes the book face for a bold request and
thickens it by itself, which is wider than the real Demi. Marked bold,
the Demi is what a bold request gets. The glyphs stay as they are.

Usage: mark-bold.py SOURCE TARGET
"""
import sys

from fontTools.ttLib import TTFont

BOLD_WEIGHT = 700
FS_BOLD, FS_REGULAR = 1 << 5, 1 << 6
MAC_BOLD = 1 << 0

source, target = sys.argv[1:]
font = TTFont(source)
os2 = font["OS/2"]
os2.usWeightClass = BOLD_WEIGHT
os2.fsSelection = (os2.fsSelection | FS_BOLD) & ~FS_REGULAR
font["head"].macStyle |= MAC_BOLD
font.save(target)
