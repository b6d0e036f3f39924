// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorBox.h"

#include "ColorSwatch.h"
#include "ListBelowComboStyle.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

std::int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool IsTypedCharacter(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    for (QChar c : text) {
        if (!c.isPrint()) {
            return false;
        }
    }
    return true;
}

}  // namespace

TColorBox::TColorBox(QWidget* parent)
    : QComboBox(parent)
    , clock_(SteadyMs)
{
    // Fusion (and the headless platforms) would show the list as a menu over
    // the box, as wide as the longest name and ignoring the item count.
    setStyle(ListBelowComboStyle());
    setItemDelegate(new ColorSwatchDelegate(ItemHeight, this));
    setMaxVisibleItems(VisibleItems);
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view()->installEventFilter(this);

    for (const NamedColor& entry : ColorPalette) {
        addItem(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())), entry.value);
    }
    setCurrentIndex(0);
    reportedIndex_ = 0;

    connect(this, &QComboBox::activated, this, &TColorBox::EmitIfChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::DescribeEntry);
    DescribeEntry();
}

void TColorBox::SetColorWords(ColorWords words)
{
    words_ = std::move(words);
    for (int i = 0; i < count(); ++i) {
        const QString said = words_ ? words_(itemData(i, ColorRole).value<TColor>()) : QString();
        setItemData(
            i, said.isEmpty() ? QVariant() : QVariant(said + QStringLiteral(", ") + itemText(i)),
            Qt::AccessibleTextRole);
    }
    DescribeEntry();
}

// The description is what a reader says of the entry when the box takes
// the focus: its words first, where it has any, then the name it shows.
// Through AT-SPI a reader says nothing of a closed box's new entry, so the
// entry of the list is shown to it as focused, as when the list is open;
// Windows' readers follow the box's value themselves.
void TColorBox::DescribeEntry()
{
    const QVariant spoken = currentData(Qt::AccessibleTextRole);
    const QString description = spoken.isValid() ? spoken.toString() : currentText();
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
#ifndef Q_OS_WIN
    if (QAccessible::isActive() && hasFocus() && !view()->isVisible() && currentIndex() >= 0) {
        QAccessibleEvent focus(view(), QAccessible::Focus);
        focus.setChild(currentIndex());
        QAccessible::updateAccessibility(&focus);
    }
#endif
}

TColor TColorBox::Selected() const
{
    return currentData(ColorRole).value<TColor>();
}

void TColorBox::SetSelected(TColor color)
{
    const int index = findData(QVariant::fromValue(color), ColorRole);
    if (index < 0) {
        return;
    }
    setCurrentIndex(index);
    reportedIndex_ = index;
}

QString TColorBox::SelectedName() const
{
    return currentText();
}

void TColorBox::SetSelectedName(const QString& name)
{
    const int index = findText(name, Qt::MatchFixedString);
    if (index < 0) {
        return;
    }
    setCurrentIndex(index);
    reportedIndex_ = index;
}

void TColorBox::SetClock(Clock clock)
{
    clock_ = std::move(clock);
}

void TColorBox::EmitIfChanged(int index)
{
    if (index < 0 || index == reportedIndex_) {
        return;
    }
    reportedIndex_ = index;
    emit Select();
}

bool TColorBox::TypeAhead(const QKeyEvent* event, int& index)
{
    const bool backspace =
        event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier;
    if (!backspace && !IsTypedCharacter(event)) {
        return false;
    }

    const std::int64_t now = clock_();
    if (now - lastKeyMs_ >= TypeAheadPauseMs) {
        typed_.clear();
    }
    lastKeyMs_ = now;

    index = -1;
    if (backspace) {
        typed_.chop(1);
        return true;
    }
    const QString candidate = typed_ + event->text();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(candidate, Qt::CaseInsensitive)) {
            typed_ = candidate;
            index = i;
            break;
        }
    }
    return true;
}

void TColorBox::keyPressEvent(QKeyEvent* event)
{
    int index = -1;
    if (!TypeAhead(event, index)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (index >= 0 && index != currentIndex()) {
        setCurrentIndex(index);
        EmitIfChanged(index);
    }
}

bool TColorBox::eventFilter(QObject* watched, QEvent* event)
{
    // Esc and Enter in the open list are the list's: they close it (Enter
    // taking the highlighted entry) and must not reach a window shortcut
    // such as a cancel button's.
    if (watched == view() && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
        }
        return QComboBox::eventFilter(watched, event);
    }
    // In the open list, typing and the Up and Down keys change the entry at
    // once, as they do with the list closed; a click or Enter takes the
    // highlighted one.
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int index = -1;
        if (TypeAhead(key, index)) {
            if (index >= 0) {
                TakeFromOpenList(index);
            }
            return true;
        }
        const bool up = key->key() == Qt::Key_Up;
        if ((up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            const int row = view()->currentIndex().row() + (up ? -1 : 1);
            TakeFromOpenList(std::clamp(row, 0, count() - 1));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TColorBox::TakeFromOpenList(int index)
{
    const QModelIndex entry = model()->index(index, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(entry);
    view()->scrollTo(entry);
    setCurrentIndex(index);
    EmitIfChanged(index);
}

void TColorBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setClipRect(field);
    const QPalette::ColorRole textRole =
        hasFocus() ? QPalette::HighlightedText : QPalette::ButtonText;
    if (hasFocus()) {
        painter.fillRect(field, palette().brush(QPalette::Highlight));
    }
    PaintColorEntry(painter, field, ItemHeight, Selected(), currentText(),
                    palette().color(textRole));
}
