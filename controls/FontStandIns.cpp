#include "FontStandIns.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// Missing face (lower case) to the first of its stand-ins that is there.
QHash<QString, QString>& Swaps()
{
    static QHash<QString, QString> swaps;
    return swaps;
}

}  // namespace

void InstallFontStandIns(const QList<FontStandIn>& table)
{
    for (const FontStandIn& entry : table) {
        // hasFamily also finds a face listed with its foundry, such as
        // "URW Gothic [UKWN]".
        if (QFontDatabase::hasFamily(entry.face)) {
            continue;
        }
        QFont::insertSubstitutions(entry.face, entry.standIns);
        for (const QString& standIn : entry.standIns) {
            if (QFontDatabase::hasFamily(standIn)) {
                Swaps().insert(entry.face.toLower(), standIn);
                break;
            }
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
