// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class TitleBar;

// A top-level window of fixed client size, placed where its layout says,
// in the theme's button face colour until it is given another. Without
// caption-bar buttons it asks for a title and a border only, and offers no
// system menu, minimise, maximise or close button; a close request from
// the system still closes it without a question. It never offers to
// maximise. Where the compositor draws no title bars (some Wayland
// compositors) the window draws a title bar and border of its own when
// first shown, and its client area moves below them.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
    Q_PROPERTY(bool captionButtons READ CaptionButtons WRITE SetCaptionButtons)
public:
    explicit TForm(QWidget* parent = nullptr);

    void Close() { close(); }

    int GetFontHeight() const;
    void SetFontHeight(int pixels);

    bool CaptionButtons() const { return captionButtons_; }
    void SetCaptionButtons(bool on);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FrameItself();

    bool captionButtons_ = true;
    TitleBar* titleBar_ = nullptr;
};
