// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

#include <unordered_map>

class TListBox;

// What a screen reader sees of a list box: a list with one item per line.
// An item is made only when a reader asks for that row, and its line is
// decoded only when its name is read, so a list of any length costs
// nothing until it is queried. Qt's accessibility cache owns the items;
// this interface hands each row's item out again and deletes them all
// when it goes.
class ListBoxAccessible : public QAccessibleWidget {
public:
    explicit ListBoxAccessible(TListBox* list);
    ~ListBoxAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    TListBox* List() const;
    // Hands out a new item for the row from now on (TListBox::RowRenewed).
    void Renew(int row);

    mutable std::unordered_map<int, QAccessible::Id> items_;
    QMetaObject::Connection renewals_;
};
