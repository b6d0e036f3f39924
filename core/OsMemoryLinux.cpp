// Transparent huge pages: in "madvise" mode, the usual one, only memory
// advised for them gets them.
#include "OsMemory.h"

#include <cstdint>
#include <sys/mman.h>

// Older kernels refuse what they don't know, which changes nothing.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif
#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25  // Linux 6.1
#endif

namespace core::os {
namespace {

constexpr std::uintptr_t HugePageSize = 2 * 1024 * 1024;
constexpr std::uintptr_t PageSize = 4096;

// Advice must not reach beyond the room into memory that is not ours, so
// only the whole pages inside it get it. A failure leaves ordinary
// pages, faulted one by one, which serve too.
void Advise(char* data, std::size_t size, std::uintptr_t pageSize, int advice)
{
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (at + size) & ~(pageSize - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void AdviseHugePages(char* data, std::size_t size)
{
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = at & ~(HugePageSize - 1);
    // A large block from the allocator starts a few bytes into a huge page
    // whose first small page the allocator has made present with its own
    // bookkeeping, so that a fault can no longer get the huge page.
    // Collapsing it copies that one small page, which the room shares, so
    // nothing beyond the room's own mapping is reached.
    if (at - first < PageSize && at + size >= first + HugePageSize &&
        ::madvise(reinterpret_cast<void*>(first), HugePageSize, MADV_HUGEPAGE) == 0)
        ::madvise(reinterpret_cast<void*>(first), HugePageSize, MADV_COLLAPSE);
    Advise(data, size, HugePageSize, MADV_HUGEPAGE);
}

void Prefault(char* data, std::size_t size)
{
    Advise(data, size, PageSize, MADV_POPULATE_WRITE);
}

}  // namespace core::os
