#include "FontStandIns.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

struct StandIn {
    QString face;
    QStringList standIns;
};

// Microsoft Sans Serif, the outline heir of "MS Sans Serif", shares
// Arial's metrics, and so does Liberation Sans (fonts-liberation), which
// also has a real bold at 11 pixels. A rounded humanist face like
// Maiandra GD has no free twin; URW Gothic (fonts-urw-base35) comes
// closest in width and feel.
const StandIn StandIns[] = {
    {QStringLiteral("MS Sans Serif"),
     {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    {QStringLiteral("Maiandra GD"), {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")}},
};

// Missing face (lower case) to the first of its stand-ins that is there.
QHash<QString, QString>& Swaps()
{
    static QHash<QString, QString> swaps;
    return swaps;
}

}  // namespace

void InstallFontStandIns()
{
    for (const StandIn& entry : StandIns) {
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
