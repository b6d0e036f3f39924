#include "FontStandIns.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace {

// Debian's fonts-wine ships Wine's free Tahoma outside fontconfig's
// folders; Tahoma is the face Windows itself now shows for "MS Sans Serif".
constexpr const char* WineTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

bool HasFamily(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

void AddStandIn(const QString& face, const QStringList& standIns)
{
    if (!HasFamily(face)) {
        QFont::insertSubstitutions(face, standIns);
    }
}

}  // namespace

void InstallFontStandIns()
{
    if (!HasFamily(QStringLiteral("Tahoma"))) {
        for (const char* file : WineTahomaFiles) {
            if (QFile::exists(QString::fromLatin1(file))) {
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            }
        }
    }
    AddStandIn(QStringLiteral("MS Sans Serif"),
               {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    // A rounded humanist face has no free twin; URW Gothic (fonts-urw-base35)
    // comes closest in width and feel.
    AddStandIn(QStringLiteral("Maiandra GD"),
               {QStringLiteral("URW Gothic"), QStringLiteral("DejaVu Sans")});
}
