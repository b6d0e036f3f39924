// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>

// A captioned frame whose font is given in pixels.
class TGroupBox : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
public:
    explicit TGroupBox(QWidget* parent = nullptr);

    int GetFontHeight() const;
    void SetFontHeight(int pixels);
};
