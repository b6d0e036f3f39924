// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpinEditAccessible.h"

#include "SpinEdit.h"

#include <QLineEdit>

#include <climits>

SpinEditAccessible::SpinEditAccessible(TSpinEdit* spinEdit)
    : QAccessibleWidget(spinEdit, QAccessible::SpinBox)
{}

TSpinEdit* SpinEditAccessible::SpinEdit() const
{
    return static_cast<TSpinEdit*>(widget());
}

QAccessibleTextInterface* SpinEditAccessible::FieldText() const
{
    return QAccessible::queryAccessibleInterface(SpinEdit()->Field())->textInterface();
}

QAccessibleEditableTextInterface* SpinEditAccessible::FieldEditableText() const
{
    return QAccessible::queryAccessibleInterface(SpinEdit()->Field())->editableTextInterface();
}

void* SpinEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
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
    if (t == QAccessible::Value) {
        return SpinEdit()->Text();
    }
    return QAccessibleWidget::text(t);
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

void SpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    FieldText()->selection(selectionIndex, startOffset, endOffset);
}

int SpinEditAccessible::selectionCount() const
{
    return FieldText()->selectionCount();
}

void SpinEditAccessible::addSelection(int startOffset, int endOffset)
{
    FieldText()->addSelection(startOffset, endOffset);
}

void SpinEditAccessible::removeSelection(int selectionIndex)
{
    FieldText()->removeSelection(selectionIndex);
}

void SpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    FieldText()->setSelection(selectionIndex, startOffset, endOffset);
}

int SpinEditAccessible::cursorPosition() const
{
    return FieldText()->cursorPosition();
}

void SpinEditAccessible::setCursorPosition(int position)
{
    FieldText()->setCursorPosition(position);
}

QString SpinEditAccessible::text(int startOffset, int endOffset) const
{
    return FieldText()->text(startOffset, endOffset);
}

QString SpinEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return FieldText()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return FieldText()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString SpinEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    return FieldText()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int SpinEditAccessible::characterCount() const
{
    return FieldText()->characterCount();
}

QRect SpinEditAccessible::characterRect(int offset) const
{
    return FieldText()->characterRect(offset);
}

int SpinEditAccessible::offsetAtPoint(const QPoint& point) const
{
    return FieldText()->offsetAtPoint(point);
}

void SpinEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    FieldText()->scrollToSubstring(startIndex, endIndex);
}

QString SpinEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    return FieldText()->attributes(offset, startOffset, endOffset);
}

void SpinEditAccessible::deleteText(int startOffset, int endOffset)
{
    FieldEditableText()->deleteText(startOffset, endOffset);
}

void SpinEditAccessible::insertText(int offset, const QString& text)
{
    FieldEditableText()->insertText(offset, text);
}

void SpinEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    FieldEditableText()->replaceText(startOffset, endOffset, text);
}
