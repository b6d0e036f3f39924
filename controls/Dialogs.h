// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The plain message dialog: modal, no icon, one "OK" button, the
// application title as caption, centred on the screen. Returns when the
// user closes it (the button, Enter or Esc).
void ShowMessage(const QString& text);
