/*
 * Checks venues, courts and costs inside a Tournament: how courts are named and numbered, which
 * event types a court accepts, and how a match on court is found. Also checks how draw date ranges
 * follow a deleted venue and how player costs are rebuilt from the tournament's costs and the
 * players' entries.
 */
#include "model/Clock.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

using namespace mw;

namespace {

class VenueCostTest : public ::testing::Test {
protected:
    FixedClock clock{DateTime::FromCalendar(2027, 5, 14, 18)};
    ScopedClock scoped{clock};
    Tournament t;

    // Returns a player's cost identifiers in list order, so the tests check both membership and
    // order.
    std::vector<int32_t> costIDs(const Player& p) {
        std::vector<int32_t> ids;
        for (const PlayerCost& c : p.Costs)
            ids.push_back(c.CostID);
        return ids;
    }
};

} // namespace

TEST_F(VenueCostTest, CourtsAreNamedByCountAndNumberedByCounter) {
    Venue& v = t.AddVenue("Hall", "");
    v.AddCourt();
    v.AddCourt();
    EXPECT_EQ(v.AddCourt().Name, "3");
    v.Courts.Delete(1);
    const Court& next = v.AddCourt();
    EXPECT_EQ(next.CourtID, 4);
    // After deleting one of three courts two remain, so the name is 3, from the count, while the
    // number is 4, because numbers are not reused.
    EXPECT_EQ(next.Name, "3");
}

TEST_F(VenueCostTest, CourtAcceptsEventTypesByCourtType) {
    Venue& v = t.AddVenue("Hall", "");
    const Court& singles = v.AddCourt(Court::SinglesOnly);
    const Court& both = v.AddCourt(Court::SinglesAndDoubles);
    const Court& next = v.AddCourt(Court::NextAvailable);
    for (int32_t type = 1; type <= 5; ++type) {
        EXPECT_EQ(singles.Accepts(type), type <= 2) << type;
        EXPECT_TRUE(both.Accepts(type)) << type;
        EXPECT_FALSE(next.Accepts(type)) << type;
    }
}

TEST_F(VenueCostTest, MatchOnCourtIsFoundByVenueAndCourtTogether) {
    Venue& a = t.AddVenue("A", "");
    Venue& b = t.AddVenue("B", "");
    const Court& courtA = a.AddCourt();
    const Court& courtB = b.AddCourt();
    // Both venues' first courts share number 1, so only the venue tells them apart.
    ASSERT_EQ(courtA.CourtID, courtB.CourtID);
    Event& e = t.AddEvent("S", t.StartDate, 0, 0, 1);
    Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    Match& m = d.Matches.Add(std::make_unique<Match>(d, 1, 0, 0));
    m.BoardVenueID = b.VenueID;
    m.BoardCourtID = courtB.CourtID;
    EXPECT_EQ(courtA.GetMatchOnCourt(), nullptr);
    EXPECT_EQ(courtB.GetMatchOnCourt(), &m);
}

