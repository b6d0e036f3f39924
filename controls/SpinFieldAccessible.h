// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineEditText.h"

#include <QAccessibleWidget>

// The field inside a spin edit, as a screen reader meets it when the field
// tells of its own caret and text changes. Qt's line edit would call
// itself focused, since the focus sits on the spin edit it proxies to, and
// a reader would then follow the field and miss the spin edit's values.
// This one is never focused.
class SpinFieldAccessible : public QAccessibleWidget, public LineEditText {
public:
    explicit SpinFieldAccessible(QLineEdit* field);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    using LineEditText::text;

protected:
    QLineEdit* TextField() const override;
};
