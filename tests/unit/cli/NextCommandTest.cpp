#include "CliFileTest.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

// The sample scheduled, and without the two players it checks in before the day, so that check-in is
// not in use: every match whose teams are known is ready, and only the venue where the scheduler put it
// and the courts' types choose among them.
class NextCommandTest : public CliFileTest {
protected:
    NextCommandTest() {
        WriteFileBytes(file_, ReadFileBytes(MW_SAMPLE_FILE));
        EXPECT_EQ(Cli({"schedule", file_, "--yes"}).ExitCode, 0);
        for (const char* player : {"1", "23"})
            EXPECT_EQ(Cli({"checkin", file_, "--player", player, "--checked-in", "0"}).ExitCode, 0);
    }

    Json Listed(std::vector<std::string> args) {
        args.push_back("--json");
        const ProcessResult listed = Cli(args);
        EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
        EXPECT_EQ(listed.Err, "");
        return Json::parse(listed.Out);
    }

    const std::string file_ = File("sample.kvt");
};

// The club's four courts take the first four matches of the day, each the one scheduled on it; the
// park's courts get nothing, as the scheduler put every match at the club.
TEST_F(NextCommandTest, EveryFreeCourtIsOfferedItsNextMatch) {
    RunCases(file_, {{{"next", file_}, 0, ReadFileBytes(MW_CLI_TEST_DATA "/ClubChampionship-next.txt")}});
}

TEST_F(NextCommandTest, JsonNamesTheCourtAndGivesTheMatchAsTheMatchesCommandDoes) {
    const Json courts = Listed({"next", file_, "--venue", "1", "--court", "4"});
    ASSERT_EQ(courts.size(), 1u);
    const Json& court = courts[0];
    EXPECT_EQ(court.at("VenueID"), 1);
    EXPECT_EQ(court.at("Venue"), "Galewood Lawn Tennis Club");
    EXPECT_EQ(court.at("CourtID"), 4);
    EXPECT_EQ(court.at("Court"), "Court 4");
    Json expected;
    for (const Json& match : Listed({"matches", file_}))
        if (match.at("MatchID") == court.at("Match").at("MatchID"))
            expected = match;
    EXPECT_EQ(court.at("Match"), expected);

    const Json park = Listed({"next", file_, "--venue", "2"});
    ASSERT_EQ(park.size(), 2u);
    EXPECT_EQ(park[1].at("Court"), "Park 2");
    EXPECT_TRUE(park[1].at("Match").is_null());
}

TEST_F(NextCommandTest, UnknownIdentifiersAreErrors) {
    RunCases(file_,
             {
                 {{"next", file_, "--venue", "3"}, 1, "", "There is no venue with the identifier 3.\n"},
                 {{"next", file_, "--venue", "1", "--court", "9", "--json"},
                  1,
                  "",
                  "There is no court at venue 1 with the identifier 9.\n"},
                 {{"next", file_, "--court", "1"}, 2, "", "--court requires --venue", true},
             });
}

} // namespace
} // namespace mw
