/*
 * Checks the matches command's listing against the sample tournament, scheduled and with one
 * result entered, by asking the tool for JSON. The fixture copies the sample, schedules it and
 * records the result of match 24. Matches puts the command word, the file and --json in front of
 * any options and parses what the tool prints. The filter test builds each filter's expected list
 * from the full --completed list with a predicate, so the filters pass only when they keep that
 * list's order. Further tests check one row column by column, starts of unscheduled matches and
 * unknown identifiers.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

// The sample scheduled, with the results of its first morning and one more in match 24 entered once the
// schedule was made: the court board's list of it, as JSON.
class MatchesCommandTest : public CliFileTest {
protected:
    // The result is entered only after scheduling; team 8 is named winner 6-1 6-2, which the
    // column test expects back.
    MatchesCommandTest() {
        WriteFileBytes(file_, ReadFileBytes(MW_SAMPLE_FILE));
        EXPECT_EQ(Cli({"schedule", file_, "--yes"}).ExitCode, 0);
        EXPECT_EQ(Cli({"result", file_, "--match", "24", "--winner", "8", "--score", "6-1 6-2"}).ExitCode, 0);
    }

    // The options are taken by value so the command words can be inserted in front. A non-zero
    // exit or any error text fails the calling test, and output that is not JSON makes parse
    // throw.
    Json Matches(std::vector<std::string> options) {
        options.insert(options.begin(), {"matches", file_, "--json"});
        const ProcessResult listed = Cli(options);
        EXPECT_EQ(listed.ExitCode, 0) << listed.Err;
        EXPECT_EQ(listed.Err, "");
        return Json::parse(listed.Out);
    }

    const std::string file_ = File("played.kvt");
};

// Only match numbers are compared, so two lists agree when they hold the same matches in the same
// order.
std::vector<int> Numbers(const Json& matches) {
    std::vector<int> numbers;
    for (const Json& match : matches)
        numbers.push_back(match.at("MatchID").get<int>());
    return numbers;
}

// A winner team identifier of 0 means the match is not decided; any other value means it is.
bool Decided(const Json& match) {
    return match.at("WinnerTeamID") != 0;
}

// at throws if the key is missing; the part may occur anywhere in the text.
bool HasText(const Json& match, const std::string& key, const std::string& part) {
    return match.at(key).get<std::string>().find(part) != std::string::npos;
}

// Each filter lists exactly the matches of the whole list that it describes, in the same order; the
// decided matches only with --completed.
TEST_F(MatchesCommandTest, FiltersListWhatTheyDescribe) {
    // With --completed every match is listed, decided or not, which makes this the list every
    // filter is measured against.
    const Json all = Matches({"--completed"});
    ASSERT_EQ(all.size(), 82u);
    using Predicate = std::function<bool(const Json&)>;
    // The options to pass, and the predicate that picks from the full list the matches those
    // options should list.
    struct Case {
        std::vector<std::string> Options;
        Predicate Listed;
    };
    const std::vector<Case> cases = {
        {{}, [](const Json& m) { return !Decided(m); }},
        {{"--event", "2"}, [](const Json& m) { return !Decided(m) && m.at("EventID") == 2; }},
        {{"--event", "1", "--completed"}, [](const Json& m) { return m.at("EventID") == 1; }},
        {{"--venue", "2", "--completed"}, [](const Json& m) { return m.at("VenueID") == 2; }},
        {{"--venue", "1"}, [](const Json& m) { return !Decided(m) && m.at("VenueID") == 1; }},
        // Player 1 is Daniel Okafor, in the men's singles, the men's doubles and the mixed doubles.
        {{"--player", "1", "--completed"},
         [](const Json& m) {
             // The player filter is checked by name in either team's text, since a row carries
             // team identifiers but no player identifiers.
             return HasText(m, "Team1", "Daniel Okafor") || HasText(m, "Team2", "Daniel Okafor");
         }},
        {{"--both-teams"},
         [](const Json& m) { return !Decided(m) && m.at("Team1ID") > 0 && m.at("Team2ID") > 0; }},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& option : c.Options)
            label += option + " ";
        // The trace names the options of a failing case; the case with no options has an empty
        // label.
        SCOPED_TRACE(label);
        // expected keeps the order of all, so a filter that lists the right matches in another
        // order still fails.
        Json expected = Json::array();
        for (const Json& match : all) {
            if (c.Listed(match))
                expected.push_back(match);
        }
        EXPECT_EQ(Numbers(Matches(c.Options)), Numbers(expected));
    }
}

TEST_F(MatchesCommandTest, JsonHasEveryColumnWithItsIdentifiers) {
    const Json dump = Dump(file_);
    // This is the second match of event 2's first draw in the dump's order. The assertion pins it
    // to match 24 before its venue and court are looked up.
    const Json& first = dump.at("Events")[1].at("Draws")[0].at("Matches")[1];
    ASSERT_EQ(first.at("MatchID"), 24);
    // The identifiers are used as 1-based indexes into the dump's lists, which holds only while
    // venues and courts are numbered from 1 in list order.
    const Json venue = dump.at("Venues")[first.at("VenueID").get<int>() - 1];
    const Json court = venue.at("Courts")[first.at("CourtID").get<int>() - 1];
    const Json listed = Matches({"--completed", "--event", "2"}).at(0);
    // The board's venue and court are 0 and empty, while the scheduled ones carry the place. The
    // saved start is cut to 19 characters: date and time to the second.
    EXPECT_EQ(listed, Json({{"MatchID", 24},
                            {"EventID", 2},
                            {"Event", "Womens Singles"},
                            {"DrawID", 1},
                            {"Draw", "Main Draw"},
                            {"Round", "Round Of 16"},
                            {"Team1ID", 8},
                            {"Team1", "Grace O'Sullivan"},
                            {"Team2ID", 5},
                            {"Team2", "Hannah Kowalski"},
                            {"WinnerTeamID", 8},
                            {"Scores", "6-1 6-2"},
                            {"StartDateTime", first.at("StartTime").get<std::string>().substr(0, 19)},
                            {"BoardVenueID", 0},
                            {"Venue", ""},
                            {"BoardCourtID", 0},
                            {"Court", ""},
                            {"VenueID", venue.at("VenueID")},
                            {"ScheduledVenue", venue.at("Name")},
                            {"CourtID", court.at("CourtID")},
                            {"ScheduledCourt", court.at("Name")},
                            {"Notes", ""}}));
    // The start must be a full ISO date and time with nothing after the seconds.
    const std::regex isoDateTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(listed.at("StartDateTime").get<std::string>(), isoDateTime)) << listed;
}

// The sample as shipped is generated but not scheduled: its matches are listed at their events'
// starts, which are no times of their own, so none shows a start.
TEST_F(MatchesCommandTest, UnscheduledMatchesShowNoStart) {
    // A fresh copy that never goes through schedule, so none of its matches has a start of its
    // own.
    const std::string generated = File("generated.kvt");
    WriteFileBytes(generated, ReadFileBytes(MW_SAMPLE_FILE));
    const ProcessResult listed = Cli({"matches", generated, "--json"});
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err;
    const Json matches = Json::parse(listed.Out);
    ASSERT_FALSE(matches.empty());
    for (const Json& match : matches)
        EXPECT_TRUE(match.at("StartDateTime").is_null()) << match;

    const ProcessResult text = Cli({"matches", generated});
    // The second line is the first row under the header; its first 20 characters, where a start
    // would show, must all be blank.
    const std::string second = text.Out.substr(text.Out.find('\n') + 1);
    EXPECT_EQ(second.substr(0, 20), std::string(20, ' ')) << text.Out;
}

// Each unknown identifier exits with 1, prints nothing to standard output and gives only the
// message, with or without --json.
TEST_F(MatchesCommandTest, UnknownIdentifiersAreErrors) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--venue", "3"}, "There is no venue with the identifier 3.\n"},
        {{"--event", "9", "--json"}, "There is no event with the identifier 9.\n"},
        {{"--player", "0"}, "There is no player with the identifier 0.\n"},
    };
    for (const auto& [options, err] : cases) {
        SCOPED_TRACE(options[0]);
        std::vector<std::string> args = {"matches", file_};
        args.insert(args.end(), options.begin(), options.end());
        const ProcessResult result = Cli(args);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, err);
    }
}

} // namespace
} // namespace mw
