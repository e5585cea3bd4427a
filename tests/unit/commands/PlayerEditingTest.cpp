/*
 * Tests the player editing commands: age counting, entering and leaving events, partner rules by
 * sex, changing sex, and adding and deleting players. Every command talks to the user through
 * `ScriptedEditPrompts`. It takes queued Yes/No answers and records the questions, messages, undo
 * labels and change notices. Each test therefore checks both the tournament's state and what the
 * user was asked, told and able to undo. A refused or declined command is expected to leave no
 * undo point.
 */
#include "commands/PlayerEditing.h"

#include "model/Clock.h"
#include "model/Event.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

using namespace PlayerEditing;

DateTime day(int year, int month, int d) {
    return DateTime::FromCalendar(year, month, d);
}

// Compared word for word, including the CR-LF line break.
const char* const SexQuestion =
    "Changing the sex will remove this player from all events.\r\nDo you want to proceed?";

// Ann (a woman born on 29 February 2000, club North) and Bob and Carl (men); a singles event for 6 to 18
// year olds, a mixed doubles, and an entry fee charged for a player's first event.
class PlayerEditingTest : public ::testing::Test {
protected:
    PlayerEditingTest() {
        ann.Sex = Player::Female;
        ann.BirthDate = day(2000, 2, 29);
        ann.Club = "North";
        bob.BirthDate = day(1990, 6, 1);
        carl.BirthDate = day(1991, 7, 1);
        // The test that checks age questions overwrites these limits for each case.
        juniors.MinAge = 6;
        juniors.MaxAge = 18;
        t.AddCost("First event", 20, 1, false, false);
    }

    // Lists each team's first player, then its partner when `Player2ID` is not 0, in team order.
    static std::vector<int32_t> entered(const Event& event) {
        std::vector<int32_t> players;
        for (const Team& team : event.Teams) {
            players.push_back(team.Player1ID);
            if (team.Player2ID != 0)
                players.push_back(team.Player2ID);
        }
        return players;
    }

    FixedClock clock{day(2027, 6, 5)};
    ScopedClock scoped{clock};
    Tournament t;
    // The players are added in this order, so Ann, Bob and Carl take IDs 1, 2 and 3. `NewPlayer`
    // is later expected to hand out 4.
    Player& ann = t.AddPlayer("Ann", "Lee");
    Player& bob = t.AddPlayer("Bob", "Ray");
    Player& carl = t.AddPlayer("Carl", "Ode");
    Event& juniors = t.AddEvent("Juniors", t.StartDate, 0, 0, Event::WomansSingles);
    Event& mixed = t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
    ScriptedEditPrompts edit;
};

TEST_F(PlayerEditingTest, AgeCountsFullYearsAndThe29thOfFebruary) {
    struct Case {
        DateTime Born, Today;
        int32_t Age;
    };
    // For someone born on 29 February, the birthday in a non-leap year falls on 28 February:
    // 2005-02-28 gives 5 and 2005-02-27 gives 4. In the leap year 2004, 28 February still gives 3
    // and 29 February gives 4. A default `DateTime` gives 0.
    for (const Case& c :
         {Case{day(2000, 2, 29), day(2005, 2, 28), 5}, Case{day(2000, 2, 29), day(2005, 2, 27), 4},
          Case{day(2000, 2, 29), day(2004, 2, 28), 3}, Case{day(2000, 2, 29), day(2004, 2, 29), 4},
          Case{day(1990, 6, 5), day(2027, 6, 5), 37}, Case{day(1990, 6, 6), day(2027, 6, 5), 36},
          Case{DateTime(), day(2027, 6, 5), 0}}) {
        SCOPED_TRACE(c.Born.Format("dd-mm-yyyy") + " on " + c.Today.Format("dd-mm-yyyy"));
        EXPECT_EQ(AgeOn(c.Born, c.Today), c.Age);
    }
}

