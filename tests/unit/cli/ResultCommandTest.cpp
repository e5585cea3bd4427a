/*
 * Tests result, reset, schedule and the password guard on a small knock-out tournament built in
 * code. Create makes the tournament under a fixed clock and saves it. It then runs the generate
 * command to make the matches, reloads the file, applies a test's adjustment and saves again.
 * Match and Logged read the saved file through Dump: Match finds one match in the only draw, and
 * Logged lists the match numbers in the event's Exceptions. Win looks up the team in a match slot
 * before recording it as the winner.
 */
#include "CliFileTest.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/TournamentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

// Four seeded players in one knock-out draw: matches 1 and 2 are the semi-finals, 3 the final.
class ResultCommandTest : public CliFileTest {
protected:
    // The default file is built with no adjustment.
    ResultCommandTest() {
        file_ = Create([](Tournament&) {});
    }

    // The fixed clock makes the tournament's StartDate 2027-06-05 09:00 while it is built, which
    // is where the schedule test's times begin. Ranks 1 to 4 follow the order the players are
    // added, so Ann is seed 1 and Dee seed 4. The adjustment runs only after generate, so it sees
    // and keeps the generated draws.
    template <typename Adjust> std::string Create(Adjust adjust, const std::string& name = "cup.kvt") {
        const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 9));
        const ScopedClock scoped(clock);
        Tournament t;
        t.ShowClub = false;
        Event& event = t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
        for (const char* player : {"Ann", "Bea", "Cat", "Dee"})
            event.AddTeam(0, t.AddPlayer(player, "Ray").PlayerID, 0);
        for (int32_t i = 0; i < 4; ++i)
            event.Teams[static_cast<size_t>(i)].Rank = i + 1;
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        const std::string file = dir_.File(name);
        SaveToFile(t, file);
        EXPECT_EQ(Cli({"generate", file}).ExitCode, 0);
        // Settings such as a password are made on the generated file, which keeps its draws.
        Tournament generated;
        LoadFromFile(generated, file);
        adjust(generated);
        SaveToFile(generated, file);
        return file;
    }

    // Only the first draw of the first event is searched. When no match has the number, the test
    // fails and an empty JSON value is returned.
    Json Match(const Json& dump, int number) {
        for (const Json& m : dump.at("Events")[0].at("Draws")[0].at("Matches"))
            if (m.at("MatchID") == number)
                return m;
        ADD_FAILURE() << "no match " << number;
        return {};
    }
    // The numbers come back in the order stored in the file.
    std::vector<int> Logged(const Json& dump) {
        std::vector<int> numbers;
        for (const Json& r : dump.at("Events")[0].at("Exceptions"))
            numbers.push_back(r.at("MatchID").get<int>());
        return numbers;
    }
    // Slot 1 or 2 picks Team1ID or Team2ID from the current file, so a caller names a position
    // rather than a team identifier. It returns the command's printed text.
    std::string Win(int match, int slot, const std::string& score = "6-2 6-2") {
        const int team = Match(Dump(file_), match).at(slot == 1 ? "Team1ID" : "Team2ID").get<int>();
        const ProcessResult r = Cli({"result", file_, "--match", std::to_string(match), "--winner",
                                     std::to_string(team), "--score", score});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r.Out;
    }

    std::string file_;
};

// Changing the winner of match 1 to Dee puts Dee into the final, clears the final's winner and the
// draw's winner, and reports #3. Resetting match 2 clears its score and the final's second team,
// and leaves only match 1 in the log.
TEST_F(ResultCommandTest, ResultsAdvanceChangeAndResetThroughTheFile) {
    EXPECT_EQ(Win(1, 1), "Match 1 won by team 1 (Ann Ray (1)).\n");
    Win(2, 2);
    Win(3, 1, "7-5 7-5");
    Json dump = Dump(file_);
    EXPECT_EQ(dump.at("Events")[0].at("Draws")[0].at("WinnerTeamID"), 1);
    EXPECT_EQ(Logged(dump), (std::vector<int>{1, 2, 3}));

    // A new winner of the first semi-final: the final no longer stands.
    const ProcessResult change =
        Cli({"result", file_, "--match", "1", "--winner", "4", "--score", "2-6 2-6"});
    ASSERT_EQ(change.ExitCode, 0) << change.Err;
    EXPECT_EQ(change.Out, "Match 1 won by team 4 (Dee Ray (4)).\nResults that no longer stand: #3\n");
    dump = Dump(file_);
    EXPECT_EQ(Match(dump, 3).at("Team1ID"), 4);
    EXPECT_EQ(Match(dump, 3).at("WinnerTeamID"), 0);
    EXPECT_EQ(Match(dump, 1).at("Scores"), "2-6 2-6");
    EXPECT_EQ(dump.at("Events")[0].at("Draws")[0].at("WinnerTeamID"), 0);

    const ProcessResult reset = Cli({"reset", file_, "--match", "2"});
    ASSERT_EQ(reset.ExitCode, 0) << reset.Err;
    EXPECT_EQ(reset.Out, "Match 2 reset.\nResults that no longer stand: #2\n");
    dump = Dump(file_);
    EXPECT_EQ(Logged(dump), (std::vector<int>{1}));
    EXPECT_EQ(Match(dump, 3).at("Team2ID"), 0);
    EXPECT_EQ(Match(dump, 2).at("Scores"), "");
}

