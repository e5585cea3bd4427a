/*
 * Reads and writes the update list in the layout UpdateList.h describes, and compares two lists.
 * Read and Bytes handle the same fields in the same order, so a list read and written back keeps
 * its entries. UpdateFound checks each remote entry against the local list.
 */
#include "publishing/UpdateList.h"

#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"

#include <algorithm>

namespace mw {

namespace {

// Four empty texts: the least an entry can take, so a count larger than the bytes left is refused
// before anything is allocated.
constexpr size_t MinFileBytes = 4 * 4;

} // namespace

UpdateList UpdateList::Read(std::string_view bytes) {
    BinaryReader reader(bytes);
    UpdateList list;
    list.Number = reader.ReadInt32();
    list.Text = reader.ReadString();
    const int32_t count = reader.ReadCount(MinFileBytes);
    // The reserve is bounded only because ReadCount has already checked the count against the
    // bytes left.
    list.Files.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        File file;
        file.FileName = reader.ReadString();
        file.Version = reader.ReadString();
        file.Third = reader.ReadString();
        file.Fourth = reader.ReadString();
        list.Files.push_back(std::move(file));
    }
    return list;
}

std::string UpdateList::Bytes() const {
    BinaryWriter writer;
    writer.WriteInt32(Number);
    writer.WriteString(Text);
    writer.WriteInt32(static_cast<int32_t>(Files.size()));
    for (const File& file : Files) {
        writer.WriteString(file.FileName);
        writer.WriteString(file.Version);
        writer.WriteString(file.Third);
        writer.WriteString(file.Fourth);
    }
    return writer.Take();
}

bool UpdateFound(const UpdateList& remote, const UpdateList& local) {
    // find_if stops at the first local entry of that name: with local "a" at "1" and then "a" at
    // "2", a remote "a" at "2" still counts as an update.
    const auto upToDate = [&local](const UpdateList::File& wanted) {
        const auto have =
            std::find_if(local.Files.begin(), local.Files.end(), [&wanted](const UpdateList::File& file) {
                return file.FileName == wanted.FileName;
            });
        return have != local.Files.end() && have->Version == wanted.Version;
    };
    // all_of is true on an empty range, so an empty remote list never reports an update.
    return !std::all_of(remote.Files.begin(), remote.Files.end(), upToDate);
}

} // namespace mw
