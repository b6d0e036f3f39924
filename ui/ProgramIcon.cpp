// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIcon.h"

#include <QDir>
#include <QFileInfo>

QIcon ProgramIcon()
{
    // PNGs rather than the SVG: Qt draws SVG only with a plugin the
    // program would then depend on.
    QIcon icon;
    for (const QFileInfo& png : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files)) {
        icon.addFile(png.filePath());
    }
    return icon;
}
