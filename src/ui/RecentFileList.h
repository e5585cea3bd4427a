#pragma once

#include <string>
#include <vector>

namespace mw {

// The File menu's recently used tournaments, most recent first.
class RecentFileList {
public:
    static constexpr size_t MaxEntries = 6;

    // A name enters only when it is not empty, names an existing file and is not listed yet (exact,
    // case-sensitive text); it goes to the top and the seventh entry drops out. A listed name keeps
    // its place.
    void Add(const std::string& fileName);
    void Remove(size_t index);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

} // namespace mw
