// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogs.h"

#include "Application.h"
#include "TitleBar.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

namespace {

// QMessageBox sizes itself while it is being shown; only then can it be
// centred on the screen rather than over its parent.
class CentredMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (QScreen* s = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

}  // namespace

void ShowMessage(const QString& text)
{
    CentredMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok,
                          BoxOwner());
    box.setWindowModality(Qt::ApplicationModal);
    FrameLaidOutWindow(box);
    box.exec();
}
