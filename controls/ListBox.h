// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ListBoxItems.h"

#include <QAbstractScrollArea>

// A plain, unsorted, single-selection list of lines. Every row is one
// line of the list's font high and shows the start of its line, cut at
// the right edge; the list scrolls vertically only, a row at a time.
// Painting and appending cost the same however many rows there are.
// Screen readers see a list of items (ListBoxAccessible); the list tells
// them of focus, selection and new rows, once per burst of appends.
class TListBox : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int fontHeight READ GetFontHeight WRITE SetFontHeight)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TListBox(QWidget* parent = nullptr);

    TListBoxItems& Items() { return items_; }
    const TListBoxItems& Items() const { return items_; }

    int ItemHeight() const;
    // Row of the selected line, -1 when none is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int TopIndex() const;
    // Rows that fit whole in the view, at least one.
    int VisibleRows() const { return FullyVisibleRows(); }
    // The row with the focus frame: the selected one, or else the first.
    int FocusIndex() const { return itemIndex_ >= 0 ? itemIndex_ : 0; }

    int GetFontHeight() const;
    void SetFontHeight(int pixels);

signals:
    // A reader must take the row as a new item from now on: it was
    // selected where it had only the focus frame, so no focus moved.
    void RowRenewed(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int RowCount() const;
    int FullyVisibleRows() const;
    void ScheduleUpdate();
    void UpdateScrollBar();
    void MakeVisible(int row);
    void AnnounceFocus();
    void AnnounceNewRows();

    TListBoxItems items_;
    int itemIndex_ = -1;
    bool updatePending_ = false;
    int announcedRows_ = 0;
};
