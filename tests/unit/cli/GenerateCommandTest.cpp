/*
 * Tests the generate and draws commands on the sample tournament and on small tournaments built in
 * code under a fixed clock. `ExpectGeneratedDraws` walks a JSON dump after each successful
 * generation. It checks numbering, feeders and each team's entry round. The tests cover repeatable
 * generation with a seed, the missing-partner confirmation and generating a single event. They
 * also cover the one-team warning, template files and the failures that must end with status 1 and
 * leave the file unsaved.
 */
#include "CliFileTest.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

class GenerateCommandTest : public CliFileTest {
protected:
    // A doubles event whose last team lacks a partner, and a singles event of three players.
    std::string SmallTournament() {
        // The tournament is built while this fixed clock is in scope, so the model reads the same
        // moment on every run.
        const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 9));
        const ScopedClock scoped(clock);
        Tournament t;
        Event& doubles = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
        for (int i = 0; i < 2; ++i)
            doubles.AddTeam(0, t.AddPlayer("A" + std::to_string(i), "Ace").PlayerID,
                            t.AddPlayer("B" + std::to_string(i), "Base").PlayerID);
        // Ann's team has no second player; it is the missing partner the generate command asks
        // about.
        doubles.AddTeam(0, t.AddPlayer("Ann", "Lee").PlayerID, 0);
        doubles.AddDraw("Main", 0, 0, Draw::KnockOut);
        Event& singles = t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
        for (const char* name : {"Bob", "Cal", "Dan"})
            singles.AddTeam(0, t.AddPlayer(name, "Ray").PlayerID, 0);
        // Team index 1 is Cal, who is ranked 1 and so receives the bye in the draw of four.
        singles.Teams[1].Rank = 1;
        singles.AddDraw("Main", 0, 0, Draw::KnockOut);
        t.ShowClub = false;
        const std::string file = dir_.File("small.kvt");
        SaveToFile(t, file);
        return file;
    }
};

// Walks the dump the way an organiser reads the draws: numbers 1..N in event, draw, match order,
// feeders inside their event, and each main-draw team entering at the round of its first match.
void ExpectGeneratedDraws(const Json& dump) {
    // A single counter across all events, so match numbers run 1..N through the whole tournament,
    // not per event.
    int expected = 1;
    for (const Json& event : dump.at("Events")) {
        SCOPED_TRACE(event.at("Name").get<std::string>());
        // Keyed by match number, so each feeder can be looked up only among this event's matches.
        std::map<int, const Json*> matches;
        for (const Json& draw : event.at("Draws")) {
            for (const Json& match : draw.at("Matches")) {
                EXPECT_EQ(match.at("MatchID"), expected++);
                matches[match.at("MatchID").get<int>()] = &match;
            }
        }
        for (const auto& [number, match] : matches) {
            for (const char* key : {"FeederMatch1ID", "FeederMatch2ID"}) {
                const int feeder = match->at(key).get<int>();
                // A feeder of 0 means none; any other value must name a match in the same event.
                EXPECT_TRUE(feeder == 0 || matches.count(feeder)) << "match " << number << " " << key;
            }
        }
        // Only the first draw of the event, the main draw, decides the round at which teams enter.
        const Json& main = event.at("Draws").at(0);
        for (const Json& team : event.at("Teams")) {
            int firstRound = -1;
            // Matches are scanned in their listed order, and the first one with the team gives its
            // entry round.
            for (const Json& match : main.at("Matches")) {
                if (match.at("Team1ID") == team.at("TeamID") || match.at("Team2ID") == team.at("TeamID")) {
                    firstRound = match.at("Round").get<int>();
                    break;
                }
            }
            // Teams not in any main-draw match, such as ones left out, are skipped.
            if (firstRound >= 0) {
                EXPECT_EQ(team.at("EntryRound"), firstRound) << "team " << team.at("TeamID");
                EXPECT_EQ(team.at("SavedEntryRound"), firstRound);
            }
        }
        EXPECT_EQ(event.at("GeneratedDraws").size(), event.at("Draws").size());
    }
    // Fails on a dump with no matches, so an empty generation cannot pass the walk.
    EXPECT_GT(expected, 1);
}

TEST_F(GenerateCommandTest, SampleTournamentIsGeneratedInOrderAndRepeatably) {
    const std::string first = dir_.File("first.kvt");
    const std::string second = dir_.File("second.kvt");
    // Both copies start from identical bytes and use seed 11, so any difference between them can
    // come only from generation itself.
    for (const std::string& file : {first, second}) {
        WriteFileBytes(file, ReadFileBytes(MW_SAMPLE_FILE));
        // The sample's first results are given up for the new draws.
        const ProcessResult result = Cli({"generate", file, "--random-seed", "11", "--yes"});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
    }
    ExpectGeneratedDraws(Dump(first));
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second)) << "a fixed random seed gives the same draws";
}

