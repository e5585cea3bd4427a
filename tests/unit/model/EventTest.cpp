/*
 * Checks how an Event behaves inside a Tournament: team completeness and lookups, a team's display
 * name under the tournament's display options, the per-match result log, the defaults a new event
 * and draw take, and sub-draw lookup. Events are always added through Tournament::AddEvent, so
 * each one has a tournament whose options and venues it reads. A fixed clock is installed before
 * the tournament is built, so every date taken from the current time is known.
 */
#include "model/Clock.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

using namespace mw;

namespace {

class EventTest : public ::testing::Test {
protected:
    const DateTime now = DateTime::FromCalendar(2027, 5, 14, 18);
    FixedClock clock{now};
    // Members are built in declaration order, so the fixed clock is in place before the tournament
    // below is constructed; moving t above these lines would build it before the clock is
    // installed.
    ScopedClock scoped{clock};
    Tournament t;
};

} // namespace

TEST_F(EventTest, IsTeamCompleteDependsOnTheEventType) {
    Event& singles = t.AddEvent("S", now, 0, 0, Event::WomansSingles);
    Event& doubles = t.AddEvent("D", now, 0, 0, Event::MensDoubles);
    // A singles team with only its first player counts as complete, while a doubles team needs
    // both players and a null team never counts, so CompleteTeamCount is 1.
    EXPECT_TRUE(singles.IsTeamComplete(&singles.AddTeam(0, 1, 0)));
    EXPECT_FALSE(doubles.IsTeamComplete(&doubles.AddTeam(0, 1, 0)));
    EXPECT_TRUE(doubles.IsTeamComplete(&doubles.AddTeam(0, 1, 2)));
    EXPECT_FALSE(doubles.IsTeamComplete(nullptr));
    EXPECT_EQ(doubles.CompleteTeamCount(), 1);
}

TEST_F(EventTest, LookUpsIgnoreIdentifierZeroAndIncompleteTeams) {
    Event& e = t.AddEvent("D", now, 0, 0, Event::MixedDoubles);
    Team& zero = e.AddTeam(0, 1, 2);
    zero.TeamID = 0;
    EXPECT_EQ(e.FindTeam(0), nullptr);
    Team& half = e.AddTeam(3, 5, 0);
    Team& full = e.AddTeam(3, 6, 7);
    // Both teams have AutoRank 3, but the half team is skipped, so the auto-rank lookup sees only
    // complete teams; the player lookup still finds the half team.
    EXPECT_EQ(e.FindTeamByAutoRank(3), &full);
    EXPECT_EQ(e.FindTeamWithPlayer(5), &half);
    EXPECT_EQ(e.FindTeamWithPlayer(0), nullptr);
}

TEST_F(EventTest, TeamDisplayNameFollowsTheDisplayOptions) {
    Player& ann = t.AddPlayer("Ann", "Lee");
    ann.Sex = Player::Female;
    ann.Club = "North";
    Player& bob = t.AddPlayer("Bob", "Ray");
    bob.Sex = Player::Male;
    Event& e = t.AddEvent("Mixed", now, 0, 0, Event::MixedDoubles);
    Team& team = e.AddTeam(0, ann.PlayerID, bob.PlayerID);
    team.AutoRank = 3;

    struct Case {
        bool fullNames, club, autoRank;
        int32_t rank;
        bool lineBreak;
        const char* expected;
    };
    // Rank wins over auto-rank: with Rank 5 and ShowAutoRank on, the suffix is (5), and A3 shows
    // only when Rank is 0. Only Ann has a club, so it follows her name alone, and the line break
    // replaces the ampersand.
    for (const Case& c : {
             Case{false, true, true, 0, false, "B. Ray & A. Lee (North) (A3)"},
             Case{false, true, false, 2, false, "B. Ray & A. Lee (North) (2)"},
             Case{false, true, false, 0, false, "B. Ray & A. Lee (North)"},
             Case{true, false, true, 5, false, "Bob Ray & Ann Lee (5)"},
             Case{true, true, false, 0, true, "Bob Ray\nAnn Lee (North)"},
         }) {
        t.ShowFullNames = c.fullNames;
        t.ShowClub = c.club;
        t.ShowAutoRank = c.autoRank;
        team.Rank = c.rank;
        EXPECT_EQ(e.TeamDisplayName(&team, c.lineBreak), c.expected);
    }
    EXPECT_EQ(e.TeamDisplayName(nullptr, false), "");
    EXPECT_EQ(e.TeamDisplayNameByID(99, false), "");
}

