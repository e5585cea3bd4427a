#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// What a walk along the list finds: the first player with the number.
Player* walk(const Tournament& t, int32_t id) {
    return id < 1 ? nullptr : t.Players.FindFirst([id](const Player& p) { return p.PlayerID == id; });
}

// After each change to the players, every number asked (present, gone, renumbered, never used) gives
// what a walk along the list gives.
TEST(IdIndexTest, PlayerLookUpsFollowEveryChangeOfTheList) {
    Tournament t;
    for (const char* name : {"Ann", "Bob", "Cid", "Dee", "Eve"})
        t.AddPlayer(name, "Lee");
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"added", [&] { t.AddPlayer("Fay", "Lee"); }},
        {"inserted at the front",
         [&] {
             auto player = std::make_unique<Player>(t);
             player->PlayerID = 40;
             t.Players.Insert(0, std::move(player));
         }},
        {"deleted", [&] { t.Players.Delete(2); }},
        {"extracted", [&] { (void)t.Players.Extract(0); }},
        {"moved", [&] { t.Players.Move(0, t.Players.size() - 1); }},
        {"exchanged", [&] { t.Players.Exchange(0, 1); }},
        {"sorted",
         [&] { t.Players.Sort([](const Player& a, const Player& b) { return a.PlayerID > b.PlayerID; }); }},
        {"renumbered in place", [&] { t.Players[1].PlayerID = 77; }},
        {"a duplicate number in front",
         [&] {
             auto player = std::make_unique<Player>(t);
             player->PlayerID = t.Players[2].PlayerID;
             player->FirstName = "Twin";
             t.Players.Insert(0, std::move(player));
         }},
        {"removed by pointer", [&] { t.Players.Remove(&t.Players[3]); }},
        {"replaced by another list",
         [&] {
             PlayerVector other;
             auto player = std::make_unique<Player>(t);
             player->PlayerID = 3;
             other.Add(std::move(player));
             t.Players = std::move(other);
         }},
        {"cleared", [&] { t.Players.Clear(); }},
    };
    const auto check = [&](const Tournament& tournament) {
        for (int32_t id = -1; id <= 80; ++id)
            ASSERT_EQ(tournament.FindPlayer(id), walk(tournament, id)) << "player " << id;
    };
    check(t);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        check(t);
        // A copy (an undo snapshot, a scheduled copy) finds its own records, not the source's.
        const Tournament copy(t);
        check(copy);
        for (const Player& player : copy.Players)
            EXPECT_EQ(copy.FindPlayer(player.PlayerID)->Owner, &copy);
    }
}

} // namespace
} // namespace mw::test
