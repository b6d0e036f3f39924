// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

// The title bar a window draws itself where the compositor draws none: the
// window's title, centred, and a drag on it moves the window. It offers no
// buttons and nothing on a double click, as the window's frame elsewhere.
// It keeps to the window's top edge, inset by a border's width, and paints
// only on a title change or activation.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    TitleBar(QWidget* window, int inset);

    // The bar's height in the window's font.
    int Height() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Place();

    int inset_;
};

// Gives a window whose layout places its contents (a box) a title bar of
// its own where the compositor draws none, and leaves Qt's off: Qt 6.4's
// would offer to minimise and maximise it, and maximising a window of
// fixed size ends the program on some compositors (weston). Call it before
// the window is first shown.
void FrameLaidOutWindow(QWidget& window);
