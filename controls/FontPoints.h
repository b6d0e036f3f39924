// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Font sizes in points, converted at 96 pixels per inch, the density
// layouts are designed for (8 points are 11 pixels).
int PointsToPixels(int points);

// Gives the widget's font the size in points and keeps its face, style and
// colour. A size that cannot be drawn sensibly (zero, negative, or larger
// than the largest shown) is drawn at the nearest of 1 and 72 points.
void SetFontPoints(QWidget& widget, int points);
