// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "LineBytes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// An ordered list of lines, used only by appending, counting and reading
// by 0-based index. The list box items of the window implement it too.
class LineList {
public:
    virtual ~LineList() = default;

    // Keeps only the part of the line before its first NUL byte. The rule
    // lives here so that every implementation gets it.
    void Append(LineBytes line);

    virtual std::size_t Count() const = 0;
    // The bytes of a line, valid until the list is next appended to or
    // destroyed: an append may move the lines.
    virtual std::string_view Line(std::size_t index) const = 0;
    // Whether the line is UTF-8, as found when it was read (LineBytes).
    virtual bool IsUtf8(std::size_t index) const = 0;

protected:
    // Takes ownership of a line that holds no NUL byte. May throw.
    virtual void AppendLine(LineBytes&& line) = 0;
};

// A line list held in memory, for callers without a window.
class VectorLineList final : public LineList {
public:
    std::size_t Count() const override { return lines_.size(); }
    std::string_view Line(std::size_t index) const override { return lines_.at(index).View(); }
    bool IsUtf8(std::size_t index) const override { return lines_.at(index).IsUtf8(); }

protected:
    void AppendLine(LineBytes&& line) override { lines_.push_back(std::move(line)); }

private:
    std::vector<LineBytes> lines_;
};

}  // namespace core
