// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Qt program with the same kinds and number of controls as the
// window, in the same faces and sizes, shown until its first paint: the
// floor for start-up.
#include "PaintWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>

namespace {

QFont Face(const char* family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fájlkezelés"));
    window.setFixedSize(623, 446);
    window.setFont(Face("Liberation Sans", 11, false));
    for (const int left : {192, 416}) {
        auto* list = new QListWidget(&window);
        list->setGeometry(left, 56, 169, 305);
        list->setFont(Face("Liberation Sans", 11, true));
    }
    (new QPushButton(QStringLiteral("Megnyitás"), &window))->setGeometry(352, 24, 81, 25);
    (new QPushButton(QStringLiteral("Mentés"), &window))->setGeometry(240, 368, 81, 25);
    (new QPushButton(QStringLiteral("Mentés"), &window))->setGeometry(464, 368, 81, 25);
    // The window's "Kilépés" carries the style's cancel glyph; finding it
    // in the icon themes is part of what a Qt window with it costs.
    auto* quit = new QPushButton(QStringLiteral("Kilépés"), &window);
    quit->setGeometry(328, 384, 121, 33);
    quit->setIcon(quit->style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, quit));
    auto* group = new QGroupBox(QStringLiteral("Beállítások"), &window);
    group->setGeometry(8, 48, 169, 161);
    group->setFont(Face("URW Gothic", 13, true));
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QStringLiteral("Címke"), group);
        label->move(4, 19 + 25 * i);
        label->setFont(i < 3 ? Face("Liberation Sans", 13, true) : Face("URW Gothic", 11, true));
    }
    for (int i = 0; i < 3; ++i) {
        (new QComboBox(group))->setGeometry(123, 17 + 26 * i, 38, 22);
    }
    for (int i = 0; i < 2; ++i) {
        (new QSpinBox(group))->setGeometry(120, 94 + 26 * i, 42, 26);
    }

    PaintWatch watch({&window});
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (watch.AllPainted()) {
            app.quit();
        }
    });
    poll.start(0);
    window.show();
    return app.exec();
}
