// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The list box: how a line's bytes show, its items as a line list, and
// the view's rows, selection and scrolling.
#include "LineDecoding.h"
#include "ListBox.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    // The code page that the program names; the cases below are written in it.
    void initTestCase() { SetAnsiCodePage(Windows1250); }

    void displayText_data()
    {
        QTest::addColumn<std::string>("line");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("shown");
        const QString hungarian = QStringLiteral("Árvíztűrő tükörfúrógép");
        QTest::newRow("ascii") << "1 Alma"s << 100 << "1 Alma";
        QTest::newRow("utf-8") << hungarian.toStdString() << 100 << hungarian;
        QTest::newRow("windows-1250")
            << "\xc1rv\xedzt\xfbr\xf5 t\xfck\xf6rf\xfar\xf3g\xe9p"s << 100 << hungarian;
        QTest::newRow("windows-1250 specials")
            << "\x80\x8a\x9e\xa5"s << 100 << QStringLiteral("€ŠžĄ");
        QTest::newRow("undefined 1250 bytes keep their code")
            << "\x81\x98"s << 100 << QStringLiteral("\u0081\u0098");
        QTest::newRow("overlong form is no utf-8") << "\xc0\xaf"s << 100 << QStringLiteral("ŔŻ");
        QTest::newRow("surrogate is no utf-8")
            << "\xed\xa0\x80"s << 100 << QStringLiteral("í\u00a0€");
        QTest::newRow("above U+10FFFF is no utf-8")
            << "\xf4\x90\x80\x80"s << 100 << QStringLiteral("ô\u0090€€");
        QTest::newRow("sequence cut by the line's end")
            << "ab\xc3"s << 100 << QStringLiteral("abĂ");
        QTest::newRow("cut to the characters shown") << "1 abcdef"s << 4 << "1 ab";
        QTest::newRow("utf-8 cut inside a character")
            << "\xc3\xa1\xc3\xa1\xc3\xa1"s << 2 << QStringLiteral("áá");
        QTest::newRow("empty") << ""s << 10 << "";
    }
    void displayText()
    {
        QFETCH(std::string, line);
        QFETCH(int, maxChars);
        QFETCH(QString, shown);
#ifdef Q_OS_WIN
        // Windows uses its own ANSI code page instead, which must be the same.
        if (GetACP() != 1250) {
            QSKIP(qPrintable(
                QStringLiteral("the ANSI code page here is %1, not 1250").arg(GetACP())));
        }
#endif
        // Whether a line is UTF-8 is found from all of it, once, as a read
        // line's is.
        const core::LineBytes bytes(line);
        QCOMPARE(DisplayText(bytes.View(), bytes.IsUtf8(), static_cast<std::size_t>(maxChars)),
                 shown);
    }

#ifdef Q_OS_WIN
    // Windows shows a line that is not UTF-8 in its own ANSI code page,
    // whatever the program named; each row runs where that page is the
    // system's (Wine takes it from the locale).
    void ansiFollowsTheSystemCodePage_data()
    {
        QTest::addColumn<uint>("codePage");
        QTest::addColumn<std::string>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1250 Central European") << 1250u << "\xf5\xfb"s << QStringLiteral("őű");
        QTest::newRow("1251 Cyrillic") << 1251u << "\xf5\xfb"s << QStringLiteral("хы");
        QTest::newRow("1252 Western") << 1252u << "\xf5\xfb"s << QStringLiteral("õû");
        QTest::newRow("932 Japanese, two bytes a character")
            << 932u << "\x82\xa0\x82\xa2"s << QStringLiteral("あい");
    }
    void ansiFollowsTheSystemCodePage()
    {
        QFETCH(uint, codePage);
        QFETCH(std::string, line);
        QFETCH(QString, shown);
        if (GetACP() != codePage) {
            QSKIP(qPrintable(QStringLiteral("the ANSI code page here is %1").arg(GetACP())));
        }
        QCOMPARE(DisplayText(line, false, 100), shown);
    }
