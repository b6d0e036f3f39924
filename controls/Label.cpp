// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Label.h"

#include "ControlColor.h"
#include "FontHeight.h"

#include <QEvent>

// Keeps the label as large as its caption: once the label is polished, a new text or font resizes
// it at once, and changes made earlier are measured together when the Polish event arrives.
TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{}

int TLabel::GetFontHeight() const
{
    return FontHeight(*this);
}

void TLabel::SetFontHeight(int pixels)
{
    ::SetFontHeight(*this, pixels);
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    if (testAttribute(Qt::WA_WState_Polished)) {
        adjustSize();
    }
}

void TLabel::SetFontColor(TColor color)
{
    // A colour given by value has no name to report.
    fontColorName_.clear();
    SetTextColor(this, color);
}

void TLabel::SetFontColorName(const QString& name)
{
    const QByteArray latin1 = name.toLatin1();
    if (const auto color = ColorFromName(std::string_view(latin1.data(), latin1.size()))) {
        SetTextColor(this, *color);
        fontColorName_ = name;
    }
}

void TLabel::SetFocusControl(QWidget* control)
{
    setBuddy(control);
    QWidget* focusTaker = control;
    // Focus may pass through several proxies; the last one takes it. The control must not be null.
    while (focusTaker->focusProxy()) {
        focusTaker = focusTaker->focusProxy();
    }
    if (focusTaker != control) {
        // Copies the caption as it is now, so set the text first.
        focusTaker->setAccessibleName(text());
    }
}

bool TLabel::event(QEvent* event)
{
    // QLabel goes first, so that the size measured below already follows the change.
    const bool handled = QLabel::event(event);
    // Until the label is polished its font may still change; measuring it
    // then would load fonts that are never shown.
    const bool polished = testAttribute(Qt::WA_WState_Polished);
    if (event->type() == QEvent::Polish || (event->type() == QEvent::FontChange && polished)) {
        adjustSize();
    }
    return handled;
}
