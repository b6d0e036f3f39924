// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleBar.h"

#include "TitleBars.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// Height() and paintEvent() both take the font from here, so the bar is measured with the same
// bold font it is drawn in.
QFont TitleFont(const QWidget& bar)
{
    QFont font = bar.font();
    font.setBold(true);
    return font;
}

}  // namespace

TitleBar::TitleBar(QWidget* window, int inset)
    : QWidget(window)
    , inset_(inset)
{
    // Not in the Tab order, not a control of the window.
    setFocusPolicy(Qt::NoFocus);
    // paintEvent() fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The bar follows its parent's size, title and activation through this filter; the Place()
    // call after it covers the time before the first resize.
    window->installEventFilter(this);
    Place();
}

int TitleBar::Height() const
{
    return QFontMetrics(TitleFont(*this)).height() + 10;
}

void TitleBar::Place()
{
    // With a window 400 wide and an inset of 2, the bar starts at (2, 2) and is 396 wide.
    setGeometry(inset_, inset_, parentWidget()->width() - 2 * inset_, Height());
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: Place(); break;
    case QEvent::WindowTitleChange:
    case QEvent::ActivationChange: update(); break;
    default: break;
    }
    // The event is only watched: the base filter returns false, so the window still handles it.
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    painter.fillRect(rect(), palette().color(group, active ? QPalette::Highlight : QPalette::Mid));
    painter.setPen(palette().color(group, active ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(TitleFont(*this));
    // Six pixels stay free on each side, and a title wider than the rest is cut with an ellipsis
    // at its end.
    const QRect text = rect().adjusted(6, 0, -6, 0);
    painter.drawText(
        text, Qt::AlignCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    // windowHandle() is null until the native window exists. The move itself is left to the window
    // system.
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
    }
}

void FrameLaidOutWindow(QWidget& window)
{
    if (!CompositorDrawsNoTitleBars()) {
        return;
    }
    // Changing the flag hides a window already on screen, so this belongs before show().
    window.setWindowFlag(Qt::FramelessWindowHint);
    const auto* bar = new TitleBar(&window, 0);
    const QMargins margins = window.contentsMargins();
    // The top margin grows by the bar's height, so a layout starts below the bar: a margin of 0
    // and a bar of 26 give 26. The window, as parent, owns the bar.
    window.setContentsMargins(margins + QMargins(0, bar->Height(), 0, 0));
}
