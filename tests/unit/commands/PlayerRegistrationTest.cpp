/*
 * Checks the import of a web registration. The fixture's helper builds a player in a separate
 * tournament, turns it and its event entries into registration bytes and reads them back against
 * the fixture tournament, so every test goes through that round trip. The fixture holds six
 * players and four events, with Bob and Carl paired and Dan alone in the men's doubles. Tests read
 * the partner choices offered per event, the partners matched from typed names, the refusal of a
 * duplicate player, and what Finish adds through the scripted edit prompts.
 */
#include "commands/PlayerRegistration.h"

#include "model/Event.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

// Men Bob, Carl and Dan, women Ann and Eve, and Uma (unisex). Bob and Carl are a pair in the men's
// doubles, where Dan waits alone for a partner.
class PlayerRegistrationTest : public ::testing::Test {
protected:
    // Bob, Carl and Dan keep the default sex, which the expected partner lists below treat as
    // male.
    PlayerRegistrationTest() {
        ann.Sex = eve.Sex = Player::Female;
        uma.Sex = Player::Unisex;
        mens.AddTeam(0, bob.PlayerID, carl.PlayerID);
        // Dan's team has no second player, which is what lets Finish put a new player beside him.
        mens.AddTeam(0, dan.PlayerID, 0);
        // This is the only cost the fixture adds; the Finish test expects the new player's total
        // to be 5.
        t.AddCost("Second event", 5, 2, false, false);
    }

    // Every registrant gets the notes "Vegetarian", so the partner lines appended after that text
    // can be checked.
    PlayerRegistration registration(const std::string& first, const std::string& last, int32_t sex,
                                    const std::vector<RegistrationFile::Entry>& entries) {
        Tournament web;
        Player player(web);
        player.PlayerID = 3;
        player.FirstName = first;
        player.LastName = last;
        player.Sex = sex;
        player.Notes = "Vegetarian";
        return PlayerRegistration(t,
                                  RegistrationFile::FromBytes(RegistrationFile::Bytes(player, entries), t));
    }

    // Keeps only the text each choice shows, so whole choice lists compare as strings.
    static std::vector<std::string> texts(const std::vector<PlayerRegistration::PartnerChoice>& choices) {
        std::vector<std::string> result;
        for (const auto& choice : choices)
            result.push_back(choice.Text);
        return result;
    }

    // Players are added in this order, so their IDs run from 1 to 6 and the tests below expect a
    // newly finished player to get 7.
    Tournament t;
    Player& bob = t.AddPlayer("Bob", "Ray");
    Player& carl = t.AddPlayer("Carl", "Ode");
    Player& dan = t.AddPlayer("Dan", "Fry");
    Player& ann = t.AddPlayer("Ann", "Lee");
    Player& eve = t.AddPlayer("Eve", "Kim");
    Player& uma = t.AddPlayer("Uma", "Sol");
    Event& singles = t.AddEvent("Men's Singles", t.StartDate, 0, 0, Event::MensSingles);
    Event& mens = t.AddEvent("Men's Doubles", t.StartDate, 0, 0, Event::MensDoubles);
    Event& womens = t.AddEvent("Women's Doubles", t.StartDate, 0, 0, Event::WomansDoubles);
    Event& mixed = t.AddEvent("Mixed Doubles", t.StartDate, 0, 0, Event::MixedDoubles);
    ScriptedEditPrompts edit;
};

TEST_F(PlayerRegistrationTest, OffersThePartnersWhoFitTheEventAndTheRegistrant) {
    using Texts = std::vector<std::string>;
    struct Case {
        const char* Name;
        int32_t Sex;
        const Event& Entered;
        Texts Expected;
    };
    // Choices start with No Partner and then list players by first name. An asterisk marks Bob and
    // Carl, already a pair, while Dan, entered alone, has none. Uma, unisex, is offered in every
    // doubles event, and singles offers nothing.
    const Case cases[] = {
        {"singles", Player::Male, singles, {}},
        {"men's doubles", Player::Male, mens, {"No Partner", "Bob Ray*", "Carl Ode*", "Dan Fry", "Uma Sol"}},
        {"women's doubles", Player::Female, womens, {"No Partner", "Ann Lee", "Eve Kim", "Uma Sol"}},
        {"mixed for a man", Player::Male, mixed, {"No Partner", "Ann Lee", "Eve Kim", "Uma Sol"}},
        {"mixed for a woman",
         Player::Female,
         mixed,
         {"No Partner", "Bob Ray", "Carl Ode", "Dan Fry", "Uma Sol"}},
        {"mixed for a unisex player",
         Player::Unisex,
         mixed,
         {"No Partner", "Ann Lee", "Bob Ray", "Carl Ode", "Dan Fry", "Eve Kim", "Uma Sol"}},
    };
    for (const Case& c : cases) {
        const PlayerRegistration r = registration("Zed", "New", c.Sex, {});
        EXPECT_EQ(texts(r.PartnerChoices(c.Entered.EventID)), c.Expected) << c.Name;
    }
}

