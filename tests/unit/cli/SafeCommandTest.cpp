/*
 * Checks that CLI commands which would overwrite a file or discard results refuse with exit code 1
 * and an exact message unless --force or --yes is given. It also checks that a save which fails
 * leaves every file unchanged. The fixture copies the committed sample into three files and uses
 * the CLI itself to bring two of them to later states, so each test starts from known data. Each
 * case snapshots every regular file under the temporary folder before and after the command and
 * compares the two maps, so a partial write or a stray temporary file shows up.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;

// The sample in three states: as committed (the results of its first morning, no schedule, one team in
// match 31), scheduled, and scheduled with a result in match 1 of the men's singles.
class SafeCommandTest : public CliFileTest {
protected:
    // The steps run in order: played_ has to be scheduled before Win can record a result in its
    // match 1.
    SafeCommandTest() {
        for (const std::string& file : {sample_, scheduled_, played_})
            WriteFileBytes(file, ReadFileBytes(MW_SAMPLE_FILE));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"schedule", scheduled_, "--yes"},
              {"schedule", played_, "--yes"},
              Win(played_, 1, 1)}) {
            // A failing step is reported with its command name and its standard error.
            const ProcessResult step = Cli(args);
            EXPECT_EQ(step.ExitCode, 0) << args[0] << ": " << step.Err;
        }
    }

    // The winner is given by team number within the match, always with the same two-set score.
    static std::vector<std::string> Win(const std::string& file, int match, int team) {
        return {"result",  file,     "--match", std::to_string(match), "--winner", std::to_string(team),
                "--score", "6-1 6-2"};
    }

    // Every file under the folder with its bytes, so that a changed, added or left-over file shows.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        // is_regular_file follows symlinks, so a link to a file is read through to its target and
        // compared too.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_.Path())) {
            if (entry.is_regular_file())
                contents[entry.path().string()] = ReadFileBytes(entry.path());
        }
        return contents;
    }

    const std::string sample_ = File("sample.kvt");
    const std::string scheduled_ = File("scheduled.kvt");
    const std::string played_ = File("played.kvt");
};

// Keeps only the last path component of each argument, so temporary-folder paths drop out of
// traces: {"new", "/tmp/x/sample.kvt"} gives "new sample.kvt ".
std::string Label(const std::vector<std::string>& args) {
    std::string label;
    for (const std::string& arg : args)
        label += fs::path(arg).filename().string() + " ";
    return label;
}

// One command and the standard error it must print when it refuses.
struct RefusalCase {
    std::vector<std::string> Args;
    std::string Err;
    // Otherwise Err is a part of what is printed.
    bool Exact = true;
};

TEST_F(SafeCommandTest, CommandsThatWouldDestroyWorkRefuseAndLeaveEveryFileAsItWas) {
    // The extension differs from .kvt only in case, and the contents are not a tournament; the
    // expected message shows the file is still refused as a tournament file.
    const std::string otherTournament = File("other.KVT");
    WriteFileBytes(otherTournament, "not even a tournament");
    const std::string link = File("link.csv");
    // The CSV target is a link to the sample, so writing the report through it is refused just as
    // writing to the sample directly would be.
    fs::create_symlink(sample_, link);
    const std::string folder = dir_.Path().string();
    const std::string notOver = " is a tournament file; give another name to write to.\n";
    const std::string exists = " already exists; give --force to replace it.\n";
    const std::string generating = "Generating would delete the results or schedule of ";
    // Each case pairs a command with the exact message, or with a part of the message when Exact
    // is false; the generate cases list only the events that would lose a schedule or results.
    const std::vector<RefusalCase> cases = {
        {{"new", sample_}, "The file " + sample_ + exists},
        {{"new", folder, "--name", "Cup"}, "The file " + folder + exists},
        {{"convert", sample_, played_}, "The file " + played_ + exists},
        {{"generate", played_},
         generating +
             "Mens Singles (results, schedule), Womens Singles (schedule), Mens Doubles (schedule), "
             "Mixed Doubles (schedule), Veterans Singles (results, schedule).\nGive --yes to generate "
             "anyway.\n"},
        {{"generate", played_, "--event", "1", "--random-seed", "3"},
         generating + "Mens Singles (results, schedule).\nGive --yes to generate anyway.\n"},
        {{"generate", scheduled_, "--event", "4"}, generating + "Mixed Doubles (schedule).\n", false},
        {{"schedule", sample_},
         "10 matches have results; their times, venues and courts will be cleared. Use Reschedule From to "
         "keep them.\nGive --yes to answer Yes.\n"},
        {{"result", sample_, "--match", "31", "--winner", "1", "--score", "6-0"},
         "There is currently only 1 team in match 31; give --yes to assign it the win.\n"},
        {{"report", sample_, "--report", "0", "--csv", sample_}, sample_ + notOver},
        {{"report", played_, "--report", "3", "--html", otherTournament}, otherTournament + notOver},
        {{"report", sample_, "--report", "0", "--csv", link}, link + notOver},
        {{"site", sample_, sample_}, sample_ + notOver},
        {{"site", sample_, File("web.Kvt/")}, File("web.Kvt/") + notOver},
    };
    // For every case: exit code 1, nothing on standard output, the message, and an unchanged
    // folder.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(Label(c.Args));
        const auto before = Contents();
        const ProcessResult result = Cli(c.Args);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Out, "");
        if (c.Exact) {
            EXPECT_EQ(result.Err, c.Err);
        } else {
            // Only a substring is required here, since more text follows the part given.
            EXPECT_NE(result.Err.find(c.Err), std::string::npos) << result.Err;
        }
        EXPECT_TRUE(Contents() == before) << "a file was written";
    }
}

TEST_F(SafeCommandTest, ForceAndYesGoAhead) {
    ASSERT_EQ(Cli({"new", scheduled_, "--force", "--name", "Cup"}).ExitCode, 0);
    EXPECT_EQ(Dump(scheduled_).at("Name"), "Cup");

    // With --force, convert replaces the existing file, so afterwards it dumps the same as the
    // sample.
    ASSERT_EQ(Cli({"convert", sample_, scheduled_, "--force"}).ExitCode, 0);
    EXPECT_EQ(Dump(scheduled_), Dump(sample_));

    // The men's singles start over: the result and the schedule are gone, the other events keep theirs.
    const Json before = Dump(played_).at("Events");
    const ProcessResult generated = Cli({"generate", played_, "--event", "1", "--yes", "--random-seed", "3"});
    ASSERT_EQ(generated.ExitCode, 0) << generated.Err;
    const Json events = Dump(played_).at("Events");
    // events[0] is the men's singles: an empty Exceptions list and CourtID 0 on every match of its
    // first draw show that its result and schedule are gone.
    EXPECT_TRUE(events[0].at("Exceptions").empty());
    for (const Json& match : events[0].at("Draws")[0].at("Matches"))
        EXPECT_EQ(match.at("CourtID"), 0);
    // The before snapshot was taken ahead of generate, so each other event must be unchanged.
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_EQ(events[i], before[i]) << events[i].at("Name");

    const ProcessResult won = Cli({"result", sample_, "--match", "31", "--winner", "1", "--yes"});
    ASSERT_EQ(won.ExitCode, 0) << won.Err;
    // rfind with position 0 tests for a prefix; team 1 is the one team in match 31.
    EXPECT_EQ(won.Out.rfind("Match 31 won by team 1 (Sophie Laurent", 0), 0u) << won.Out;
}

// A save that fails says why, prints no success, and leaves the file as it was with nothing beside it.
TEST_F(SafeCommandTest, FailedSaveSaysWhyAndLeavesTheFileAsItWas) {
    const std::string readOnly = File("read-only.kvt");
    WriteFileBytes(readOnly, ReadFileBytes(MW_SAMPLE_FILE));
    // Only read bits are left, so a save to this file is refused.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string lockedFolder = File("locked");
    fs::create_directory(lockedFolder);
    const std::string inLockedFolder = lockedFolder + "/cup.kvt";
    WriteFileBytes(inLockedFolder, ReadFileBytes(MW_SAMPLE_FILE));
    // The owner keeps read and search rights but loses write on the folder, so cup.kvt can still
    // be read while no new file can be created beside it.
    fs::permissions(lockedFolder, fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes into any folder; mode bits stop it only at the read-only file, which is checked.
    const bool permissionsHold = ::geteuid() != 0;

    const std::string readOnlyErr =
        "Error: Error saving the tournament: The file " + readOnly + " is read-only\n";
    struct Case {
        std::vector<std::string> Args;
        ProcessLimits Limits;
        std::string Err;
    };
    // A 16 KiB file-size limit makes the child's write fail partway through, as on a full disk;
    // the expected text is only the end of the message.
    const std::vector<Case> cases = {
        {Win(readOnly, 1, 1), {}, readOnlyErr},
        {{"schedule", readOnly, "--yes"}, {}, readOnlyErr},
        {{"new", readOnly, "--force"}, {}, readOnlyErr},
        {Win(sample_, 1, 1), {16 * 1024}, ". File too large\n"},
        {{"reset", played_, "--match", "1"}, {16 * 1024}, ". File too large\n"},
        {{"convert", sample_, File("copy.kvt")}, {16 * 1024}, ". File too large\n"},
        {{"schedule", inLockedFolder, "--yes"}, {}, ". Permission denied\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Label(c.Args));
        // Under root the locked folder does not stop the write, so that single case is skipped.
        if (c.Args[1] == inLockedFolder && !permissionsHold)
            continue;
        const auto before = Contents();
        const ProcessResult result = Cli(c.Args, c.Limits);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err.rfind("Error: Error saving the tournament: ", 0), 0u) << result.Err;
        // Compares the tail of Err with the expected ending; std::min keeps substr in range when
        // Err is shorter, e.g. a 10-byte Err against a 19-byte ending compares all 10 bytes and
        // fails cleanly instead of throwing.
        EXPECT_EQ(result.Err.substr(result.Err.size() - std::min(result.Err.size(), c.Err.size())), c.Err);
        EXPECT_TRUE(Contents() == before) << "a file was written";
    }
    // Deleting cup.kvt needs write permission on its folder, so owner rights are given back before
    // the test ends.
    fs::permissions(lockedFolder, fs::perms::owner_all);
}

} // namespace
} // namespace mw