TEST_F(VenueCostTest, DeletingAVenueMovesItsDateRangesToTheFirstVenueLeft) {
    Venue& doomed = t.AddVenue("Old", "");
    doomed.AddCourt();
    Venue& other = t.AddVenue("New", "");
    other.AddCourt(Court::SinglesOnly);
    other.AddCourt(Court::NextAvailable);
    other.AddCourt();
    Event& e = t.AddEvent("S", t.StartDate, 0, 0, 1);
    Draw& d = e.AddDraw("Main", 0, 0, Draw::KnockOut);
    // AddDraw already gave the draw a range at the first venue, Old; this second range is at New
    // and uses court 3 only.
    d.DateRanges.Add(std::make_unique<DateRange>(d, t.StartDate, t.StartDate.AddHours(2), &other));
    d.DateRanges[1].Courts = {3};
    const int32_t doomedID = doomed.VenueID;
    const int32_t otherID = other.VenueID;

    t.DeleteVenue(doomedID);
    EXPECT_EQ(d.DateRanges[0].VenueID, otherID);
    // The range moves to New, and its courts are rebuilt from New's courts that accept the event,
    // 1 and 3, leaving out the next-available court 2.
    EXPECT_EQ(d.DateRanges[0].Courts, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(d.DateRanges[1].Courts, (std::vector<int32_t>{3})) << "a range at another venue is left alone";

    t.DeleteVenue(otherID);
    for (const DateRange& range : d.DateRanges) {
        EXPECT_EQ(range.VenueID, 0);
        EXPECT_TRUE(range.Courts.empty());
    }
}

TEST_F(VenueCostTest, RefreshCostsAppliesRequiredAndEventCostsByEntryCount) {
    // By the results below, the third argument is the entry count at which a cost applies, the
    // fourth marks a cost added by hand, and the fifth marks a cost every player owes.
    const int32_t required = t.AddCost("Levy", 5, 0, false, true).CostID;
    const int32_t first = t.AddCost("First event", 20, 1, false, false).CostID;
    const int32_t second = t.AddCost("Second event", 10, 2, false, false).CostID;
    const int32_t third = t.AddCost("Third event", 10, 3, false, false).CostID;
    const int32_t dinner = t.AddCost("Dinner", 25, 0, true, false).CostID;
    static_cast<void>(third);

    Player& none = t.AddPlayer("No", "Events");
    Player& one = t.AddPlayer("One", "Event");
    Player& two = t.AddPlayer("Two", "Events");
    t.AddEvent("A", t.StartDate, 0, 0, 1).AddTeam(0, one.PlayerID, 0);
    Event& b = t.AddEvent("B", t.StartDate, 0, 0, 3);
    b.AddTeam(0, two.PlayerID, one.PlayerID);
    t.AddEvent("C", t.StartDate, 0, 0, 1).AddTeam(0, two.PlayerID, 0);
    two.AddCost(dinner, 3);

    t.RefreshAllPlayerCosts();
    EXPECT_EQ(costIDs(none), (std::vector<int32_t>{required}));
    // One entered A and B, two entries, so the levy and the first and second event costs apply but
    // not the third; none owes only the levy.
    EXPECT_EQ(costIDs(one), (std::vector<int32_t>{required, first, second}));
    // The dinner cost added by hand stays ahead of the rebuilt costs.
    EXPECT_EQ(costIDs(two), (std::vector<int32_t>{dinner, required, first, second}));
    EXPECT_EQ(two.FindCost(dinner)->Quantity, 3) << "manual costs keep their quantity";
    // 3 × 25 + 5 + 20 + 10 = 110 owed, so 150 paid leaves −40.
    EXPECT_DOUBLE_EQ(two.TotalCost(), 3 * 25 + 5 + 20 + 10);
    two.AmountPaid = 150;
    EXPECT_DOUBLE_EQ(two.AmountOwing(), -40);

    t.DeleteCost(first);
    EXPECT_EQ(costIDs(one), (std::vector<int32_t>{required, second}));
}

TEST_F(VenueCostTest, AddCostKeepsTheExistingEntryAndIgnoresNonCosts) {
    const int32_t dinner = t.AddCost("Dinner", 25, 0, true, false).CostID;
    Player& p = t.AddPlayer("A", "B");
    p.AddCost(dinner, 2);
    p.AddCost(dinner, 5);
    // The second add for dinner keeps the first quantity, 2, and identifiers of 0 and below add
    // nothing.
    p.AddCost(0, 1);
    p.AddCost(-3, 1);
    ASSERT_EQ(p.Costs.size(), 1u);
    EXPECT_EQ(p.Costs[0].Quantity, 2);
}

TEST_F(VenueCostTest, CleanCostsDropsDuplicatesMissingCostsAndZero) {
    const int32_t a = t.AddCost("A", 1, 0, false, false).CostID;
    const int32_t b = t.AddCost("B", 2, 0, false, false).CostID;
    Player& p = t.AddPlayer("A", "B");
    for (const auto& [id, quantity] : {std::pair{b, 1}, {0, 1}, {a, 2}, {77, 1}, {b, 9}, {a, 4}})
        p.Costs.Add(std::make_unique<PlayerCost>(p, id, quantity));
    p.CleanCosts();
    // From b, 0, a, 77, b, a only the first b and the first a stay, in that order and with their
    // first quantities 1 and 2; 0 and 77, which names no cost, are dropped.
    ASSERT_EQ(costIDs(p), (std::vector<int32_t>{b, a}));
    EXPECT_EQ(p.Costs[0].Quantity, 1);
    EXPECT_EQ(p.Costs[1].Quantity, 2);
}
