#include "RunProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace mw
