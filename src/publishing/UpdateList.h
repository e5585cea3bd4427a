#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The list of the program's files and their versions that the update check compares
// ("UpdateFile.udt", the same on the server and beside the program). Integers are 32-bit
// little-endian; a text is its byte count followed by the bytes.
struct UpdateList {
    struct File {
        std::string FileName;
        std::string Version;
        // Only the update tool uses these two.
        std::string Third;
        std::string Fourth;
    };

    // Kept so that a list is written back as it was read; the check does not use them.
    int32_t Number = 0;
    std::string Text;
    std::vector<File> Files;

    // Raises mw::Error when the bytes end early or a length or count does not fit in them.
    static UpdateList Read(std::string_view bytes);
    std::string Bytes() const;
};

// True when a file of the remote list is missing from the local one (the first entry of that exact
// name) or has another version text there; local files the server no longer lists do not count.
bool UpdateFound(const UpdateList& remote, const UpdateList& local);

} // namespace mw
