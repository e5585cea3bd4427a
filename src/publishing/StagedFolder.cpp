#include "publishing/StagedFolder.h"

#include "model/Error.h"
#include "persistence/AtomicFile.h"

namespace mw {

namespace fs = std::filesystem;

namespace {

// Hidden, so that a web server serving the target does not list them while they exist.
constexpr const char* NewFilesPattern = ".matchwright-new-XXXXXX";
constexpr const char* OldFilesPattern = ".matchwright-old-XXXXXX";

// One file's way into the target, remembered so that it can be undone.
struct Move {
    std::string name;
    bool savedOld = false;
    bool movedIn = false;
};

// The target's previous files, kept aside until the new ones are all in place.
class Replacement {
public:
    Replacement(const fs::path& target, const fs::path& staging)
        : target_(target), staging_(staging), saved_(MakeUniqueFolder(target, OldFilesPattern)) {}
    ~Replacement() {
        std::error_code ignored;
        if (!keepSaved_)
            fs::remove_all(saved_, ignored);
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void Put(const std::string& name) {
        Move& move = moves_.emplace_back(Move{name});
        const fs::path live = target_ / name;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(live, error);
        // A folder in the way is left alone: the rename below fails on it.
        if (fs::exists(status) && !fs::is_directory(status)) {
            save(live, saved_ / name);
            move.savedOld = true;
        }
        fs::rename(staging_ / name, live, error);
        if (error)
            throw Error("Cannot put " + name + " in place: " + error.message());
        move.movedIn = true;
    }

    // Puts the previous files back; any that will not go back stay in the kept folder, named in the
    // text returned.
    std::string Undo() {
        bool complete = true;
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
            std::error_code error;
            const fs::path live = target_ / move->name;
            if (move->savedOld)
                fs::rename(saved_ / move->name, live, error);
            else if (move->movedIn)
                fs::remove(live, error);
            complete = complete && !error;
        }
        keepSaved_ = !complete;
        return complete
                   ? std::string()
                   : "\r\nNot every previous file could be put back; they are kept in " + saved_.string();
    }

private:
    // A second link keeps the previous file while the rename replaces it, so the page is never
    // missing; a file system without links has it moved aside instead.
    static void save(const fs::path& live, const fs::path& saved) {
        std::error_code error;
        fs::create_hard_link(live, saved, error);
        if (!error)
            return;
        fs::rename(live, saved, error);
        if (error)
            throw Error("Cannot keep the previous " + live.filename().string() + ": " + error.message());
    }

    fs::path target_;
    fs::path staging_;
    fs::path saved_;
    std::vector<Move> moves_;
    bool keepSaved_ = false;
};

} // namespace

StagedFolder::StagedFolder(fs::path target)
    : target_(std::move(target)), staging_(MakeUniqueFolder(target_, NewFilesPattern)), claim_(staging_) {}

StagedFolder::~StagedFolder() {
    std::error_code ignored;
    fs::remove_all(staging_, ignored);
}

void StagedFolder::Commit(const std::vector<std::string>& names) {
    // The new files reach the disk before any of them replaces a live one.
    SyncFileSystem(staging_);
    Replacement replacement(target_, staging_);
    try {
        for (const std::string& name : names)
            replacement.Put(name);
    } catch (const Error& failure) {
        throw Error(failure.what() + replacement.Undo());
    }
    SyncFolder(target_);
}

} // namespace mw
