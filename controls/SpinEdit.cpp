// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Pixels at the field's right edge taken by the arrows; resizeEvent() uses it for their width and
// for the text margin that keeps the text clear of them.
constexpr int ArrowWidth = 15;

// Gives 0 to 15, or -1 for any other character: 'b' is 98 - 97 + 10 = 11.
int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

// Stands in as the accessibility handler while the field takes the focus, and drops what it is
// given.
void Unannounced(QAccessibleEvent*) {}

// QChar::isDigit() would also take digits of other scripts, which the subtraction of '0' in the
// parser would turn into wrong numbers.
bool IsDecimalDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

}  // namespace

// One index moves past the spaces, the sign and the hex mark in that order; from there on each
// character must be a digit, so "1 " and "5a" have no value.
std::optional<int> ParseSpinText(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    bool hex = false;
    // The one-character marks are tried first. The two-character mark needs a look ahead, so a
    // lone "0" falls through and is read as decimal.
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Empty text and text of spaces alone end here too.
    if (i == n) {
        return std::nullopt;  // a sign or a hex mark with no digits
    }

    if (hex) {
        std::uint64_t bits = 0;
        for (; i < n; ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) {
                return std::nullopt;
            }
            bits = bits * 16 + std::uint64_t(digit);
            // Testing after each digit keeps bits within 32 bits before the next multiplication,
            // so long input cannot overflow it. Leading zeros do no harm.
            if (bits > 0xFFFFFFFFu) {
                return std::nullopt;
            }
        }
        std::uint32_t value = std::uint32_t(bits);
        // "$FFFFFFFF" and "-$1" both come out as -1, and "-$FFFFFFFF" as 1.
        if (negative) {
            value = 0u - value;  // two's complement, as the 32 bits are read
        }
        return std::int32_t(value);
    }

    // The negative side reaches one further: "-2147483648" is a value, "2147483648" is not.
    // INT_MIN is widened before the negation because its opposite does not fit an int.
    const std::int64_t limit = negative ? -std::int64_t(INT_MIN) : INT_MAX;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!IsDecimalDigit(text[i])) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (text[i].unicode() - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return int(negative ? -magnitude : magnitude);
}

// Empty text passes, as keys such as Left or Shift bring none. Hex letters and marks are refused
// here, so hexadecimal text comes in by paste or SetText().
bool IsSpinKeyAccepted(const QString& text, QChar decimalSeparator)
{
    for (QChar c : text) {
        if (c == u'\r') {
            return false;
        }
        // Control characters include Backspace (0x08) and Delete (0x7F), which the field needs for
        // editing.
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        if (!(control || IsDecimalDigit(c) || c == u'+' || c == u'-' || c == decimalSeparator)) {
            return false;
        }
    }
    return true;
}

TSpinEdit::TSpinEdit(QWidget* parent)
    : QWidget(parent)
    , field_(new QLineEdit(this))
    , up_(new QToolButton(field_))
    , down_(new QToolButton(field_))
{
    // Set before textChanged is connected, so the initial text fires no Change().
    field_->setText(QStringLiteral("0"));
    // Keys sent to the field itself meet the same rules as those the spin
    // edit hands on.
    field_->installEventFilter(this);
    setFocusPolicy(field_->focusPolicy());
    setAttribute(Qt::WA_InputMethodEnabled);
    field_->setFocusProxy(this);

    for (QToolButton* arrow : {up_, down_}) {
        // An arrow that took the focus would make the spin edit lose it, and the bounds would be
        // applied in the middle of a click.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setCursor(Qt::ArrowCursor);
        arrow->setAutoRepeat(true);
        arrow->setAutoRepeatDelay(RepeatDelayMs);
        arrow->setAutoRepeatInterval(RepeatIntervalMs);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // A step on the press and on each repeat, like a held key.
    connect(up_, &QToolButton::pressed, this, [this] { StepFromArrow(+1); });
    connect(down_, &QToolButton::pressed, this, [this] { StepFromArrow(-1); });
    connect(field_, &QLineEdit::textChanged, this, &TSpinEdit::Change);
    connect(field_, &QLineEdit::textChanged, this, [this] {
        // Value() parses the text, which is spared when no reader is listening.
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent change(this, Value());
            QAccessible::updateAccessibility(&change);
        }
    });
}

// The text is the only store of the value; it is parsed on each call. With bounds 1 to 10 and "50"
// typed, this returns 50 until the focus leaves.
int TSpinEdit::Value() const
{
    return ParseSpinText(field_->text()).value_or(min_);
}

