/*
 * Keeps the recent names in a vector, newest at index 0, capped at MaxEntries.
 */
#include "ui/RecentFileList.h"

#include <algorithm>
#include <filesystem>

namespace mw {

void RecentFileList::Add(const std::string& fileName) {
    if (fileName.empty() || std::ranges::find(entries_, fileName) != entries_.end())
        return;
    std::error_code error;
    // The error_code overload makes a missing or unreadable path count as "not a file" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(fileName, error))
        return;
    entries_.insert(entries_.begin(), fileName);
    if (entries_.size() > MaxEntries)
        entries_.resize(MaxEntries);
}

void RecentFileList::Remove(size_t index) {
    // An index past the end is ignored.
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace mw