TEST_F(EventTest, TeamDisplayNameShowsALonePartnerAndWholeAccentedInitials) {
    Player& emile = t.AddPlayer("Émile", "Dubé");
    t.ShowFullNames = false;
    t.ShowClub = false;
    Event& e = t.AddEvent("Doubles", now, 0, 0, Event::MensDoubles);
    // The first slot is empty, so the name is the partner's alone, and the initial keeps the whole
    // accented letter.
    const Team& onlyPartner = e.AddTeam(0, 0, emile.PlayerID);
    EXPECT_EQ(e.TeamDisplayName(&onlyPartner, false), "É. Dubé");
}

TEST_F(EventTest, ResultLogKeepsOneEntryPerMatch) {
    Event& e = t.AddEvent("S", now, 0, 0, 1);
    // A second result for match 4 replaces the first rather than adding to it, so the log holds
    // the latest team and score.
    e.SetDrawException(4, 1, "6-1 6-2");
    e.SetDrawException(4, 2, "bye");
    ASSERT_EQ(e.Exceptions.size(), 1u);
    EXPECT_EQ(e.Exceptions[0].TeamID, 2);
    EXPECT_EQ(e.Exceptions[0].Score, "bye");
    e.RemoveDrawException(4);
    EXPECT_TRUE(e.Exceptions.empty());
    e.RemoveDrawException(4);
}

TEST_F(EventTest, NewEventAndDrawDefaults) {
    t.TimePerMatch = {60, 50, 40, 30, 20, 10};
    const DateTime later = now.AddDays(2);
    Venue& hall = t.AddVenue("Hall", "");
    hall.AddCourt(Court::SinglesOnly);
    hall.AddCourt(Court::NextAvailable);
    hall.AddCourt(Court::SinglesAndDoubles);
    t.AddVenue("Annex", "").AddCourt();

    Event& e = t.AddEvent("S", later, 0, 0, 1);
    EXPECT_EQ(e.EventType, 1);
    EXPECT_EQ(e.Priority, 1);
    EXPECT_EQ(e.TimePerMatch, t.TimePerMatch);

    const Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    EXPECT_EQ(d.DrawType, Draw::KnockOut);
    ASSERT_EQ(d.DateRanges.size(), 1u);
    const DateRange& range = d.DateRanges[0];
    EXPECT_EQ(range.Start, later);
    EXPECT_TRUE(range.GoesForever());
    EXPECT_EQ(range.VenueID, hall.VenueID);
    // Only the first venue, Hall, is used, and of its courts 1, 2 and 3 the next-available court 2
    // is left out; Annex's court is never included.
    EXPECT_EQ(range.Courts, (std::vector<int32_t>{1, 3}));

    Event& early = t.AddEvent("Early", now.AddDays(-3), 0, 0, 1);
    // An event dated before the tournament starts gets a draw range beginning at the tournament's
    // start date instead.
    EXPECT_EQ(early.AddDraw("Main", 0, 0, Draw::RoundRobin).DateRanges[0].Start, t.StartDate);
}

TEST_F(EventTest, SubDrawLookUpMatchesParentAndRound) {
    Event& e = t.AddEvent("S", now, 0, 0, 1);
    const Draw& main = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    const Draw& plate = e.AddDraw("Plate", 1, main.DrawID, Draw::KnockOut);
    const Draw& bowl = e.AddDraw("Bowl", 2, main.DrawID, Draw::RoundRobin);
    // The lookup needs both the parent draw and the round given when the sub-draw was added, so
    // round 1 gives the plate and round 2 the bowl.
    EXPECT_EQ(e.FindSubDraw(main, 1), &plate);
    EXPECT_EQ(e.FindSubDraw(main, 2), &bowl);
    EXPECT_EQ(e.FindSubDraw(plate, 1), nullptr);
    EXPECT_EQ(e.FindDraw(bowl.DrawID), &bowl);
}
