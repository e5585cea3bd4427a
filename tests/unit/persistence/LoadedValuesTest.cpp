/*
 * Checks that loading a saved tournament pulls each out-of-range number, date and text length back
 * into its range, adds one message per correction to LoadErrors, and gives player numbers that are
 * duplicated or out of range a free number. Each case copies the fixture tournament, damages the
 * copy through its Break function, writes it with SaveBytes and reads it back with LoadFailure.
 * The damaged values therefore pass through the real writer and reader. The fixture builds its
 * tournament in its constructor, which runs after PersistenceTest has installed the fixed clock,
 * so record defaults are the same on every run.
 */
#include "unit/persistence/PersistenceTest.h"

#include <functional>
#include <limits>
#include <set>

namespace mw::test {
namespace {

// The largest int32_t, 2147483647, used as a value far above every upper bound tested below.
constexpr int32_t Huge = std::numeric_limits<int32_t>::max();

// A tournament with an event, a draw with a date range and a match, and a player with availability,
// every value as the program writes it.
class LoadedValuesTest : public PersistenceTest {
protected:
    LoadedValuesTest() {
        Event& event = t.AddEvent("Open", At(2027, 6, 5, 9), 0, 0, Event::MensSingles);
        // Every slot starts at 45, inside 1 to 1435, so a case can break just one slot and expect
        // only that slot's message.
        event.TimePerMatch.fill(45);
        Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        draw.NumberOfRounds = 3;
        // This range runs from 9:00 to DateTime::Forever(), the latest date a file keeps; the
        // range cases below push its start and end outside the limits.
        draw.DateRanges.Add(
            std::make_unique<DateRange>(draw, At(2027, 6, 5, 9), DateTime::Forever(), nullptr));
        Match& match = draw.Matches.Add(std::make_unique<Match>(draw, 1, 2, 0));
        match.StartTime = At(2027, 6, 5, 9);
        Player& player = t.AddPlayer("Ann", "Lee");
        player.Availability.Add(
            std::make_unique<PlayerDateRange>(player, At(2027, 6, 5, 9), DateTime::Forever(), true));
    }

