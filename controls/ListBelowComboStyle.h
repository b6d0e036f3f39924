// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QStyle;

// The application's style, except that a combo box opens its list below
// itself, as wide as the box, with its visible-item count (Fusion would open
// a menu over the box instead). One shared instance, owned by the application.
QStyle* ListBelowComboStyle();
