// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListBelowComboStyle.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {

class ListBelowCombo : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

QStyle* ListBelowComboStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        // A base of its own: a proxy would take ownership of the one passed.
        style = new ListBelowCombo(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}