TEST_F(PlayerRegistrationTest, TakesTheEventsAskedForAndFindsPartnersByName) {
    // Names carry stray spaces, one partner name has odd case and a CR LF, 99 is no event of the
    // tournament, and singles has an empty partner. Ann is typed for men's doubles and as "Lee,
    // Ann" for women's.
    const PlayerRegistration r = registration("  Zed ", " New", Player::Male,
                                              {{mixed.EventID, " ann LEE\r\n"},
                                               {99, "Nobody"},
                                               {singles.EventID, ""},
                                               {mens.EventID, "Ann Lee"},
                                               {womens.EventID, "Lee, Ann"}});
    EXPECT_EQ(r.Registrant().FirstLastName(), "Zed New");
    // Sorted by name; the event the tournament does not hold is left out.
    EXPECT_EQ(r.Events(), (std::vector{mens.EventID, singles.EventID, mixed.EventID, womens.EventID}));
    // Each held event adds one line in the order given; the typed text keeps its leading space but
    // not its line break, and event 99 adds none.
    EXPECT_EQ(r.Registrant().Notes, "Vegetarian\r\nRegistraiton Partner Info From Web Page:\r\n"
                                    "Mixed Doubles - Partner:  ann LEE\r\n"
                                    "Men's Singles - Partner: \r\n"
                                    "Men's Doubles - Partner: Ann Lee\r\n"
                                    "Women's Doubles - Partner: Lee, Ann\r\n");
    EXPECT_EQ(r.Partner(mixed.EventID), ann.PlayerID);
    // A woman is no partner in men's doubles; women's doubles offers the women.
    EXPECT_EQ(r.Partner(mens.EventID), 0);
    EXPECT_EQ(r.Partner(womens.EventID), ann.PlayerID);
}

TEST_F(PlayerRegistrationTest, RefusesAPlayerWhoIsAlreadyThere) {
    // The trailing space in "Ann " is ignored, so this matches Ann Lee; "Anne" matches nobody and
    // the refusal is empty.
    EXPECT_EQ(registration("Ann ", "Lee", Player::Female, {}).Refusal(),
              "Player (Ann Lee) is already in the system.");
    EXPECT_EQ(registration("Anne", "Lee", Player::Female, {}).Refusal(), "");
}

TEST_F(PlayerRegistrationTest, FinishAddsThePlayerAndEntersEveryEvent) {
    PlayerRegistration r =
        registration("Zed", "New", Player::Male,
                     {{mens.EventID, "Dan Fry"}, {mixed.EventID, "Eve Kim"}, {singles.EventID, ""}});
    // Clearing the mixed partner overrides the match with Eve Kim, so the new player enters mixed
    // alone.
    r.SetPartner(mixed.EventID, 0);
    const int32_t id = r.Finish(edit);
    // One past the six fixture players.
    ASSERT_EQ(id, 7);
    const Player& zed = *t.FindPlayer(id);
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Import Player Registration"});
    EXPECT_EQ(edit.Notices, std::vector{ChangeNotice::TournamentChanged(true)});
    // Dan entered alone and was waiting: the new player joins his team.
    const Team* withDan = mens.FindTeamWithPlayer(dan.PlayerID);
    EXPECT_EQ(withDan->Player2ID, id);
    EXPECT_EQ(mens.Teams.size(), 2u);
    const Team* mixedTeam = mixed.FindTeamWithPlayer(id);
    ASSERT_TRUE(mixedTeam);
    EXPECT_EQ(mixedTeam->Player2ID, 0);
    EXPECT_TRUE(singles.FindTeamWithPlayer(id));
    EXPECT_DOUBLE_EQ(zed.TotalCost(), 5);
}

TEST_F(PlayerRegistrationTest, APartnerInATeamOfTwoIsRefusedAtFinish) {
    PlayerRegistration r = registration("Zed", "New", Player::Male, {{mens.EventID, "Bob Ray"}});
    EXPECT_EQ(r.Partner(mens.EventID), bob.PlayerID);
    // The refusal leaves no undo step and no seventh player, so the registration can be corrected
    // and finished again.
    EXPECT_EQ(r.Finish(edit), 0);
    EXPECT_EQ(edit.Messages,
              std::vector<std::string>{
                  "Bob Ray already has a partner in Men's Doubles. Choose another partner or No Partner."});
    EXPECT_TRUE(edit.UndoLabels.empty());
    EXPECT_EQ(t.Players.size(), 6u);
    r.SetPartner(mens.EventID, uma.PlayerID);
    EXPECT_EQ(r.Finish(edit), 7);
    // The new player forms a fresh team with Uma rather than joining an existing one.
    EXPECT_EQ(mens.FindTeamWithPlayer(7)->Player2ID, uma.PlayerID);
}

} // namespace
} // namespace mw::test
