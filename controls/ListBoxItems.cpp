// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ListBoxItems.h"

#include <new>

// Stores a line at the end of the list, or raises EListError when the limit is reached or memory
// runs out. The callback runs last, so it already finds the new line counted.
void TListBoxItems::AppendLine(core::LineBytes&& line)
{
    if (lines_.size() >= maxLines_) {
        throw EListError("Unable to insert a line");
    }
    try {
        lines_.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        throw EListError("Unable to insert a line");
    }
    if (onAppend_) {
        onAppend_();
    }
}
