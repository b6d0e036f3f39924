// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWindow;

// Asks the X window manager for a title bar and a border without buttons,
// the window moved and resized as before. Qt's own hints for a title
// without buttons name no decorations at all. Does nothing off X11 or
// before the native window exists.
void SetTitleAndBorderOnly(QWindow* window);
