// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpinFieldAccessible.h"

#include <QLineEdit>

// Describes a spin edit's inner field to a screen reader as editable text that never has the
// focus. State and text start from QAccessibleWidget and are adjusted from the line edit, which
// TextField() also supplies for the text interfaces that interface_cast() gives out.
SpinFieldAccessible::SpinFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{}

QLineEdit* SpinFieldAccessible::TextField() const
{
    return static_cast<QLineEdit*>(widget());
}

void* SpinFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default: return QAccessibleWidget::interface_cast(type);
    }
}

QAccessible::State SpinFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Must follow the base call, which fills in the focus from the widget; the field reports its
    // proxy's focus as its own.
    state.focused = false;
    state.editable = !TextField()->isReadOnly();
    state.readOnly = TextField()->isReadOnly();
    return state;
}

QString SpinFieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        return TextField()->text();
    }
    return QAccessibleWidget::text(t);
}
