/*
 * Checks how MatchList chooses, orders and renders matches. Build returns the filtered matches in
 * order, Text renders one column of one match, TextColour and RowColour pick colours from player
 * and match state, and RoundName and Caption are static helpers. Each test starts from the
 * fixture's six hand-made matches, changes a few fields and reads back ids, cell text or colours.
 * Several tests change players or matches after a MatchList was built and expect its next Text or
 * TextColour call to see the change.
 */
#include "scheduling/MatchList.h"
#include "unit/generation/GenerationFixture.h"

#include <functional>
#include <map>
#include <memory>

namespace mw::test {
namespace {

// Two venues, a singles event with hand-made matches in a three-round draw and a mixed doubles event,
// at 09:00 on the tournament's first day.
class MatchListTest : public GenerationFixture {
protected:
    MatchListTest() {
        hall = &t.AddVenue("Hall", "");
        hall->AddCourt();
        hall->AddCourt();
        club = &t.AddVenue("Club", "");
        club->AddCourt();
        singles = &t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
        // Teams are numbered in the order they are added, so Anna is team 1, Carl 2, Eva 3 and Gus
        // 4; the matches below name their sides by these numbers.
        for (const auto& [first, last] :
             {std::pair{"Anna", "Berg"}, {"Carl", "Dahl"}, {"Eva", "Fors"}, {"Gus", "Holm"}})
            singles->AddTeam(0, t.AddPlayer(first, last).PlayerID, 0);
        mixed = &t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        mixed->AddTeam(0, t.AddPlayer("Ida", "Lund").PlayerID, t.AddPlayer("Jon", "Moe").PlayerID);
        mixed->AddTeam(0, t.AddPlayer("Kim", "Nord").PlayerID, t.AddPlayer("Leo", "Ost").PlayerID);

        // With three rounds, round 0 is the first round, round 1 the semi-finals and round 2 the
        // final, as the Round column reads them.
        Draw& main = singles->AddDraw("Main", 0, 0, Draw::KnockOut);
        main.NumberOfRounds = 3;
        add(main, 1, 0, 0, 1, 2);                          // never scheduled
        add(main, 2, 0, 10 * 60, 3, 4).WinnerTeamID = 3;   // played
        // Match 5 starts at the same time as match 3 but is added before it, so only a tie-break
        // on match number, not storage order, puts 3 ahead of 5.
        add(main, 5, 2, 11 * 60, 0, 0).FeederMatch1ID = 4; // stored first; nowhere yet, one side still open
        add(main, 3, 0, 11 * 60, 1, 2).VenueID = hall->VenueID; // scheduled in the hall
        // Match 4 has the earliest start and is playing, so it leads every list that holds it; its
        // board venue differs from its scheduled venue so the venue filter and the Venue and
        // Scheduled Venue columns can be told apart.
        Match& moved = add(main, 4, 1, 9 * 60 + 30, 2, 4);      // scheduled at the club, playing in the hall
        moved.VenueID = club->VenueID;
        moved.CourtID = 1;
        moved.BoardVenueID = hall->VenueID;
        moved.BoardCourtID = 1;
        moved.Notes = "Bring balls";
        Draw& pairs = mixed->AddDraw("Pairs", 0, 0, Draw::RoundRobin);
        add(pairs, 6, 0, 10 * 60 + 30, 1, 2).VenueID = club->VenueID;
    }

    Match& add(Draw& draw, int32_t id, int32_t round, int32_t startMinutes, int32_t team1, int32_t team2) {
        Match& match = draw.Matches.Add(std::make_unique<Match>(draw, id, round, 0));
        // A start of zero minutes means no start: DateTime() is kept, and match 1, built this way,
        // is in no expected list.
        match.StartTime = startMinutes > 0 ? t.StartDate.Date().AddMinutes(startMinutes) : DateTime();
        match.Team1ID = team1;
        match.Team2ID = team2;
        // Keyed by match number so tests can reach each match after the fixture is built.
        matches[id] = &match;
        return match;
    }

    // Keeps Build's order, so an expectation compares the whole sequence and not just the set.
    std::vector<int32_t> ids(const MatchList& list) const {
        std::vector<int32_t> result;
        for (const Match* match : list.Build())
            result.push_back(match->MatchID);
        return result;
    }

