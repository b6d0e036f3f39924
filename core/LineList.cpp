#include "LineList.h"

namespace core {

void LineList::Append(std::string line)
{
    if (const auto nul = line.find('\0'); nul != std::string::npos) {
        line.resize(nul);
        // The room of the bytes cut off would stay with the line for good.
        line.shrink_to_fit();
    }
    AppendLine(std::move(line));
}

}  // namespace core
