// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleFactory.h"

#include "ListBox.h"
#include "ListBoxAccessible.h"
#include "SpinEdit.h"
#include "SpinEditAccessible.h"
#include "SpinFieldAccessible.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

// Returning nullptr declines the object, and Qt then goes on to its other factories and its own
// interfaces.
QAccessibleInterface* CreateAccessible(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<TListBox*>(object)) {
        return new ListBoxAccessible(list);
    }
    if (auto* spinEdit = qobject_cast<TSpinEdit*>(object)) {
        return new SpinEditAccessible(spinEdit);
    }
    // A spin edit's inner field is a plain QLineEdit, told apart only by its parent; a line edit
    // anywhere else falls through to Qt's own interface.
    if (auto* field = qobject_cast<QLineEdit*>(object);
        field && qobject_cast<TSpinEdit*>(field->parentWidget())) {
        return new SpinFieldAccessible(field);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory()
{
    QAccessible::installFactory(CreateAccessible);
}
