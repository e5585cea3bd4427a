/*
 * Tests the event priority dialog against a tournament of six events. The dialog keeps its own
 * copy of each event's priority and lists events by priority, with ties in tournament order.
 * Selecting rows shows a priority, and typing or spinning changes the selected events in that copy
 * only. `Apply` writes the copy back and returns the events it changed, skipping any deleted in
 * the meantime.
 */
#include "commands/EventPriorities.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw::test {
namespace {

class EventPrioritiesTest : public ::testing::Test {
protected:
    EventPrioritiesTest() {
        // The order of these calls is the tournament order. Later tests rely on it through
        // `t.Events[0]` to `t.Events[5]`: Mens Open, Ladies Open, Juniors, Veterans, Mixed,
        // Masters.
        add("Mens Open", 1);
        add("Ladies Open", 2);
        add("Juniors", 1);
        add("Veterans", 1);
        add("Mixed", 3);
        add("Masters", 1);
    }

    Event& add(const std::string& name, int32_t priority) {
        // Every event gets the same type and start date, so only the name and priority set them
        // apart.
        Event& event = t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles);
        event.Priority = priority;
        return event;
    }

    // The row of the event of that name in the dialog's list.
    static size_t row(const EventPriorities& dialog, const std::string& name) {
        const auto& items = dialog.Items();
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].Name == name)
                return i;
        }
        // Records a failure but lets the test carry on.
        ADD_FAILURE() << name << " is not listed";
        return items.size();
    }

    static int32_t priorityOf(const EventPriorities& dialog, const std::string& name) {
        return dialog.Items()[row(dialog, name)].Priority;
    }

    // Members are built in declaration order, so the fixed clock is in place before the tournament
    // is constructed.
    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    ScriptedEditPrompts prompts;
};

TEST_F(EventPrioritiesTest, ListsByPriorityThenTournamentOrder) {
    const EventPriorities dialog(t);
    // Four events share priority 1, so they keep their tournament order. Ladies Open (2) and Mixed
    // (3) follow.
    EXPECT_EQ(dialog.ItemTexts(), (std::vector<std::string>{"(1) Mens Open", "(1) Juniors", "(1) Veterans",
                                                            "(1) Masters", "(2) Ladies Open", "(3) Mixed"}));
}

TEST_F(EventPrioritiesTest, TypingAPriorityMovesTheSelectedEventsAndApplyWritesThemBack) {
    EventPriorities dialog(t);
    dialog.SelectRows({row(dialog, "Mens Open"), row(dialog, "Juniors"), row(dialog, "Masters")});
    EXPECT_EQ(dialog.PriorityText(), "1");

    // Worked example: Mens Open (0), Juniors (2) and Masters (5) join Ladies Open (1) at priority
    // 2 and sort by index. Veterans is left alone at 1.
    dialog.SetPriorityText("2");
    // Equal priorities keep the tournament's order, as the scheduler takes them.
    EXPECT_EQ(dialog.ItemTexts(),
              (std::vector<std::string>{"(1) Veterans", "(2) Mens Open", "(2) Ladies Open", "(2) Juniors",
                                        "(2) Masters", "(3) Mixed"}));
    // The selection follows the moved events to their new rows.
    EXPECT_EQ(dialog.SelectedRows(), (std::vector<size_t>{1, 3, 4}));
    EXPECT_EQ(t.Events[0].Priority, 1) << "the tournament changes only on Apply";

    const std::vector<Event*> changed = dialog.Apply(t, prompts);
    ASSERT_EQ(changed.size(), 3u);
    for (const Event* event : changed)
        EXPECT_EQ(event->Priority, 2) << event->Name;
    // `Apply` returns pointers to the tournament's own events, not copies.
    EXPECT_EQ(t.FindEvent(changed[0]->EventID), changed[0]);
    EXPECT_EQ(t.Events[0].Priority, 2);
    EXPECT_EQ(t.Events[2].Priority, 2);
    EXPECT_EQ(t.Events[3].Priority, 1);
    EXPECT_EQ(t.Events[5].Priority, 2);
}

TEST_F(EventPrioritiesTest, EditTextRules) {
    struct Case {
        const char* text;
        const char* textAfter;
        int32_t priorityAfter;
    };
    // A whole number sets the priority. A negative one is raised to 1 and its text rewritten to
    // "1". "0" keeps its text but gives priority 1. Empty, non-numeric, decimal, padded, signed or
    // int32-overflowing text stays as typed and leaves the priority at 2.
    const std::vector<Case> cases = {
        {"4", "4", 4},     {"-3", "1", 1},
        {"0", "0", 1},     {"", "", 2},
        {"abc", "abc", 2}, {"2.5", "2.5", 2},
        {"3x", "3x", 2},   {" 3", " 3", 2},
        {"+3", "+3", 2},   {"99999999999", "99999999999", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case uses a new dialog, so no earlier edit carries over.
        EventPriorities dialog(t);
        dialog.SelectRows({row(dialog, "Ladies Open")});
        ASSERT_EQ(dialog.PriorityText(), "2");
        dialog.SetPriorityText(c.text);
        EXPECT_EQ(dialog.PriorityText(), c.textAfter);
        EXPECT_EQ(priorityOf(dialog, "Ladies Open"), c.priorityAfter);
    }
}

TEST_F(EventPrioritiesTest, SpinButtonStopsAtOne) {
    EventPriorities dialog(t);
    dialog.SelectRows({row(dialog, "Veterans")});
    // Going down from 1 stays at 1.
    dialog.Down();
    EXPECT_EQ(dialog.PriorityText(), "1");
    EXPECT_EQ(priorityOf(dialog, "Veterans"), 1);

    dialog.Up();
    dialog.Up();
    EXPECT_EQ(dialog.PriorityText(), "3");
    EXPECT_EQ(priorityOf(dialog, "Veterans"), 3);
    dialog.Down();
    EXPECT_EQ(priorityOf(dialog, "Veterans"), 2);

    // While the text is not a number, the spin buttons change neither the text nor the priority.
    dialog.SetPriorityText("many");
    dialog.Up();
    EXPECT_EQ(dialog.PriorityText(), "many");
    EXPECT_EQ(priorityOf(dialog, "Veterans"), 2);
}

TEST_F(EventPrioritiesTest, NothingChangesWithoutASelection) {
    EventPriorities dialog(t);
    // With no selection, typing and spinning leave the list exactly as a new dialog shows it.
    dialog.SetPriorityText("5");
    dialog.Up();
    const std::vector<std::string> before = EventPriorities(t).ItemTexts();
    EXPECT_EQ(dialog.ItemTexts(), before);
    EXPECT_TRUE(dialog.Apply(t, prompts).empty());

    // Clicking an item shows its priority without changing it.
    dialog.SelectRows({row(dialog, "Mixed")});
    EXPECT_EQ(dialog.PriorityText(), "3");
    EXPECT_EQ(dialog.ItemTexts(), before);
}

TEST_F(EventPrioritiesTest, ApplySkipsEventsDeletedMeanwhile) {
    EventPriorities dialog(t);
    dialog.SelectRows({row(dialog, "Mixed"), row(dialog, "Juniors")});
    dialog.SetPriorityText("4");
    // `Events[4]` is Mixed. It is deleted after the edit but before `Apply`, so only Juniors comes
    // back.
    t.DeleteEvent(t.Events[4].EventID);

    const std::vector<Event*> changed = dialog.Apply(t, prompts);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]->Name, "Juniors");
    EXPECT_EQ(changed[0]->Priority, 4);
}

} // namespace
} // namespace mw::test
