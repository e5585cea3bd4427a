/*
 * Drives the entry, team, player-edit and whole-tournament commands of the tool through tables of
 * command lines run in order on one file. Each row starts from what the rows before it left
 * behind. The fixture writes a small tournament of five players and three events. Each row checks
 * the exit code and the exact output, and a refused row must leave the file untouched. Two longer
 * tests build a complete tournament from an empty file. They check that it can be generated and
 * scheduled: one through single command calls, the other through the shipped bash script.
 */
#include "CliFileTest.h"

#include "commands/PlayerEditing.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

// Added after each confirmation question: a command that needs confirmation fails with status 1
// unless given --yes.
const std::string GiveYes = "\nGive --yes to answer Yes.\n";

// Players 1 to 5: Ann (woman), Bob (man), Cat (woman), Dan (man) and Eve (woman), all born on 1 January
// 1980; events 1 Singles, 2 Mixed (doubles) and 3 Juniors (18 or less).
class EntryCommandsTest : public CliFileTest {
protected:
    // Players are added in the order listed, which gives them the identifiers 1 to 5 that the
    // table rows use. Events get 1 to 3 in the same way.
    EntryCommandsTest() {
        Tournament t;
        t.ShowClub = false;
        for (const auto& [name, sex] : {std::pair{"Ann", Player::Female},
                                        {"Bob", Player::Male},
                                        {"Cat", Player::Female},
                                        {"Dan", Player::Male},
                                        {"Eve", Player::Female}}) {
            Player& player = t.AddPlayer(name, "Lee");
            player.Sex = sex;
            player.BirthDate = DateTime::FromCalendar(1980, 1, 1);
        }
        t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
        t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        // The 0 and 18 are the event's age bounds; with a 1980 birth date every player is over 18,
        // so entering Juniors asks the age question.
        t.AddEvent("Juniors", t.StartDate, 0, 18, Event::MensSingles);
        SaveToFile(t, file_);
    }

    const std::string file_ = File("club.kvt");
};

