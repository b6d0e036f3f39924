// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colors.h"
#include "TestMain.h"

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// The palette as a colour box lists it: each entry by its name at its
// place, found again by that name in any case, and drawn as the colour
// the row gives, #RRGGBB or a system colour number: a byte order slip or
// a wrong number draws another colour.
class TestColors : public QObject {
    Q_OBJECT

private slots:
    void paletteEntries_data();
    void paletteEntries();
    void rgbResolvesToItself();
    void systemColorsResolveFromPalette_data();
    void systemColorsResolveFromPalette();
    void everySystemEntryFollowsThePalette();
    void unknownSystemNumberIsBlack();
    void contrastRatio();
    void readableShade_data();
    void readableShade();
#ifdef Q_OS_WIN
    void systemColorsFollowWindowsSettings_data();
    void systemColorsFollowWindowsSettings();
#endif
};

namespace {

// Whether rgb is null tells the two kinds apart, not systemIndex: that is 0 for the plain colours,
// but also the real number of clScrollBar.
struct Expected {
    const char* name;
    const char* rgb;  // nullptr for a system colour
    int systemIndex;
};

// The order is part of what is expected, as each row is compared with the entry at the same index
// in ColorPalette. The system numbers are those GetSysColor takes.
const Expected ExpectedPalette[] = {
    {"clBlack", "#000000", 0},
    {"clMaroon", "#800000", 0},
    {"clGreen", "#008000", 0},
    {"clOlive", "#808000", 0},
    {"clNavy", "#000080", 0},
    {"clPurple", "#800080", 0},
    {"clTeal", "#008080", 0},
    {"clGray", "#808080", 0},
    {"clSilver", "#C0C0C0", 0},
    {"clRed", "#FF0000", 0},
    {"clLime", "#00FF00", 0},
    {"clYellow", "#FFFF00", 0},
    {"clBlue", "#0000FF", 0},
    {"clFuchsia", "#FF00FF", 0},
    {"clAqua", "#00FFFF", 0},
    {"clWhite", "#FFFFFF", 0},
    {"clMoneyGreen", "#C0DCC0", 0},
    {"clSkyBlue", "#A6CAF0", 0},
    {"clCream", "#FFFBF0", 0},
    {"clMedGray", "#A0A0A4", 0},
    {"clActiveBorder", nullptr, 10},
    {"clActiveCaption", nullptr, 2},
    {"clAppWorkSpace", nullptr, 12},
    {"clBackground", nullptr, 1},
    {"clBtnFace", nullptr, 15},
    {"clBtnHighlight", nullptr, 20},
    {"clBtnShadow", nullptr, 16},
    {"clBtnText", nullptr, 18},
    {"clCaptionText", nullptr, 9},
    {"clGradientActiveCaption", nullptr, 27},
    {"clGradientInactiveCaption", nullptr, 28},
    {"clGrayText", nullptr, 17},
    {"clHighlight", nullptr, 13},
    {"clHighlightText", nullptr, 14},
    {"clHotLight", nullptr, 26},
    {"clInactiveBorder", nullptr, 11},
    {"clInactiveCaption", nullptr, 3},
    {"clInactiveCaptionText", nullptr, 19},
    {"clInfoBk", nullptr, 24},
    {"clInfoText", nullptr, 23},
    {"clMenu", nullptr, 4},
    {"clMenuBar", nullptr, 30},
    {"clMenuHighlight", nullptr, 29},
    {"clMenuText", nullptr, 7},
    {"clScrollBar", nullptr, 0},
    {"cl3DDkShadow", nullptr, 21},
    {"cl3DLight", nullptr, 22},
    {"clWindow", nullptr, 5},
    {"clWindowFrame", nullptr, 6},
    {"clWindowText", nullptr, 8},
};

// A palette in which every colour group and role has a colour of its own.
QPalette EveryRoleApart()
{
    // With no two roles alike, two system colours that resolve to the same colour must have been
    // read from the same role. A palette with repeated colours would hide a wrong number.
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            // Red carries the group and green the role: group 0, role 1 is (0x10, 0x11, 0x80).
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             QColor(0x10 + group, 0x10 + role, 0x80));
        }
    }
    return palette;
}

}  // namespace

void TestColors::paletteEntries_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<int>("systemIndex");
    // Ties the table to the loop bound below, so a row added or lost stops the build.
    static_assert(std::size(ExpectedPalette) == 50);
    for (int i = 0; i < 50; ++i) {
        // Row names count from 1 while position counts from 0: the first row is "1 clBlack" with
        // position 0. For a system colour fromLatin1 gets a null pointer and gives a null string,
        // which paletteEntries takes as the sign of a system colour.
        const Expected& e = ExpectedPalette[i];
        QTest::addRow("%d %s", i + 1, e.name)
            << i << QString::fromLatin1(e.name) << QString::fromLatin1(e.rgb) << e.systemIndex;
    }
}

