// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineEditText.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

// Answers a screen reader's calls from the QLineEdit that TextField() returns and stores nothing
// itself, so each answer shows the field as it is now. Offsets count UTF-16 units, and an end
// offset lies one past the last character. A line edit has one selection at most, so only
// selection index 0 has an effect. Deleting and inserting are both replacements with one side
// empty, which leaves the read-only check and the clamping in a single place.
void LineEditText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && TextField()->hasSelectedText()) {
        *startOffset = TextField()->selectionStart();
        *endOffset = *startOffset + TextField()->selectionLength();
    }
}

int LineEditText::selectionCount() const
{
    return TextField()->hasSelectedText() ? 1 : 0;
}

void LineEditText::addSelection(int startOffset, int endOffset)
{
    // Replaces the current selection, as the field can't hold a second.
    setSelection(0, startOffset, endOffset);
}

void LineEditText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        TextField()->deselect();
    }
}

void LineEditText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // The field takes a length: offsets 2 and 5 select 3 characters from 2.
        TextField()->setSelection(startOffset, endOffset - startOffset);
    }
}

int LineEditText::cursorPosition() const
{
    return TextField()->cursorPosition();
}

void LineEditText::setCursorPosition(int position)
{
    TextField()->setCursorPosition(position);
}

QString LineEditText::text(int startOffset, int endOffset) const
{
    const QString all = TextField()->text();
    // The start is clamped first because it is the lower bound for the end: in "hello", 4 to 2
    // becomes 4 to 4, an empty string. A negative end means the end of the text.
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset =
        std::clamp(endOffset < 0 ? int(all.size()) : endOffset, startOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int LineEditText::characterCount() const
{
    return int(TextField()->text().size());
}

// Measured from the caret, whose place the field tells (a rectangle a few
// pixels wider on each side, centred on it), so that the field's alignment,
// margins and scrolling are all taken into account.
QRect LineEditText::characterRect(int offset) const
{
    const QLineEdit* field = TextField();
    const QString all = field->text();
    if (offset < 0 || offset >= all.size()) {
        return {};
    }
    const QFontMetrics metrics(field->font());
    const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // With "abcd" and the caret at 3, the character at 1 starts the width of "abc" less that of
    // "a" to the left of the caret.
    const int x = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(field->cursorPosition()));
    const QRect local(x, caret.y(), metrics.horizontalAdvance(all.at(offset)), caret.height());
    return QRect(field->mapToGlobal(local.topLeft()), local.size());
}

int LineEditText::offsetAtPoint(const QPoint& point) const
{
    return TextField()->cursorPositionAt(TextField()->mapFromGlobal(point));
}

void LineEditText::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to keep its caret in view, so visiting the end and then the start tries to
    // show both. The caret stays at startIndex.
    TextField()->setCursorPosition(endIndex);
    TextField()->setCursorPosition(startIndex);
}

QString LineEditText::attributes(int offset, int* startOffset, int* endOffset) const
{
    // No run of text is formatted differently, so one range covers it all.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void LineEditText::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void LineEditText::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void LineEditText::replaceText(int startOffset, int endOffset, const QString& text)
{
    QLineEdit* field = TextField();
    // setText would change a read-only field too, so it is refused here.
    if (field->isReadOnly()) {
        return;
    }
    QString all = field->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    // Replacing 2 to 4 of "abcdef" with "X" gives "abXef". setText also moves the caret to the end
    // and clears the undo history.
    field->setText(all.replace(startOffset, endOffset - startOffset, text));
}
