// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether the program runs on a Wayland compositor that draws no title
// bars (weston, GNOME's mutter), where Qt would draw its own: one that
// offers to minimise and maximise every window, whatever its flags and
// size. Asked once, over a connection of its own (one round trip); false
// off Wayland.
bool CompositorDrawsNoTitleBars();
