#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "OsMemory.h"

namespace core {

// The bytes of one line: a short line in a string, a long one in room of
// its own that the line reader fills in place, so that its bytes are
// copied once, from the file, and then only moved.
class LineBytes {
public:
    LineBytes() = default;
    LineBytes(std::string text)
        : text_(std::move(text))
    {}
    LineBytes(const char* text)
        : text_(text)
    {}
    // The first size bytes of room.
    LineBytes(os::Room room, std::size_t size)
        : room_(std::move(room))
        , roomUsed_(size)
    {}

    std::string_view View() const
    {
        return room_.Data() ? std::string_view(room_.Data(), roomUsed_) : std::string_view(text_);
    }
    std::size_t Size() const { return View().size(); }
    // The memory held for the bytes.
    std::size_t Capacity() const { return room_.Data() ? room_.Size() : text_.capacity(); }

    // Keeps the first size bytes and gives back the memory of the rest,
    // which would otherwise stay with the line for good.
    void Cut(std::size_t size);

private:
    std::string text_;
    os::Room room_;
    std::size_t roomUsed_ = 0;
};

}  // namespace core