TEST_F(PlayerEditingTest, EnteringAnEventAsksOutsideItsAgesAndRefusesSecondEntriesAndTakenRanks) {
    const std::string tooYoung = "The event you are trying to add this person too requires a age of 18 or "
                                 "more.\r\nThe players current age is 5.\r\nAre you sure you would like to "
                                 "continue?";
    const std::string tooOld =
        "The event you are trying to add this person too requires a age of 4 or "
        "less.\r\nThe players current age is 5.\r\nAre you sure you would like to continue?";
    struct Case {
        const char* Name;
        int32_t MinAge, MaxAge;
        std::deque<bool> Answers;
        std::vector<std::string> Questions;
        bool Entered;
    };
    // 0 means no limit at that end. A minimum of 18 against Ann's age of 5 asks the too-young
    // question, and a maximum of 4 asks the too-old one. Only a Yes enters her.
    const std::vector<Case> cases = {
        {"no ages", 0, 0, {}, {}, true},
        {"within the ages", 5, 5, {}, {}, true},
        {"too young, No", 18, 0, {false}, {tooYoung}, false},
        {"too young, Yes", 18, 0, {true}, {tooYoung}, true},
        {"too old, No", 0, 4, {false}, {tooOld}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Teams and prompts are reset for every case, so the questions and undo labels come from
        // that one call alone.
        juniors.Teams.Clear();
        juniors.MinAge = c.MinAge;
        juniors.MaxAge = c.MaxAge;
        edit = ScriptedEditPrompts();
        edit.Answers = c.Answers;
        // Ann is 5 on 5 June 2005.
        EXPECT_EQ(EnterEvent(ann, juniors, 0, 0, day(2005, 6, 5), edit), c.Entered);
        EXPECT_EQ(edit.Questions, c.Questions);
        EXPECT_EQ(entered(juniors), c.Entered ? std::vector<int32_t>{ann.PlayerID} : std::vector<int32_t>{});
        // An undo point is made only when the player is actually entered.
        EXPECT_EQ(edit.UndoLabels,
                  c.Entered ? std::vector<std::string>{"Add player to event"} : std::vector<std::string>{});
    }

    // A birth date never entered (the day the player was added) is said in the question.
    juniors.Teams.Clear();
    juniors.MinAge = 18;
    juniors.MaxAge = 0;
    const DateTime born = ann.BirthDate;
    // A birth date equal to the day asked about gives age 0. The question then carries the extra
    // sentence about a missing birth date.
    ann.BirthDate = day(2005, 6, 5);
    edit = ScriptedEditPrompts();
    edit.Answers = {false};
    EXPECT_FALSE(EnterEvent(ann, juniors, 0, 0, day(2005, 6, 5), edit));
    EXPECT_EQ(edit.Questions, std::vector<std::string>{
                                  "The event you are trying to add this person too requires a age of 18 or "
                                  "more.\r\nThe players current age is 0.\r\nNo birth date seems to have "
                                  "been entered for this player: the age counts from the day the player was "
                                  "added.\r\nAre you sure you would like to continue?"});
    ann.BirthDate = born;

    // A second entry, and a rank another team holds, are refused with the team's name.
    juniors.MinAge = juniors.MaxAge = 0;
    edit = ScriptedEditPrompts();
    // With no age limits, the first entry goes in. The second is refused with a message rather
    // than a question.
    ASSERT_TRUE(EnterEvent(ann, juniors, 0, 0, clock.Now(), edit));
    EXPECT_FALSE(EnterEvent(ann, juniors, 0, 0, clock.Now(), edit));
    EXPECT_EQ(edit.Messages, std::vector<std::string>{"This player is already in the selected event."});
    // Ann's team now holds rank 1, so Bob asking for rank 1 (the third argument) is refused. The
    // message names Ann's team. Rank 2 is accepted.
    juniors.Teams[0].Rank = 1;
    EXPECT_FALSE(EnterEvent(bob, juniors, 1, 0, clock.Now(), edit));
    EXPECT_EQ(edit.Messages.back(), "That ranking is already used by team: Ann Lee (North) (1)");
    EXPECT_TRUE(EnterEvent(bob, juniors, 2, 0, clock.Now(), edit));
    EXPECT_EQ(entered(juniors), (std::vector<int32_t>{ann.PlayerID, bob.PlayerID}));
}

TEST_F(PlayerEditingTest, AnEntryAppliesTheEventCostsAndLeavingTakesThemAway) {
    // Bob enters with Ann as partner. Each is charged the 20 first-event cost, and one notice
    // reports the event changed.
    ASSERT_TRUE(EnterEvent(bob, mixed, 0, ann.PlayerID, clock.Now(), edit));
    EXPECT_EQ(entered(mixed), (std::vector<int32_t>{bob.PlayerID, ann.PlayerID}));
    EXPECT_EQ(ann.TotalCost(), 20);
    EXPECT_EQ(bob.TotalCost(), 20);
    EXPECT_EQ(edit.Notices,
              std::vector{ChangeNotice::EventChanged(ChangeNotice::Action::Update, mixed.EventID, true)});

    // A partner who leaves leaves the team without a partner; the entry stays.
    edit.Answers = {true};
    ASSERT_TRUE(LeaveEvent(ann, mixed, edit));
    EXPECT_EQ(entered(mixed), std::vector<int32_t>{bob.PlayerID});
    EXPECT_EQ(ann.TotalCost(), 0);
    // The entry's own player takes the team away with its partner; No changes nothing.
    ASSERT_TRUE(ChangeEntry(mixed, mixed.Teams[0].TeamID, 3, ann.PlayerID, edit));
    EXPECT_EQ(mixed.Teams[0].Rank, 3);
    edit.Answers = {false};
    EXPECT_FALSE(LeaveEvent(bob, mixed, edit));
    edit.Answers = {true};
    ASSERT_TRUE(LeaveEvent(bob, mixed, edit));
    EXPECT_TRUE(mixed.Teams.empty());
    EXPECT_EQ(bob.TotalCost(), 0);
    EXPECT_EQ(ann.TotalCost(), 0);
    // One label per command that went through. The `LeaveEvent` answered No added none, so five
    // calls give four labels.
    EXPECT_EQ(edit.UndoLabels, (std::vector<std::string>{"Add player to event", "Remove player from event",
                                                         "Player event update", "Remove player from event"}));
}

TEST_F(PlayerEditingTest, PartnersFitTheEventBySex) {
    Event& mens = t.AddEvent("Mens", t.StartDate, 0, 0, Event::MensDoubles);
    Player& sam = t.AddPlayer("Sam", "Uni");
    sam.Sex = Player::Unisex;
    struct Case {
        const Event* In;
        const Player *Entrant, *Partner;
        bool Fits;
    };
    // Mixed doubles needs a partner of the other sex. Mens doubles takes a male or unisex partner.
    // No one partners themselves. The singles event takes no partner at all.
    for (const Case& c :
         {Case{&mixed, &bob, &ann, true}, Case{&mixed, &bob, &carl, false}, Case{&mens, &bob, &carl, true},
          Case{&mens, &bob, &ann, false}, Case{&mens, &bob, &sam, true}, Case{&mixed, &bob, &bob, false},
          Case{&juniors, &ann, &sam, false}}) {
        SCOPED_TRACE(c.In->Name + ": " + c.Entrant->FirstName + " with " + c.Partner->FirstName);
        EXPECT_EQ(FitsAsPartner(*c.In, *c.Entrant, *c.Partner), c.Fits);
    }
}

TEST_F(PlayerEditingTest, ANewSexIsConfirmedAndTakesThePlayerOutOfEveryEvent) {
    // In no event there is nothing to lose: no question, and an undo point as ever.
    ASSERT_TRUE(SetSex(ann, Player::Unisex, edit));
    EXPECT_TRUE(edit.Questions.empty());
    EXPECT_EQ(ann.Sex, Player::Unisex);
    // Ann is set back to Female so she can enter the women's singles and the mixed event below.
    ASSERT_TRUE(SetSex(ann, Player::Female, edit));
    edit = ScriptedEditPrompts();

    ASSERT_TRUE(EnterEvent(ann, juniors, 0, 0, clock.Now(), edit));
    ASSERT_TRUE(EnterEvent(bob, mixed, 0, ann.PlayerID, clock.Now(), edit));
    edit = ScriptedEditPrompts();
    edit.Answers = {false};
    // Answering No keeps both her sex and her entries.
    EXPECT_FALSE(SetSex(ann, Player::Male, edit));
    EXPECT_EQ(edit.Questions, std::vector<std::string>{SexQuestion});
    EXPECT_EQ(ann.Sex, Player::Female);
    EXPECT_EQ(entered(juniors), std::vector<int32_t>{ann.PlayerID});

    edit.Answers = {true};
    // After Yes, Ann leaves the singles team entirely and leaves the mixed team only as Bob's
    // partner. Her costs drop to 0. One undo point covers it all, and the notices come one per
    // event and then one for the player.
    ASSERT_TRUE(SetSex(ann, Player::Male, edit));
    EXPECT_EQ(ann.Sex, Player::Male);
    EXPECT_TRUE(entered(juniors).empty());
    EXPECT_EQ(entered(mixed), std::vector<int32_t>{bob.PlayerID});
    EXPECT_EQ(ann.TotalCost(), 0);
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Update player sex"});
    EXPECT_EQ(edit.Notices,
              (std::vector{ChangeNotice::EventChanged(ChangeNotice::Action::Update, juniors.EventID, true),
                           ChangeNotice::EventChanged(ChangeNotice::Action::Update, mixed.EventID, true),
                           ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, ann.PlayerID, true)}));
}

