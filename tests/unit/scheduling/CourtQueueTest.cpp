#include "scheduling/CourtQueue.h"
#include "unit/generation/GenerationFixture.h"

#include <functional>
#include <map>
#include <memory>

namespace mw::test {
namespace {

// The hall has a singles court, a court for both, a "Next Available" court and a fourth court on which
// a mixed doubles match is being played; the club has one court. Eight singles players, whose matches
// each test adds, scheduled in the hall, and a ready mixed doubles match not scheduled anywhere yet.
class CourtQueueTest : public GenerationFixture {
protected:
    CourtQueueTest() {
        hall = &t.AddVenue("Hall", "");
        for (const int32_t type :
             {Court::SinglesOnly, Court::SinglesAndDoubles, Court::NextAvailable, Court::SinglesAndDoubles})
            hall->AddCourt(type);
        club = &t.AddVenue("Club", "");
        club->AddCourt();
        singles = &t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
        for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"})
            singles->AddTeam(0, t.AddPlayer(name, "Singles").PlayerID, 0);
        main = &singles->AddDraw("Main", 0, 0, Draw::KnockOut);
        main->NumberOfRounds = 4;

        Event& mixed = t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        for (const auto& [first, second] : {std::pair{"I", "J"}, {"K", "L"}, {"M", "N"}, {"O", "P"}})
            mixed.AddTeam(0, t.AddPlayer(first, "Mixed").PlayerID, t.AddPlayer(second, "Mixed").PlayerID);
        Draw& pairs = mixed.AddDraw("Pairs", 0, 0, Draw::RoundRobin);
        playing = &add(pairs, 90, 9 * 60, 1, 2);
        playing->BoardVenueID = hall->VenueID;
        playing->BoardCourtID = 4;
        doubles = &add(pairs, 91, 10 * 60 + 30, 3, 4);
    }

    Match& add(Draw& draw, int32_t id, int32_t startMinutes, int32_t team1, int32_t team2) {
        Match& match = draw.Matches.Add(std::make_unique<Match>(draw, id, 0, 0));
        match.StartTime = t.StartDate.Date().AddMinutes(startMinutes);
        match.Team1ID = team1;
        match.Team2ID = team2;
        return match;
    }

    Match& singlesMatch(int32_t id, int32_t startMinutes, int32_t team1, int32_t team2) {
        Match& match = add(*main, id, startMinutes, team1, team2);
        match.VenueID = hall->VenueID;
        return match;
    }

    Player& player(const std::string& first) {
        return *t.Players.FindFirst([&](const Player& p) { return p.FirstName == first; });
    }

    const Court& court(const Venue& venue, int32_t courtID) { return *venue.FindCourt(courtID); }

