#include "LineList.h"

namespace core {

void LineList::Append(std::string line)
{
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        line.resize(nul);
    AppendLine(std::move(line));
}

}  // namespace core