void TSpinEdit::SetValue(int value)
{
    SetText(QString::number(Bounded(value)));
}

QString TSpinEdit::Text() const
{
    return field_->text();
}

void TSpinEdit::SetText(const QString& text)
{
    // QLineEdit reports no change when the text stays the same.
    field_->setText(text);
}

// Takes a long long so that a step beyond the int range arrives intact: INT_MAX + 1 is cut back to
// INT_MAX. The second clamp does this even when equal bounds switch off the first. std::clamp
// needs min_ to be no greater than max_.
int TSpinEdit::Bounded(long long value) const
{
    if (min_ != max_) {
        value = std::clamp<long long>(value, min_, max_);
    }
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Starts from Value(), so text that spells no number steps from the minimum: with bounds 1 to 10
// and increment 1, "abc" becomes 2 on Up. A typed "50" becomes 10.
void TSpinEdit::Step(int direction)
{
    SetValue(
        Bounded(static_cast<long long>(Value()) + static_cast<long long>(direction) * increment_));
}

void TSpinEdit::StepFromArrow(int direction)
{
    // The field's focus proxy passes this on to the spin edit, and hasFocus() on the field reports
    // the proxy's focus.
    if (!field_->hasFocus()) {
        field_->setFocus(Qt::MouseFocusReason);
    }
    Step(direction);
}

// Rewrites the text only when its value is out of bounds. Text without a value counts as the
// minimum, so it stays as typed, and so does "$10" when 16 is within the bounds.
void TSpinEdit::ApplyBoundsOnLeave()
{
    const int value = Value();
    if (Bounded(value) != value) {
        SetValue(value);
    }
}

// True means the key is used up here; false lets the field handle it. Up, Down, Escape and Enter
// are decided before the modifiers are looked at, so they act the same with Ctrl held.
bool TSpinEdit::FilterKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: Step(+1); return true;
    case Qt::Key_Down: Step(-1); return true;
    case Qt::Key_Escape: return true;  // kept from the window's cancel button, and does nothing
    case Qt::Key_Return:
    case Qt::Key_Enter: QApplication::beep(); return true;
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;  // shortcuts such as paste
    }
    if (IsSpinKeyAccepted(event->text(), QLocale().decimalPoint().front())) {
        return false;
    }
    QApplication::beep();
    return true;
}

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_) {
        return QWidget::eventFilter(watched, event);
    }

    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Claim the keys the field keeps before any window shortcut sees them.
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down: event->accept(); return true;
        default: return false;
        }
    }
    case QEvent::KeyPress: return FilterKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
        // Switching windows or opening the context menu is not leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            ApplyBoundsOnLeave();
        }
        // False lets the field go on to handle its own loss of focus.
        return false;
    }
    default: return false;
    }
}

QVariant TSpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return field_->inputMethodQuery(query);
}

bool TSpinEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // field_->event() is a direct call, which an installed event filter does not see, so the
        // filter is run by hand first.
        if (eventFilter(field_, event)) {
            return true;
        }
        return field_->event(event);
    case QEvent::FocusIn: {
        // The field selects its text, blinks its cursor and repaints its
        // frame. A reader would announce that selection apart, before the
        // spin button itself, whose announcement holds the text already.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(Unannounced);
        field_->event(event);
        // The handler serves the whole application, so it is put back at once; left in place it
        // would silence the other widgets too.
        QAccessible::installUpdateHandler(previous);
        return QWidget::event(event);
    }
    case QEvent::FocusOut:
        // The bounds are applied before the field handles the event. The filter's result is not
        // needed, as it is false for a FocusOut.
        eventFilter(field_, event);
        field_->event(event);
        return QWidget::event(event);
    default: return QWidget::event(event);
    }
}

void TSpinEdit::resizeEvent(QResizeEvent*)
{
    field_->setGeometry(rect());
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field_);
    // The odd pixel goes to the lower arrow: with height 25 and frame 2, inner is 21, the upper
    // arrow gets 10 rows from y = 2 and the lower 11 from y = 12.
    const int inner = height() - 2 * frame;
    const int x = width() - frame - ArrowWidth;
    up_->setGeometry(x, frame, ArrowWidth, inner / 2);
    down_->setGeometry(x, frame + inner / 2, ArrowWidth, inner - inner / 2);
    field_->setTextMargins(0, 0, ArrowWidth, 0);
}