#endif

    // A line that turns invalid far beyond what shows is shown as the save
    // takes it: not as UTF-8. Only its start is decoded.
    void hugeLineIsShownByTheWholeLinesReading_data()
    {
        QTest::addColumn<bool>("invalidLater");
        QTest::addColumn<QString>("start");
        QTest::newRow("valid throughout") << false << QStringLiteral("1 ő");
        QTest::newRow("invalid after 4 MiB") << true << QStringLiteral("1 Ĺ‘");
    }
    void hugeLineIsShownByTheWholeLinesReading()
    {
        QFETCH(bool, invalidLater);
        QFETCH(QString, start);
        std::string line = "1 \xc5\x91" + std::string(8 << 20, 'x');
        if (invalidLater) {
            line[(4 << 20) + 1] = '\xff';
        }
        TListBox box;
        box.Items().Append(std::move(line));
        const QString shown = DisplayText(box.Items().Line(0), box.Items().IsUtf8(0), 200);
        QCOMPARE(shown.size(), 200);
        QCOMPARE(shown.left(start.size()), start);
        QCOMPARE(shown.mid(start.size()), QString(200 - start.size(), u'x'));
    }

    void itemsKeepBytesInOrder()
    {
        TListBox box;
        const std::string odd = "2 \xf5r\r\x1b end";
        box.Items().Append("1 a");
        box.Items().Append(odd);
        box.Items().Append("1 a");
        QCOMPARE(box.Items().Count(), std::size_t(3));
        QCOMPARE(std::string(box.Items().Line(1)), odd);
        QCOMPARE(std::string(box.Items().Line(2)), "1 a"s);
    }

    void fullListRefusesLine()
    {
        TListBox box;
        box.Items().SetMaxLines(2);
        box.Items().Append("a");
        box.Items().Append("b");
        try {
            box.Items().Append("c");
            QFAIL("no error raised");
        } catch (const EListError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unable to insert a line"));
        }
        QCOMPARE(box.Items().Count(), std::size_t(2));
    }

    // Every row is one line of the list's font high, as painted, and
    // follows a change of font.
    void rowsFollowTheFont()
    {
        TListBox box;
        box.resize(169, 305);
        for (int i = 0; i < 5; ++i) {
            box.Items().Append("1 a");
        }
        QCoreApplication::processEvents();
        box.SetItemIndex(2);
        box.SetFontHeight(11);
        const int small = QFontMetrics(box.font()).height();
        QCOMPARE(SelectedBand(box), std::pair(2 * small, small));
        QFont font = box.font();
        font.setPointSize(16);
        box.setFont(font);
        const int large = QFontMetrics(font).height();
        QVERIFY(large > small);
        QCOMPARE(SelectedBand(box), std::pair(2 * large, large));
    }

    void scrollsVerticallyOnlyOnceAppendsAreSeen()
    {
        TListBox box;
        box.resize(169, 305);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (int i = 0; i < 100; ++i) {
            box.Items().Append(std::string(1000, 'w'));
        }
        QTRY_VERIFY(box.verticalScrollBar()->maximum() > 0);
        // Scrolled to its end, the last row shows as whole as the first
        // did at the top, with less than a row's room below it.
        box.SetItemIndex(0);
        const auto [firstTop, firstEnd] = HighlightedRows(box);
        QCOMPARE(firstTop, 0);
        box.SetItemIndex(99);
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
        const auto [top, end] = HighlightedRows(box);
        const int bottom = box.viewport()->height();
        QCOMPARE(end - top, firstEnd - firstTop);
        QVERIFY2(end <= bottom && bottom - end < end - top, qPrintable(QString::number(top)));
        QVERIFY(!box.horizontalScrollBar()->isVisible());
    }

    // Keys on a list of 50 rows that shows five whole rows: where the
    // selection lands and the row at the top afterwards.
    void keysMoveTheSelection_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("fromTop");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        QTest::newRow("Down from none") << -1 << 0 << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("Down") << 0 << 0 << int(Qt::Key_Down) << 1 << 0;
        QTest::newRow("Down past the view") << 10 << 6 << int(Qt::Key_Down) << 11 << 7;
        QTest::newRow("Down on the last") << 49 << 45 << int(Qt::Key_Down) << 49 << 45;
        QTest::newRow("Up from none") << -1 << 0 << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("Up within the view") << 10 << 8 << int(Qt::Key_Up) << 9 << 8;
        QTest::newRow("Up past the view") << 10 << 10 << int(Qt::Key_Up) << 9 << 9;
        QTest::newRow("Up on the first") << 0 << 0 << int(Qt::Key_Up) << 0 << 0;
        QTest::newRow("PageDown from none") << -1 << 0 << int(Qt::Key_PageDown) << 4 << 0;
        QTest::newRow("PageDown to the view's end") << 0 << 0 << int(Qt::Key_PageDown) << 4 << 0;
        QTest::newRow("PageDown a page on") << 4 << 0 << int(Qt::Key_PageDown) << 8 << 4;
        QTest::newRow("PageDown near the end") << 47 << 45 << int(Qt::Key_PageDown) << 49 << 45;
        QTest::newRow("PageUp to the view's start") << 8 << 4 << int(Qt::Key_PageUp) << 4 << 4;
        QTest::newRow("PageUp a page back") << 8 << 8 << int(Qt::Key_PageUp) << 4 << 4;
        QTest::newRow("PageUp near the start") << 2 << 0 << int(Qt::Key_PageUp) << 0 << 0;
        QTest::newRow("PageUp from none") << -1 << 0 << int(Qt::Key_PageUp) << 0 << 0;
        QTest::newRow("End") << 1 << 0 << int(Qt::Key_End) << 49 << 45;
        QTest::newRow("Home") << 49 << 45 << int(Qt::Key_Home) << 0 << 0;
    }
    void keysMoveTheSelection()
    {
        QFETCH(int, fromRow);
        QFETCH(int, fromTop);
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, top);
        TListBox box;
        ShowRows(box, 50, 5);
        // A new list has no row selected.
        if (fromRow >= 0) {
            box.SetItemIndex(fromRow);
        }
        QCOMPARE(box.ItemIndex(), fromRow);
        box.verticalScrollBar()->setValue(fromTop);
        QCOMPARE(box.TopIndex(), fromTop);
        QTest::keyClick(&box, Qt::Key(key));
        QCOMPARE(box.ItemIndex(), row);
        QCOMPARE(box.TopIndex(), top);
    }

    void mouseSelectsTheRowClicked()
    {
        TListBox box;
        ShowRows(box, 50, 5);
        const int row = box.ItemHeight();
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, row * 3 + 2));
        QCOMPARE(box.ItemIndex(), 3);
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(10, row / 2));
        QCOMPARE(box.ItemIndex(), 0);
    }

    // What a stock list view does and a list box does not: nothing the user
    // does deselects, searches by typing or copies a row.
    void selectionStaysWithoutAMove_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("click below the last row") << "click below";
        QTest::newRow("Ctrl+click on the selected row") << "ctrl click";
        QTest::newRow("Ctrl+Space") << "ctrl space";
        QTest::newRow("typing the rows' first letter again") << "type";
        QTest::newRow("Ctrl+C") << "copy";
    }
    void selectionStaysWithoutAMove()
    {
        QFETCH(QString, action);
        TListBox box;
        ShowRows(box, 3, 5);
        box.SetItemIndex(1);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        const QPoint second(10, box.ItemHeight() * 3 / 2);
        if (action == "click below") {
            QTest::mouseClick(box.viewport(), Qt::LeftButton, {},
                              QPoint(10, box.ItemHeight() * 4 + 2));
        } else if (action == "ctrl click") {
            QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::ControlModifier, second);
        } else if (action == "ctrl space") {
            QTest::keyClick(&box, Qt::Key_Space, Qt::ControlModifier);
        } else if (action == "type") {
            QTest::keyClicks(&box, QStringLiteral("ll"));
        } else {
            QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        }
        QCOMPARE(box.ItemIndex(), 1);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

