#include "TitleBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

QFont TitleFont(const QWidget& bar)
{
    QFont font = bar.font();
    font.setBold(true);
    return font;
}

}  // namespace

TitleBar::TitleBar(QWidget* window)
    : QWidget(window)
{
    // Not in the Tab order, not a control of the window.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TitleBar::Height() const
{
    return QFontMetrics(TitleFont(*this)).height() + 10;
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    painter.fillRect(rect(), palette().color(group, active ? QPalette::Highlight : QPalette::Mid));
    painter.setPen(palette().color(group, active ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(TitleFont(*this));
    const QRect text = rect().adjusted(6, 0, -6, 0);
    painter.drawText(
        text, Qt::AlignCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle()) {
        window()->windowHandle()->startSystemMove();
    }
}
