// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpinEditAccessible.h"

#include "SpinEdit.h"

#include <QLineEdit>

#include <climits>

// Answers a screen reader's questions about a spin edit and carries out its changes. Nothing is
// stored here: each answer is read from the widget when asked. Values, bounds and step go through
// TSpinEdit, while TextField() supplies the line edit that holds the text. Qt reaches the value
// and text sides through interface_cast().
SpinEditAccessible::SpinEditAccessible(TSpinEdit* spinEdit)
    : QAccessibleWidget(spinEdit, QAccessible::SpinBox)
{}

TSpinEdit* SpinEditAccessible::SpinEdit() const
{
    return static_cast<TSpinEdit*>(widget());
}

QLineEdit* SpinEditAccessible::TextField() const
{
    return SpinEdit()->Field();
}

void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each base sits at its own address inside the object, so the cast to the exact interface must
    // come before the pointer becomes void*.
    switch (type) {
    case QAccessible::ValueInterface: return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default: return QAccessibleWidget::interface_cast(type);
    }
}

QString SpinEditAccessible::text(QAccessible::Text t) const
{
    // This is the raw text, which may spell no number: for "abc" it is "abc", while currentValue()
    // gives the minimum.
    if (t == QAccessible::Value) {
        return SpinEdit()->Text();
    }
    return QAccessibleWidget::text(t);
}

// Editable, as its field is: a reader keeps no copy of an editable
// object's text, so it speaks each new value, not the first one again.
QAccessible::State SpinEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !SpinEdit()->Field()->isReadOnly();
    return state;
}

QVariant SpinEditAccessible::currentValue() const
{
    return SpinEdit()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant& value)
{
    // A variant that does not convert to a number arrives as 0, and SetValue() then holds it
    // within the bounds.
    SpinEdit()->SetValue(value.toInt());
}

// Equal bounds mean none.
QVariant SpinEditAccessible::maximumValue() const
{
    const TSpinEdit* spinEdit = SpinEdit();
    // With both bounds at their default 0, a reader is told the full int range and not a range
    // from 0 to 0.
    return spinEdit->MinValue() == spinEdit->MaxValue() ? INT_MAX : spinEdit->MaxValue();
}

QVariant SpinEditAccessible::minimumValue() const
{
    const TSpinEdit* spinEdit = SpinEdit();
    return spinEdit->MinValue() == spinEdit->MaxValue() ? INT_MIN : spinEdit->MinValue();
}

QVariant SpinEditAccessible::minimumStepSize() const
{
    return SpinEdit()->Increment();
}
