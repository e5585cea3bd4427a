#include "CliFileTest.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/LargeTournament.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> HiddenEntries(const fs::path& folder) {
    std::vector<std::string> hidden;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".matchwright-", 0) == 0)
            hidden.push_back(entry.path().filename().string());
    }
    return hidden;
}

// Stopped while it writes a site, the tool removes the half-built site before it ends, and ends by the
// signal. Its output goes into a pipe nobody reads, so it stops in the middle of the site, at a known
// point, until the signal comes.
TEST_F(CliFileTest, AnInterruptedSiteLeavesNothingBehind) {
    const std::string file = dir_.File("large.kvt");
    {
        auto t = test::LargeTournament::Build({.Players = 200, .Events = 300, .Matches = 1200});
        t->Security.SetPassword("");
        t->WebTemplate = "VadiriZuda";
        SaveToFile(*t, file);
    }
    const fs::path site = dir_.Path() / "site";
    fs::create_directory(site);
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        ::fcntl(output[1], F_SETPIPE_SZ, 4096);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            const int none = ::open("/dev/null", O_RDWR);
            ::dup2(none, STDIN_FILENO);
            ::dup2(none, STDERR_FILENO);
            ::execl(MW_CLI_PROGRAM, MW_CLI_PROGRAM, "site", file.c_str(), site.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(output[1]);
        // The first lines arrive once the site is being written; then the full pipe holds the tool.
        char first[64];
        ASSERT_GT(::read(output[0], first, sizeof first), 0);
        for (int waited = 0; HiddenEntries(site).empty() && waited < 1000; ++waited)
            ::usleep(10'000);
        ASSERT_FALSE(HiddenEntries(site).empty()) << "the site is being built beside the folder's files";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(output[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(HiddenEntries(site), std::vector<std::string>{});
        EXPECT_EQ(HiddenEntries(dir_.Path()), std::vector<std::string>{});
    }
}

} // namespace
} // namespace mw
