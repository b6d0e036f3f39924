// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorWords.h"

#include <array>

namespace {

// One row of the table. The words are UTF-8 literals that live as long as the program, so plain
// pointers are enough.
struct Words {
    TColor color;
    const char* hungarian;
    const char* english;
};

// The size must follow the number of rows. A row too many doesn't compile, but a row too few does,
// and leaves a zeroed entry with null words. The search takes the first match, so a second row for
// the same colour would never be read. Leave "system colour" out of the words here: ColorWords()
// adds it.
constexpr std::array<Words, 50> Palette = {{
    {clBlack, "fekete", "black"},
    {clMaroon, "bordó", "maroon"},
    {clGreen, "zöld", "green"},
    {clOlive, "olajzöld", "olive"},
    {clNavy, "sötétkék", "navy blue"},
    {clPurple, "lila", "purple"},
    {clTeal, "kékeszöld", "teal"},
    {clGray, "szürke", "grey"},
    {clSilver, "ezüstszürke", "silver"},
    {clRed, "piros", "red"},
    {clLime, "élénkzöld", "lime green"},
    {clYellow, "sárga", "yellow"},
    {clBlue, "kék", "blue"},
    {clFuchsia, "magenta", "magenta"},
    {clAqua, "ciánkék", "cyan"},
    {clWhite, "fehér", "white"},
    {clMoneyGreen, "halványzöld", "pale green"},
    {clSkyBlue, "égszínkék", "sky blue"},
    {clCream, "krémszín", "cream"},
    {clMedGray, "középszürke", "medium grey"},
    {clScrollBar, "görgetősáv", "scroll bar"},
    {clBackground, "asztal háttere", "desktop"},
    {clActiveCaption, "aktív címsor", "active title bar"},
    {clInactiveCaption, "inaktív címsor", "inactive title bar"},
    {clMenu, "menü háttere", "menu background"},
    {clWindow, "ablak háttere", "window background"},
    {clWindowFrame, "ablak kerete", "window frame"},
    {clMenuText, "menü szövege", "menu text"},
    {clWindowText, "ablak szövege", "window text"},
    {clCaptionText, "aktív címsor szövege", "active title bar text"},
    {clActiveBorder, "aktív ablak szegélye", "active window border"},
    {clInactiveBorder, "inaktív ablak szegélye", "inactive window border"},
    {clAppWorkSpace, "alkalmazás munkaterülete", "application workspace"},
    {clHighlight, "kijelölés háttere", "selection background"},
    {clHighlightText, "kijelölt szöveg", "selected text"},
    {clBtnFace, "gomb felülete", "button face"},
    {clBtnShadow, "gomb árnyéka", "button shadow"},
    {clGrayText, "letiltott szöveg", "disabled text"},
    {clBtnText, "gomb szövege", "button text"},
    {clInactiveCaptionText, "inaktív címsor szövege", "inactive title bar text"},
    {clBtnHighlight, "gomb világos éle", "button highlight"},
    {cl3DDkShadow, "térhatású elem sötét árnyéka", "dark shadow of 3D elements"},
    {cl3DLight, "térhatású elem világos éle", "light edge of 3D elements"},
    {clInfoText, "buboréksúgó szövege", "tooltip text"},
    {clInfoBk, "buboréksúgó háttere", "tooltip background"},
    {clHotLight, "hivatkozás", "link"},
    {clGradientActiveCaption, "aktív címsor színátmenete", "active title bar gradient"},
    {clGradientInactiveCaption, "inaktív címsor színátmenete", "inactive title bar gradient"},
    {clMenuHighlight, "kijelölt menüpont", "selected menu item"},
    {clMenuBar, "menüsor", "menu bar"},
}};

}  // namespace

QString ColorWords(TColor color, TextLanguage language)
{
    // Any language other than Hungarian gets the English words.
    const bool hungarian = language == TextLanguage::Hungarian;
    for (const Words& words : Palette) {
        // Compares the constants themselves and not the colours they show, so a system colour that
        // happens to look white is still named by its use and not as "white".
        if (words.color != color) {
            continue;
        }
        // The accented letters take more than one byte each, so the bytes must be read as UTF-8.
        const QString said = QString::fromUtf8(hungarian ? words.hungarian : words.english);
        // A plain colour is done here: clNavy in English gives "navy blue". clMenuBar goes on and
        // gives "menu bar, system colour".
        if (!IsSystemColor(color)) {
            return said;
        }
        // No colon: a reader says it aloud.
        return said +
               (hungarian ? QStringLiteral(", rendszerszín") : QStringLiteral(", system colour"));
    }
    // No row matched; the empty string leaves it to the caller what to say.
    return QString();
}
