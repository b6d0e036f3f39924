#pragma once

#include <cstddef>

namespace core::os {

// Tells the system that the size bytes at data, not yet touched, will be
// filled soon, so that it may back them with huge pages: a line of
// megabytes then costs a fraction of the page faults. Does nothing where
// the system has none to give.
void AdviseHugePages(char* data, std::size_t size);

// Makes the size bytes at data present at once, in one call instead of
// one fault per page. Only for room that is about to be filled: it takes
// memory at once.
void Prefault(char* data, std::size_t size);

}  // namespace core::os
