// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every entry of a colour box has words in each language, and no two
// entries sound the same: a listener tells them apart by ear alone.
#include "ColorWords.h"
#include "TestMain.h"

#include <QSet>
#include <QTest>

#include <string>

class TestColorWords : public QObject {
    Q_OBJECT

private slots:
    void everyEntryHasWordsOfItsOwn_data();
    void everyEntryHasWordsOfItsOwn();
};

void TestColorWords::everyEntryHasWordsOfItsOwn_data()
{
    QTest::addColumn<TextLanguage>("language");
    QTest::addColumn<QString>("white");
    QTest::addColumn<QString>("buttonFace");
    QTest::newRow("hu") << TextLanguage::Hungarian << "fehér" << "gomb felülete, rendszerszín";
    QTest::newRow("en") << TextLanguage::English << "white" << "button face, system colour";
}

void TestColorWords::everyEntryHasWordsOfItsOwn()
{
    QFETCH(TextLanguage, language);
    QFETCH(QString, white);
    QFETCH(QString, buttonFace);
    QSet<QString> heard;
    for (const NamedColor& entry : ColorPalette) {
        const QString words = ColorWords(entry.value, language);
        QVERIFY2(!words.isEmpty(), std::string(entry.name).c_str());
        QVERIFY2(!heard.contains(words), qPrintable(words));
        heard.insert(words);
        // Plain words only: a reader spells out symbols.
        for (QChar c : words) {
            QVERIFY2(c.isLetter() || c.isDigit() || c == u' ' || c == u',', qPrintable(words));
        }
    }
    QCOMPARE(ColorWords(clWhite, language), white);
    QCOMPARE(ColorWords(clBtnFace, language), buttonFace);
    QCOMPARE(ColorWords(RgbColor(1, 2, 3), language), QString());
}

FAJL_TEST_MAIN(TestColorWords)
#include "tst_color_words.moc"
