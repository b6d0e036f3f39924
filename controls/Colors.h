// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QList>
#include <QPalette>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A colour value: 0x00BBGGRR for an RGB colour (red in the low byte), or
// 0xFF0000nn for a reference to the system's user-interface colour number nn,
// which is looked up only when the colour is drawn.
using TColor = std::uint32_t;

inline constexpr TColor SystemColorFlag = 0xFF000000u;

constexpr TColor SystemColor(std::uint8_t index)
{
    return SystemColorFlag | index;
}
constexpr bool IsSystemColor(TColor color)
{
    return (color & SystemColorFlag) == SystemColorFlag;
}
constexpr TColor RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

inline constexpr TColor clBlack = RgbColor(0x00, 0x00, 0x00);
inline constexpr TColor clMaroon = RgbColor(0x80, 0x00, 0x00);
inline constexpr TColor clGreen = RgbColor(0x00, 0x80, 0x00);
inline constexpr TColor clOlive = RgbColor(0x80, 0x80, 0x00);
inline constexpr TColor clNavy = RgbColor(0x00, 0x00, 0x80);
inline constexpr TColor clPurple = RgbColor(0x80, 0x00, 0x80);
inline constexpr TColor clTeal = RgbColor(0x00, 0x80, 0x80);
inline constexpr TColor clGray = RgbColor(0x80, 0x80, 0x80);
inline constexpr TColor clSilver = RgbColor(0xC0, 0xC0, 0xC0);
inline constexpr TColor clRed = RgbColor(0xFF, 0x00, 0x00);
inline constexpr TColor clLime = RgbColor(0x00, 0xFF, 0x00);
inline constexpr TColor clYellow = RgbColor(0xFF, 0xFF, 0x00);
inline constexpr TColor clBlue = RgbColor(0x00, 0x00, 0xFF);
inline constexpr TColor clFuchsia = RgbColor(0xFF, 0x00, 0xFF);
inline constexpr TColor clAqua = RgbColor(0x00, 0xFF, 0xFF);
inline constexpr TColor clWhite = RgbColor(0xFF, 0xFF, 0xFF);
inline constexpr TColor clMoneyGreen = RgbColor(0xC0, 0xDC, 0xC0);
inline constexpr TColor clSkyBlue = RgbColor(0xA6, 0xCA, 0xF0);
inline constexpr TColor clCream = RgbColor(0xFF, 0xFB, 0xF0);
inline constexpr TColor clMedGray = RgbColor(0xA0, 0xA0, 0xA4);

inline constexpr TColor clScrollBar = SystemColor(0);
inline constexpr TColor clBackground = SystemColor(1);
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clActiveBorder = SystemColor(10);
inline constexpr TColor clInactiveBorder = SystemColor(11);
inline constexpr TColor clAppWorkSpace = SystemColor(12);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);
inline constexpr TColor clHotLight = SystemColor(26);
inline constexpr TColor clGradientActiveCaption = SystemColor(27);
inline constexpr TColor clGradientInactiveCaption = SystemColor(28);
inline constexpr TColor clMenuHighlight = SystemColor(29);
inline constexpr TColor clMenuBar = SystemColor(30);

struct NamedColor {
    std::string_view name;
    TColor value;
};

// The entries a colour box offers, in the order it lists them.
extern const std::array<NamedColor, 50> ColorPalette;

// The value of a palette entry's name ("clWindowText"), matched without
// regard to case; nothing for a name the palette lacks.
std::optional<TColor> ColorFromName(std::string_view name);

// The colour to draw for a value: RGB values as they are, system colours
// looked up in the given palette (normally the application's current one).
QColor ResolveColor(TColor color, const QPalette& palette);

// The colour to draw now: on Windows a system colour is the user's own
// setting, elsewhere the application palette stands in for it.
QColor ResolveColor(TColor color);

// How far two colours stand apart, as the accessibility guidelines reckon
// it: from 1 (the same) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast that keeps text readable.
inline constexpr double ReadableContrast = 4.5;

// The text colour itself when it stands out from the background enough,
// else the nearest shade of its hue, lighter or darker, that does; with
// several backgrounds, from each of them (black or white always does for
// one background, not always for several: then the text stays).
QColor ReadableOn(const QColor& text, const QColor& background);
QColor ReadableOn(const QColor& text, const QList<QColor>& backgrounds);

// Whether the user asked the system for high contrast: Windows' own mode,
// elsewhere a high-contrast style. Its colours then are the theme's.
bool IsHighContrast();
