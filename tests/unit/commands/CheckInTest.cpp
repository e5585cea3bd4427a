/*
 * Exercises the check-in commands on a tournament of two players: the list rows with their text
 * and three unset-mark flags, the ordering and search, a confirmed reset of every checked-in mark,
 * and the right each setter checks. ScriptedEditPrompts answers for the user and records the
 * questions asked, rights checked and notices raised, which each test compares with what it
 * expects.
 */
#include "commands/CheckIn.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

class CheckInTest : public ::testing::Test {
protected:
    // The clock is declared before the ScopedClock that installs it, because members are built in
    // declaration order; the players likewise need t built first.
    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    Player& ann = t.AddPlayer("Ann", "Lee");
    Player& bob = t.AddPlayer("Bob", "Ray");
    ScriptedEditPrompts edit;
};

TEST_F(CheckInTest, TheListShowsThePaidDateAndTheThreeMarks) {
    ann.PaidDate = DateTime::FromCalendar(2027, 5, 28);
    ASSERT_TRUE(CheckIn::SetCheckedIn(bob, true, edit));
    ASSERT_TRUE(CheckIn::SetReceivedPrize(bob, true, edit));
    const std::vector<CheckIn::Row> rows = CheckIn::Rows(t);
    ASSERT_EQ(rows.size(), 2u);
    // The date paid shows even before the paid mark is ticked.
    EXPECT_EQ(rows[0].Text, "Ann Lee (Paid May 28, 2027)");
    // Each flag is true when its mark is unset, so a player with nothing ticked has all three set.
    EXPECT_TRUE(rows[0].NotCheckedIn && rows[0].NotPaid && rows[0].NoPrize);
    EXPECT_EQ(rows[1].Text, "Bob Ray");
    EXPECT_TRUE(!rows[1].NotCheckedIn && rows[1].NotPaid && !rows[1].NoPrize);
    // Each of the two successful setters raises one shallow update notice for the changed player.
    EXPECT_EQ(edit.Notices,
              std::vector(2, ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, bob.PlayerID, false)));
}

// The list is in the Players page's order, by last name, and takes its search.
TEST_F(CheckInTest, TheListIsByNameAndTakesTheSearch) {
    t.AddPlayer("Cy", "Abbot").Club = "North";
    const auto names = [this](const std::string& search) {
        std::vector<std::string> texts;
        for (const CheckIn::Row& row : CheckIn::Rows(t, search))
            texts.push_back(row.Text);
        return texts;
    };
    EXPECT_EQ(names(""), (std::vector<std::string>{"Cy Abbot", "Ann Lee", "Bob Ray"}));
    EXPECT_EQ(names("north"), std::vector<std::string>{"Cy Abbot"});
    // The search words match in either order, last name before first name.
    EXPECT_EQ(names("ray bob"), std::vector<std::string>{"Bob Ray"});
    EXPECT_TRUE(names("zed").empty());
}

TEST_F(CheckInTest, ResettingTheCheckInKeepsPaidAndPrizeMarks) {
    for (Player* player : {&ann, &bob}) {
        player->CheckedIn = player->Paid = player->ReceivedPrize = true;
    }
    edit.Answers = {false};
    // Declining the confirmation returns false and leaves every mark as it was.
    EXPECT_FALSE(CheckIn::ResetAllCheckedIn(t, edit));
    EXPECT_TRUE(ann.CheckedIn);
    edit.Answers = {true};
    ASSERT_TRUE(CheckIn::ResetAllCheckedIn(t, edit));
    for (const Player* player : {&ann, &bob}) {
        EXPECT_FALSE(player->CheckedIn);
        EXPECT_TRUE(player->Paid && player->ReceivedPrize);
    }
    // The question is asked on both calls, the declined one included.
    EXPECT_EQ(edit.Questions,
              std::vector<std::string>(2, "Are you sure you want to reset all players to NOT checked in?"));
    // Only the accepted reset raises a notice: one deep tournament notice rather than one per
    // player.
    EXPECT_EQ(edit.Notices, std::vector{ChangeNotice::TournamentChanged(true)});
}

TEST_F(CheckInTest, EachMarkNeedsItsRight) {
    edit.RightGranted = false;
    EXPECT_FALSE(CheckIn::SetPaid(ann, true, edit));
    EXPECT_FALSE(CheckIn::SetAmountPaid(ann, 20, edit));
    EXPECT_FALSE(CheckIn::SetCheckedIn(ann, true, edit));
    EXPECT_FALSE(ann.Paid || ann.CheckedIn);
    EXPECT_EQ(ann.AmountPaid, 0);
    using Rights = std::vector<int32_t Security::*>;
    // SetPaid and SetAmountPaid both check the paid right and SetCheckedIn its own; each refused
    // call checks once and returns false.
    EXPECT_EQ(edit.RightsChecked,
              (Rights{&Security::CheckInPaid, &Security::CheckInPaid, &Security::CheckInCheckedIn}));
    EXPECT_TRUE(edit.Notices.empty());
}

} // namespace
} // namespace mw::test
