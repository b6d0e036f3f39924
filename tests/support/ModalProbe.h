// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Answers every modal message box that opens while it lives, by pressing
// a key in it, and records what each box showed. A test that expects no
// box checks that none was seen; a box nobody expected cannot hang it.
class ModalProbe : public QObject {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool centredOnScreen = false;
        bool applicationModal = false;
    };

    explicit ModalProbe(Qt::Key answer = Qt::Key_Return)
        : answer_(answer)
    {
        connect(&timer_, &QTimer::timeout, this, &ModalProbe::Poll);
        timer_.start(5);
    }

    const QList<Box>& Seen() const { return seen_; }

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        // A mark on the box itself: the next box may well reuse its address.
        // The key goes again at every poll until the box closes: on a busy
        // machine the first may come before the button has the focus.
        if (!box->property("probeSeen").toBool()) {
            box->setProperty("probeSeen", true);
            Record(box);
        }
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != box) {
            target = box;
        }
        QTest::keyClick(target, answer_);
    }

    void Record(const QMessageBox* box)
    {
        Box seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text().remove(u'&');
        }
        if (QScreen* screen = box->screen()) {
            const QPoint offset =
                box->frameGeometry().center() - screen->availableGeometry().center();
            seen.centredOnScreen = offset.manhattanLength() <= 2;
        }
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        seen_ << seen;
    }

    Qt::Key answer_;
    QTimer timer_;
    QList<Box> seen_;
};
