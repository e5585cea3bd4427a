/*
 * Checks pairing and unpairing of players in doubles events. The fixture enters five players alone
 * in a men's doubles, each as a team with no second player. entered() gathers every player of
 * every team into a multiset, so comparing it with everyone shows that no change lost or doubled a
 * player. Random pairing is driven by a RandomSource the tests script, so each pairing can be
 * traced. The sex rules are checked for both MayPartner and CreateTeam.
 */
#include "commands/TeamEditing.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace mw::test {
namespace {

using namespace TeamEditing;

// The message for choosing the same player twice or leaving one choice empty.
const char* const SelectTwo = "Please select 2 different players from the players lists to create a team";

// Five players entered alone in a men's doubles.
class TeamEditingTest : public ::testing::Test {
protected:
    // Players get IDs 1 to 5 in the order added, which the expected ID lists below rely on.
    TeamEditingTest() {
        for (int i = 1; i <= 5; ++i)
            event.AddTeam(0, t.AddPlayer("P" + std::to_string(i), "Doe").PlayerID, 0);
    }

    // Every player entered, paired or not: taking teams apart must never lose one.
    std::multiset<int32_t> entered() const {
        std::multiset<int32_t> players;
        for (const Team& team : event.Teams) {
            for (const int32_t id : {team.Player1ID, team.Player2ID}) {
                if (id != 0)
                    players.insert(id);
            }
        }
        return players;
    }

    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    Event& event = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MensDoubles);
    ScriptedEditPrompts edit;
    const std::multiset<int32_t> everyone{1, 2, 3, 4, 5};
};