TEST_F(EntryCommandsTest, EntriesAskTheAgeQuestionsAndRefuseWhatThePageRefuses) {
    const std::string& f = file_;
    // The age in the expected message is computed from today's date, so the test does not go stale
    // as the years pass.
    const int32_t age = PlayerEditing::AgeOn(DateTime::FromCalendar(1980, 1, 1), DateTime::Now());
    // Within this table, refusals come in pairs: the first row without --yes is refused and the
    // same line with --yes then succeeds. A repeat of that entry is refused as a duplicate. Rank 1
    // is taken by Bob before Dan asks for it. Ann with Cat is refused because Mixed needs a man
    // and a woman. Ann with Bob succeeds, after which Dan cannot take Ann as his partner. Cat
    // enters alone and shows "Needs Partner" in the list.
    RunCases(
        f, {
               {{"entry", "add", f, "--event", "3", "--player", "1"},
                1,
                "",
                "The event you are trying to add this person too requires a age of 18 or less.\nThe players "
                "current "
                "age is " +
                    std::to_string(age) + ".\nAre you sure you would like to continue?" + GiveYes},
               {{"entry", "add", f, "--event", "3", "--player", "1", "--yes"}, 0},
               {{"entry", "add", f, "--event", "3", "--player", "1", "--yes"},
                1,
                "",
                "This player is already in the selected event.\n"},
               {{"entry", "add", f, "--event", "1", "--player", "2", "--rank", "1"}, 0},
               {{"entry", "add", f, "--event", "1", "--player", "4", "--rank", "1"},
                1,
                "",
                "That ranking is already used by team: Bob Lee (1)\n"},
               {{"entry", "add", f, "--event", "1", "--player", "4", "--rank", "-1"}, 2, "", "--rank", true},
               {{"entry", "add", f, "--event", "1", "--player", "4", "--partner", "1"},
                1,
                "",
                "Singles is a singles event: its entries have no partner.\n"},
               {{"entry", "add", f, "--event", "2", "--player", "1", "--partner", "3"},
                1,
                "",
                "Cat Lee cannot partner Ann Lee in Mixed.\n"},
               {{"entry", "add", f, "--event", "2", "--player", "1", "--partner", "9"},
                1,
                "",
                "There is no player with the identifier 9.\n"},
               {{"entry", "add", f, "--event", "9", "--player", "1"},
                1,
                "",
                "There is no event with the identifier 9.\n"},
               {{"entry", "add", f, "--event", "2", "--player", "1", "--partner", "2"}, 0},
               {{"entry", "add", f, "--event", "2", "--player", "4", "--partner", "1"},
                1,
                "",
                "The partner chosen is already in the selected event.\n"},
               {{"entry", "add", f, "--event", "2", "--player", "3"}, 0},
               {{"entry", "list", f, "--event", "2"},
                0,
                "Team  Rank     Player     Partner\n"
                "1     No Rank  1 Ann Lee  2 Bob Lee\n"
                "2     No Rank  3 Cat Lee  Needs Partner\n"},
               {{"entry", "remove", f, "--event", "2", "--player", "2"},
                1,
                "",
                "If you remove this player you will have to manual adjust the draw for this event or "
                "re-generate "
                "it.\nAre you sure you want to remove this player from the event?" +
                    GiveYes},
               // A partner leaves the team; the team stays.
               {{"entry", "remove", f, "--event", "2", "--player", "2", "--yes"}, 0},
               {{"entry", "remove", f, "--event", "1", "--player", "5", "--yes"},
                1,
                "",
                "Eve Lee is not entered in Singles.\n"},
               // A new sex takes Bob out of the singles.
               {{"player", "edit", f, "--player", "2", "--field", "Sex=2", "--yes"}, 0},
               {{"entry", "list", f, "--event", "1"}, 0, "Team  Rank  Player\n"},
               {{"entry", "list", f, "--event", "2"},
                0,
                "Team  Rank     Player     Partner\n"
                "1     No Rank  1 Ann Lee  Needs Partner\n"
                "2     No Rank  3 Cat Lee  Needs Partner\n"},
           });
}

// An entry's rank and partner change as on the Players page, by the same rules as entering.
TEST_F(EntryCommandsTest, AnEntrysRankAndPartnerChange) {
    // Ann and Bob form team 1 in Mixed and Cat enters alone at rank 1. Ann's team moves to rank 2
    // and cannot then take Cat's rank 1. A partner change must be made through the entry's first
    // player, so a --player 2 row is refused. Partner 0 removes Ann's partner. The final list
    // shows how column width follows the longest cell: with no "No Rank" left, the Rank column is
    // two spaces wider than its header instead of five.
    const std::string& f = file_;
    RunCases(f, {
                    {{"entry", "add", f, "--event", "2", "--player", "1", "--partner", "2"}, 0},
                    {{"entry", "add", f, "--event", "2", "--player", "3", "--rank", "1"}, 0},
                    {{"entry", "edit", f, "--event", "2", "--player", "1", "--rank", "2"}, 0},
                    {{"entry", "edit", f, "--event", "2", "--player", "1", "--rank", "1"},
                     1,
                     "",
                     "That ranking is already used by team: Cat Lee (1)\n"},
                    {{"entry", "edit", f, "--event", "2", "--player", "3", "--partner", "5"},
                     1,
                     "",
                     "Eve Lee cannot partner Cat Lee in Mixed.\n"},
                    {{"entry", "edit", f, "--event", "2", "--player", "2", "--partner", "4"},
                     1,
                     "",
                     "The entry is Ann Lee's: change the partner with --player 1.\n"},
                    {{"entry", "edit", f, "--event", "2", "--player", "5", "--rank", "3"},
                     1,
                     "",
                     "Eve Lee is not entered in Mixed.\n"},
                    {{"entry", "edit", f, "--event", "2", "--player", "3", "--partner", "4"}, 0},
                    {{"entry", "edit", f, "--event", "2", "--player", "1", "--partner", "0"}, 0},
                    {{"entry", "list", f, "--event", "2"},
                     0,
                     "Team  Rank  Player     Partner\n"
                     "1     2     1 Ann Lee  Needs Partner\n"
                     "2     1     3 Cat Lee  4 Dan Lee\n"},
                });
}

