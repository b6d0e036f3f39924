// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"

#include <QLabel>

// A label that sizes itself to its caption in its own font; its top-left
// corner stays where the layout put it. Without a font colour of its own
// its caption takes its parent's.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
    Q_PROPERTY(QString text READ text WRITE setText)
    // A palette entry's name ("clWindowText"), for layouts that name colours.
    Q_PROPERTY(QString fontColorName READ FontColorName WRITE SetFontColorName)
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel's, which is not virtual, so that a new caption resizes.
    void setText(const QString& text);

    int GetFontHeight() const;
    void SetFontHeight(int pixels);

    // A system colour is looked up whenever the caption is painted.
    void SetFontColor(TColor color);
    QString FontColorName() const { return fontColorName_; }
    // A name the palette lacks is ignored.
    void SetFontColorName(const QString& name);

    // The control that the label names: a screen reader reads the caption
    // as the control's label, and Alt with the caption's underlined
    // letter focuses it. The widget that takes the control's focus in its
    // place is named with the caption too, as that is what gets announced.
    void SetFocusControl(QWidget* control);

protected:
    bool event(QEvent* event) override;

private:
    QString fontColorName_;
};
