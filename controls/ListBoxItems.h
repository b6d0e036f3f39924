// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineList.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when a list box can take no further line.
class EListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list box's items: each line kept once, as the bytes it came with,
// and shown by the reading that came with it.
class TListBoxItems final : public core::LineList {
public:
    // Rows are addressed with int in the view.
    static constexpr std::size_t DefaultMaxLines = 0x7FFFFFFF;

    std::size_t Count() const override { return lines_.size(); }
    std::string_view Line(std::size_t index) const override { return lines_.at(index).View(); }
    bool IsUtf8(std::size_t index) const override { return lines_.at(index).IsUtf8(); }

    // The most lines the list takes; appending beyond raises EListError.
    void SetMaxLines(std::size_t maxLines) { maxLines_ = maxLines; }

    // Called after every append, so that the view can follow.
    void SetOnAppend(std::function<void()> onAppend) { onAppend_ = std::move(onAppend); }

protected:
    void AppendLine(core::LineBytes&& line) override;

private:
    std::vector<core::LineBytes> lines_;
    std::size_t maxLines_ = DefaultMaxLines;
    std::function<void()> onAppend_;
};
