// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListBoxAccessible.h"

#include "LineDecoding.h"
#include "ListBox.h"

#include <QPointer>
#include <QWindow>

namespace {

// A reader reads a line far past the list's edge, but not megabytes of it.
constexpr std::size_t SpokenChars = 4096;

// One line of a list box.
class ListBoxItemAccessible : public QAccessibleInterface {
public:
    // An item stores no text or state of its own, just the list and a row number, so each query
    // reads what the list holds at that moment.
    ListBoxItemAccessible(TListBox* list, int row)
        : list_(list)
        , row_(row)
    {}

    int Row() const { return row_; }
    const TListBox* List() const { return list_; }

    // The QPointer turns null when the list is destroyed, so an item that outlives the list
    // reports itself invalid instead of reaching into it.
    bool isValid() const override
    {
        return list_ && row_ < static_cast<int>(list_->Items().Count());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(list_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid()) {
            return QString();
        }
        const auto& items = list_->Items();
        const auto row = static_cast<std::size_t>(row_);
        return DisplayText(items.Line(row), items.IsUtf8(row), SpokenChars);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid()) {
            return QRect();
        }
        const QWidget* viewport = list_->viewport();
        const int height = list_->ItemHeight();
        // With row 10 on top and rows 16 pixels high, row 12 starts 32 pixels below the viewport's
        // top edge and row 8 starts 32 above it; a scrolled-out row still gets a rectangle.
        const QPoint topLeft =
            viewport->mapToGlobal(QPoint(0, (row_ - list_->TopIndex()) * height));
        return QRect(topLeft, QSize(viewport->width(), height));
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = row_ == list_->ItemIndex();
        // With nothing selected, FocusIndex() is 0, so the first row can be focused without being
        // selected.
        state.focused = list_->hasFocus() && row_ == list_->FocusIndex();
        const int top = list_->TopIndex();
        // With row 10 on top and 5 whole rows fitting, rows 10 to 14 are on screen; a row 15 cut
        // by the bottom edge counts as off screen.
        state.offscreen = row_ < top || row_ >= top + list_->VisibleRows();
        state.invisible = !list_->isVisible();
        return state;
    }

private:
    QPointer<TListBox> list_;
    int row_;
};

}  // namespace

// The connection's context is the list, not this interface, which is no QObject. Qt therefore does
// not cut it when the interface goes, and the handle is kept for the destructor.
ListBoxAccessible::ListBoxAccessible(TListBox* list)
    : QAccessibleWidget(list, QAccessible::List)
    , renewals_(
          QObject::connect(list, &TListBox::RowRenewed, list, [this](int row) { Renew(row); }))
{}

ListBoxAccessible::~ListBoxAccessible()
{
    // The slot holds a bare this pointer, so a RowRenewed signal sent after the interface is gone
    // must find no connection.
    QObject::disconnect(renewals_);
    for (const auto& [row, id] : items_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

TListBox* ListBoxAccessible::List() const
{
    // The cast holds because the constructor takes nothing but a TListBox.
    return static_cast<TListBox*>(widget());
}

int ListBoxAccessible::childCount() const
{
    return static_cast<int>(List()->Items().Count());
}

QAccessibleInterface* ListBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // A row asked for before gets the same object back, looked up by its id in Qt's cache.
    if (const auto found = items_.find(index); found != items_.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* item = new ListBoxItemAccessible(List(), index);
    // Registering hands the item to Qt's cache, so it must be deleted through its id and not with
    // delete.
    items_.emplace(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int ListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The cast gives null for another kind of interface, and an item of another list fails the
    // comparison; both end as -1.
    const auto* item = dynamic_cast<const ListBoxItemAccessible*>(child);
    return item && item->List() == List() ? item->Row() : -1;
}

QAccessibleInterface* ListBoxAccessible::childAt(int x, int y) const
{
    const QWidget* viewport = List()->viewport();
    const QPoint local = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(local)) {
        return nullptr;
    }
    // With row 10 on top and rows 16 pixels high, y = 40 gives 10 + 2 = row 12. Below the last
    // line, child() finds the row out of range and returns null.
    return child(List()->TopIndex() + local.y() / List()->ItemHeight());
}

QAccessibleInterface* ListBoxAccessible::focusChild() const
{
    // In an empty list FocusIndex() is still 0, and child() turns that into null.
    return List()->hasFocus() ? child(List()->FocusIndex()) : nullptr;
}

// Forgetting the row makes the next child() call build an item under a fresh id. Pointers handed
// out earlier for this row are dead after this; a row nobody asked for needs nothing.
void ListBoxAccessible::Renew(int row)
{
    if (const auto found = items_.find(row); found != items_.end()) {
        QAccessible::deleteAccessibleInterface(found->second);
        items_.erase(found);
    }
}
