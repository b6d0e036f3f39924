#include "Label.h"

#include "FontHeight.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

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
    adjustSize();
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        adjustSize();
        break;
    default:
        break;
    }
    return handled;
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

int TGroupBox::GetFontHeight() const
{
    return FontHeight(*this);
}

void TGroupBox::SetFontHeight(int pixels)
{
    ::SetFontHeight(*this, pixels);
}
