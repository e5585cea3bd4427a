/*
 * Checks the player list command over a tournament of four players whose names and clubs differ in
 * case and spelling. The fixture adds the players, refreshes the list once, and reads back each
 * row's Name. The first test feeds searches into SetSearch and compares the rows shown, the
 * caption and RowOf. The second asks EventsOf what one player has entered.
 */
#include "commands/PlayerList.h"

#include "model/Clock.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <tuple>

namespace mw::test {
namespace {

class PlayerListTest : public ::testing::Test {
protected:
    PlayerListTest() {
        // "bob adams" is lower case yet comes first in the rows below, so ordering ignores case.
        // The empty club gives Dan nothing for a club search to match.
        for (const auto& [first, last, club] : {std::tuple{"Ann", "Lee", "North"},
                                                {"bob", "adams", "South"},
                                                {"Cleo", "Lee", "Northgate"},
                                                {"Dan", "Zhou", ""}}) {
            Player& player = t.AddPlayer(first, last);
            player.Club = club;
        }
        list.Refresh();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const PlayerList::Row& row : list.Rows())
            shown.push_back(row.Name);
        return shown;
    }

    // The clock is fixed and declared before t, so it is in place while the tournament is built
    // and anything timed comes out the same on every run.
    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    // Declared after t because members are built in declaration order and the list is given t.
    PlayerList list{t};
};

TEST_F(PlayerListTest, TheSearchNarrowsByNameAndClubAsTheUserTypes) {
    EXPECT_EQ(list.Caption(), "All Players (4)");
    EXPECT_EQ(names(), (std::vector<std::string>{"adams, bob", "Lee, Ann", "Lee, Cleo", "Zhou, Dan"}));
    struct Case {
        const char* Search;
        std::vector<std::string> Shown;
    };
    // Each word must appear somewhere in the name or club: "north gate" drops Ann, whose club
    // North has no "gate", and "ann lee" drops Cleo.
    for (const Case& c : {Case{"lee", {"Lee, Ann", "Lee, Cleo"}}, Case{"NORTH", {"Lee, Ann", "Lee, Cleo"}},
                          Case{"north gate", {"Lee, Cleo"}}, Case{"ann lee", {"Lee, Ann"}},
                          Case{"  ", {"adams, bob", "Lee, Ann", "Lee, Cleo", "Zhou, Dan"}}, Case{"x", {}}}) {
        SCOPED_TRACE(c.Search);
        list.SetSearch(c.Search);
        EXPECT_EQ(names(), c.Shown);
    }
    // The caption counts every player, whatever the search shows.
    EXPECT_EQ(list.Caption(), "All Players (4)");
    list.SetSearch("cleo");
    // Only Cleo, the third player added, is shown, so ID 3 maps to row 0 and the hidden Ann (ID 1)
    // gives -1.
    EXPECT_EQ(list.RowOf(3), 0);
    EXPECT_EQ(list.RowOf(1), -1);
}

TEST_F(PlayerListTest, APlayersEventsShowTheEntryRankAndPartner) {
    Event& singles = t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles);
    Event& mixed = t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
    // The expectations below read this team as rank 2, with player 2 as the first player's
    // partner.
    mixed.AddTeam(2, 2, 1);
    const std::vector<PlayerList::EventRow> rows = PlayerList::EventsOf(t, t.Players[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].EventID, singles.EventID);
    EXPECT_FALSE(rows[0].Entered);
    EXPECT_TRUE(rows[1].Entered && rows[1].Doubles);
    EXPECT_EQ(rows[1].Rank, 2);
    EXPECT_EQ(rows[1].PartnerID, 2);
}

} // namespace
} // namespace mw::test