// Three partnerless entries in Mixed are paired at random with a fixed seed. The tool prints how
// many teams it formed.
TEST_F(EntryCommandsTest, RandomTeamsPairThePlayersWithoutPartner) {
    const std::string& f = file_;
    RunCases(f,
             {
                 {{"entry", "add", f, "--event", "2", "--player", "1"}, 0},
                 {{"entry", "add", f, "--event", "2", "--player", "2"}, 0},
                 {{"entry", "add", f, "--event", "2", "--player", "3"}, 0},
                 {{"team", "random", f, "--event", "2", "--random-seed", "7"}, 0, "1\n"},
                 {{"team", "random", f, "--event", "2"}, 0, "0\n"},
                 {{"team", "random", f, "--event", "1"},
                  1,
                  "",
                  "Singles is a singles event: its entries have no partner.\n"},
                 {{"team", "random", f, "--event", "9"}, 1, "", "There is no event with the identifier 9.\n"},
             });
    // Index 1 of Events is Mixed, the second event. Pairing merged one entry into another, so the
    // three entries became two teams.
    const Json teams = Dump(f).at("/Events/1/Teams"_json_pointer);
    ASSERT_EQ(teams.size(), 2u);
    // Ann's team stays first and now has a partner; the remaining team is the player left over.
    EXPECT_EQ(teams[0].at("Player1ID"), 1);
    EXPECT_NE(teams[0].at("Player2ID"), 0);
    EXPECT_EQ(teams[1].at("Player2ID"), 0) << "the odd player out stays unpaired";
}

// What a registration system does: a tournament from nothing, up to its order of play.
TEST_F(CliFileTest, ScriptBuildsATournamentThatGeneratesAndSchedules) {
    const std::string f = File("script.kvt");
    ASSERT_EQ(Cli({"new", f}).ExitCode, 0);
    // Runs one command, expects success and returns its standard output, so ids the tool prints
    // can feed later commands.
    const auto run = [&](const std::vector<std::string>& args) {
        const ProcessResult result = Cli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return result.Out;
    };
    for (const char* venue : {"North", "South"}) {
        // The printed id ends in a newline, which the substr calls below strip before passing it
        // to --venue.
        const std::string id = run({"venue", "add", f, "--field", std::string("Name=") + venue});
        run({"court", "add", f, "--venue", id.substr(0, id.size() - 1)});
        run({"court", "add", f, "--venue", id.substr(0, id.size() - 1), "--field", "CourtType=1"});
    }
    EXPECT_EQ(run({"event", "add", f, "--field", "Name=Singles", "--field", "StartDate=2030-05-04 09:00"}),
              "1\n");
    EXPECT_EQ(run({"event", "add", f, "--field", "Name=Doubles", "--field", "EventType=3", "--field",
                   "StartDate=2030-05-04 09:00"}),
              "2\n");
    // Draw identifiers count within their event, so each event's first draw prints 1.
    for (const char* event : {"1", "2"})
        EXPECT_EQ(run({"draw", "add", f, "--event", event, "--field", "Name=Main"}), "1\n");
    // Players are added in order, so the printed id equals i. Each player is entered into Singles
    // as soon as it is added.
    for (int i = 1; i <= 8; ++i) {
        const std::string id = std::to_string(i);
        EXPECT_EQ(run({"player", "add", f, "--field", "FirstName=P" + id, "--field", "LastName=Ray",
                       "--field", "BirthDate=1990-01-01"}),
                  id + "\n");
        run({"entry", "add", f, "--event", "1", "--player", id});
    }
    // `pair[0]` and `pair[2]` pick the digits on either side of the colon, which works only for
    // one-digit identifiers.
    for (const char* pair : {"1:2", "3:4", "5:6", "7:8"})
        run({"entry", "add", f, "--event", "2", "--player", std::string(1, pair[0]), "--partner",
             std::string(1, pair[2])});
    // The cost is tied to event 1, so every player entered in Singles gets it. The dump below
    // checks that for the first player.
    run({"cost", "add", f, "--field", "Name=Entry", "--field", "Amount=20", "--field", "EventNumber=1"});
    run({"generate", f, "--random-seed", "1"});
    // Without rest in the scheduling, one player plays two matches in a row, and is named.
    EXPECT_EQ(run({"schedule", f}),
              "Scheduled 10 matches.\nPlaying back to back, with no rest between matches: P6 Ray (once).\n");
    const Json matches = Json::parse(run({"matches", f, "--json"}));
    EXPECT_EQ(matches.size(), 10u);
    // The first match starts at the events' shared start time.
    EXPECT_EQ(matches[0].at("StartDateTime"), "2030-05-04T09:00:00");
    EXPECT_EQ(Dump(f).at("/Players/0/Costs/0/CostID"_json_pointer), 1);
}

} // namespace
} // namespace mw