    Player& player(const std::string& first) {
        return *t.Players.FindFirst([&](const Player& p) { return p.FirstName == first; });
    }

    Venue* hall = nullptr;
    Venue* club = nullptr;
    Event* singles = nullptr;
    Event* mixed = nullptr;
    std::map<int32_t, Match*> matches;
};

// Without completed matches the list is 4 (09:30), 6 (10:30), then 3 and 5, both at 11:00, by
// number. Match 2 joins only when completed matches are shown, and match 5, with one side open,
// leaves when both teams are required.
TEST_F(MatchListTest, FiltersKeepScheduledMatchesSortedByStartThenNumber) {
    struct Case {
        std::string name;
        MatchListFilter filter;
        std::vector<int32_t> expected;
    };
    const int32_t carl = player("Carl").PlayerID;
    const int32_t gus = player("Gus").PlayerID;
    const int32_t h = hall->VenueID;
    // Filter columns: show completed, venue, event, player, both teams only.
    const std::vector<Case> cases = {
        {"all open matches", {false, 0, 0, 0, false}, {4, 6, 3, 5}},
        {"with completed", {true, 0, 0, 0, false}, {4, 2, 6, 3, 5}},
        {"venue: playing there, or scheduled there and not on a court", {false, h, 0, 0, false}, {4, 3}},
        {"venue: completed ones too", {true, h, 0, 0, false}, {4, 2, 3}},
        {"venue: a match playing elsewhere leaves", {false, club->VenueID, 0, 0, false}, {6}},
        {"event", {false, 0, mixed->EventID, 0, false}, {6}},
        {"player in either team", {false, 0, 0, carl, false}, {4, 3}},
        {"both teams only", {false, 0, 0, 0, true}, {4, 6, 3}},
        {"venue and player together", {false, h, 0, gus, false}, {4}},
    };
    // Match 2 is placed in the hall so the hall filter with completed matches shown keeps it,
    // giving 4, 2, 3; no other case filters on the hall, so none of them changes.
    matches[2]->VenueID = hall->VenueID;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, so no filter carries over from the case before.
        MatchList list(t);
        list.Filter = c.filter;
        EXPECT_EQ(ids(list), c.expected);
    }
}

TEST_F(MatchListTest, ColumnsShowNamesDatesRoundsAndFeeders) {
    MatchList list(t);
    struct Case {
        int32_t match;
        MatchColumn column;
        std::string expected;
    };
    // Match 4's Venue and Court show where it is playing, while its Scheduled columns show the
    // club; match 3, not on a court and with court 0, leaves Venue and Scheduled Court empty;
    // match 5's first side reads as coming from its feeder match 4, and its side with no feeder is
    // empty.
    const std::vector<Case> cases = {
        {4, MatchColumn::ID, "4"},
        {4, MatchColumn::Event, "Open Singles"},
        {4, MatchColumn::Draw, "Main"},
        {4, MatchColumn::Round, "Semi-Finals"},
        {4, MatchColumn::Team1, "Carl Dahl"},
        {4, MatchColumn::Team2, "Gus Holm"},
        {4, MatchColumn::StartDateTime, "Jun 05, 2027 09:30"},
        {4, MatchColumn::Venue, "Hall"},
        {4, MatchColumn::Court, "1"},
        {4, MatchColumn::ScheduledVenue, "Club"},
        {4, MatchColumn::ScheduledCourt, "1"},
        {4, MatchColumn::Notes, "Bring balls"},
        {3, MatchColumn::Venue, ""},
        {3, MatchColumn::ScheduledVenue, "Hall"},
        {3, MatchColumn::ScheduledCourt, ""},
        {5, MatchColumn::Team1, "From (4)"},
        {5, MatchColumn::Team2, ""},
        {5, MatchColumn::Round, "Finals"},
        {6, MatchColumn::Team1, "Ida Lund & Jon Moe"},
        {6, MatchColumn::Round, "Round Robin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Text(*matches[c.match], c.column), c.expected)
            << "match " << c.match << " column " << MatchList::Caption(c.column);

    std::vector<std::string> captions;
    for (const MatchColumn column : AllMatchColumns)
        captions.push_back(MatchList::Caption(column));
    // AllMatchColumns must hold the twelve columns in exactly this order.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"ID", "Event", "Draw", "Round", "Team 1", "Team 2", "Start Date Time",
                                        "Venue", "Court", "Scheduled Venue", "Scheduled Court", "Notes"}));
}