void TestColors::paletteEntries()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, rgb);
    QFETCH(int, systemIndex);
    // Checked before indexing, since position runs up to 49.
    QCOMPARE(ColorPalette.size(), std::size_t(50));
    const NamedColor& entry = ColorPalette[std::size_t(position)];
    QCOMPARE(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())), name);
    // Looks up the name in capitals, which shows that case is ignored. Comparing with an optional
    // makes a name that is not found fail the check, where reading its value would be an error.
    QCOMPARE(ColorFromName(name.toUpper().toStdString()), std::optional(entry.value));

    const QPalette theme = EveryRoleApart();
    if (!rgb.isEmpty()) {
        // A plain colour must ignore the palette, and the steps after the return apply to system
        // colours only.
        QCOMPARE(ResolveColor(entry.value, theme), QColor(rgb));
        return;
    }
    QVERIFY(IsSystemColor(entry.value));
    // Both sides go through the same palette, so this tests the entry's number and not which role
    // belongs to it; systemColorsResolveFromPalette tests some of those roles.
    QCOMPARE(ResolveColor(entry.value, theme),
             ResolveColor(SystemColor(std::uint8_t(systemIndex)), theme));
#ifdef Q_OS_WIN
    // Without a palette argument, Windows' own setting is expected. A COLORREF holds red in its
    // lowest byte, so the macros take it apart before QColor gets the parts.
    const COLORREF system = GetSysColor(systemIndex);
    QCOMPARE(ResolveColor(entry.value),
             QColor(GetRValue(system), GetGValue(system), GetBValue(system)));
#endif
}

void TestColors::rgbResolvesToItself()
{
    const QPalette palette;
    // With red and blue swapped, this would come out as (0, 0, 255).
    QCOMPARE(ResolveColor(clRed, palette), QColor(255, 0, 0));
    // Three different bytes, so any two that changed places would show.
    QCOMPARE(ResolveColor(clSkyBlue, palette), QColor(0xA6, 0xCA, 0xF0));
    QCOMPARE(ResolveColor(clCream, palette), QColor(0xFF, 0xFB, 0xF0));
}

void TestColors::systemColorsResolveFromPalette_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("role");
    QTest::newRow("clBtnFace") << quint32(clBtnFace) << int(QPalette::Button);
    // clWindow is expected from Base, and clWindowText from Text below. Those are the roles Qt
    // uses for entry fields; Window and WindowText have the likelier names but are not the ones
    // meant.
    QTest::newRow("clWindow") << quint32(clWindow) << int(QPalette::Base);
    QTest::newRow("clWindowText") << quint32(clWindowText) << int(QPalette::Text);
    QTest::newRow("clBtnText") << quint32(clBtnText) << int(QPalette::ButtonText);
    QTest::newRow("clHighlight") << quint32(clHighlight) << int(QPalette::Highlight);
    QTest::newRow("clHighlightText") << quint32(clHighlightText) << int(QPalette::HighlightedText);
    QTest::newRow("clInfoBk") << quint32(clInfoBk) << int(QPalette::ToolTipBase);
    QTest::newRow("clBtnHighlight") << quint32(clBtnHighlight) << int(QPalette::Light);
    QTest::newRow("cl3DDkShadow") << quint32(cl3DDkShadow) << int(QPalette::Shadow);
}

void TestColors::systemColorsResolveFromPalette()
{
    QFETCH(quint32, color);
    QFETCH(int, role);
    QPalette palette;
    const QColor marker(0x12, 0x34, 0x56);
    // Without a group argument, the colour is set for every group. Only this one role holds the
    // marker, so a match shows that it was the role read.
    palette.setColor(QPalette::ColorRole(role), marker);
    QCOMPARE(ResolveColor(color, palette), marker);
}

void TestColors::everySystemEntryFollowsThePalette()
{
    // Whatever role an entry maps to, a palette of one colour gives that colour.
    const QColor marker(0x65, 0x43, 0x21);
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // NoRole lies inside the counted range but stands for no role, so it is passed over.
        if (role != QPalette::NoRole) {
            palette.setColor(QPalette::ColorRole(role), marker);
        }
    }
    for (const NamedColor& entry : ColorPalette) {
        if (IsSystemColor(entry.value)) {
            // The message names the entry, as the loop would otherwise not tell which one failed.
            QVERIFY2(ResolveColor(entry.value, palette) == marker, entry.name.data());
        }
    }
}

