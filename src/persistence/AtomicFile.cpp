#include "persistence/AtomicFile.h"

#include "model/Error.h"
#include "persistence/TemporaryFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {

namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A file nobody may write is not replaced, although the rename would replace it: the mode bits decide
// (root may write anything), and so does the system for everyone else.
bool IsReadOnly(const std::string& fileName) {
    struct stat existing {};
    if (::stat(fileName.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return false;
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(fileName.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// The temporary copy of NAME is ".NAME.matchwright-" and six random characters, held locked by the
// process writing it. One that nobody holds was left by a save that was killed; it is removed.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".matchwright-";
}

void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const int fd = ::open(entry->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(entry->path().c_str());
        ::close(fd);
    }
}

} // namespace

void WriteFileAtomically(const std::string& fileName, std::string_view bytes) {
    namespace fs = std::filesystem;
    if (IsReadOnly(fileName))
        throw Error("The file " + fileName + " is read-only");
    const fs::path target(fileName);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    RemoveStaleTemporaries(folder, target);
    std::string temp = (folder / (TemporaryPrefix(target) + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw Error("Cannot create file \"" + fileName + "\". " + ErrnoText());
    // Held until the copy is renamed into place, so that no other save takes it for a stale one.
    ::flock(fd, LOCK_EX);
    const TemporaryClaim claim(temp);
    struct stat existing {};
    const mode_t mode = ::stat(fileName.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ok && std::rename(temp.c_str(), fileName.c_str()) == 0;
    const std::string reason = ErrnoText();
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        throw Error("Cannot write file \"" + fileName + "\". " + reason);
    }
    // The rename itself must reach the disk too.
    SyncFolder(folder);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void WriteFileUnsynced(const std::string& fileName, std::string_view bytes) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        throw Error("Cannot create file \"" + fileName + "\". " + ErrnoText());
    bool ok = WriteAll(fd, bytes);
    const std::string reason = ErrnoText();
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        throw Error("Cannot write file \"" + fileName + "\". " + reason);
}

void SyncFileSystem(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

std::filesystem::path MakeUniqueFolder(const std::filesystem::path& parent, const std::string& pattern) {
    std::string path = (parent / pattern).string();
    if (!::mkdtemp(path.data()))
        throw Error("Cannot create a folder in " + parent.string() + ": " + std::strerror(errno));
    return path;
}

} // namespace mw