// A match keeps its place in the list by its start, but shows the start as its time only once the
// scheduler (which gives it a court) or a person set it.
TEST_F(MatchListTest, OnlyAScheduledStartIsShown) {
    MatchList list(t);
    // Match 3 has a start and a venue but no court and was not set by hand, so its start cell is
    // empty; setting either the manual flag or a court makes the same start show.
    EXPECT_EQ(list.Text(*matches[3], MatchColumn::StartDateTime), "") << "a venue alone is no schedule";
    EXPECT_EQ(ids(list), (std::vector<int32_t>{4, 6, 3, 5})) << "listed all the same, in start order";
    matches[3]->ManuallyScheduled = true;
    EXPECT_EQ(list.Text(*matches[3], MatchColumn::StartDateTime), "Jun 05, 2027 11:00");
    matches[3]->ManuallyScheduled = false;
    matches[3]->CourtID = 2;
    EXPECT_EQ(list.Text(*matches[3], MatchColumn::StartDateTime), "Jun 05, 2027 11:00");
}

TEST_F(MatchListTest, RoundNamesCountBackFromTheFinal) {
    Draw& big = singles->AddDraw("Big", 0, 0, Draw::KnockOut);
    big.NumberOfRounds = 6;
    const std::vector<std::string> expected = {"Round Of 64",   "Round Of 32", "Round Of 16",
                                               "Quater-Finals", "Semi-Finals", "Finals"};
    // RoundName counts back from the last round: with six rounds, round r holds 2^(6 - r) players,
    // so round 0 is the round of 64 and round 5 the final. The matches exist only to carry a round
    // number.
    for (int32_t round = 0; round < 6; ++round) {
        const Match& match = add(big, 100 + round, round, 600, 0, 0);
        EXPECT_EQ(MatchList::RoundName(match), expected[static_cast<size_t>(round)]) << "round " << round;
    }
}

TEST_F(MatchListTest, ShortNamesUseTheFirstLetterOfTheFirstName) {
    // With full names off, a player shows as the first letter of the first name, a dot and the
    // surname. A non-ASCII letter such as Å is kept whole, and an empty first name leaves the
    // surname alone.
    t.ShowFullNames = false;
    player("Ida").FirstName = "Åsa";
    MatchList list(t);
    EXPECT_EQ(list.Text(*matches[4], MatchColumn::Team1), "C. Dahl");
    EXPECT_EQ(list.Text(*matches[6], MatchColumn::Team1), "Å. Lund & J. Moe");
    player("Carl").FirstName.clear();
    EXPECT_EQ(list.Text(*matches[4], MatchColumn::Team1), "Dahl");
}

