// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

// The number a spin edit's whole text spells: leading spaces, one optional
// sign, then decimal digits within the signed 32-bit range, or hexadecimal
// digits after "$", "x" or "0x" read as a signed 32-bit pattern. Nothing may
// follow. Anything else has no value.
std::optional<int> ParseSpinText(const QString& text);

// Whether a typed key may enter the field: digits, signs, the locale's
// decimal separator and control characters other than Enter.
bool IsSpinKeyAccepted(const QString& text, QChar decimalSeparator);

// An edit field with up and down arrows. The text is free (paste is not
// filtered; typing is); its value is the number it spells or, failing that,
// the minimum. Bounds apply to the arrows and Up/Down at once, to typed text
// only when the focus leaves. Change() fires on every change of the text.
// The spin edit itself holds the focus, as a spin button does for a screen
// reader, and hands its field the keys and focus changes; the field's
// hasFocus() follows it.
class TSpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int maxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int value READ Value WRITE SetValue)
    Q_PROPERTY(int increment READ Increment WRITE SetIncrement)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int Value() const;
    // Shows the value held within the bounds.
    void SetValue(int value);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    // Equal bounds mean no bounds.
    void SetMinValue(int value) { min_ = value; }
    void SetMaxValue(int value) { max_ = value; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }

    QString Text() const;
    void SetText(const QString& text);

    QLineEdit* Field() const { return field_; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

signals:
    void Change();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Bounded(long long value) const;
    void Step(int direction);
    // An arrow button's step; the click also moves the focus into the field.
    void StepFromArrow(int direction);
    void ApplyBoundsOnLeave();
    bool FilterKey(QKeyEvent* event);

    QLineEdit* field_;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 0;
    int increment_ = 1;
};
