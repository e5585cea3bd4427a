#include "RunProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace mw {
namespace {

// The committed sample is what the builder writes today, so the two never drift apart.
TEST(SampleTournament, CommittedFileIsWhatTheBuilderWrites) {
    const test::TempFolder dir;
    const ProcessResult built = RunProcess(MW_BUILD_SAMPLE_PROGRAM, {dir.File("sample.kvt")}, dir.Path());
    ASSERT_EQ(built.ExitCode, 0) << built.Err;
    const std::string expected = ReadFileBytes(dir.File("sample.kvt"));
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(ReadFileBytes(MW_SAMPLE_FILE) == expected)
        << "examples/ClubChampionship.kvt is out of date: rebuild it with the mw-update-sample target";
}

TEST(SampleTournament, SummaryIsTheOrganisersOverview) {
    const test::TempFolder dir;
    const ProcessResult summary = RunProcess(MW_CLI_PROGRAM, {"summary", MW_SAMPLE_FILE}, dir.Path());
    ASSERT_EQ(summary.ExitCode, 0) << summary.Err;
    EXPECT_EQ(summary.Err, "");
    EXPECT_EQ(summary.Out, ReadFileBytes(MW_CLI_TEST_DATA "/ClubChampionship-summary.txt"));
}

// Generating, scheduling and listing the sample gives an order of play: one line per match to be
// played, in time order, each with a venue and a court.
TEST(SampleTournament, ScheduledSampleHasACompleteOrderOfPlay) {
    const test::TempFolder dir;
    const std::string file = dir.File("sample.kvt");
    WriteFileBytes(file, ReadFileBytes(MW_SAMPLE_FILE));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"generate", file, "--random-seed", "5", "--yes"},
          std::vector<std::string>{"schedule", file}}) {
        const ProcessResult step = RunProcess(MW_CLI_PROGRAM, args, dir.Path());
        ASSERT_EQ(step.ExitCode, 0) << args[0] << ": " << step.Err;
    }
    const ProcessResult listed = RunProcess(MW_CLI_PROGRAM, {"matches", file}, dir.Path());
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    std::istringstream lines(listed.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Start Date Time", 0), 0u) << line;
    int count = 0;
    std::string previous;
    while (std::getline(lines, line)) {
        ++count;
        // "Jun 05, 2027 09:00": the sample runs in one month, so the text orders as the time does.
        const std::string start = line.substr(0, 18);
        EXPECT_LE(previous, start) << line;
        previous = start;
        EXPECT_EQ(line.find("  Galewood Lawn Tennis Club  ") == std::string::npos &&
                      line.find("  Riverside Park Courts  ") == std::string::npos,
                  false)
            << "no venue: " << line;
    }
    EXPECT_EQ(count, 82);
}

} // namespace
} // namespace mw
