/*
 * Exercises saving a tournament to a real file and loading it back, including failures part way
 * through. A save writes a hidden temporary copy beside the target and only then puts it in place,
 * so a failed or killed write leaves the previous file as it was. The tests force partial writes
 * by lowering the process file-size limit. They also check targets that cannot be files, read-only
 * files, and that a later save clears leftover copies unless a running save holds them locked. On
 * loading, a missing file must leave the tournament untouched, and a damaged one must report as a
 * load from memory does.
 */
#include "support/LargeTournament.h"
#include "support/SampleFile.h"
#include "support/TempFolder.h"
#include "unit/persistence/PersistenceTest.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mw::test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary mode; a file that cannot be opened reads as empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Lowers the largest file this process may write, which holds for root too, so that a write fails
// part way as it would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The old limits are kept so the destructor can restore them. Only the soft limit is
        // lowered, so raising it back needs no privilege.
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // Passing the limit normally kills the process with SIGXFSZ. Ignoring that signal makes
        // the write fail with EFBIG ("File too large") instead, which the save must then report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the limits and the handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

class SaveToFileTest : public PersistenceTest {
protected:
    // Returns the save error's text, or an empty string when the save succeeds.
    static std::string SaveFailure(Tournament& t, const std::string& path) {
        try {
            SaveToFile(t, path);
        } catch (const Error& error) {
            return error.what();
        }
        return {};
    }

    TempFolder folder_;
};

TEST_F(SaveToFileTest, SavesTheFileBytesAndLoadsThemBack) {
    Tournament t;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({.Canonical = true}).Bytes()), "");
    const std::string path = folder_.File("open.kvt");

    SaveToFile(t, path);

    EXPECT_TRUE(SameBytes(readFile(path), SampleFile::Build({.Canonical = true}).Bytes()));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"open.kvt"}) << "no temporary file is left";
    Tournament loaded;
    LoadFromFile(loaded, path);
    EXPECT_EQ(loaded.Name, "Spring Open");
    EXPECT_EQ(loaded.Players.size(), 2u);
}

TEST_F(SaveToFileTest, SavingAgainReplacesTheFile) {
    Tournament t;
    const std::string path = folder_.File("open.kvt");
    // 100000 bytes of filler is far longer than the new save, so any old tail left behind would
    // show in the comparison.
    writeFile(path, std::string(100000, 'x'));
    t.Name = "Second save";

    SaveToFile(t, path);

    EXPECT_TRUE(SameBytes(readFile(path), SaveBytes(t)));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"open.kvt"});
}

TEST_F(SaveToFileTest, AWriteThatFailsPartWayLeavesThePreviousFile) {
    const std::string path = folder_.File("open.kvt");
    Tournament small;
    SaveToFile(small, path);
    const std::string previous = readFile(path);
    const auto large = LargeTournament::Build({.Players = 100, .Events = 4, .Matches = 100});
    // The large save must exceed 64 KiB, so it cannot fit under the 16 KiB limit set below.
    ASSERT_GT(SaveBytes(*large).size(), 64u * 1024);

    std::string message;
    {
        const FileSizeLimit limit(16 * 1024);
        message = SaveFailure(*large, path);
    }

    EXPECT_EQ(message, "Error saving the tournament: Cannot write file \"" + path + "\". File too large");
    EXPECT_TRUE(SameBytes(readFile(path), previous));
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"open.kvt"}) << "the temporary file is removed";
}

TEST_F(SaveToFileTest, ATargetThatCannotBeAFileFailsAndTouchesNothing) {
    // The folder named like a target and the file plain.txt must both be unchanged after every
    // failing case.
    std::filesystem::create_directory(folder_.Path() / "taken.kvt");
    writeFile(folder_.File("taken.kvt/inside.txt"), "kept");
    writeFile(folder_.File("plain.txt"), "kept");
    struct Case {
        const char* Name;
        std::string Path;
        std::string Reason;
    };
    // Each reason is the system's message for the failed file operation, and it must appear inside
    // the save error.
    const std::vector<Case> cases = {
        {"the target is a folder", folder_.File("taken.kvt"), "Is a directory"},
        {"the target's folder is a file", folder_.File("plain.txt/open.kvt"), "Not a directory"},
        {"the target's folder does not exist", folder_.File("missing/open.kvt"), "No such file or directory"},
    };
    for (const auto& [name, path, reason] : cases) {
        SCOPED_TRACE(name);
        Tournament t;
        const std::string message = SaveFailure(t, path);
        EXPECT_EQ(message.rfind("Error saving the tournament: ", 0), 0u) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
        // No temporary file may be left behind, even when the target could not be written.
        EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"plain.txt", "taken.kvt"}));
        EXPECT_EQ(readFile(folder_.File("taken.kvt/inside.txt")), "kept");
        EXPECT_EQ(readFile(folder_.File("plain.txt")), "kept");
    }
}