// Scores are stored written one way; a retirement or walkover follows the sets played.
TEST_F(ResultCommandTest, ScoresAreStoredAsOrganisersWriteThem) {
    // Extra spaces between sets are reduced to one when stored.
    Win(1, 1, "6-3   7-6(4)");
    EXPECT_EQ(Match(Dump(file_), 1).at("Scores"), "6-3 7-6(4)");
    const int team = Match(Dump(file_), 2).at("Team1ID").get<int>();
    const auto result = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"result", file_, "--match", "2", "--winner", std::to_string(team)};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProcessResult r = Cli(args);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return Match(Dump(file_), 2).at("Scores").get<std::string>();
    };
    // --retired appends "ret." to the sets and --walkover stores "w/o". A written "Retired" is
    // stored as "ret." too, and text that is not sets is kept as given.
    EXPECT_EQ(result({"--score", "6-3 2-1", "--retired"}), "6-3 2-1 ret.");
    EXPECT_EQ(result({"--walkover"}), "w/o");
    EXPECT_EQ(result({"--score", "6-1 Retired"}), "6-1 ret.");
    EXPECT_EQ(result({"--score", "played indoors"}), "played indoors");
}

// Each refused command must leave the file byte for byte as it was before. An empty Err means the
// message is not checked, as for the usage errors with exit 2.
TEST_F(ResultCommandTest, RefusedRequestsLeaveTheFileAlone) {
    const std::string before = ReadFileBytes(file_);
    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        std::string Err;
    };
    const std::vector<Case> cases = {
        {{"result", file_, "--match", "1", "--winner", "2"},
         1,
         "Team 2 is not playing in match 1; choose team 1 (Ann Ray (1)) or team 4 (Dee Ray (4)).\n"},
        {{"result", file_, "--match", "3", "--winner", "1"}, 1, "Match 3 has no teams yet.\n"},
        {{"result", file_, "--match", "99", "--winner", "1"}, 1, "There is no match numbered 99.\n"},
        {{"reset", file_, "--match", "99"}, 1, "There is no match numbered 99.\n"},
        {{"result", file_, "--match", "1"}, 2, ""},
        {{"result", file_, "--match", "1", "--winner", "1", "--score", "nice", "--retired"},
         1,
         "\"nice\" is no score to end with --retired: write the sets with the winner's games first, such as "
         "\"6-4 3-6 10-8\".\n"},
        {{"result", file_, "--match", "1", "--winner", "1", "--retired", "--walkover"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args[0] + " " + c.Args[3]);
        const ProcessResult r = Cli(c.Args);
        EXPECT_EQ(r.ExitCode, c.ExitCode);
        if (!c.Err.empty()) {
            EXPECT_EQ(r.Err, c.Err);
        }
        EXPECT_EQ(ReadFileBytes(file_), before);
    }
}

TEST_F(ResultCommandTest, GuardedCommandsNeedThePassword) {
    // Security is switched on with the result, generate and schedule rights guarded.
    const std::string guarded = Create(
        [](Tournament& t) {
            t.Security.SetPassword("umpire");
            t.Security.SecurityOn = 1;
            t.Security.DrawSetWinner = 1;
            t.Security.GenerateDraws = 1;
            t.Security.GenerateSchedule = 1;
        },
        "guarded.kvt");
    const std::string before = ReadFileBytes(guarded);
    const std::vector<std::vector<std::string>> commands = {
        {"result", guarded, "--match", "1", "--winner", "1"},
        {"reset", guarded, "--match", "1"},
        {"schedule", guarded},
        {"reschedule", guarded, "--from", "2027-06-05 12:00"},
        {"generate", guarded},
    };
    // Each of the five commands must stop with exit 1 before writing anything.
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        ProcessResult r = Cli(args);
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_EQ(r.Err, "This tournament is protected: give its password in MATCHWRIGHT_PASSWORD\n");
        EXPECT_EQ(ReadFileBytes(guarded), before);
    }
    // With the password in the environment variable, a result on the guarded file is accepted.
    setenv(PasswordVariable, "umpire", 1);
    const ProcessResult r = Cli({"result", guarded, "--match", "1", "--winner", "1"});
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
}

TEST_F(ResultCommandTest, ScheduleGivesEveryMatchATimeOrSavesNothing) {
    const std::string before = ReadFileBytes(file_);
    // The default file has no venue, so scheduling fails with exit 1 and the file is left
    // unchanged.
    const ProcessResult refused = Cli({"schedule", file_});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Err,
              "Could not generate schedule:\nPlease add at least one venue before trying to auto "
              "schedule\n\nIf the problem persist please contact support.\n");
    EXPECT_EQ(ReadFileBytes(file_), before);

    // Each draw's first date range is pointed at the venue, so the scheduler has two courts to
    // use.
    const std::string club = Create(
        [](Tournament& t) {
            Venue& venue = t.AddVenue("Club", "");
            venue.AddCourt();
            venue.AddCourt();
            for (Draw& draw : t.Events[0].Draws)
                draw.DateRanges[0].SelectVenue(&venue);
        },
        "club.kvt");
    const ProcessResult done = Cli({"schedule", club});
    ASSERT_EQ(done.ExitCode, 0) << done.Err;
    EXPECT_EQ(done.Out, "Scheduled 3 matches.\n");
    const Json dump = Dump(club);
    std::vector<std::string> starts;
    for (const Json& m : dump.at("Events")[0].at("Draws")[0].at("Matches"))
        starts.push_back(m.at("StartTime").get<std::string>() + " court " +
                         std::to_string(m.at("CourtID").get<int>()));
    // Both semi-finals start at 09:00 on courts 1 and 2, and the final follows at 09:30 on court
    // 1.
    EXPECT_EQ(starts,
              (std::vector<std::string>{"2027-06-05T09:00:00.000 court 1", "2027-06-05T09:00:00.000 court 2",
                                        "2027-06-05T09:30:00.000 court 1"}));
}

} // namespace
} // namespace mw
