// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

// A face that layouts may name, and the faces that stand in for it where
// it is missing, best first. A stand-in may name its foundry in brackets,
// as Qt's faces do, to pick one copy of a family that comes in several.
struct FontStandIn {
    QString face;
    QStringList standIns;
};

// Makes each missing face of the table resolve to the first of its
// stand-ins that is installed. Faces that are there stay as they are.
void InstallFontStandIns(const QList<FontStandIn>& table);

// The font with a missing face swapped for its stand-in at once.
// Qt would find the stand-in by itself, but only after asking the system
// for fallbacks of the missing face, which costs more than the whole rest
// of a font's loading.
QFont WithStandIn(QFont font);
