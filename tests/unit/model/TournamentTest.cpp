/*
 * Checks Tournament as the owner of events, players, venues and costs. Covers its defaults,
 * identifiers that are never reused, the next match number, name lookup, clearing a team from
 * unplayed matches and finding a player's match on court. Also checks a deep copy that points
 * every owner at the copy's own records. A fixed clock is installed before the tournament is
 * built, so its dates equal the fixture's now.
 */
#include "model/Tournament.h"
#include "model/Clock.h"

#include <gtest/gtest.h>

using namespace mw;

namespace {

class TournamentTest : public ::testing::Test {
protected:
    const DateTime now = DateTime::FromCalendar(2027, 5, 14, 18, 0, 12, 345);
    FixedClock clock{now};
    ScopedClock scoped{clock};
    Tournament t;

    // Adds a match straight to the draw's list with the given number, teams and winner, where 0
    // leaves a slot or the winner unset; the last constructor argument is the count of matches
    // already in the draw.
    Match& addMatch(Draw& draw, int32_t id, int32_t team1 = 0, int32_t team2 = 0, int32_t winner = 0) {
        Match& m =
            draw.Matches.Add(std::make_unique<Match>(draw, id, 0, static_cast<int32_t>(draw.Matches.size())));
        m.Team1ID = team1;
        m.Team2ID = team2;
        m.WinnerTeamID = winner;
        return m;
    }
};

} // namespace

TEST_F(TournamentTest, NewTournamentHasTheDefaults) {
    EXPECT_EQ(t.Name, "New Tournament");
    EXPECT_EQ(t.StartDate, now);
    EXPECT_EQ(t.EntryDeadline, now);
    EXPECT_EQ(t.TimePerMatch, (std::array<int32_t, 6>{30, 30, 30, 30, 30, 30}));
    EXPECT_EQ(t.UndoLevels, 10);
    EXPECT_EQ(t.RestPeriod, 5);
    EXPECT_EQ(t.AutoSaveInterval, 300000);
    EXPECT_EQ(t.FileVersion, 9);
    EXPECT_EQ(t.FTPPort, 21);
    EXPECT_TRUE(t.Events.empty() && t.Players.empty() && t.Venues.empty() && t.Costs.empty());
    EXPECT_EQ(t.DrawGenerateTemplate, "Default.kvd");
    EXPECT_EQ(t.DrawPlacementTemplate, "kvt.TDT");
    EXPECT_EQ(t.WebTemplate, "VadiriZuda");
    EXPECT_EQ(t.Security.Owner, &t);
    EXPECT_EQ(t.Security.Version, 3);
    ASSERT_EQ(t.DrawTemplate.Objects.size(), 1u);
    EXPECT_EQ(t.DrawTemplate.Objects[0].Design, (Rect{120, 200, 720, 445}));
}

TEST_F(TournamentTest, IdentifiersAreNeverReusedAfterDeletion) {
    t.AddEvent("A", now, 0, 0, 1);
    const int32_t last = t.AddEvent("B", now, 0, 0, 1).EventID;
    t.DeleteEvent(last);
    // B took number 2 and was then deleted; the next event gets 3, not 2 again.
    EXPECT_EQ(t.AddEvent("C", now, 0, 0, 1).EventID, last + 1);

    const int32_t player = t.AddPlayer("Ann", "Lee").PlayerID;
    t.Players.Delete(0);
    EXPECT_EQ(t.AddPlayer("Bob", "Ray").PlayerID, player + 1);
    EXPECT_EQ(t.FindPlayer(player), nullptr);
    EXPECT_EQ(t.FindEvent(0), nullptr);
}

TEST_F(TournamentTest, NextMatchIdLooksAtDrawsButNotTheGeneratedSnapshot) {
    EXPECT_EQ(t.NextMatchID(), 1);
    Event& e = t.AddEvent("Singles", now, 0, 0, 1);
    Draw& main = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    Draw& sub = e.AddDraw("Plate", 1, main.DrawID, Draw::KnockOut);
    addMatch(main, 3);
    addMatch(sub, 7);
    addMatch(main, 5);
    Draw& snapshot = e.GeneratedDraws.Add(std::make_unique<Draw>(main, e));
    addMatch(snapshot, 40);
    // The largest number in the draws is 7, from the plate, so the next is 8; the 40 in the
    // GeneratedDraws snapshot is not counted.
    EXPECT_EQ(t.NextMatchID(), 8);
}

TEST_F(TournamentTest, FindPlayerByNameComparesTheDisplayNameExactly) {
    t.AddPlayer("Bob", "Ray");
    const Player& ann = t.AddPlayer("Ann", "Smith");
    struct Case {
        const char* text;
        bool lastFirst;
        const Player* expected;
    };
    // Matching is exact and case-sensitive, and lastFirst picks the form: the comma form matches
    // only with it, the first-last form only without it.
    for (const Case& c :
         {Case{"Smith, Ann", true, &ann}, Case{"Ann Smith", false, &ann}, Case{"smith, ann", true, nullptr},
          Case{"Smith, Ann", false, nullptr}, Case{"Ann Smith", true, nullptr}}) {
        EXPECT_EQ(t.FindPlayerByName(c.text, c.lastFirst), c.expected) << c.text;
    }
}