    Venue* hall = nullptr;
    Venue* club = nullptr;
    Event* singles = nullptr;
    Draw* main = nullptr;
    Match* playing = nullptr;
    Match* doubles = nullptr;
};

// Match 1 (A against B, in the hall at 10:00) as each rule sees it, and whether the court is then
// offered it; the last cases ask about the doubles match.
TEST_F(CourtQueueTest, AMatchIsReadyOnlyWhenEveryRuleHolds) {
    Match& match = singlesMatch(1, 10 * 60, 1, 2);
    Match& other = singlesMatch(2, 11 * 60, 3, 1);
    Player& a = player("A");
    const DateTime now = clock.Now();
    struct Case {
        std::string name;
        std::function<void()> arrange;
        int32_t courtID;
        QueueReason expected;
        const Match* checked = nullptr;
    };
    // With match 1 decided, the doubles match, which starts later, leads the queue.
    const auto decided = [&] { match.WinnerTeamID = 1; };
    const std::vector<Case> cases = {
        {"ready", [] {}, 2, QueueReason::Ready},
        {"not in play", [&] { match.StartTime = DateTime(); }, 2, QueueReason::NotInPlay},
        {"decided", decided, 2, QueueReason::Decided},
        {"on a court already",
         [&] {
             match.BoardVenueID = club->VenueID;
             match.BoardCourtID = 1;
         },
         2, QueueReason::OnCourt},
        {"waiting for its score", [&] { match.WaitingForScore = true; }, 2, QueueReason::WaitingForScore},
        {"one side unknown",
         [&] {
             match.Team2ID = 0;
             match.FeederMatch2ID = 7;
         },
         2, QueueReason::OneSideUnknown},
        {"a player on another court",
         [&] {
             other.BoardVenueID = hall->VenueID;
             other.BoardCourtID = 1;
         },
         2, QueueReason::PlayerOnCourt},
        {"on another court over resting",
         [&] {
             other.BoardVenueID = hall->VenueID;
             other.BoardCourtID = 1;
             a.RestMinutes = 5;
         },
         2, QueueReason::PlayerOnCourt},
        {"a player resting", [&] { a.RestMinutes = 5; }, 2, QueueReason::PlayerResting},
        {"a rest that ended just now",
         [&] {
             a.RestStart = now.AddMinutes(-5);
             a.RestMinutes = 5;
         },
         2, QueueReason::Ready},
        {"not checked in once anyone is", [&] { player("B").CheckedIn = true; }, 2,
         QueueReason::NotCheckedIn},
        {"everyone checked in",
         [&] {
             a.CheckedIn = true;
             player("B").CheckedIn = true;
         },
         2, QueueReason::Ready},
        {"a player available only later: the schedule saw to that",
         [&] {
             a.Availability.Clear();
             a.Availability.Add(
                 std::make_unique<PlayerDateRange>(a, now.AddHours(2), DateTime::Forever(), true));
         },
         2, QueueReason::Ready},
        {"scheduled at another venue", [&] { match.VenueID = club->VenueID; }, 2, QueueReason::OtherVenue},
        {"not scheduled anywhere yet, at the club", [&] { match.VenueID = 0; }, 0, QueueReason::Ready},
        {"a doubles match on a singles court", decided, 1, QueueReason::WrongCourtType, doubles},
        {"a doubles match on a court for both", decided, 2, QueueReason::Ready, doubles},
        {"a doubles match on a Next Available court", decided, 3, QueueReason::Ready, doubles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match.StartTime = t.StartDate.Date().AddMinutes(10 * 60);
        match.WinnerTeamID = match.BoardVenueID = match.BoardCourtID = 0;
        match.WaitingForScore = false;
        match.Team2ID = 2;
        match.VenueID = hall->VenueID;
        other.BoardVenueID = other.BoardCourtID = 0;
        for (Player& p : t.Players) {
            p.RestStart = now.AddMinutes(-2);
            p.RestMinutes = 0;
            p.CheckedIn = false;
        }
        a.Availability.Clear();
        a.Availability.Add(std::make_unique<PlayerDateRange>(a, t.StartDate, DateTime::Forever(), true));
        c.arrange();

        const Match& checked = c.checked ? *c.checked : match;
        const Court& target = c.courtID == 0 ? court(*club, 1) : court(*hall, c.courtID);
        const CourtQueue queue(t);
        const QueueReason reason = queue.Check(checked, target);
        EXPECT_EQ(reason, c.expected) << CourtQueue::ReasonText(reason);
        // The match is the earliest on every court it may go on.
        EXPECT_EQ(queue.Next(target) == &checked, c.expected == QueueReason::Ready);
    }
}

// Each free court of the hall, in court order, gets the earliest match it can take that no court before
// it was given and that shares no player with one; at an equal start the match scheduled on the court
// itself comes first.
TEST_F(CourtQueueTest, FreeCourtsTakeMatchesInScheduledOrder) {
    singlesMatch(11, 10 * 60, 3, 4);
    singlesMatch(12, 10 * 60, 1, 5); // A again
    Match& onCourt2 = singlesMatch(13, 10 * 60, 6, 7);
    onCourt2.CourtID = 2;
    singlesMatch(14, 11 * 60, 8, 2);
    singlesMatch(15, 9 * 60 + 30, 1, 2);

    const CourtQueue queue(t);
    std::vector<std::pair<int32_t, int32_t>> proposed;
    for (const CourtProposal& proposal : queue.Proposals(*hall))
        proposed.emplace_back(proposal.FreeCourt->CourtID, proposal.Next ? proposal.Next->MatchID : 0);
    EXPECT_EQ(proposed, (std::vector<std::pair<int32_t, int32_t>>{{1, 15}, {2, 13}, {3, 11}}));

    // One court alone takes the earliest match, and a taken court none. The club takes only the match
    // scheduled nowhere yet; once that is decided, a free court is offered nothing.
    EXPECT_EQ(queue.Next(court(*hall, 2))->MatchID, 15);
    EXPECT_EQ(queue.Next(court(*hall, 4)), nullptr);
    EXPECT_EQ(queue.Next(court(*club, 1)), doubles);
    doubles->WinnerTeamID = 3;
    const std::vector<CourtProposal> atClub = CourtQueue(t).Proposals(*club);
    ASSERT_EQ(atClub.size(), 1u);
    EXPECT_EQ(atClub[0].Next, nullptr);
}

} // namespace
} // namespace mw::test
