// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

#include <optional>

class QShortcut;

// A push button that is never a default button: Space or Enter clicks it
// only while it has the focus.
class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A button with a glyph. Of kind Cancel it shows the style's cancel glyph
// and Esc anywhere in its window clicks it, unless the focused control
// keeps Esc for itself (it accepts the ShortcutOverride event) or a popup
// such as an open drop-down list has the keyboard. A window shortcut fires
// only while Qt counts the window active, which without a window manager
// it may not; then Esc goes the way of every other key, up from the
// focused control, and the window hands it to the button.
class TBitBtn : public TButton {
    Q_OBJECT
    Q_PROPERTY(Kind kind READ GetKind WRITE SetKind)
public:
    enum Kind { bkCustom, bkCancel };
    Q_ENUM(Kind)

    explicit TBitBtn(QWidget* parent = nullptr);

    Kind GetKind() const { return kind_; }
    void SetKind(Kind kind);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateGlyph();

    Kind kind_ = bkCustom;
    QShortcut* cancelShortcut_ = nullptr;
    // When the last Esc that no control kept was pressed.
    std::optional<quint64> escapeReachedWindowAt_;
};
