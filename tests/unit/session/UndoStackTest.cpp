/*
 * Tests UndoStack without a session: labelled snapshots are pushed and popped newest first, capped
 * by the tournament's UndoLevels, and the stack reports the caption and enabled state of the undo
 * action. The fixture holds a FixedClock in a ScopedClock for each test, alongside the tournament
 * and stack it pushes from.
 */
#include "session/UndoStack.h"

#include "model/Clock.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mw::test {
namespace {

class UndoStackTest : public ::testing::Test {
protected:
    // Pushes an undo point for each label, renaming the tournament after the label before each push so
    // that every snapshot shows which push took it.
    void pushAll(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            t.Name = "before " + label;
            undo.PushUndo(label, t);
        }
        t.Name = "now";
    }

    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    UndoStack undo;
};

TEST_F(UndoStackTest, KeepsTheNewestLevelsAndUndoesInReverseOrder) {
    // With three levels and four pushes, the oldest snapshot, "Generate Tournament", is dropped.
    t.UndoLevels = 3;
    pushAll({"Generate Tournament", "Auto Schedule", "Set Winner Match #4", "Reset Match #4"});

    EXPECT_EQ(undo.Labels(),
              (std::vector<std::string>{"Auto Schedule", "Set Winner Match #4", "Reset Match #4"}));
    const UndoStack::ActionState state = undo.UndoActionState(false);
    EXPECT_EQ(state.Caption, "Undo (Reset Match #4)");
    EXPECT_TRUE(state.Enabled);

    for (const char* expected :
         {"before Reset Match #4", "before Set Winner Match #4", "before Auto Schedule"}) {
        const std::unique_ptr<Tournament> snapshot = undo.UndoLastAction();
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->Name, expected);
    }
    EXPECT_EQ(undo.UndoLastAction(), nullptr);
    EXPECT_TRUE(undo.Labels().empty());
    // An empty stack falls back to the default caption, disabled.
    EXPECT_EQ(undo.UndoActionState(false).Caption, "&Undo Scheduling Action");
    EXPECT_FALSE(undo.UndoActionState(false).Enabled);
}

TEST_F(UndoStackTest, SnapshotIsADeepCopyOfThatMoment) {
    Event& event = t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles);
    event.Priority = 2;
    undo.PushUndo("New Event", t);
    // These edits come after the push, so a deep copy must show neither the new priority nor the
    // second event.
    event.Priority = 7;
    t.AddEvent("Veterans", t.StartDate, 0, 0, Event::MensSingles);

    const std::unique_ptr<Tournament> snapshot = undo.UndoLastAction();
    ASSERT_NE(snapshot, nullptr);
    ASSERT_EQ(snapshot->Events.size(), 1u);
    EXPECT_EQ(snapshot->Events[0].Priority, 2);
    // The snapshot's event points back to the snapshot itself, not to t.
    EXPECT_EQ(snapshot->Events[0].Owner, snapshot.get());
}

TEST_F(UndoStackTest, NoLevelsKeepsNothing) {
    // Zero and negative levels both keep nothing.
    for (const int32_t levels : {0, -2}) {
        SCOPED_TRACE(levels);
        t.UndoLevels = levels;
        pushAll({"Auto Schedule", "Generate Event"});
        EXPECT_TRUE(undo.empty());
        EXPECT_FALSE(undo.UndoActionState(false).Enabled);
        EXPECT_EQ(undo.UndoActionState(false).Caption, "&Undo Scheduling Action");
        EXPECT_EQ(undo.UndoLastAction(), nullptr);
    }
}

TEST_F(UndoStackTest, SharedTournamentDisablesUndo) {
    pushAll({"Auto Schedule"});
    // A shared tournament shows the default caption, disabled, even with a snapshot held.
    const UndoStack::ActionState shared = undo.UndoActionState(true);
    EXPECT_EQ(shared.Caption, "&Undo Scheduling Action");
    EXPECT_FALSE(shared.Enabled);
    // The same stack unshared offers its undo.
    EXPECT_TRUE(undo.UndoActionState(false).Enabled);
}

TEST_F(UndoStackTest, LoweredLevelsDropOneSnapshotPerPush) {
    t.UndoLevels = 4;
    pushAll({"1", "2", "3", "4"});
    // Four are held and the limit drops to two, yet one push removes only one: 4 + 1 − 1 leaves
    // "2" through "5".
    t.UndoLevels = 2;
    pushAll({"5"});
    EXPECT_EQ(undo.Labels(), (std::vector<std::string>{"2", "3", "4", "5"}));

    undo.Clear();
    EXPECT_TRUE(undo.empty());
    EXPECT_TRUE(undo.Labels().empty());
    EXPECT_EQ(undo.UndoLastAction(), nullptr);
}

} // namespace
} // namespace mw::test