namespace mw {
namespace {

// The shipped example enters a whole tournament through the tool, as a club's script would, and each
// step leaves what the next one needs: the tournament it built is complete, generated and scheduled.
TEST_F(CliFileTest, TheExampleScriptEntersAWholeTournament) {
    // The script finds the tool through the CLI variable. It is removed again after the run so
    // other tests in the process don't inherit it.
    setenv("CLI", MW_CLI_PROGRAM, 1);
    const std::string file = File("spring.kvt");
    const ProcessResult run = RunProcess("/bin/bash", {MW_ENTER_TOURNAMENT_SCRIPT, file}, dir_.Path());
    unsetenv("CLI");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");

    Tournament t;
    // The result is checked by loading the saved file into the model rather than through the
    // tool's output.
    LoadFromFile(t, file);
    ASSERT_EQ(t.Venues.size(), 3u);
    for (const Venue& venue : t.Venues)
        EXPECT_EQ(venue.Courts.size(), 3u) << venue.Name;
    ASSERT_EQ(t.Players.size(), 60u);
    ASSERT_EQ(t.Costs.size(), 3u);
    const std::vector<std::pair<std::string, size_t>> teams = {
        {"Men's Singles", 30}, {"Women's Singles", 30}, {"Men's Doubles", 10}, {"Mixed Doubles", 16}};
    ASSERT_EQ(t.Events.size(), teams.size());
    size_t matches = 0;
    size_t onCourts = 0;
    for (size_t i = 0; i < teams.size(); ++i) {
        const Event& event = t.Events[i];
        EXPECT_EQ(event.Name, teams[i].first);
        EXPECT_EQ(event.Teams.size(), teams[i].second) << event.Name;
        event.ForEachMatch([&](const Match& match) {
            ++matches;
            onCourts += match.CourtID != 0;
        });
    }
    // A knockout draw of 32 has 31 matches and a draw of 16 has 15. The singles events use draws
    // of 32 and both doubles events draws of 16.
    EXPECT_EQ(matches, 31u + 31u + 15u + 15u);
    // Every match is scheduled but the byes: 2 in each singles draw of 32, 6 in the doubles draw of 16.
    EXPECT_EQ(onCourts, matches - 10);
    // The first man plays three events: 20 for the first and 10 for the second, paid in full.
    const Player& first = t.Players[0];
    EXPECT_TRUE(first.CheckedIn);
    EXPECT_TRUE(first.Paid);
    EXPECT_DOUBLE_EQ(first.TotalCost(), 30);
    EXPECT_DOUBLE_EQ(first.AmountOwing(), 0);
    // Only the first player is checked in by the script's run; the second is not.
    EXPECT_FALSE(t.Players[1].CheckedIn);
}

} // namespace
} // namespace mw
