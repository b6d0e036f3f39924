// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorSwatch.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int SwatchTextGap = 4;
}

void PaintColorEntry(QPainter& painter, const QRect& rect, int itemHeight, TColor color,
                     const QString& name, const QColor& textColor)
{
    // The smaller height wins, less a pixel above and below: with itemHeight 16, a rect 20 high
    // gives side 14, centred 3 pixels down.
    const int side = std::min(rect.height(), itemHeight) - 2;
    const QRect swatch(rect.left() + 1, rect.top() + (rect.height() - side) / 2, side, side);
    painter.save();
    painter.fillRect(swatch, ResolveColor(color));
    painter.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its QRect, so shrinking it
    // keeps the frame on the square's own edge.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    painter.setPen(textColor);
    // QRect::right() is the last pixel inside, hence the + 1; a side of 14 starts the text 19
    // pixels from rect's left.
    const QRect textRect = rect.adjusted(swatch.right() + 1 + SwatchTextGap - rect.left(), 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter.restore();
}

ColorSwatchDelegate::ColorSwatchDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent)
    , itemHeight_(itemHeight)
{}

void ColorSwatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect,
                      option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    // PaintColorEntry sets no font, so the name takes the one set here.
    painter->setFont(option.font);
    // An entry without ColorRole data reads as 0, which is clBlack.
    PaintColorEntry(*painter, option.rect, itemHeight_, index.data(ColorRole).value<TColor>(),
                    index.data(Qt::DisplayRole).toString(),
                    option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
}

QSize ColorSwatchDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The base class measures the name; itemHeight_ adds width for the square.
    return {QStyledItemDelegate::sizeHint(option, index).width() + itemHeight_, itemHeight_};
}
