// Windows gives large pages only to programs holding the "Lock pages in
// memory" privilege, and only to memory allocated for them; ordinary
// pages, faulted one by one, serve.
#include "OsMemory.h"

namespace core::os {

void AdviseHugePages(char*, std::size_t) {}

void Prefault(char*, std::size_t) {}

}  // namespace core::os
