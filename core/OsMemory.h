// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace core::os {

// Memory of a long line's own, taken from the system in whole pages.
// Unlike a string's it is never filled with zeros first, can grow without
// its bytes being copied where the system allows it (Linux), and gives
// its unused end back. From HugeSize on it is aligned to huge pages and
// advised for them, so that a line of megabytes costs a fraction of the
// page faults. Throws std::bad_alloc where the memory can't be had; a
// failed Grow() leaves the memory as it was.
class PageMemory {
public:
    PageMemory() = default;
    explicit PageMemory(std::size_t size);
    ~PageMemory();
    PageMemory(PageMemory&& other) noexcept;
    PageMemory& operator=(PageMemory&& other) noexcept;

    char* Data() const { return data_; }
    // The bytes held: whole pages.
    std::size_t Size() const { return size_; }
    // Grows to at least size bytes, keeping the content; may move it.
    void Grow(std::size_t size);
    // Gives back the whole pages beyond the first size bytes.
    void Shrink(std::size_t size);

private:
    // Gives back the size bytes at data, whole pages at the end.
    static void GiveBack(char* data, std::size_t size);

    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// The memory of a line at least this long is worth huge pages.
inline constexpr std::size_t HugeSize = 2 * 1024 * 1024;

// The granularity of a PageMemory.
std::size_t PageSize();

// size rounded up to whole units.
constexpr std::size_t RoundUp(std::size_t size, std::size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// Makes the size bytes at data present at once, in one call instead of
// one fault per page. Only for memory that is about to be filled: it takes
// memory at once.
void Prefault(char* data, std::size_t size);

}  // namespace core::os
