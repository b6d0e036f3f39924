// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    // In a dialog QPushButton turns autoDefault on by itself, and Enter in another control could
    // then click this button.
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog QPushButton leaves Enter to nobody.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, which must not count as a held modifier.
    // Auto-repeats are left out below, so holding Enter clicks once.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TBitBtn::TBitBtn(QWidget* parent)
    : TButton(parent)
{}

void TBitBtn::SetKind(Kind kind)
{
    kind_ = kind;
    // The shortcut and the filter are set up once, on the first change to bkCancel; later changes
    // only switch the shortcut on or off. The filter goes on the window the button has at this
    // moment, so the button must already be placed in it.
    if (kind_ == bkCancel && !cancelShortcut_) {
        cancelShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        cancelShortcut_->setContext(Qt::WindowShortcut);
        connect(cancelShortcut_, &QShortcut::activated, this, &QAbstractButton::click);
        window()->installEventFilter(this);
    }
    if (cancelShortcut_) {
        cancelShortcut_->setEnabled(kind_ == bkCancel);
    }
    UpdateGlyph();
}

void TBitBtn::changeEvent(QEvent* event)
{
    TButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        UpdateGlyph();
    }
}

// Esc reaches the window first as a ShortcutOverride, then, if no shortcut took it, as a KeyPress.
// The two are matched by timestamp: a KeyPress without a matching override was kept by some
// control, and does not click.
bool TBitBtn::eventFilter(QObject* watched, QEvent* event)
{
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched != window() || !key || kind_ != bkCancel) {
        return TButton::eventFilter(watched, event);
    }
    // Both the shortcut check and the key itself reach the window only when
    // no control on the way kept them; a control keeps Esc by either.
    const auto* press = static_cast<QKeyEvent*>(event);
    const auto modifiers = press->modifiers() & ~Qt::KeypadModifier;
    if (press->key() != Qt::Key_Escape || modifiers != Qt::NoModifier) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        escapeReachedWindowAt_ = press->timestamp();
        // Left unhandled, so that Qt still tries the window shortcut; if that fires, no KeyPress
        // follows and the button is clicked once.
        return false;
    }
    // A disabled button leaves Esc to the window instead of swallowing it.
    if (escapeReachedWindowAt_ != press->timestamp() || !isEnabled()) {
        return false;
    }
    click();
    return true;
}

void TBitBtn::UpdateGlyph()
{
    setIcon(kind_ == bkCancel ? style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, this)
                              : QIcon());
}
