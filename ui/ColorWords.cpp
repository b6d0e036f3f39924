// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorWords.h"

#include <array>
#include <utility>

namespace {

// By the system colour's number.
constexpr std::array<std::pair<TColor, const char*>, 30> Words = {{
    {clScrollBar, "görgetősáv"},
    {clBackground, "asztal háttere"},
    {clActiveCaption, "aktív ablak címsora"},
    {clInactiveCaption, "inaktív ablak címsora"},
    {clMenu, "menü háttere"},
    {clWindow, "ablak háttere"},
    {clWindowFrame, "ablak kerete"},
    {clMenuText, "menü szövege"},
    {clWindowText, "ablak szövege"},
    {clCaptionText, "címsor szövege"},
    {clActiveBorder, "aktív ablak szegélye"},
    {clInactiveBorder, "inaktív ablak szegélye"},
    {clAppWorkSpace, "alkalmazás munkaterülete"},
    {clHighlight, "kijelölés háttere"},
    {clHighlightText, "kijelölt szöveg"},
    {clBtnFace, "gomb felülete"},
    {clBtnShadow, "gomb árnyéka"},
    {clGrayText, "letiltott szöveg"},
    {clBtnText, "gomb szövege"},
    {clInactiveCaptionText, "inaktív címsor szövege"},
    {clBtnHighlight, "gomb világos éle"},
    {cl3DDkShadow, "térhatású elem sötét árnyéka"},
    {cl3DLight, "térhatású elem világos éle"},
    {clInfoText, "buboréksúgó szövege"},
    {clInfoBk, "buboréksúgó háttere"},
    {clHotLight, "hivatkozás"},
    {clGradientActiveCaption, "aktív címsor színátmenete"},
    {clGradientInactiveCaption, "inaktív címsor színátmenete"},
    {clMenuHighlight, "kijelölt menüpont"},
    {clMenuBar, "menüsor"},
}};

}  // namespace

QString SystemColorWords(TColor color)
{
    if (!IsSystemColor(color)) {
        return QString();
    }
    for (const auto& [system, words] : Words) {
        if (system == color) {
            return QStringLiteral("rendszerszín: ") + QString::fromUtf8(words);
        }
    }
    return QStringLiteral("rendszerszín");
}