TEST_F(PlayerEditingTest, PlayersAreAddedAndDeletedWithTheirRightsQuestionAndUndo) {
    // Without the right, no player is made.
    edit.RightGranted = false;
    EXPECT_EQ(NewPlayer(t, edit), nullptr);
    edit.RightGranted = true;
    const Player* added = NewPlayer(t, edit);
    ASSERT_NE(added, nullptr);
    // The three fixture players hold IDs 1 to 3.
    EXPECT_EQ(added->PlayerID, 4);

    const int32_t annID = ann.PlayerID;
    edit.Answers = {false};
    // Deleting asks first, and No keeps the player.
    EXPECT_FALSE(DeletePlayer(t, annID, edit));
    EXPECT_NE(t.FindPlayer(annID), nullptr);
    edit.Answers = {true};
    ASSERT_TRUE(DeletePlayer(t, annID, edit));
    EXPECT_EQ(t.FindPlayer(annID), nullptr);
    EXPECT_EQ(edit.UndoLabels, (std::vector<std::string>{"New Player", "Delete Player Ann Lee"}));
    // A deletion is reported as a whole-tournament change, not a player notice.
    EXPECT_EQ(edit.Notices, (std::vector{ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, 4, true),
                                         ChangeNotice::TournamentChanged(true)}));
    // Identifiers are never handed out twice.
    EXPECT_EQ(NewPlayer(t, edit)->PlayerID, 5);
}

} // namespace
} // namespace mw::test
