// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colors.h"

#include <algorithm>
#include <cmath>

namespace {

struct PaletteRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteRole Active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}
constexpr PaletteRole Inactive(QPalette::ColorRole role)
{
    return {QPalette::Inactive, role};
}
constexpr PaletteRole Disabled(QPalette::ColorRole role)
{
    return {QPalette::Disabled, role};
}

// The nearest role of Qt's palette for each system colour number. Qt's 3D
// roles were modelled on Windows' (Light, Midlight, Dark, Shadow); captions
// and menus have no role of their own and borrow the selection and window
// colours. Number 25 is not a system colour.
constexpr std::array<PaletteRole, 31> SystemRoles = {{
    Active(QPalette::Button),             // 0  scroll bar
    Active(QPalette::Dark),               // 1  desktop background
    Active(QPalette::Highlight),          // 2  active caption
    Inactive(QPalette::Highlight),        // 3  inactive caption
    Active(QPalette::Window),             // 4  menu
    Active(QPalette::Base),               // 5  window (edit and list) background
    Active(QPalette::Shadow),             // 6  window frame
    Active(QPalette::WindowText),         // 7  menu text
    Active(QPalette::Text),               // 8  window text
    Active(QPalette::HighlightedText),    // 9  caption text
    Active(QPalette::Window),             // 10 active border
    Inactive(QPalette::Window),           // 11 inactive border
    Active(QPalette::Dark),               // 12 application work space
    Active(QPalette::Highlight),          // 13 highlight
    Active(QPalette::HighlightedText),    // 14 highlight text
    Active(QPalette::Button),             // 15 button face
    Active(QPalette::Dark),               // 16 button shadow
    Disabled(QPalette::Text),             // 17 grey text
    Active(QPalette::ButtonText),         // 18 button text
    Inactive(QPalette::HighlightedText),  // 19 inactive caption text
    Active(QPalette::Light),              // 20 button highlight
    Active(QPalette::Shadow),             // 21 3D dark shadow
    Active(QPalette::Midlight),           // 22 3D light
    Active(QPalette::ToolTipText),        // 23 info text
    Active(QPalette::ToolTipBase),        // 24 info background
    Active(QPalette::NoRole),             // 25 unused
    Active(QPalette::Link),               // 26 hot-tracked item
    Active(QPalette::Highlight),          // 27 active caption gradient
    Inactive(QPalette::Highlight),        // 28 inactive caption gradient
    Active(QPalette::Highlight),          // 29 menu highlight
    Active(QPalette::Window),             // 30 menu bar
}};

}  // namespace

const std::array<NamedColor, 50> ColorPalette = {{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen},
    {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},
    {"clMedGray", clMedGray},
    {"clActiveBorder", clActiveBorder},
    {"clActiveCaption", clActiveCaption},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clBackground", clBackground},
    {"clBtnFace", clBtnFace},
    {"clBtnHighlight", clBtnHighlight},
    {"clBtnShadow", clBtnShadow},
    {"clBtnText", clBtnText},
    {"clCaptionText", clCaptionText},
    {"clGradientActiveCaption", clGradientActiveCaption},
    {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clGrayText", clGrayText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clHotLight", clHotLight},
    {"clInactiveBorder", clInactiveBorder},
    {"clInactiveCaption", clInactiveCaption},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clInfoBk", clInfoBk},
    {"clInfoText", clInfoText},
    {"clMenu", clMenu},
    {"clMenuBar", clMenuBar},
    {"clMenuHighlight", clMenuHighlight},
    {"clMenuText", clMenuText},
    {"clScrollBar", clScrollBar},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
}};

std::optional<TColor> ColorFromName(std::string_view name)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const NamedColor& entry : ColorPalette) {
        if (std::equal(entry.name.begin(), entry.name.end(), name.begin(), name.end(),
                       [&](char a, char b) { return lower(a) == lower(b); })) {
            return entry.value;
        }
    }
    return std::nullopt;
}

QColor ResolveColor(TColor color, const QPalette& palette)
{
    if (IsSystemColor(color)) {
        const std::uint32_t index = color & 0xFFu;
        if (index >= SystemRoles.size() || SystemRoles[index].role == QPalette::NoRole) {
            return QColor(Qt::black);  // what Windows answers for an unknown number
        }
        const PaletteRole& entry = SystemRoles[index];
        return palette.color(entry.group, entry.role);
    }
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

namespace {

double Luminance(const QColor& color)
{
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& text, const QColor& background)
{
    return ReadableOn(text, QList<QColor>{background});
}

QColor ReadableOn(const QColor& text, const QList<QColor>& backgrounds)
{
    // Judged as drawn, in eight bits a channel: a theme's colours may have more.
    const auto readable = [&](const QColor& color) {
        return std::all_of(backgrounds.begin(), backgrounds.end(), [&](const QColor& background) {
            return ContrastRatio(color, QColor::fromRgb(background.rgb())) >= ReadableContrast;
        });
    };
    if (readable(text)) {
        return text;
    }
    const int lightness = text.lightness();
    for (int step = 1; step <= 255; ++step) {
        for (const int candidate : {lightness - step, lightness + step}) {
            if (candidate < 0 || candidate > 255) {
                continue;
            }
            const QColor shade = QColor::fromRgba(
                QColor::fromHsl(text.hslHue(), text.hslSaturation(), candidate, text.alpha())
                    .rgba());
            if (readable(shade)) {
                return shade;
            }
        }
    }
    // Backgrounds too far apart for any one shade.
    return text;
}