private:
    // Where the selected row's band starts and how high it is, as painted,
    // in a column that no text reaches.
    static std::pair<int, int> SelectedBand(TListBox& box)
    {
        const QImage shot = box.viewport()->grab().toImage();
        const int x = shot.width() - 3;
        const QColor field = shot.pixelColor(x, 0);
        int top = -1;
        int height = 0;
        for (int y = 0; y < shot.height(); ++y) {
            if (shot.pixelColor(x, y) != field) {
                top = top < 0 ? y : top;
                ++height;
            }
        }
        return {top, height};
    }

    // The first and past the last line of the view painted in the
    // selection's colour: where the text runs through every column, the
    // selection is told by its own colour.
    static std::pair<int, int> HighlightedRows(TListBox& box)
    {
        const QImage shot = box.viewport()->grab().toImage();
        const QColor selection = box.palette().color(QPalette::Highlight);
        int top = -1;
        int end = -1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == selection) {
                    top = top < 0 ? y : top;
                    end = y + 1;
                    break;
                }
            }
        }
        return {top, end};
    }

    // Shows the box with so many lines, its view that many whole rows and
    // half of one more high, and the keyboard focus in it.
    static void ShowRows(TListBox& box, int lines, int rows)
    {
        box.resize(169, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int wanted = rows * box.ItemHeight() + box.ItemHeight() / 2;
        box.resize(169, 100 + wanted - box.viewport()->height());
        for (int i = 0; i < lines; ++i) {
            box.Items().Append("line " + std::to_string(i));
        }
        QCoreApplication::processEvents();
        QCOMPARE(box.VisibleRows(), rows);
        box.setFocus();
    }
};

FAJL_TEST_MAIN(TestListBox)
#include "tst_list_box.moc"