void TestColors::unknownSystemNumberIsBlack()
{
    // 25 is the one number from 0 to 30 that the expected table does not use, a gap in the middle;
    // 200 lies far past its end. Both must give black rather than a colour from the palette.
    QCOMPARE(ResolveColor(SystemColor(25), QPalette(Qt::white)), QColor(Qt::black));
    QCOMPARE(ResolveColor(SystemColor(200), QPalette(Qt::white)), QColor(Qt::black));
}

#ifdef Q_OS_WIN
void TestColors::systemColorsFollowWindowsSettings_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("index");
    // Captions have no palette role of their own; Windows keeps them apart.
    QTest::newRow("clBtnFace") << quint32(clBtnFace) << COLOR_BTNFACE;
    QTest::newRow("clWindowText") << quint32(clWindowText) << COLOR_WINDOWTEXT;
    QTest::newRow("clActiveCaption") << quint32(clActiveCaption) << COLOR_ACTIVECAPTION;
}

void TestColors::systemColorsFollowWindowsSettings()
{
    QFETCH(quint32, color);
    QFETCH(int, index);
    // SetSysColors changes the colour for the whole desktop and not just for this program, so the
    // old value is kept to be put back.
    const COLORREF before = GetSysColor(index);
    const COLORREF marker = RGB(0x12, 0x34, 0x56);
    QVERIFY(SetSysColors(1, &index, &marker));
    const QColor resolved = ResolveColor(color);
    // The old colour goes back before the comparison, because a failing QCOMPARE leaves the
    // function at once and would skip this.
    SetSysColors(1, &index, &before);
    QCOMPARE(resolved, QColor(0x12, 0x34, 0x56));
}
#endif

void TestColors::contrastRatio()
{
    // 21 is the greatest ratio there is: (1 + 0.05) / (0 + 0.05) for white against black. Swapping
    // the two must not turn it into 1/21, and a colour against itself gives 1.
    QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
    QCOMPARE(ContrastRatio(Qt::white, Qt::black), 21.0);
    QCOMPARE(ContrastRatio(QColor(0x80, 0, 0), QColor(0x80, 0, 0)), 1.0);
}

// A text colour stays where it is readable; elsewhere it becomes the
// readable shade of its hue nearest to it, checked against every shade.
void TestColors::readableShade_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    // True where the text is readable already and must come back unchanged.
    QTest::addColumn<bool>("kept");
    const QColor maroon(0x80, 0, 0);
    QTest::newRow("maroon on a light window") << maroon << QColor(0xEF, 0xEF, 0xEF) << true;
    QTest::newRow("maroon on a white field") << maroon << QColor(Qt::white) << true;
    QTest::newRow("maroon on a dark window") << maroon << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("maroon on a dark field") << maroon << QColor(0x2D, 0x2D, 0x2D) << false;
    QTest::newRow("maroon on black") << maroon << QColor(Qt::black) << false;
    // Mid grey leaves little room either way: white reaches a ratio of about 3.9 against it and
    // black about 5.3.
    QTest::newRow("maroon on mid grey") << maroon << QColor(0x80, 0x80, 0x80) << false;
    // A grey has no hue: QColor reports -1 for it with saturation 0, and the result has to be a
    // grey as well.
    QTest::newRow("grey on grey") << QColor(0x70, 0x70, 0x70) << QColor(0x80, 0x80, 0x80) << false;
}

void TestColors::readableShade()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor shade = ReadableOn(text, background);
    // Holds for kept colours too, so a row wrongly marked as kept fails here.
    QVERIFY(ContrastRatio(shade, background) >= ReadableContrast);
    if (kept) {
        QCOMPARE(shade, text);
        return;
    }
    // Only the lightness may change. A result that kept its contrast by drifting to another hue
    // would fail here.
    QCOMPARE(shade.hslHue(), text.hslHue());
    QCOMPARE(shade.hslSaturation(), text.hslSaturation());
    // How far the result moved from the text colour in HSL lightness, in either direction.
    const int distance = std::abs(shade.lightness() - text.lightness());
    // Tries all 256 lightness values, so the result is held against a full search. Maroon has
    // lightness 64; a result at 150 would be 86 away, and then no value from 0 to 149 may be
    // readable.
    for (int lightness = 0; lightness <= 255; ++lightness) {
        const QColor other = QColor::fromHsl(text.hslHue(), text.hslSaturation(), lightness);
        if (ContrastRatio(other, background) >= ReadableContrast) {
            // An equal distance is allowed, as a lighter and a darker shade can be equally near.
            QVERIFY2(std::abs(lightness - text.lightness()) >= distance, qPrintable(other.name()));
        }
    }
}

FAJL_TEST_MAIN(TestColors)
#include "tst_colors.moc"
