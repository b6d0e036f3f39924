// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colors.h"

#include <QApplication>
#include <QStyle>

// No system colour settings here: the theme's palette stands in.
QColor ResolveColor(TColor color)
{
    return ResolveColor(color, QGuiApplication::palette());
}

// No system setting: Adwaita's and others' high-contrast styles say it in
// their names.
bool IsHighContrast()
{
    const QStyle* style = QApplication::style();
    return style && style->name().contains(QStringLiteral("highcontrast"), Qt::CaseInsensitive);
}
