#include "FontStandIns.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

void AddStandIn(const QString& face, const QStringList& standIns)
{
    if (!QFontDatabase::families().contains(face, Qt::CaseInsensitive)) {
        QFont::insertSubstitutions(face, standIns);
    }
}

}  // namespace

void InstallFontStandIns()
{
    // Microsoft Sans Serif, the outline heir of "MS Sans Serif", shares
    // Arial's metrics, and so does Liberation Sans (fonts-liberation), which
    // also has a real bold at 11 pixels.
    AddStandIn(QStringLiteral("MS Sans Serif"),
               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // A rounded humanist face has no free twin; URW Gothic (fonts-urw-base35)
    // comes closest in width and feel.
    AddStandIn(QStringLiteral("Maiandra GD"),
               {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")});
}
