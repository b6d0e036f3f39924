#pragma once

#include <QString>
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
class SpinEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int maxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int value READ Value WRITE SetValue)
    Q_PROPERTY(int increment READ Increment WRITE SetIncrement)

public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int Value() const;
    // Shows the value held within the bounds.
    void SetValue(int value);

    int MinValue() const { return m_min; }
    int MaxValue() const { return m_max; }
    // Equal bounds mean no bounds.
    void SetMinValue(int value) { m_min = value; }
    void SetMaxValue(int value) { m_max = value; }
    int Increment() const { return m_increment; }
    void SetIncrement(int value) { m_increment = value; }

    QString Text() const;
    void SetText(const QString& text);

    QLineEdit* Field() const { return m_field; }
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

signals:
    void Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Bounded(long long value) const;
    void Step(int direction);
    // An arrow button's step; the click also moves the focus into the field.
    void StepFromArrow(int direction);
    void ApplyBoundsOnLeave();
    bool FilterKey(QKeyEvent* event);

    QLineEdit* m_field;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 0;
    int m_increment = 1;
};