TEST_F(TournamentTest, RemoveTeamFromUnplayedMatchesKeepsFinishedMatches) {
    Event& e = t.AddEvent("Singles", now, 0, 0, 1);
    Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    Match& open = addMatch(d, 1, 4, 5);
    Match& openOtherSide = addMatch(d, 2, 6, 4);
    Match& finished = addMatch(d, 3, 4, 7, 4);
    // Team 4 is cleared from whichever side it holds in the two matches with no winner; the match
    // it won keeps it on both fields.
    t.RemoveTeamFromUnplayedMatches(4);
    EXPECT_EQ(open.Team1ID, 0);
    EXPECT_EQ(open.Team2ID, 5);
    EXPECT_EQ(openOtherSide.Team1ID, 6);
    EXPECT_EQ(openOtherSide.Team2ID, 0);
    EXPECT_EQ(finished.Team1ID, 4);
    EXPECT_EQ(finished.WinnerTeamID, 4);
}

TEST_F(TournamentTest, FindPlayerMatchOnCourtOnlySeesMatchesOnTheBoard) {
    const Player& ann = t.AddPlayer("Ann", "Lee");
    const Player& bob = t.AddPlayer("Bob", "Ray");
    Event& e = t.AddEvent("Doubles", now, 0, 0, Event::MixedDoubles);
    const Team& pair = e.AddTeam(0, bob.PlayerID, ann.PlayerID);
    Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    Match& scheduled = addMatch(d, 1, pair.TeamID, 0);
    // Until the match is given a board venue and court, the pair's match does not count as on
    // court.
    EXPECT_EQ(t.FindPlayerMatchOnCourt(ann), nullptr);
    scheduled.BoardVenueID = 1;
    scheduled.BoardCourtID = 2;
    EXPECT_EQ(t.FindPlayerMatchOnCourt(ann), &scheduled);
    EXPECT_EQ(scheduled.FindBusyPlayer(), &bob);
}

TEST_F(TournamentTest, DeepCopySharesNothingAndOwnsItsRecords) {
    Venue& venue = t.AddVenue("Hall", "");
    venue.AddCourt();
    t.AddCost("Entry", 12.5, 1, false, false);
    Player& ann = t.AddPlayer("Ann", "Lee");
    Event& e = t.AddEvent("Singles", now, 0, 0, 1);
    e.AddTeam(1, ann.PlayerID, 0);
    Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    addMatch(d, 1, 1, 0).SchedulerNotes = {"note"};
    // SelectedMatch points into the draw's own list, so the copy must point it at its own match,
    // not at the source's.
    d.SelectedMatch = &d.Matches[0];
    e.GeneratedDraws.Add(std::make_unique<Draw>(d, e));
    e.SetDrawException(1, 1, "bye");
    // Refreshing gives Ann a cost entry for her one event, so the copy has a player cost whose
    // owner can be checked.
    t.RefreshAllPlayerCosts();
    t.Security.TimeOut = 7;

    {
        // The copy lives only in this block; afterwards the source is checked for every change
        // made to the copy, and its selected match must still point at its own record.
        Tournament copy(t);
        Event& ce = copy.Events[0];
        Draw& cd = ce.Draws[0];
        EXPECT_EQ(ce.Owner, &copy);
        EXPECT_EQ(cd.Owner, &ce);
        EXPECT_EQ(cd.Matches[0].Owner, &cd);
        EXPECT_EQ(cd.DateRanges[0].Owner, &cd);
        EXPECT_EQ(cd.SelectedMatch, &cd.Matches[0]);
        EXPECT_EQ(ce.GeneratedDraws[0].Owner, &ce);
        EXPECT_EQ(ce.Teams[0].Owner, &ce);
        EXPECT_EQ(ce.Exceptions[0].Owner, &ce);
        EXPECT_EQ(copy.Players[0].Owner, &copy);
        EXPECT_EQ(copy.Players[0].Costs[0].Owner, &copy.Players[0]);
        EXPECT_EQ(copy.Players[0].Availability[0].Owner, &copy.Players[0]);
        EXPECT_EQ(copy.Venues[0].Courts[0].Owner, &copy.Venues[0]);
        EXPECT_EQ(copy.Costs[0].Owner, &copy);
        EXPECT_EQ(copy.Security.Owner, &copy);
        EXPECT_EQ(copy.Security.TimeOut, 7);
        EXPECT_EQ(cd.Matches[0].SchedulerNotes, std::vector<std::string>{"note"});

        cd.Matches[0].Team1ID = 99;
        ce.Name = "Changed";
        copy.Players[0].Costs.Clear();
        copy.Venues.Clear();
        copy.Security.TimeOut = 1;
    }
    EXPECT_EQ(t.Events[0].Name, "Singles");
    EXPECT_EQ(t.Events[0].Draws[0].Matches[0].Team1ID, 1);
    EXPECT_EQ(t.Players[0].Costs.size(), 1u);
    EXPECT_EQ(t.Venues.size(), 1u);
    EXPECT_EQ(t.Security.TimeOut, 7);
    EXPECT_EQ(t.Events[0].Draws[0].SelectedMatch, &t.Events[0].Draws[0].Matches[0]);
}