TEST_F(GenerateCommandTest, MissingPartnerStopsUnlessAnsweredYes) {
    const std::string file = SmallTournament();
    const std::string before = ReadFileBytes(file);

    // Without --yes the missing partner is a question that is answered No: the command fails with
    // status 1 and saves nothing.
    const ProcessResult refused = Cli({"generate", file});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_NE(refused.Err.find("Player (Ann Lee) is missing a partner in event (Doubles) continue anyways?"),
              std::string::npos)
        << refused.Err;
    EXPECT_NE(refused.Err.find("Error Generating: Stopping because of missing player."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(file), before) << "nothing is saved";

    const ProcessResult accepted = Cli({"generate", file, "--yes"});
    ASSERT_EQ(accepted.ExitCode, 0) << accepted.Err;
    const Json dump = Dump(file);
    ExpectGeneratedDraws(dump);
    // Index 1 is Singles: three players make a draw of four, which has three matches.
    EXPECT_EQ(dump.at("/Events/1/Draws/0/Matches"_json_pointer).size(), 3u);
}

TEST_F(GenerateCommandTest, OneEventAndTheOneTeamWarning) {
    const std::string file = SmallTournament();
    // Only event 2, Singles, is generated.
    const ProcessResult result = Cli({"generate", file, "--event", "2"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const Json dump = Dump(file);
    EXPECT_TRUE(dump.at("/Events/0/Draws/0/Matches"_json_pointer).empty()) << "the other event is untouched";
    EXPECT_EQ(dump.at("/Events/1/Draws/0/Matches"_json_pointer).size(), 3u);

    const ProcessResult draws = Cli({"draws", file, "--event", "2"});
    ASSERT_EQ(draws.ExitCode, 0) << draws.Err;
    // Cal is ranked 1 and gets the bye; Bob and Dan follow in the random order.
    EXPECT_NE(draws.Out.find("Event: Singles\n  Draw: Main\n    Semi-Finals\n      (1) bye\n"),
              std::string::npos)
        << draws.Out;
    EXPECT_NE(draws.Out.find("    Finals\n      (3) Cal Ray (1) vs. From (2)\n"), std::string::npos)
        << draws.Out;

    // A doubles event whose only other team lacks a partner has one entrant: warned, not built.
    {
        // Built under the same fixed clock as the small tournament.
        const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 9));
        const ScopedClock scoped(clock);
        Tournament t;
        Event& doubles = t.AddEvent("Pairs", t.StartDate, 0, 0, Event::MixedDoubles);
        // Of the two teams only this one is complete; the other lacks a partner, which leaves one
        // entrant.
        doubles.AddTeam(0, t.AddPlayer("Ann", "Lee").PlayerID, t.AddPlayer("Bob", "Ray").PlayerID);
        doubles.AddTeam(0, t.AddPlayer("Cat", "Moe").PlayerID, 0);
        doubles.AddDraw("Main", 0, 0, Draw::KnockOut);
        SaveToFile(t, dir_.File("pairs.kvt"));
    }
    // With --yes the missing partner is accepted. The draw with one team is skipped with a warning
    // on standard error, and the command still exits 0.
    const ProcessResult warned = Cli({"generate", dir_.File("pairs.kvt"), "--yes"});
    EXPECT_EQ(warned.ExitCode, 0) << warned.Err;
    EXPECT_NE(warned.Err.find("Draw: Pairs Main has 1 teams and will not be generated.\n"), std::string::npos)
        << warned.Err;
}

TEST_F(GenerateCommandTest, FailuresEndWithStatusOneAndTheMessage) {
    const std::string file = SmallTournament();
    // small.kvd gives a template only for size 4.
    WriteFileBytes(dir_.File("small.kvd"), "4:1,4,3,2\n");
    // bad.kvd covers size 8 but lists only rankings 1 to 3, so the error names 4, the first
    // ranking missing.
    WriteFileBytes(dir_.File("bad.kvd"), "8:1,2,3\n");
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        std::string Err;
    };
    const std::vector<Case> cases = {
        {{"generate", file, "--yes", "--template", dir_.File("none.kvd")},
         1,
         "Template file does not exists.\n"},
        {{"generate", file, "--yes", "--template", dir_.File("bad.kvd")},
         1,
         "There is a error in the template file.\nThe template for 8 players does not contain all "
         "rankings, 4 is "
         "missing\n"},
        {{"generate", file, "--event", "9"}, 1, "There is no event with the identifier 9.\n"},
        {{"draws", file, "--event", "9"}, 1, "There is no event with the identifier 9.\n"},
        {{"generate", file, "--random-seed", "x"}, 2, ""},
    };
    for (const Case& c : cases) {
        // The third argument tells the rows apart in the failure trace.
        SCOPED_TRACE(c.Args[2]);
        const ProcessResult result = Cli(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        // An empty Err means the message is not compared. The bad seed only has to be a usage
        // error with status 2.
        if (!c.Err.empty()) {
            EXPECT_EQ(result.Err, c.Err);
        }
    }
    // A template without the size the event needs refuses at validation; the file is unchanged.
    Cli({"generate", file, "--yes", "--template", dir_.File("small.kvd")});
    const std::string before = ReadFileBytes(file);
    {
        const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 9));
        const ScopedClock scoped(clock);
        Tournament t;
        Event& big = t.AddEvent("Big", t.StartDate, 0, 0, Event::MensSingles);
        // Six players need a draw of 8, a size the small template does not have.
        for (int i = 0; i < 6; ++i)
            big.AddTeam(0, t.AddPlayer("P" + std::to_string(i), "Big").PlayerID, 0);
        big.AddDraw("Main", 0, 0, Draw::KnockOut);
        SaveToFile(t, dir_.File("big.kvt"));
    }
    const ProcessResult refused =
        Cli({"generate", dir_.File("big.kvt"), "--template", dir_.File("small.kvd")});
    EXPECT_EQ(refused.ExitCode, 1);
    // The template is refused when the draw is validated, before anything is built, and the
    // message names the size 8 the event needs.
    EXPECT_EQ(refused.Err,
              "Error Generating: The draw generation template file does not support draws of size "
              "8.\nPlease edit the file and add this number if you wish to continue.\n\n");
    EXPECT_EQ(ReadFileBytes(file), before);
}

} // namespace
} // namespace mw
