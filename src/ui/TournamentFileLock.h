#pragma once

#include <memory>
#include <optional>
#include <string>

class QLockFile;

namespace mw {

// Marks a tournament file as open in this window, so that another window opening it can say so: a
// hidden lock file beside it (".NAME.lock") naming this process and machine. A lock left by a window
// that ended without releasing it (a crash) is taken over when its process is gone. A folder where no
// lock can be written (read-only media) holds none, and opening there asks nothing.
class TournamentFileLock {
public:
    TournamentFileLock();
    ~TournamentFileLock();
    TournamentFileLock(const TournamentFileLock&) = delete;
    TournamentFileLock& operator=(const TournamentFileLock&) = delete;

    // Who holds another program's lock on the file: "this machine", or the machine's name when the
    // file lies on a share another machine has open. Nothing when no other window holds it.
    struct Holder {
        bool ThisMachine = true;
        std::string Machine;
    };

    // Takes the lock on the file, giving up the one held before; the holder when another window has it
    // (then this lock holds nothing). A file this lock already holds is kept.
    std::optional<Holder> Take(const std::string& file);
    void Release();
    // The file held, as it was named to Take; empty when none.
    const std::string& File() const { return file_; }
    bool Holds(const std::string& file) const;

private:
    std::unique_ptr<QLockFile> lock_;
    std::string file_;
};

} // namespace mw