// The team-1 cell of match 3 (Anna against Carl, not on a court) under each combination of rules.
TEST_F(MatchListTest, TeamColoursFollowTheRulesWithLaterOnesWinning) {
    Player& anna = player("Anna");
    // Match 7 has Anna as team 1 and no start; putting it on a court is how the case for a player
    // on another court is set up.
    Match& elsewhere = add(singles->Draws[0], 7, 0, 0, 1, 3);
    struct Case {
        std::string name;
        std::function<void()> arrange;
        bool highlight;
        BoardColour expected;
    };
    const DateTime now = clock.Now();
    // Anna's only range ended an hour ago.
    auto unavailable = [&] {
        anna.Availability.Clear();
        anna.Availability.Add(
            std::make_unique<PlayerDateRange>(anna, now.AddDays(-1), now.AddMinutes(-60), true));
    };
    // Available only from two hours on, which counts as not available now and gives the same
    // colour.
    auto availableLater = [&] {
        anna.Availability.Clear();
        anna.Availability.Add(
            std::make_unique<PlayerDateRange>(anna, now.AddHours(2), DateTime::Forever(), true));
    };
    auto inRest = [&] {
        anna.RestStart = now.AddMinutes(-2);
        anna.RestMinutes = 5;
    };
    auto onCourt = [&] {
        elsewhere.BoardVenueID = hall->VenueID;
        elsewhere.BoardCourtID = 2;
    };
    auto all = [&] {
        unavailable();
        inRest();
        onCourt();
    };
    // The rules, from weakest to strongest: not available (teal), not checked in while
    // highlighting is on (fuchsia), resting (blue), another of her matches on a court (red), and
    // this match itself on a court (white). Each later case adds a stronger rule and expects its
    // colour.
    const std::vector<Case> cases = {
        {"checked in and nothing else", [&] { anna.CheckedIn = true; }, true, BoardColour::Default},
        {"no range left at all", unavailable, false, BoardColour::Teal},
        {"available only later", availableLater, false, BoardColour::Teal},
        {"not checked in, not highlighted", [] {}, false, BoardColour::Default},
        {"not checked in, highlighted", [] {}, true, BoardColour::Fuchsia},
        {"not checked in over not available", unavailable, true, BoardColour::Fuchsia},
        {"rest over not checked in",
         [&] {
             unavailable();
             inRest();
         },
         true, BoardColour::Blue},
        {"rest that ended just now",
         [&] {
             // A five-minute rest that began five minutes ago ends exactly now and counts as over.
             anna.RestStart = now.AddMinutes(-5);
             anna.RestMinutes = 5;
         },
         false, BoardColour::Default},
        {"on another court over everything", all, true, BoardColour::Red},
        {"this match on a court over everything",
         [&] {
             all();
             matches[3]->BoardVenueID = club->VenueID;
             matches[3]->BoardCourtID = 1;
         },
         true, BoardColour::White},
    };
    // Each case starts with Anna available for the whole tournament, not resting, not checked in,
    // and both her matches off the courts, so an arrange sets only what it names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anna.Availability.Clear();
        anna.Availability.Add(
            std::make_unique<PlayerDateRange>(anna, t.StartDate, DateTime::Forever(), true));
        anna.RestMinutes = 0;
        anna.CheckedIn = false;
        elsewhere.BoardVenueID = elsewhere.BoardCourtID = 0;
        matches[3]->BoardVenueID = matches[3]->BoardCourtID = 0;
        c.arrange();
        MatchList list(t);
        list.HighlightNotCheckedIn = c.highlight;
        EXPECT_EQ(list.TextColour(*matches[3], MatchColumn::Team1), c.expected);
        // Player state colours only the team cells; the ID cell stays default in every case.
        EXPECT_EQ(list.TextColour(*matches[3], MatchColumn::ID), BoardColour::Default);
    }
}

TEST_F(MatchListTest, APairShowsTheLaterRuleFoundForEitherPlayer) {
    MatchList list(t);
    list.HighlightNotCheckedIn = true;
    Player& ida = player("Ida");
    Player& jon = player("Jon");
    // Ida is checked in but resting, giving blue, which outranks Jon's not being checked in; with
    // her rest at zero Jon's fuchsia shows, and once both are checked in the cell is default.
    ida.CheckedIn = true;
    ida.RestStart = clock.Now();
    ida.RestMinutes = 10;
    EXPECT_EQ(list.TextColour(*matches[6], MatchColumn::Team1), BoardColour::Blue);
    ida.RestMinutes = 0;
    EXPECT_EQ(list.TextColour(*matches[6], MatchColumn::Team1), BoardColour::Fuchsia);
    jon.CheckedIn = true;
    EXPECT_EQ(list.TextColour(*matches[6], MatchColumn::Team1), BoardColour::Default);
}

TEST_F(MatchListTest, RowsOnCourtAndWaitingForScoresStandOut) {
    // Match 4 is on a court (green), match 3 is waiting for its score (aqua), and match 6 is
    // neither, so it keeps the default.
    EXPECT_EQ(MatchList::RowColour(*matches[4]), BoardColour::Green);
    matches[3]->WaitingForScore = true;
    EXPECT_EQ(MatchList::RowColour(*matches[3]), BoardColour::Aqua);
    EXPECT_EQ(MatchList::RowColour(*matches[6]), BoardColour::Default);
}

} // namespace
} // namespace mw::test
