// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The parts of page memory that are the same on every system.
#include "OsMemory.h"

#include <utility>

namespace core::os {

PageMemory::PageMemory(PageMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr))
    , size_(std::exchange(other.size_, 0))
{}

PageMemory& PageMemory::operator=(PageMemory&& other) noexcept
{
    PageMemory old(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    return *this;
}

void PageMemory::Shrink(std::size_t size)
{
    const std::size_t kept = RoundUp(size, PageSize());
    if (kept >= size_) {
        return;
    }
    if (kept == 0) {
        *this = PageMemory();
        return;
    }
    GiveBack(data_ + kept, size_ - kept);
    size_ = kept;
}

}  // namespace core::os
