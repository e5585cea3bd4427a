/*
 * Tests cost editing: the clamping of the spin step, cost add, edit and delete with the player
 * totals that follow, the cost wizard that replaces every cost, and the right that gates the
 * wizard. The fixture enters one player in two events and adds a hand-entered cost, which sets the
 * player's starting total of 10.
 */
#include "commands/CostEditing.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

using namespace CostEditing;

// A hand-entered fee and a player entered in two events.
class CostEditingTest : public ::testing::Test {
protected:
    CostEditingTest() {
        // The two entries make the wizard's per-event costs apply twice to the player below.
        for (const char* name : {"Open", "Doubles"})
            t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles).AddTeam(0, player.PlayerID, 0);
        handEntered = t.AddCost("Club fee", 10, 1, false, false).CostID;
    }

    // Pairs each cost's name with its id, so the tests check renaming and fresh ids together.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const Cost& cost : t.Costs)
            result.push_back(cost.Name + " " + std::to_string(cost.CostID));
        return result;
    }

    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    Player& player = t.AddPlayer("Ann", "Lee");
    int32_t handEntered = 0;
    ScriptedEditPrompts edit;
};

TEST_F(CostEditingTest, TheSpinButtonStaysWithinItsRange) {
    struct Case {
        std::optional<double> Amount;
        int Step;
        double Spun;
    };
    // An empty amount counts as zero, so 0 + 1 gives 1; reaching 9'999'999 is allowed, but
    // stepping past either bound, as in 9'999'999 + 1, gives 0.
    for (const Case& c : {Case{std::nullopt, 1, 1}, Case{5.5, -1, 4.5}, Case{9'999'998, 1, 9'999'999},
                          Case{9'999'999, 1, 0}, Case{-9'999'999, -1, 0}}) {
        SCOPED_TRACE(c.Amount.value_or(-1));
        EXPECT_EQ(SpinAmount(c.Amount, c.Step), c.Spun);
    }
}

TEST_F(CostEditingTest, CostsFollowTheirPlayersWhenAddedEditedAndDeleted) {
    ASSERT_EQ(player.TotalCost(), 10);
    // With amount 15 and required set, the total goes from 10 to 10 + 15 = 25.
    Cost& fee = *NewCost(t, edit);
    SetField(fee, &Cost::Amount, 15.0, edit);
    SetField(fee, &Cost::Required, true, edit);
    EXPECT_EQ(player.TotalCost(), 25);
    // The first deletion is declined and returns false; the second is confirmed, leaving 25 - 10 =
    // 15 and no trace of the cost on the player.
    edit.Answers = {false, true};
    EXPECT_FALSE(DeleteCost(t, handEntered, edit));
    ASSERT_TRUE(DeleteCost(t, handEntered, edit));
    EXPECT_EQ(player.TotalCost(), 15);
    EXPECT_EQ(player.FindCost(handEntered), nullptr);
    using A = ChangeNotice::Action;
    // The add and update notices are deep; the delete notice is shallow.
    EXPECT_EQ(edit.Notices, (std::vector{ChangeNotice::CostChanged(A::Add, fee.CostID, true),
                                         ChangeNotice::CostChanged(A::Update, fee.CostID, true),
                                         ChangeNotice::CostChanged(A::Update, fee.CostID, true),
                                         ChangeNotice::CostChanged(A::Delete, handEntered, false)}));
}

// Finishing replaces every cost of the tournament, hand-entered ones too, with new identifiers; event
// costs beyond the final number of events are left out; a second run leaves only its own costs.
TEST_F(CostEditingTest, TheWizardReplacesEveryCostWithItsOwn) {
    CostWizard wizard;
    // A new wizard offers three event costs until SetEventCount changes that.
    EXPECT_EQ(wizard.EventCount(), 3);
    for (int32_t n = 1; n <= 3; ++n)
        wizard.EventCost(n).Amount = 10.0 * n;
    // Going back to a step edits the same cost.
    wizard.EventCost(2).Name = "Second event";
    wizard.SetDinner(true);
    wizard.SetDinnerMultiple(true);
    wizard.SetDinnerAmount(12.5);
    wizard.SetRequired(true);
    EXPECT_EQ(wizard.RequiredCost()->Name, "Insurance");
    wizard.SetRequiredAmount(5.25);
    wizard.SetEventCount(2);
    wizard.Finish(t, edit);

    // The third event cost is left out after SetEventCount(2), and the unrenamed first cost keeps
    // its default name.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"Event 1 Cost 2", "Second event 3", "Dinner 4", "Insurance 5"}));
    EXPECT_EQ(t.Costs[2].Amount, 12.5);
    // The player, in two events, owes both event costs and the required one; a dinner is chosen by hand.
    EXPECT_EQ(player.TotalCost(), 10 + 20 + 5.25);
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Cost wizard adding costs"});
    // The hand-entered cost comes first, deleted with a deep notice, among five notices in all.
    EXPECT_EQ(edit.Notices.front(),
              ChangeNotice::CostChanged(ChangeNotice::Action::Delete, handEntered, true));
    EXPECT_EQ(edit.Notices.size(), 5u);

    CostWizard second;
    // Turning dinner on and then off leaves no dinner cost; this run removes all four earlier
    // costs, and its one cost gets the next id, 6.
    second.SetEventCount(1);
    second.EventCost(1).Amount = 7;
    second.SetDinner(true);
    second.SetDinner(false);
    second.Finish(t, edit);
    EXPECT_EQ(names(), std::vector<std::string>{"Event 1 Cost 6"});
    EXPECT_EQ(player.TotalCost(), 7);
}

TEST_F(CostEditingTest, TheWizardOpensOnlyWithItsRight) {
    edit.RightGranted = false;
    EXPECT_FALSE(CostWizard::MayOpen(edit));
    // MayOpen checks the wizard right once and refuses when it is not granted.
    EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{&Security::CostWizard});
}

} // namespace
} // namespace mw::test
