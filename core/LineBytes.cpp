#include "LineBytes.h"

namespace core {

void LineBytes::Cut(std::size_t size)
{
    if (size >= Size())
        return;
    if (room_.Data()) {
        room_.Shrink(size);
        roomUsed_ = size;
        return;
    }
    text_.resize(size);
    text_.shrink_to_fit();
}

}  // namespace core
