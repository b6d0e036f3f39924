// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"

#include <QStyledItemDelegate>

class QPainter;

// The item data role that holds an entry's TColor.
inline constexpr int ColorRole = Qt::UserRole;

// Draws one palette entry into rect: a framed square of the colour, resolved
// now against the application palette, no higher than an entry of
// itemHeight, then the name.
void PaintColorEntry(QPainter& painter, const QRect& rect, int itemHeight, TColor color,
                     const QString& name, const QColor& textColor);

// Draws the entries of a colour box's list, each itemHeight pixels high.
class ColorSwatchDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ColorSwatchDelegate(int itemHeight, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int itemHeight_;
};
