// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListBox.h"

#include "FontHeight.h"
#include "LineDecoding.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int TextMargin = 2;

}  // namespace

TListBox::TListBox(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    items_.SetOnAppend([this] { ScheduleUpdate(); });
}

int TListBox::ItemHeight() const
{
    return std::max(1, fontMetrics().height());
}

int TListBox::RowCount() const
{
    return static_cast<int>(items_.Count());
}

int TListBox::FullyVisibleRows() const
{
    return std::max(1, viewport()->height() / ItemHeight());
}

int TListBox::TopIndex() const
{
    return verticalScrollBar()->value();
}

void TListBox::SetItemIndex(int index)
{
    if (index < -1 || index >= RowCount()) {
        index = -1;
    }
    if (index == itemIndex_) {
        return;
    }
    // Selecting the row that already has the focus frame keeps the focus
    // where it was, and a reader says nothing of a focus that did not move:
    // the row is shown to it afresh, as a new item, so that it is spoken.
    if (QAccessible::isActive() && hasFocus() && itemIndex_ < 0 && index == FocusIndex()) {
        emit RowRenewed(index);
    }
    itemIndex_ = index;
    if (index >= 0) {
        MakeVisible(index);
    }
    viewport()->update();
    if (QAccessible::isActive() && index >= 0) {
        QAccessibleEvent selection(this, QAccessible::Selection);
        selection.setChild(index);
        QAccessible::updateAccessibility(&selection);
        if (hasFocus()) {
            AnnounceFocus();
        }
    }
}

void TListBox::AnnounceFocus()
{
    if (!QAccessible::isActive() || !hasFocus() || RowCount() == 0) {
        return;
    }
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(FocusIndex());
    QAccessible::updateAccessibility(&focus);
}

// One event for a burst of appends, naming the last new row; a reader
// asks for the count and for the rows it wants.
void TListBox::AnnounceNewRows()
{
    const int rows = RowCount();
    if (rows == announcedRows_) {
        return;
    }
    announcedRows_ = rows;
    if (QAccessible::isActive() && rows > 0) {
        QAccessibleEvent created(this, QAccessible::ObjectCreated);
        created.setChild(rows - 1);
        QAccessible::updateAccessibility(&created);
    }
}

int TListBox::GetFontHeight() const
{
    return FontHeight(*this);
}

void TListBox::SetFontHeight(int pixels)
{
    ::SetFontHeight(*this, pixels);
}

// Appends arrive in bursts from one handler; the view catches up once,
// when the event loop next runs.
void TListBox::ScheduleUpdate()
{
    if (updatePending_) {
        return;
    }
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updatePending_ = false;
            UpdateScrollBar();
            viewport()->update();
            AnnounceNewRows();
        },
        Qt::QueuedConnection);
}

void TListBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int visible = FullyVisibleRows();
    bar->setPageStep(visible);
    bar->setRange(0, std::max(0, RowCount() - visible));
}

void TListBox::MakeVisible(int row)
{
    UpdateScrollBar();
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value()) {
        bar->setValue(row);
    } else if (row >= bar->value() + FullyVisibleRows()) {
        bar->setValue(row - FullyVisibleRows() + 1);
    }
}

void TListBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int rowHeight = ItemHeight();
    const int width = viewport()->width();
    // No glyph is narrower than a pixel worth counting, so this many
    // characters always fill the row.
    const auto maxChars = static_cast<std::size_t>(width) + 8;
    const int top = TopIndex();
    const int first = top + std::max(0, area.top() / rowHeight);
    const int last = std::min(RowCount() - 1, top + area.bottom() / rowHeight);

    for (int row = first; row <= last; ++row) {
        const QRect rowRect(0, (row - top) * rowHeight, width, rowHeight);
        const bool selected = row == itemIndex_;
        if (selected) {
            painter.fillRect(rowRect, palette().brush(QPalette::Highlight));
        }
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        const auto index = static_cast<std::size_t>(row);
        const QString text = DisplayText(items_.Line(index), items_.IsUtf8(index), maxChars);
        painter.drawText(rowRect.adjusted(TextMargin, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }

    if (hasFocus()) {
        // The focus frame sits on the selected row, or on the first when
        // none is selected.
        const int focusRow = FocusIndex();
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, (focusRow - top) * rowHeight, width, rowHeight);
        option.backgroundColor =
            palette().color(itemIndex_ >= 0 ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    const int count = RowCount();
    const int page = FullyVisibleRows();
    int row = itemIndex_;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(count - 1, row + 1); break;
    case Qt::Key_PageUp: row = std::max(0, row - page + 1); break;
    case Qt::Key_PageDown: row = std::min(count - 1, std::max(row, 0) + page - 1); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = count - 1; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (count > 0) {
        SetItemIndex(row);
    }
    event->accept();
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int row = TopIndex() + static_cast<int>(event->position().y()) / ItemHeight();
        if (row < RowCount()) {
            SetItemIndex(row);
        }
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void TListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void TListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Measured when next needed: a layout sets the font more than once.
        ScheduleUpdate();
    }
}

void TListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    // Qt announces the list itself after this handler; the row follows it.
    QMetaObject::invokeMethod(this, &TListBox::AnnounceFocus, Qt::QueuedConnection);
}

void TListBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TListBox::scrollContentsBy(int, int)
{
    viewport()->update();
}