TEST_F(TeamEditingTest, PairingAndTakingApartKeepEveryEntry) {
    EXPECT_EQ(UnpairedPlayers(event), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Same player twice, then no second player: both are refused with the same message.
    EXPECT_FALSE(CreateTeam(event, 2, 2, edit));
    EXPECT_FALSE(CreateTeam(event, 2, 0, edit));
    EXPECT_EQ(edit.Messages, std::vector<std::string>(2, SelectTwo));

    ASSERT_TRUE(CreateTeam(event, 2, 4, edit));
    EXPECT_EQ(UnpairedPlayers(event), (std::vector<int32_t>{1, 3, 5}));
    // Two one-player teams became one pair, so five teams are now four.
    EXPECT_EQ(event.Teams.size(), 4u);
    EXPECT_EQ(entered(), everyone);
    // A paired player is no longer offered.
    EXPECT_FALSE(CreateTeam(event, 1, 4, edit));

    const int32_t pairID = event.FindTeamWithPlayer(2)->TeamID;
    // ID 0 chooses no team, so removal is refused with a message.
    EXPECT_FALSE(RemoveTeam(event, 0, edit));
    EXPECT_EQ(edit.Messages.back(), "Please select a team to remove");
    ASSERT_TRUE(RemoveTeam(event, pairID, edit));
    // Taking the pair apart gives both players back as unpaired entries.
    EXPECT_EQ(UnpairedPlayers(event).size(), 5u);
    EXPECT_EQ(entered(), everyone);
}

TEST_F(TeamEditingTest, RandomTeamsPairTheFirstWithAnyOtherAndLeaveAnOddOneOut) {
    // The draws pick the last of the others, then the first of the others.
    std::vector<uint32_t> draws = {3, 0};
    const RandomSource random = [&draws] {
        const uint32_t next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    EXPECT_EQ(CreateRandomTeams(event, random, edit), 2);
    EXPECT_EQ(event.FindTeamWithPlayer(1)->Player2ID, 5);
    EXPECT_EQ(event.FindTeamWithPlayer(2)->Player2ID, 3);
    EXPECT_EQ(UnpairedPlayers(event), std::vector<int32_t>{4});
    EXPECT_EQ(entered(), everyone);

    // Every pair is taken apart, leaving all five unpaired again.
    RemoveAllTeams(event, edit);
    EXPECT_EQ(UnpairedPlayers(event).size(), 5u);
    EXPECT_EQ(entered(), everyone);
}

TEST_F(TeamEditingTest, EachOtherPlayerIsAnEqualChoice) {
    // First draws running through 0 to 399 choose each of the four others equally often.
    std::vector<int> chosen(6, 0);
    for (uint32_t round = 0; round < 400; ++round) {
        bool first = true;
        // std::exchange makes the first call return the round and every later call return 0.
        const RandomSource counting = [&] { return std::exchange(first, false) ? round : 0u; };
        // A fresh tournament each round, so every round starts from five unpaired players.
        Tournament fresh;
        Event& doubles = fresh.AddEvent("Doubles", fresh.StartDate, 0, 0, Event::MensDoubles);
        for (int i = 1; i <= 5; ++i)
            doubles.AddTeam(0, fresh.AddPlayer("P", "Doe").PlayerID, 0);
        ScriptedEditPrompts quiet;
        CreateRandomTeams(doubles, counting, quiet);
        ++chosen[static_cast<size_t>(doubles.FindTeamWithPlayer(1)->Player2ID)];
    }
    EXPECT_EQ(chosen, (std::vector<int>{0, 0, 100, 100, 100, 100}));
}

// One rule for every way of pairing, by the event's type and the two players' sexes, either way round.
TEST_F(TeamEditingTest, OnlyPlayersWhoMayPartnerEachOtherArePaired) {
    constexpr int32_t F = Player::Female, M = Player::Male, U = Player::Unisex;
    struct Case {
        int32_t Type;
        int32_t First, Second;
        bool Paired;
    };
    // Unisex pairs with either sex, in mixed too. A man and a woman never pair in men's or women's
    // doubles, and mixed needs one of each unless a player is unisex.
    const Case cases[] = {
        {Event::MensDoubles, M, M, true},   {Event::MensDoubles, M, F, false},
        {Event::MensDoubles, F, M, false},  {Event::MensDoubles, M, U, true},
        {Event::WomansDoubles, F, F, true}, {Event::WomansDoubles, F, M, false},
        {Event::MixedDoubles, M, F, true},  {Event::MixedDoubles, F, M, true},
        {Event::MixedDoubles, M, M, false}, {Event::MixedDoubles, F, F, false},
        {Event::MixedDoubles, U, M, true},  {Event::MixedDoubles, F, U, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Type) + ": " + std::to_string(c.First) + " and " +
                     std::to_string(c.Second));
        Tournament fresh;
        Event& doubles = fresh.AddEvent("Doubles", fresh.StartDate, 0, 0, c.Type);
        Player& first = fresh.AddPlayer("Ann", "Lee");
        first.Sex = c.First;
        Player& second = fresh.AddPlayer("Bob", "Ray");
        second.Sex = c.Second;
        doubles.AddTeam(0, first.PlayerID, 0);
        doubles.AddTeam(0, second.PlayerID, 0);
        ScriptedEditPrompts prompts;
        EXPECT_EQ(MayPartner(doubles, first.PlayerID, second.PlayerID), c.Paired);
        EXPECT_EQ(CreateTeam(doubles, first.PlayerID, second.PlayerID, prompts), c.Paired);
        // A refusal names the second player before the first.
        EXPECT_EQ(prompts.Messages,
                  c.Paired ? std::vector<std::string>{}
                           : std::vector<std::string>{"Bob Ray cannot partner Ann Lee in Doubles."});
        EXPECT_EQ(UnpairedPlayers(doubles).size(), c.Paired ? 0u : 2u);
        ScriptedEditPrompts quiet;
        // A made pair leaves nobody to pair, and a refused pair leaves two who may not partner, so
        // random pairing makes 0 teams either way.
        EXPECT_EQ(CreateRandomTeams(
                      doubles, [] { return 0u; }, quiet),
                  0);
    }
}

// Random pairing of a mixed event makes only teams of a man and a woman and leaves the others over.
TEST_F(TeamEditingTest, RandomMixedTeamsAreAManAndAWomanAndLeaveTheRestOver) {
    Tournament fresh;
    Event& mixed = fresh.AddEvent("Mixed", fresh.StartDate, 0, 0, Event::MixedDoubles);
    for (const int32_t sex :
         {Player::Male, Player::Male, Player::Male, Player::Female, Player::Male, Player::Female}) {
        Player& player = fresh.AddPlayer("P", "Doe");
        player.Sex = sex;
        mixed.AddTeam(0, player.PlayerID, 0);
    }
    // A fixed recurrence from 11 keeps the draws, and so the outcome, the same on every run.
    uint32_t next = 11;
    // Two women allow at most two mixed pairs, so four men and two women end with two men over.
    EXPECT_EQ(CreateRandomTeams(
                  mixed, [&next] { return next = next * 1103515245u + 12345u; }, edit),
              2);
    for (const Team& team : mixed.Teams) {
        if (team.Player2ID == 0)
            continue;
        EXPECT_NE(fresh.FindPlayer(team.Player1ID)->Sex, fresh.FindPlayer(team.Player2ID)->Sex)
            << team.TeamID;
    }
    const std::vector<int32_t> left = UnpairedPlayers(mixed);
    ASSERT_EQ(left.size(), 2u);
    for (const int32_t id : left)
        EXPECT_EQ(fresh.FindPlayer(id)->Sex, Player::Male);
}

TEST_F(TeamEditingTest, SinglesEventsHaveNothingToPair) {
    Event& singles = t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
    // Players 1 and 2 from the fixture are entered alone in a singles.
    singles.AddTeam(0, 1, 0);
    singles.AddTeam(0, 2, 0);
    // A singles entry is complete alone, so no one counts as unpaired, and neither pairing by hand
    // nor random pairing makes a team.
    EXPECT_TRUE(UnpairedPlayers(singles).empty());
    EXPECT_FALSE(CreateTeam(singles, 1, 2, edit));
    EXPECT_EQ(CreateRandomTeams(
                  singles, [] { return 0u; }, edit),
              0);
}

} // namespace
} // namespace mw::test
