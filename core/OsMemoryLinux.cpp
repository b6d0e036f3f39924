// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Page memory is a mapping of its own, so that mremap() grows it without a
// copy and munmap() gives back its end. Transparent huge pages: in
// "madvise" mode, the usual one, only memory advised for them gets them,
// and only where a whole huge page lies aligned inside the mapping.
#include "OsMemory.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

// Older kernels refuse what they don't know, which changes nothing.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

namespace core::os {
namespace {

// What memory of at least size bytes takes: whole pages, whole huge pages
// once they are worth it. Beyond what the address space can give, the
// size stays too large for the mapping to succeed.
std::size_t PageMemorySize(std::size_t size)
{
    const std::size_t unit = size >= HugeSize ? HugeSize : PageSize();
    return size > SIZE_MAX - unit ? SIZE_MAX : RoundUp(size, unit);
}

char* Map(std::size_t size)
{
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(at);
}

// Address space of size bytes starting on a huge page, where a large
// mapping lands by itself on recent kernels but not on older ones: a
// huge page more is mapped and the ends beyond the aligned part given
// back.
char* MapAligned(std::size_t size)
{
    if (size > SIZE_MAX - HugeSize) {
        throw std::bad_alloc();
    }
    char* const mapped = Map(size + HugeSize);
    const auto at = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = reinterpret_cast<char*>(RoundUp(at, HugeSize));
    if (aligned != mapped) {
        ::munmap(mapped, static_cast<std::size_t>(aligned - mapped));
    }
    ::munmap(aligned + size, static_cast<std::size_t>(mapped + HugeSize - aligned));
    return aligned;
}

// Advice only: where it fails, ordinary pages serve.
void AdviseHugePages(char* data, std::size_t size)
{
    if (size >= HugeSize) {
        ::madvise(data, size, MADV_HUGEPAGE);
    }
}

}  // namespace

std::size_t PageSize()
{
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

PageMemory::PageMemory(std::size_t size)
{
    const std::size_t bytes = PageMemorySize(size);
    data_ = bytes >= HugeSize ? MapAligned(bytes) : Map(bytes);
    size_ = bytes;
    AdviseHugePages(data_, size_);
}

PageMemory::~PageMemory()
{
    if (data_) {
        ::munmap(data_, size_);
    }
}

void PageMemory::Grow(std::size_t size)
{
    if (!data_) {
        *this = PageMemory(size);
        return;
    }
    const std::size_t bytes = PageMemorySize(size);
    if (bytes <= size_) {
        return;
    }
    // In place where the address space after it is free; moved otherwise,
    // to where recent kernels align a mapping of whole huge pages, so that
    // the pages keep theirs.
    void* grown = ::mremap(data_, size_, bytes, 0);
    if (grown == MAP_FAILED) {
        grown = ::mremap(data_, size_, bytes, MREMAP_MAYMOVE);
    }
    if (grown == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<char*>(grown);
    size_ = bytes;
    AdviseHugePages(data_, size_);
}

void PageMemory::GiveBack(char* data, std::size_t size)
{
    ::munmap(data, size);
}

void Prefault(char* data, std::size_t size)
{
    // Only the whole pages inside the range: the advice must not reach
    // memory that is not ours.
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = RoundUp(at, PageSize());
    const std::uintptr_t end = (at + size) / PageSize() * PageSize();
    if (begin < end) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
}

}  // namespace core::os
