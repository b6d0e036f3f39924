#include "ListBoxItems.h"

#include <new>

void TListBoxItems::AppendLine(std::string&& line)
{
    if (lines_.size() >= capacity_) {
        throw EListError("Unable to insert a line");
    }
    try {
        lines_.push_back(std::move(line));
    } catch (const std::bad_alloc&) {
        throw EListError("Unable to insert a line");
    }
    // A growing buffer may hold twice the line; give the slack back so the
    // list costs what its lines weigh.
    std::string& stored = lines_.back();
    if (stored.capacity() > stored.size() + stored.size() / 8 + 64) {
        stored.shrink_to_fit();
    }
    if (onAppend_) {
        onAppend_();
    }
}
