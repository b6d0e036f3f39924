#include "Button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Outside a dialog QPushButton leaves Enter to nobody.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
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
    if (kind_ == bkCancel && !cancelShortcut_) {
        cancelShortcut_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        cancelShortcut_->setContext(Qt::WindowShortcut);
        connect(cancelShortcut_, &QShortcut::activated, this, &QAbstractButton::click);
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

void TBitBtn::UpdateGlyph()
{
    setIcon(kind_ == bkCancel ? style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, this)
                              : QIcon());
}
