// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows gives large pages only to programs holding the "Lock pages in
// memory" privilege, and only to memory allocated for them; ordinary
// pages, faulted one by one, serve. Page memory can't grow where it lies, so
// growing copies it, as a string's growth would.
#include "OsMemory.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include <windows.h>

namespace core::os {
namespace {

char* Allocate(std::size_t size)
{
    if (size > SIZE_MAX - PageSize()) {
        throw std::bad_alloc();
    }
    void* at = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!at) {
        throw std::bad_alloc();
    }
    return static_cast<char*>(at);
}

}  // namespace

std::size_t PageSize()
{
    static const std::size_t size = [] {
        SYSTEM_INFO info;
        ::GetSystemInfo(&info);
        return static_cast<std::size_t>(info.dwPageSize);
    }();
    return size;
}

PageMemory::PageMemory(std::size_t size)
    : data_(Allocate(size))
    , size_(RoundUp(size, PageSize()))
{}

PageMemory::~PageMemory()
{
    if (data_) {
        ::VirtualFree(data_, 0, MEM_RELEASE);
    }
}

void PageMemory::Grow(std::size_t size)
{
    if (size <= size_) {
        return;
    }
    PageMemory grown(size);
    if (data_) {
        std::memcpy(grown.data_, data_, size_);
    }
    *this = std::move(grown);
}

// The address space stays reserved until the memory goes; the memory, which
// Windows counts against its commit limit, does not.
void PageMemory::GiveBack(char* data, std::size_t size)
{
    ::VirtualFree(data, size, MEM_DECOMMIT);
}

void Prefault(char*, std::size_t) {}

}  // namespace core::os
