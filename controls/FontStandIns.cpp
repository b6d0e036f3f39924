// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontStandIns.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>

namespace {

// Missing face (lower case) to the first of its stand-ins that is there.
QHash<QString, QString>& Swaps()
{
    static QHash<QString, QString> swaps;
    return swaps;
}

// Whether a face is installed. hasFamily ignores a foundry named in
// brackets ("URW Gothic [UKWN]"), so such a face counts only where the
// system lists it so, which it does when the family comes from several.
bool Installed(const QString& face)
{
    if (!face.endsWith(u']')) {
        return QFontDatabase::hasFamily(face);
    }
    static const QStringList families = QFontDatabase::families();
    return families.contains(face, Qt::CaseInsensitive);
}

// The first stand-in that is installed, or an empty string.
QString FirstInstalled(const QStringList& faces)
{
    for (const QString& face : faces) {
        if (Installed(face)) {
            return face;
        }
    }
    return {};
}

// A build for systems without the stand-ins (Windows) carries their files
// as resources under :/fonts; they are added only once a face is missing.
void AddCarriedFonts()
{
    static bool added = false;
    if (added) {
        return;
    }
    added = true;
    const QDir folder(QStringLiteral(":/fonts"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFontDatabase::addApplicationFont(folder.filePath(name));
    }
}

}  // namespace

void InstallFontStandIns(const QList<FontStandIn>& table)
{
    for (const FontStandIn& entry : table) {
        if (QFontDatabase::hasFamily(entry.face)) {
            continue;
        }
        // A carried stand-in ranks as if installed: a later one that the
        // system happens to have must not win over it.
        AddCarriedFonts();
        QFont::insertSubstitutions(entry.face, entry.standIns);
        const QString standIn = FirstInstalled(entry.standIns);
        if (!standIn.isEmpty()) {
            Swaps().insert(entry.face.toLower(), standIn);
        }
    }
}

QFont WithStandIn(QFont font)
{
    const auto swap = Swaps().constFind(font.family().toLower());
    if (swap != Swaps().cend()) {
        font.setFamily(*swap);
    }
    return font;
}
