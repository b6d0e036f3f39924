// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineEditText.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TSpinEdit;

// What a screen reader sees of a spin edit: one spin button named by its
// label, with its value, its bounds and its field's text, as Qt's own spin
// box shows itself. It holds the focus and tells of each new value, so a
// reader speaks the value as it changes. The field and the arrows are not
// shown as children: the text and the value stand for them.
class SpinEditAccessible : public QAccessibleWidget,
                           public QAccessibleValueInterface,
                           public LineEditText {
public:
    explicit SpinEditAccessible(TSpinEdit* spinEdit);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    using LineEditText::text;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QLineEdit* TextField() const override;

private:
    TSpinEdit* SpinEdit() const;
};