// The rename would replace a file nobody may write, so the mode bits are asked first (root ignores
// them when writing).
TEST_F(SaveToFileTest, AReadOnlyFileIsNotReplaced) {
    const std::string path = folder_.File("final.kvt");
    writeFile(path, "results of the final");
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    Tournament t;
    // The save must refuse on the mode bits, even when the test runs as root.
    EXPECT_EQ(SaveFailure(t, path), "Error saving the tournament: The file " + path + " is read-only");
    EXPECT_EQ(readFile(path), "results of the final");
    EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"final.kvt"});
}

// A save killed half way leaves its temporary copy (with the whole tournament in it) beside the file.
// The file itself is the old one, and the next save of it removes the copy; the copy of a save that is
// still running is left alone.
TEST_F(SaveToFileTest, TheNextSaveRemovesWhatAKilledSaveLeftBehind) {
    const std::string path = folder_.File("open.kvt");
    Tournament small;
    small.Name = "Before";
    SaveToFile(small, path);
    const std::string before = readFile(path);
    const auto large = LargeTournament::Build({.Players = 100, .Events = 4, .Matches = 100});

    // The save runs in a child process, so the signal that kills it leaves the test process
    // running.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The system stops the child in the middle of its write, as a kill would.
        rlimit limit{16 * 1024, 16 * 1024};
        // Soft and hard limit are both 16 KiB. With the default SIGXFSZ action, the child is
        // terminated at its first write past the limit.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            SaveToFile(*large, path);
        } catch (...) {
        }
        // _exit skips the test framework's exit handlers in the child. The check below expects
        // this line never to run, because the signal comes first.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    const std::vector<std::string> left = folder_.Entries();
    ASSERT_EQ(left.size(), 2u);
    // left[0] is taken to be the leftover copy, which relies on Entries placing the dot-prefixed
    // name before open.kvt.
    const std::string stale = left[0];
    EXPECT_EQ(stale.rfind(".open.kvt.matchwright-", 0), 0u) << stale;
    EXPECT_EQ(readFile(path), before);

    // A save in progress holds its copy locked; the cleanup passes it by.
    const std::string running = folder_.File(".open.kvt.matchwright-Run123");
    // The name has the same prefix as a leftover copy of open.kvt, so only its lock tells the
    // cleanup to pass it by.
    writeFile(running, "being written");
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // The exclusive flock on this descriptor is what marks the copy as belonging to a running
    // save.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    Tournament after;
    after.Name = "After";
    SaveToFile(after, path);
    // The killed save's copy is gone, and the locked copy stays.
    EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{".open.kvt.matchwright-Run123", "open.kvt"}));
    ::close(held);
    Tournament loaded;
    LoadFromFile(loaded, path);
    EXPECT_EQ(loaded.Name, "After");
}

TEST_F(SaveToFileTest, LoadingAMissingFileFailsWithoutTouchingTheLoadErrors) {
    Tournament t;
    t.LoadErrors = {"from before"};
    EXPECT_THROW(LoadFromFile(t, folder_.File("missing.kvt")), Error);
    // A missing file fails before the tournament is changed, so LoadErrors and the default name
    // stay as they were.
    EXPECT_EQ(t.LoadErrors, std::vector<std::string>{"from before"});
    EXPECT_EQ(t.Name, "New Tournament");
}

TEST_F(SaveToFileTest, LoadingADamagedFileReportsLikeLoadingFromMemory) {
    const ByteBuilder file = SampleFile::Build({});
    const std::string path = folder_.File("cut.kvt");
    // The file is cut 6 bytes past the offset that ByteBuilder recorded as venues.count. The event
    // and the players before it read fully, and the load fails there.
    writeFile(path, file.Bytes().substr(0, file.MarkAt("venues.count") + 6));
    Tournament t;
    try {
        LoadFromFile(t, path);
        ADD_FAILURE() << "the damaged file loaded";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Error loading the tournament: Stream read error");
    }
    // Three lines are expected, with the error first and the summary of what was read last. The
    // two players read before the damage stay in the tournament.
    ASSERT_EQ(t.LoadErrors.size(), 3u);
    EXPECT_EQ(t.LoadErrors[0], "Error loading the tournament: Stream read error");
    EXPECT_EQ(t.LoadErrors[2],
              "Read before the damage: 1 of 1 event and 2 of 2 players; venues and costs not reached.");
    EXPECT_EQ(t.Players.size(), 2u);
}

} // namespace
} // namespace mw::test
