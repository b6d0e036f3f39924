// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontPoints.h"

#include "FontHeight.h"

#include <algorithm>

namespace {
constexpr int SmallestShown = 1;
// A typed size is in force only until the field is left; a huge one would
// have every glyph rasterised at that size.
constexpr int LargestShown = 72;
}  // namespace

int PointsToPixels(int points)
{
    // Rounded half away from zero, as Windows' MulDiv(points, 96, 72) does.
    const long long scaled = static_cast<long long>(points) * 96;
    const long long rounded = scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72;
    return static_cast<int>(rounded);
}

void SetFontPoints(QWidget& widget, int points)
{
    SetFontHeight(widget, PointsToPixels(std::clamp(points, SmallestShown, LargestShown)));
}
