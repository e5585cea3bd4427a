/*
 * Checks the pdf command by writing the scheduled sample to a PDF and reading it back as text with
 * pdftotext, so the tests match words rather than drawing. pdfText deletes any earlier out.pdf,
 * runs the tool with the given options and returns the layout text. In that text pdftotext ends
 * each page with a form feed, which the tests count as pages. In picture builds the tests cover
 * the order of play, numbered reports, draws, score cards and refused choices; in other builds the
 * command must refuse.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mw {
namespace {

// The sample tournament, scheduled, written to PDF and read back as text.
class PdfCommandTest : public CliFileTest {
protected:
    // Scheduling first gives the matches the times and courts that the order of play and the score
    // cards print.
    PdfCommandTest() {
        WriteFileBytes(file_, ReadFileBytes(MW_SAMPLE_FILE));
        const ProcessResult scheduled = Cli({"schedule", file_, "--yes"});
        EXPECT_EQ(scheduled.ExitCode, 0) << scheduled.Err;
    }

    // The text of the PDF written by the arguments, page breaks as form feeds.
    std::string pdfText(std::vector<std::string> args) {
        // The earlier PDF is removed first, so the text read back can only come from this run.
        const std::string pdf = dir_.File("out.pdf");
        std::filesystem::remove(pdf);
        args.insert(args.begin(), {"pdf", file_, pdf});
        const ProcessResult written = Cli(args);
        EXPECT_EQ(written.ExitCode, 0) << written.Err;
        // The tool's message must name this target path, ending with a full stop and a newline.
        EXPECT_NE(written.Out.find("to " + pdf + ".\n"), std::string::npos) << written.Out;
        // -layout keeps the columns in place and - sends the text to standard output. pdftotext
        // must be installed at this fixed path.
        const ProcessResult text = RunProcess("/usr/bin/pdftotext", {"-layout", pdf, "-"}, dir_.Path());
        EXPECT_EQ(text.ExitCode, 0) << text.Err;
        return text.Out;
    }

    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    const std::string file_ = dir_.File("club.kvt");
};

#if MW_CLI_PICTURES

TEST_F(PdfCommandTest, TheOrderOfPlayListsEachCourtInTimeOrderOnNumberedPages) {
    const std::string text = pdfText({"--order-of-play"});
    EXPECT_TRUE(has(text, "Galewood Club Championship 2027 - Order of Play"));
    for (const char* caption : {"Match", "Time", "Event", "Round", "Teams", "Result"})
        EXPECT_TRUE(has(text, caption)) << caption;
    // Searching from the Centre Court heading keeps both times within that court's listing. If
    // first is missing it is npos, larger than any position, so EXPECT_LT fails.
    const size_t centre = text.find("Saturday 5 June 2027 - Galewood Lawn Tennis Club - Centre Court");
    ASSERT_NE(centre, std::string::npos) << text;
    const size_t first = text.find("9:00 am", centre);
    const size_t second = text.find("Not before 10:15 am", centre);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // A page 2 shows that the order of play runs onto more than one numbered page.
    EXPECT_TRUE(has(text, "Page: 1"));
    EXPECT_TRUE(has(text, "Page: 2"));
    EXPECT_TRUE(has(text, "Printed: "));

    // --day limits the listing to that date, so the Saturday heading must be gone.
    const std::string sunday = pdfText({"--order-of-play", "--day", "2027-06-06"});
    EXPECT_FALSE(has(sunday, "Saturday 5 June 2027"));
    EXPECT_TRUE(has(sunday, "Sunday 6 June 2027"));
}

TEST_F(PdfCommandTest, ReportsPrintTheirBandCaptionsAndFooter) {
    struct Case {
        const char* report;
        std::vector<std::string> texts;
    };
    // Each report number prints its own title and column captions; number 13 is refused in
    // RefusedChoices.
    const std::vector<Case> cases = {
        {"0", {"Venue Details", "Name", "Information", "Courts", "Centre Court"}},
        {"2", {"Event Teams", "Event", "Team", "Rank"}},
        {"7", {"Player Check In And Paid", "Check In", "Paid Date", "Total $", "Owing $", "Payment Type"}},
        {"10", {"Matches", "* is winner", "Teams", "Start Date/Time", "Score", " VS "}},
        {"12", {"Average Time Per Match", "Average Time", "mins"}},
    };
    for (const Case& c : cases) {
        const std::string text = pdfText({"--report", c.report});
        for (const std::string& expected : c.texts)
            EXPECT_TRUE(has(text, expected)) << "report " << c.report << ": " << expected << "\n" << text;
        EXPECT_TRUE(has(text, "Page: 1")) << c.report;
    }
}

TEST_F(PdfCommandTest, DrawsPrintAPageEach) {
    const std::string all = pdfText({"--draws"});
    EXPECT_TRUE(has(all, "Mens Singles"));
    EXPECT_TRUE(has(all, "Veterans Singles"));
    const std::string one = pdfText({"--draws", "--event", "1"});
    // Counting form feeds compares page counts: one event's draws must take fewer pages than all
    // of them.
    EXPECT_LT(std::count(one.begin(), one.end(), '\f'), std::count(all.begin(), all.end(), '\f'));
}

TEST_F(PdfCommandTest, ScoreCardsForTheMatchesAskedOrABlankPage) {
    // Only matches 5 and 6 with four games each, so neither Game 5 nor Match 7 may appear.
    const std::string cards = pdfText({"--score-cards", "--match", "5", "--match", "6", "--games", "4"});
    for (const char* text : {"Event: Mens Singles", "Match#: 5", "Match#: 6", "Court: Centre Court", "Game 4",
                             "Participant (Circle", "VS."})
        EXPECT_TRUE(has(cards, text)) << text << "\n" << cards;
    EXPECT_FALSE(has(cards, "Game 5"));
    EXPECT_FALSE(has(cards, "Match#: 7"));

    const std::string board = pdfText({"--score-cards"});
    EXPECT_TRUE(has(board, "Match#: 7")) << "without numbers, the matches the court board lists";

    const std::string blank = pdfText({"--score-cards", "--blank"});
    // pdftotext writes one form feed per page, so a single one means a single blank card with no
    // match on it.
    EXPECT_EQ(std::count(blank.begin(), blank.end(), '\f'), 1) << "one page";
    EXPECT_FALSE(has(blank, "Match#: 5"));
}

TEST_F(PdfCommandTest, RefusedChoices) {
    const std::string pdf = dir_.File("refused.pdf");
    // Choices the options alone rule out exit with 2. Those that need the file exit with 1: a day
    // that is not a date, an unknown match or event, or a target that is the tournament file.
    RunCases(file_, {
                        {{"pdf", file_, pdf},
                         2,
                         "",
                         "One of --draws, --report N, --order-of-play or --score-cards is needed.\n"},
                        {{"pdf", file_, pdf, "--report", "13"}, 2, "", "--report", true},
                        {{"pdf", file_, pdf, "--draws", "--report", "1"}, 2, "", "excludes", true},
                        {{"pdf", file_, pdf, "--day", "2027-06-06"}, 2, "", "--day", true},
                        {{"pdf", file_, pdf, "--order-of-play", "--day", "June"},
                         1,
                         "",
                         "--day needs a date written YYYY-MM-DD, not June.\n"},
                        {{"pdf", file_, pdf, "--score-cards", "--games", "0"}, 2, "", "--games", true},
                        {{"pdf", file_, pdf, "--blank"}, 2, "", "--blank", true},
                        {{"pdf", file_, pdf, "--score-cards", "--match", "999"},
                         1,
                         "",
                         "There is no match with the number 999.\n"},
                        {{"pdf", file_, pdf, "--draws", "--event", "99"},
                         1,
                         "",
                         "There is no event with the identifier 99.\n"},
                        {{"pdf", file_, file_, "--report", "1"},
                         1,
                         "",
                         file_ + " is a tournament file; give another name to write to.\n"},
                    });
    // No refused run may leave the PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

#else

// Without picture support the command exits with 1, prints nothing to standard output and gives
// only this message.
TEST_F(PdfCommandTest, BuildWithoutQtRefuses) {
    RunCases(file_, {{{"pdf", file_, dir_.File("out.pdf"), "--report", "1"},
                      1,
                      "",
                      "This build of matchwright-cli has no picture support (built without Qt).\n"}});
}

#endif

} // namespace
} // namespace mw
