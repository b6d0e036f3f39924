// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"

#include <QComboBox>
#include <QString>

#include <cstdint>
#include <functional>

// A drop-down list of the colour palette: each entry a swatch and its name.
// Select() fires whenever the user changes the entry, never when the program
// does. Typing selects the first entry whose name begins with what was typed.
// A screen reader hears the entry as its description, which changes with
// it: the name as shown, then the words given for its colour, if any.
class TColorBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(uint selected READ Selected WRITE SetSelected)
    // The same by entry name ("clBtnFace"), for layouts that name colours.
    Q_PROPERTY(QString selectedName READ SelectedName WRITE SetSelectedName)

public:
    // Milliseconds of a steady clock; tests drive their own.
    using Clock = std::function<std::int64_t()>;

    explicit TColorBox(QWidget* parent = nullptr);

    TColor Selected() const;
    // Shows the entry of that colour; a colour not in the palette is ignored.
    void SetSelected(TColor color);
    QString SelectedName() const;
    void SetSelectedName(const QString& name);

    void SetClock(Clock clock);

    // Words a listener understands for a colour, such as what a system
    // colour is for; empty for none. A reader hears them before the
    // entry's name; the entry shows its name alone.
    using ColorWords = std::function<QString(TColor)>;
    void SetColorWords(ColorWords words);

    static constexpr int ItemHeight = 16;
    static constexpr int VisibleItems = 8;
    static constexpr std::int64_t TypeAheadPauseMs = 500;

signals:
    void Select();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handles a typed character or Backspace; false for any other key.
    bool TypeAhead(const QKeyEvent* event, int& index);
    void EmitIfChanged(int index);
    void TakeFromOpenList(int index);
    void DescribeEntry();

    Clock clock_;
    ColorWords words_;
    QString typed_;
    std::int64_t lastKeyMs_ = 0;
    int reportedIndex_ = -1;
};
