/*
 * Checks the report, site and upload commands against a copy of the sample tournament in a
 * temporary folder. Each test runs the command line through Cli, checks the exit code and printed
 * text, and then reads the files written under dir_. Exit code 0 marks success, 2 a usage error
 * and 1 a refusal.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mw {
namespace {

class PublishCommandTest : public CliFileTest {
protected:
    // Every test works on its own copy of the sample, so the commands never touch the sample file
    // itself.
    PublishCommandTest() { WriteFileBytes(sample_, ReadFileBytes(MW_SAMPLE_FILE)); }
    const std::string sample_ = dir_.File("sample.kvt");
};

TEST_F(PublishCommandTest, ReportsAreWrittenAsCsvOrHtml) {
    const std::string venues = dir_.File("venues.csv");
    const ProcessResult csv = Cli({"report", sample_, "--report", "0", "--csv", venues});
    ASSERT_EQ(csv.ExitCode, 0) << csv.Err;
    EXPECT_EQ(csv.Out, "Wrote Venue Details Report to " + venues + ".\n");
    // The 24 bytes are the 23-character header row followed by a carriage return, so the CSV is
    // written with CRLF line endings.
    EXPECT_EQ(ReadFileBytes(dir_.Path() / "venues.csv").substr(0, 24), "Name,Information,Courts\r");

    const ProcessResult html =
        Cli({"report", sample_, "--report", "12", "--html", dir_.File("average.html")});
    ASSERT_EQ(html.ExitCode, 0) << html.Err;
    const std::string page = ReadFileBytes(dir_.Path() / "average.html");
    EXPECT_NE(page.find("<TITLE>Average Time Per Match Report</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("<td>0.00 mins</td>"), std::string::npos);
}

// The three cases are a report number the command rejects, no output named, and both outputs
// named; each must exit 2 before x.csv is created.
TEST_F(PublishCommandTest, ReportUsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"report", sample_, "--report", "13", "--csv", dir_.File("x.csv")},
             {"report", sample_, "--report", "1"},
             {"report", sample_, "--report", "1", "--csv", dir_.File("x.csv"), "--html",
              dir_.File("x.html")}}) {
        const ProcessResult result = Cli(args);
        // The report number and argument count are streamed so a failure shows which case went
        // wrong.
        EXPECT_EQ(result.ExitCode, 2) << args[2] << args.size();
        EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "x.csv"));
    }
}

// The site command writes a fixed set of pages, plus one page named after an event and draw of the
// sample.
TEST_F(PublishCommandTest, SiteWritesEveryPageAndUploadNeedsAnAddress) {
    const ProcessResult site = Cli({"site", sample_, dir_.File("web")});
    ASSERT_EQ(site.ExitCode, 0) << site.Err;
    for (const char* page :
         {"index.html", "info.html", "draws.html", "venues.html", "costs.html", "registration.html",
          "reports.html", "Galewood Club Championship 2027-Mixed Doubles-Consolation.html"})
        EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "web" / page)) << page;
    EXPECT_NE(site.Out.find("Saving index.html file\n"), std::string::npos);

    // The sample has no FTP address, so upload refuses with exit code 1 rather than a usage error.
    const ProcessResult upload = Cli({"upload", sample_});
    EXPECT_EQ(upload.ExitCode, 1);
    EXPECT_EQ(upload.Err, "The tournament has no FTP address to upload to.\n");
}

} // namespace
} // namespace mw