    Tournament t;
};

// Every number that drives a loop or a size is read within its range; a value outside it is set to the
// nearest sound one and said, and the file still opens as a whole.
TEST_F(LoadedValuesTest, ValuesOutsideTheirRangeAreCorrectedAndSaid) {
    // Break damages the copy before it is saved, Line is the exact message that must be among
    // LoadErrors, and Corrected checks the value the load put in its place.
    struct Case {
        const char* Name;
        std::function<void(Tournament&)> Break;
        std::string Line;
        std::function<bool(const Tournament&)> Corrected;
    };
    // Reaches the only draw; the Corrected lambdas capture it by reference, which works because
    // they run inside the loop while it is still in scope.
    const auto draw = [](const Tournament& x) -> const Draw& { return x.Events[0].Draws[0]; };
    const std::vector<Case> cases = {
        {"rounds", [](Tournament& x) { x.Events[0].Draws[0].NumberOfRounds = Huge; },
         "Event \"Open\", draw \"Main\" rounds: 2147483647 is outside 0 to 1024 and was read as 1024.",
         [&](const Tournament& x) { return draw(x).NumberOfRounds == 1024; }},
        {"round and position",
         [](Tournament& x) {
             // Round 40000 and position 2^30 are both above 1023; only the position's message is
             // looked for, but Corrected checks that both were read as 1023.
             x.Events[0].Draws[0].Matches[0].Round = 40'000;
             x.Events[0].Draws[0].Matches[0].Position = 1 << 30;
         },
         "Event \"Open\", draw \"Main\", match 1 position: 1073741824 is outside 0 to 1023 and was read as "
         "1023.",
         [&](const Tournament& x) {
             return draw(x).Matches[0].Round == 1023 && draw(x).Matches[0].Position == 1023;
         }},
        {"print pages and scales",
         [](Tournament& x) {
             // PagesAcross above 50 is read as 50, and ScaleY 0 is below its lower bound and comes
             // back as 1.
             x.Events[0].Draws[0].PrintSettings.PagesAcross = Huge;
             x.Events[0].Draws[0].PrintSettings.ScaleY = 0;
         },
         "Event \"Open\", draw \"Main\" pages across: 2147483647 is outside 1 to 50 and was read as 50.",
         [&](const Tournament& x) {
             return draw(x).PrintSettings.PagesAcross == 50 && draw(x).PrintSettings.ScaleY == 1;
         }},
        {"event time per match", [](Tournament& x) { x.Events[0].TimePerMatch[5] = 100'000'000; },
         "Event \"Open\" time per match: 100000000 is outside 1 to 1435 and was read as 1435.",
         [](const Tournament& x) { return x.Events[0].TimePerMatch[5] == 1435; }},
        {"tournament time per match", [](Tournament& x) { x.TimePerMatch[0] = 0; },
         "Tournament time per match: 0 is outside 1 to 1435 and was read as 1.",
         [](const Tournament& x) { return x.TimePerMatch[0] == 1; }},
        {"rest period", [](Tournament& x) { x.RestPeriod = -7; },
         "Tournament rest period: -7 is outside 0 to 1435 and was read as 0.",
         [](const Tournament& x) { return x.RestPeriod == 0; }},
        {"undo levels", [](Tournament& x) { x.UndoLevels = Huge; },
         "Tournament undo levels: 2147483647 is outside 0 to 25 and was read as 25.",
         [](const Tournament& x) { return x.UndoLevels == 25; }},
        {"password time out", [](Tournament& x) { x.Security.TimeOut = Huge; },
         "Password time out: 2147483647 is outside 0 to 1440 and was read as 1440.",
         [](const Tournament& x) { return x.Security.TimeOutMilliseconds() == 1440 * 60000; }},
        {"a range that ends before it starts",
         [](Tournament& x) { x.Events[0].Draws[0].DateRanges[0].End = At(2027, 6, 4); },
         "Event \"Open\", draw \"Main\" date range ended before it started and was read as ending at its "
         "start.",
         [&](const Tournament& x) { return draw(x).DateRanges[0].End == draw(x).DateRanges[0].Start; }},
        {"a range from 1821",
         [](Tournament& x) { x.Events[0].Draws[0].DateRanges[0].Start = At(1821, 6, 5); },
         "Event \"Open\", draw \"Main\" date range start was outside 30-12-1899 to 01-01-2150 and was read "
         "as "
         "30-12-1899 00:00.",
         [&](const Tournament& x) { return draw(x).DateRanges[0].Start == DateTime(); }},
        {"a player's sex, rest and birth date",
         [](Tournament& x) {
             // Sex -77 becomes 0, which Corrected compares as Player::Female; RestMinutes is
             // clamped to 1435; a year-1 birth date is before the earliest date and becomes
             // DateTime().
             x.Players[0].Sex = -77;
             x.Players[0].RestMinutes = Huge;
             x.Players[0].BirthDate = At(1, 1, 1);
         },
         "Player \"Ann Lee\" sex: -77 is outside 0 to 2 and was read as 0.",
         [](const Tournament& x) {
             const Player& ann = x.Players[0];
             return ann.Sex == Player::Female && ann.RestMinutes == 1435 && ann.BirthDate == DateTime();
         }},
        {"availability past the forever date",
         [](Tournament& x) { x.Players[0].Availability[0].End = At(9999, 1, 1); },
         "Player \"Ann Lee\" availability end was outside 30-12-1899 to 01-01-2150 and was read as "
         "01-01-2150 "
         "00:00.",
         [](const Tournament& x) { return x.Players[0].Availability[0].GoesForever(); }},
        // Texts are cut at a character (here a two-byte one follows the 200th) and named by number.
        {"a player's long last name",
         [](Tournament& x) {
             // 200 + 2 + 3799 bytes make 4001 bytes but 4000 characters, so the message counts
             // characters; cutting at 200 drops the two-byte character whole rather than half of
             // it.
             x.Players[0].LastName = std::string(200, 'L') + "\xC3\xA9" + std::string(3799, 'e');
         },
         "Player 1 last name: 4000 characters long, cut to 200.",
         [](const Tournament& x) { return x.Players[0].LastName == std::string(200, 'L'); }},
        {"long names of a draw, a court and a cost, and long notes",
         [](Tournament& x) {
             // Each text is over its limit: draw name 20000 to 200, court name 201 to 200, cost
             // name 300 to 200, notes 10001 to 10000. Only the draw's message is looked for, and
             // it names the draw by number.
             x.Events[0].Draws[0].Name = std::string(20'000, 'D');
             x.Venues.Add(std::make_unique<Venue>(x)).Name = "Hall";
             x.Venues[0].Courts.Add(std::make_unique<Court>(x.Venues[0])).Name = std::string(201, 'C');
             x.Costs.Add(std::make_unique<Cost>(x)).Name = std::string(300, '$');
             x.Players[0].Notes = std::string(10'001, 'n');
         },
         "Event \"Open\", draw 1 name: 20000 characters long, cut to 200.",
         [&](const Tournament& x) {
             return draw(x).Name.size() == 200 && x.Venues[0].Courts[0].Name.size() == 200 &&
                    x.Costs[0].Name.size() == 200 && x.Players[0].Notes.size() == 10'000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Copying the unbroken fixture tournament for each case keeps the faults apart, so each
        // load sees one case's damage only.
        Tournament written(t);
        c.Break(written);
        Tournament loaded;
        // An empty string means Load threw no mw::Error.
        EXPECT_EQ(LoadFailure(loaded, SaveBytes(written)), "")
            << "a corrected value does not damage the file";
        // Searched among all messages, because one Break can cause several corrections.
        EXPECT_NE(std::find(loaded.LoadErrors.begin(), loaded.LoadErrors.end(), c.Line),
                  loaded.LoadErrors.end())
            << ::testing::PrintToString(loaded.LoadErrors);
        EXPECT_TRUE(c.Corrected(loaded));
    }

    // A file the program wrote needs no correction.
    Tournament loaded;
    // The untouched fixture tournament round-trips with no messages at all.
    EXPECT_EQ(LoadFailure(loaded, SaveBytes(t)), "");
    EXPECT_TRUE(loaded.LoadErrors.empty());
}

// Records are told apart by their numbers: a number out of range or given twice (as a shared tournament
// saved by an older version could hold) is given the next free one, and the counters never give a number in
// use again.
TEST_F(LoadedValuesTest, EveryRecordHasANumberOfItsOwnAndCountersGoPastThem) {
    // Trace: Ann holds 1, Bob is given 1 too, Cat -1, Dan 40. The load keeps 1 for Ann and 40 for
    // Dan, gives Bob the next free number 41 and Cat 42, and raises the counter to 42.
    Tournament written(t);
    written.AddPlayer("Bob", "Ray").PlayerID = written.Players[0].PlayerID;
    written.AddPlayer("Cat", "Fry").PlayerID = -1;
    written.AddPlayer("Dan", "Orr").PlayerID = 40;
    // A counter of 3 is below Dan's 40, so the load must raise it past every number in use.
    written.LastPlayerID = 3;
    // Team number 9 is above its event's counter of 1, which the load raises to 9.
    written.Events[0].AddTeam(0, 1, 0).TeamID = 9;
    written.Events[0].LastTeamID = 1;
    Tournament loaded;
    EXPECT_EQ(LoadFailure(loaded, SaveBytes(written)), "");
    std::set<int32_t> numbers;
    for (const Player& player : loaded.Players) {
        // insert returns false in second for a number already in the set, so a repeated player
        // number fails here.
        EXPECT_TRUE(numbers.insert(player.PlayerID).second) << player.PlayerID;
        EXPECT_TRUE(player.PlayerID >= 1 && player.PlayerID <= loaded.LastPlayerID) << player.PlayerID;
    }
    EXPECT_EQ(loaded.Players[0].PlayerID, 1) << "the first holder of a number keeps it";
    EXPECT_EQ(loaded.FindPlayer(40)->FirstName, "Dan");
    EXPECT_EQ(loaded.LastPlayerID, 42);
    EXPECT_EQ(loaded.Events[0].LastTeamID, 9);
    for (const char* line : {"Player number 1 was used twice and was read as 41.",
                             "Player number -1 is out of range and was read as 42."})
        EXPECT_NE(std::find(loaded.LoadErrors.begin(), loaded.LoadErrors.end(), line),
                  loaded.LoadErrors.end())
            << line << ::testing::PrintToString(loaded.LoadErrors);
}

} // namespace
} // namespace mw::test
