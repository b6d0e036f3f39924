#include "SpinEditAccessible.h"

#include "SpinEdit.h"

#include <climits>

SpinEditAccessible::SpinEditAccessible(TSpinEdit* spinEdit)
    : QAccessibleWidget(spinEdit, QAccessible::SpinBox)
{}

TSpinEdit* SpinEditAccessible::SpinEdit() const
{
    return static_cast<TSpinEdit*>(widget());
}

void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant SpinEditAccessible::currentValue() const
{
    return SpinEdit()->Value();
}

void SpinEditAccessible::setCurrentValue(const QVariant& value)
{
    SpinEdit()->SetValue(value.toInt());
}

// Equal bounds mean none.
QVariant SpinEditAccessible::maximumValue() const
{
    const TSpinEdit* spinEdit = SpinEdit();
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
