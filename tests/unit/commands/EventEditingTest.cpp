/*
 * Tests the event and draw commands of EventEditing, built on GenerationFixture's singlesEvent and
 * generate helpers. Each command gets a ScriptedEditPrompts that feeds scripted answers to its
 * questions, with yes once the list runs out. The prompts also record every question, message,
 * undo label, rights check and change notice. ChangeDraw and ApplyEventSettings report an
 * EditOutcome of Applied, Erased or Declined, while the other commands return a bool or a pointer.
 * Several tests start from a generated event with sub draws, a snapshot in GeneratedDraws and one
 * entry in Exceptions, then check which of these each command clears.
 */
#include "commands/EventEditing.h"
#include "model/ScriptedEditPrompts.h"
#include "unit/generation/GenerationFixture.h"

#include <functional>
#include <memory>

namespace mw::test {
namespace {

// The exact question ChangeDraw asks before a type change that erases matches.
const char* const drawTypeQuestion =
    "Changing the draw type will erase all current matches and sub draws if changing to round robin\r\n"
    "You will have to re-generate this draw.\n"
    "You may lose data, are you sure you want to continue?";
// Asked by DeleteDraw on every call, whatever the answer.
const char* const deleteDrawQuestion = "Deleting the draw will do the following:\r\n"
                                       "Delete all sub draws\r\n"
                                       "Delete all matches in the draw\r\n"
                                       "Are you sure you want to continue?";
// Asked by ApplyEventSettings when the event type changes on an event that has draws or teams.
const char* const eventTypeQuestion = "Changing the event type will remove all draws and teams from this "
                                      "event are you sure you want to do this?";

// Ids in container order, so a comparison checks both which draws remain and in what order.
std::vector<int32_t> drawIDs(const DrawVector& draws) {
    std::vector<int32_t> ids;
    for (const Draw& draw : draws)
        ids.push_back(draw.DrawID);
    return ids;
}

// The total over all draws; the tests compare it before and after a command to show that no match
// was erased.
size_t matchCount(const DrawVector& draws) {
    size_t count = 0;
    for (const Draw& draw : draws)
        count += draw.Matches.size();
    return count;
}

// The edit member is shared by each test's commands and is reassigned where a test needs a fresh
// record.
class EventEditingTest : public GenerationFixture {
protected:
    // Eight teams in a knock-out main draw whose first- and second-round losers drop to Plate and
    // Bowl, generated and snapshotted as the generate command leaves it.
    Event& generatedWithPlateAndBowl() {
        Event& event = singlesEvent(8);
        // AddDraw takes the name, the round the losers drop from, the parent draw id and the type.
        // The main draw's id becomes the parent of both sub draws, giving ids 1, 2 and 3 in that
        // order.
        const int32_t main = event.AddDraw("Main", 0, 0, Draw::KnockOut).DrawID;
        event.AddDraw("Plate", 1, main, Draw::KnockOut);
        event.AddDraw("Bowl", 2, main, Draw::KnockOut);
        generate(event);
        // The snapshot fills GeneratedDraws with draws 1 to 3. The exception on the first match
        // adds one entry to Exceptions, so the tests can check which commands clear them.
        EventGenerator::TakeGeneratedSnapshot(event);
        event.SetDrawException(event.Draws[0].Matches[0].MatchID, event.Draws[0].Matches[0].Team1ID, "6-0");
        return event;
    }

    // Returns the draw's current settings, so a test can change a single field and pass the rest
    // unchanged.
    static DrawSettings settingsOf(const Draw& draw) {
        return {draw.Name, draw.ParentDrawID, draw.RoundDrop, draw.DrawType};
    }

    ScriptedEditPrompts edit;
};

// The round becomes 1 when a parent is chosen with round 0 or less, and 0 when there is no parent.
// Each refused case ends with no parent and round 0, and shows one message. Choosing the draw
// itself as parent also ends with no parent, but shows no message.
TEST_F(EventEditingTest, ParentChoiceKeepsOneMainDrawAndNoCycles) {
    // Main(1) <- Plate(2, round 1) <- Consolation(3, round 1); Spare(4) is a second main draw.
    struct Case {
        const char* name;
        int32_t editedDrawID, parentChoice, roundChoice;
        int32_t parentAfter, roundAfter;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"the main draw as parent starts at round 1", 4, 1, 0, 1, 1, false},
        {"a chosen round is kept", 4, 1, 3, 1, 3, false},
        {"a negative round counts as none", 4, 1, -2, 1, 1, false},
        {"no parent resets round 2 to 0", 2, 0, 2, 0, 0, false},
        {"a draw is not its own parent", 4, 4, 2, 0, 0, false},
        {"a draw that feeds another gets no parent", 1, 4, 1, 0, 0, true},
        {"a mid-chain draw may not move to another parent", 2, 4, 1, 0, 0, true},
        {"a mid-chain draw keeps the parent it has", 2, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh event per case, so the draw ids restart at 1 and match the chain in the comment
        // above.
        Event& event = t.AddEvent(c.name, t.StartDate, 0, 0, Event::MensSingles);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        event.AddDraw("Plate", 1, 1, Draw::KnockOut);
        event.AddDraw("Consolation", 1, 2, Draw::KnockOut);
        event.AddDraw("Spare", 0, 0, Draw::KnockOut);
        Draw& draw = *event.FindDraw(c.editedDrawID);
        ScriptedEditPrompts prompts;

        // Every case also asks for round robin; with no matches the type changes without a
        // question.
        const auto outcome = EventEditing::ChangeDraw(
            draw, {"Renamed", c.parentChoice, c.roundChoice, Draw::RoundRobin}, prompts);

        EXPECT_EQ(outcome, EditOutcome::Applied);
        EXPECT_EQ(draw.ParentDrawID, c.parentAfter);
        EXPECT_EQ(draw.RoundDrop, c.roundAfter);
        EXPECT_EQ(draw.Name, "Renamed");
        EXPECT_EQ(draw.DrawType, Draw::RoundRobin) << "without matches the type changes silently";
        EXPECT_TRUE(prompts.Questions.empty());
        EXPECT_EQ(prompts.Messages,
                  c.refused ? std::vector<std::string>{"This draw is already the parent for the draw you are "
                                                       "trying to assign."}
                            : std::vector<std::string>{});
        EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2, 3, 4})) << "no draw is lost";
    }
}

// Switching a generated knock-out main draw to round robin asks once, then clears its matches,
// removes both sub draws and empties the whole snapshot. The teams are kept.
TEST_F(EventEditingTest, SwitchingAGeneratedKnockOutToRoundRobinErasesMatchesAndSubDraws) {
    Event& event = generatedWithPlateAndBowl();
    Draw& main = event.Draws[0];
    ASSERT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_FALSE(event.Draws[1].Matches.empty());
    ASSERT_FALSE(event.Draws[2].Matches.empty());
    ASSERT_EQ(drawIDs(event.GeneratedDraws), (std::vector<int32_t>{1, 2, 3}));
    // Only the type differs from the draw's current settings.
    DrawSettings settings = settingsOf(main);
    settings.DrawType = Draw::RoundRobin;

    // No answers are scripted, so the question gets the default yes.
    EXPECT_EQ(EventEditing::ChangeDraw(main, settings, edit), EditOutcome::Erased);

    EXPECT_EQ(edit.Questions, std::vector<std::string>{drawTypeQuestion});
    EXPECT_EQ(main.DrawType, Draw::RoundRobin);
    EXPECT_TRUE(main.Matches.empty());
    EXPECT_EQ(drawIDs(event.Draws), std::vector<int32_t>{1});
    EXPECT_TRUE(event.GeneratedDraws.empty()) << "a later result change must not restore them";
    EXPECT_EQ(event.Teams.size(), 8u);
}

// A no declines the whole edit: the new name is not stored either, and matches, draws and the
// snapshot all stay.
TEST_F(EventEditingTest, AnsweringNoToATypeChangeChangesNothing) {
    Event& event = generatedWithPlateAndBowl();
    Draw& main = event.Draws[0];
    const size_t matches = matchCount(event.Draws);
    const size_t snapshotMatches = matchCount(event.GeneratedDraws);
    edit.Answers = {false};

    const auto outcome = EventEditing::ChangeDraw(main, {"Renamed", 0, 0, Draw::RoundRobin}, edit);

    EXPECT_EQ(outcome, EditOutcome::Declined);
    EXPECT_EQ(edit.Questions.size(), 1u);
    EXPECT_EQ(main.DrawType, Draw::KnockOut);
    EXPECT_EQ(main.Name, "Main");
    EXPECT_EQ(matchCount(event.Draws), matches);
    EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(matchCount(event.GeneratedDraws), snapshotMatches);
}

// Changing a sub draw's type erases only that draw's matches and snapshot entry. Its parent and
// round are kept, and the main draw and Bowl keep their matches.
TEST_F(EventEditingTest, TypeChangeOfASubDrawErasesOnlyItsOwnMatchesAndSnapshot) {
    Event& event = generatedWithPlateAndBowl();
    Draw& plate = event.Draws[1];
    const size_t mainMatches = event.Draws[0].Matches.size();
    DrawSettings settings = settingsOf(plate);
    settings.DrawType = Draw::RoundRobin;

    EXPECT_EQ(EventEditing::ChangeDraw(plate, settings, edit), EditOutcome::Erased);

    EXPECT_TRUE(plate.Matches.empty());
    EXPECT_EQ(plate.ParentDrawID, 1);
    EXPECT_EQ(plate.RoundDrop, 1);
    EXPECT_EQ(event.Draws[0].Matches.size(), mainMatches);
    EXPECT_FALSE(event.Draws[2].Matches.empty());
    EXPECT_EQ(drawIDs(event.GeneratedDraws), (std::vector<int32_t>{1, 3}));
}

// One hand-added match is enough to trigger the question. Changing round robin to knock-out clears
// the matches but keeps the Plate sub draw.
TEST_F(EventEditingTest, SwitchingToKnockOutKeepsTheSubDraws) {
    Event& event = t.AddEvent("Groups", t.StartDate, 0, 0, Event::MensSingles);
    Draw& group = event.AddDraw("Group", 0, 0, Draw::RoundRobin);
    event.AddDraw("Plate", 1, group.DrawID, Draw::KnockOut);
    group.Matches.Add(std::make_unique<Match>(group, 1, 0, 0));

    EXPECT_EQ(EventEditing::ChangeDraw(group, {"Group", 0, 0, Draw::KnockOut}, edit), EditOutcome::Erased);

    EXPECT_EQ(edit.Questions.size(), 1u);
    EXPECT_TRUE(group.Matches.empty());
    EXPECT_EQ(group.DrawType, Draw::KnockOut);
    EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2}));
}

// Deleting a draw removes it and every draw below it, through any depth, from both Draws and the
// snapshot. A no returns false and records no undo label. Either way the question is asked, and
// the DrawDelete right is the last one checked.
TEST_F(EventEditingTest, DeletingADrawTakesEveryDrawBelowIt) {
    Event& event = generatedWithPlateAndBowl();
    event.AddDraw("Plate Consolation", 1, 2, Draw::KnockOut);   // 4, below Plate
    event.AddDraw("Plate Consolation 2", 1, 4, Draw::KnockOut); // 5, below 4
    // A new snapshot that includes draws 4 and 5, so their removal from GeneratedDraws can be
    // checked.
    EventGenerator::TakeGeneratedSnapshot(event);

    edit.Answers = {false};
    EXPECT_FALSE(EventEditing::DeleteDraw(event, 2, edit));
    EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(edit.UndoLabels.empty());

    // The scripted answers are used up, so this call gets yes and removes draws 2, 4 and 5.
    EXPECT_TRUE(EventEditing::DeleteDraw(event, 2, edit));
    EXPECT_EQ(edit.Questions, (std::vector<std::string>{deleteDrawQuestion, deleteDrawQuestion}));
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Delete Draw"});
    EXPECT_EQ(edit.RightsChecked.back(), &Security::DrawDelete);
    EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(drawIDs(event.GeneratedDraws), (std::vector<int32_t>{1, 3}));

    // This call takes no prompts; deleting the main draw removes everything below it and empties
    // the snapshot.
    EventEditing::DeleteDrawWithSubDraws(event, 1);
    EXPECT_TRUE(event.Draws.empty());
    EXPECT_TRUE(event.GeneratedDraws.empty());
}

// A and B name each other as parent, forming a cycle. Deleting A still finishes, removes both, and
// leaves Main untouched.
TEST_F(EventEditingTest, DeletingADrawStopsAtAParentLoopFromAFile) {
    Event& event = t.AddEvent("Loop", t.StartDate, 0, 0, Event::MensSingles);
    event.AddDraw("A", 1, 2, Draw::KnockOut);
    event.AddDraw("B", 1, 1, Draw::KnockOut);
    event.AddDraw("Main", 0, 0, Draw::KnockOut);

    EventEditing::DeleteDrawWithSubDraws(event, 1);

    EXPECT_EQ(drawIDs(event.Draws), std::vector<int32_t>{3});
}

// CopyDraws replaces the target's draws with copies of the source's structure. Ids, names, types,
// parents and rounds are kept, the copies are owned by the target, and they hold no matches. The
// target's snapshot and exceptions are cleared. Only the DrawNew right is checked, with one undo
// label and no question, even though the target had generated matches.
TEST_F(EventEditingTest, CopyingDrawsCopiesTheStructureWithoutMatches) {
    Event& source = generatedWithPlateAndBowl();
    // Removing Bowl leaves the source with Main and Plate, ids 1 and 2.
    EventEditing::DeleteDrawWithSubDraws(source, 3);
    Event& target = singlesEvent(4, "Target");
    target.AddDraw("Old", 0, 0, Draw::RoundRobin);
    generate(target);
    EventGenerator::TakeGeneratedSnapshot(target);
    // The exception gives the target something that the copy must clear.
    target.SetDrawException(1, target.Teams[0].TeamID, "6-0");

    EXPECT_TRUE(EventEditing::CopyDraws(target, source, edit));

    EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{&Security::DrawNew});
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Copy Draws"});
    EXPECT_TRUE(edit.Questions.empty());
    ASSERT_EQ(drawIDs(target.Draws), (std::vector<int32_t>{1, 2}));
    for (size_t i = 0; i < target.Draws.size(); ++i) {
        const Draw& copy = target.Draws[i];
        const Draw& original = source.Draws[i];
        EXPECT_EQ(copy.Name, original.Name);
        EXPECT_EQ(copy.DrawType, original.DrawType);
        EXPECT_EQ(copy.ParentDrawID, original.ParentDrawID);
        EXPECT_EQ(copy.RoundDrop, original.RoundDrop);
        EXPECT_EQ(copy.Owner, &target);
        EXPECT_TRUE(copy.Matches.empty());
    }
    EXPECT_EQ(target.Draws[1].ParentDrawID, 1);
    EXPECT_EQ(target.Draws[1].RoundDrop, 1);
    EXPECT_TRUE(target.GeneratedDraws.empty());
    EXPECT_TRUE(target.Exceptions.empty());
    EXPECT_FALSE(source.Draws[0].Matches.empty()) << "the source is left alone";

    // The next new draw gets id 3, one past the highest copied id.
    const Draw* added = EventEditing::NewDraw(target, edit);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->DrawID, 3) << "the next id above the copied ones";
}

// The source's five deleted draws pushed its counter to 5, so Main is 6 and Plate, under 6, is 7.
// The copy keeps ids 6 and 7, and the target's next new draw gets 8, never reusing a copied id.
TEST_F(EventEditingTest, CopiedIdsAboveTheTargetsCounterAreNeverReused) {
    Event& source = t.AddEvent("Source", t.StartDate, 0, 0, Event::MensSingles);
    for (int32_t i = 0; i < 5; ++i)
        source.AddDraw("Gone", 0, 0, Draw::KnockOut);
    source.Draws.Clear();
    source.AddDraw("Main", 0, 0, Draw::KnockOut);
    source.AddDraw("Plate", 1, 6, Draw::KnockOut);
    Event& target = t.AddEvent("Target", t.StartDate, 0, 0, Event::MensSingles);

    ASSERT_TRUE(EventEditing::CopyDraws(target, source, edit));

    EXPECT_EQ(drawIDs(target.Draws), (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(EventEditing::NewDraw(target, edit)->DrawID, 8);
}

// Copying an event onto itself returns false and leaves matches, snapshot, exceptions and undo
// labels as they were.
TEST_F(EventEditingTest, CopyingAnEventOntoItselfDoesNothing) {
    Event& event = generatedWithPlateAndBowl();
    const size_t matches = matchCount(event.Draws);

    EXPECT_FALSE(EventEditing::CopyDraws(event, event, edit));

    EXPECT_TRUE(edit.UndoLabels.empty());
    EXPECT_EQ(matchCount(event.Draws), matches);
    EXPECT_EQ(event.GeneratedDraws.size(), 3u);
    EXPECT_EQ(event.Exceptions.size(), 1u);
}

// A new draw takes LastDrawID plus one, for example 7 gives 8, and is appended last. It has an
// empty name, is a knock-out and has no parent. Only the DrawNew right is checked, and no undo
// label is recorded.
TEST_F(EventEditingTest, NewDrawIsAnEmptyKnockOutMainDraw) {
    Event& event = t.AddEvent("E", t.StartDate, 0, 0, Event::MensSingles);
    event.LastDrawID = 7;

    const Draw* draw = EventEditing::NewDraw(event, edit);

    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw, &event.Draws.back());
    EXPECT_EQ(draw->DrawID, 8);
    EXPECT_EQ(draw->Name, "");
    EXPECT_EQ(draw->DrawType, Draw::KnockOut);
    EXPECT_EQ(draw->ParentDrawID, 0);
    EXPECT_EQ(draw->RoundDrop, 0);
    EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{&Security::DrawNew});
    EXPECT_TRUE(edit.UndoLabels.empty());
}

// NewEvent appends an empty event starting on the tournament's start date under the undo label New
// Event. Each DeleteEvent call checks the EventDelete right and asks its question, but only the
// accepted deletion adds an undo label.
TEST_F(EventEditingTest, NewAndDeletedEventsTakeAnUndoLevel) {
    Event* event = EventEditing::NewEvent(t, edit);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event, &t.Events.back());
    EXPECT_EQ(event->Name, "");
    EXPECT_EQ(event->StartDate, t.StartDate) << "a new event starts with the tournament, not today";
    EXPECT_TRUE(event->Draws.empty());
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"New Event"});
    EXPECT_TRUE(edit.Questions.empty());
    const int32_t id = event->EventID;

    // The first delete is answered no, the second yes.
    edit.Answers = {false, true};
    EXPECT_FALSE(EventEditing::DeleteEvent(t, id, edit));
    EXPECT_NE(t.FindEvent(id), nullptr);
    EXPECT_EQ(edit.UndoLabels.size(), 1u);
    EXPECT_TRUE(EventEditing::DeleteEvent(t, id, edit));
    EXPECT_EQ(t.FindEvent(id), nullptr);
    EXPECT_EQ(edit.UndoLabels, (std::vector<std::string>{"New Event", "Delete Event"}));
    const std::string question =
        "Are you sure you want to delete this event and all matches and teams related to it?";
    EXPECT_EQ(edit.Questions, (std::vector<std::string>{question, question}));
    EXPECT_EQ(edit.RightsChecked, (std::vector<int32_t Security::*>{
                                      &Security::EventNew, &Security::EventDelete, &Security::EventDelete}));
}

// With RightGranted false, each command checks exactly its own right and then returns failure. It
// asks nothing, records no undo label and leaves both events, the draws and the matches as they
// were. Copying draws checks DrawNew.
TEST_F(EventEditingTest, RefusedRightsChangeNothingAndAskNothing) {
    struct Case {
        const char* name;
        int32_t Security::*right;
        std::function<void(Event&, Event&)> run;
    };
    const std::vector<Case> cases = {
        {"new event", &Security::EventNew,
         [&](Event&, Event&) { EXPECT_EQ(EventEditing::NewEvent(t, edit), nullptr); }},
        {"delete event", &Security::EventDelete,
         [&](Event& e, Event&) { EXPECT_FALSE(EventEditing::DeleteEvent(t, e.EventID, edit)); }},
        {"new draw", &Security::DrawNew,
         [&](Event& e, Event&) { EXPECT_EQ(EventEditing::NewDraw(e, edit), nullptr); }},
        {"delete draw", &Security::DrawDelete,
         [&](Event& e, Event&) { EXPECT_FALSE(EventEditing::DeleteDraw(e, 1, edit)); }},
        {"copy draws", &Security::DrawNew,
         [&](Event& e, Event& other) { EXPECT_FALSE(EventEditing::CopyDraws(e, other, edit)); }},
    };
    // The lambdas take the events as parameters, so the cases list can be built before these
    // events exist.
    Event& event = generatedWithPlateAndBowl();
    Event& other = t.AddEvent("Other", t.StartDate, 0, 0, Event::MensSingles);
    other.AddDraw("Lone", 0, 0, Draw::RoundRobin);
    const size_t matches = matchCount(event.Draws);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case, so RightsChecked holds only this command's check.
        edit = ScriptedEditPrompts();
        edit.RightGranted = false;

        c.run(event, other);

        EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{c.right});
        EXPECT_TRUE(edit.Questions.empty());
        EXPECT_TRUE(edit.UndoLabels.empty());
        EXPECT_EQ(t.Events.size(), 2u);
        EXPECT_EQ(drawIDs(event.Draws), (std::vector<int32_t>{1, 2, 3}));
        EXPECT_EQ(matchCount(event.Draws), matches);
    }
}

// The time per match is stored under the given round class and clamped to the range 1 to 1435. For
// example, 45 stays 45, 0 and -7 become 1, and 5000 becomes 1435. The stored start date takes its
// day from StartDate and its time of day from StartTime.
TEST_F(EventEditingTest, EventSettingsAreStoredAndTheDurationIsClamped) {
    Event& event = t.AddEvent("Old", t.StartDate, 0, 0, Event::MensSingles);
    struct Case {
        int32_t roundClass, minutes, stored;
    };
    for (const Case& c : std::vector<Case>{{0, 45, 45}, {5, 0, 1}, {3, 5000, 1435}, {2, -7, 1}}) {
        SCOPED_TRACE(c.roundClass);
        EventSettings settings;
        settings.Name = "Open";
        settings.EventType = Event::MensSingles;
        settings.MinAge = 12;
        settings.MaxAge = 18;
        settings.RoundClass = c.roundClass;
        settings.RoundClassMinutes = c.minutes;
        settings.StartDate = DateTime::FromCalendar(2027, 7, 1, 23, 59);
        settings.StartTime = DateTime::FromCalendar(1999, 1, 1, 8, 30);

        EXPECT_EQ(EventEditing::ApplyEventSettings(event, settings, edit), EditOutcome::Applied);

        EXPECT_EQ(event.Name, "Open");
        EXPECT_EQ(event.MinAge, 12);
        EXPECT_EQ(event.MaxAge, 18);
        // Each case writes a different round class, so an earlier case's value cannot make a later
        // check pass.
        EXPECT_EQ(event.TimePerMatch[static_cast<size_t>(c.roundClass)], c.stored);
        EXPECT_EQ(event.StartDate, DateTime::FromCalendar(2027, 7, 1, 8, 30));
    }
    EXPECT_TRUE(edit.Questions.empty()) << "the type did not change";
}

// A draw's range that was never moved follows its event's start; one edited by hand stays.
TEST_F(EventEditingTest, AnUntouchedDrawRangeFollowsItsEventsStart) {
    // The draw range starts at the event start when the draw is added; the new start is a day
    // later at 10:00.
    const DateTime tournamentStart = DateTime::FromCalendar(2027, 6, 5, 9, 0);
    const DateTime eventStart = DateTime::FromCalendar(2027, 6, 6, 9, 0);
    const DateTime moved = DateTime::FromCalendar(2027, 6, 7, 10, 0);
    const DateTime byHand = DateTime::FromCalendar(2027, 6, 6, 14, 0);
    struct Case {
        const char* name;
        DateTime newStart;
        std::function<void(Draw&)> edit;
        DateTime expected;
        bool deep;
    };
    // A new start before the tournament's start moves the untouched range to the tournament's
    // start instead. The Deep flag on the one notice is true only in cases where the range moved.
    const std::vector<Case> cases = {
        {"untouched", moved, [](Draw&) {}, moved, true},
        {"back before the tournament: the tournament's start", DateTime::FromCalendar(2027, 6, 1, 9, 0),
         [](Draw&) {}, tournamentStart, true},
        {"start moved by hand", moved, [&](Draw& d) { d.DateRanges[0].Start = byHand; }, byHand, false},
        {"end set by hand", moved,
         [](Draw& d) { d.DateRanges[0].End = DateTime::FromCalendar(2027, 6, 9, 18, 0); }, eventStart, false},
        {"a second range", moved,
         [&](Draw& d) {
             // A second range makes the row count as edited, so the first range keeps its start.
             d.DateRanges.Add(std::make_unique<DateRange>(d, byHand, DateTime::Forever(), nullptr));
         },
         eventStart, false},
        {"the same start", eventStart, [](Draw&) {}, eventStart, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each case, since the loop adds a new event and draw every time.
        t.StartDate = tournamentStart;
        Event& event = t.AddEvent("Open", eventStart, 0, 0, Event::MensSingles);
        Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        ASSERT_EQ(draw.DateRanges[0].Start, eventStart);
        c.edit(draw);
        edit = ScriptedEditPrompts();
        EventSettings settings;
        settings.Name = "Open";
        settings.EventType = Event::MensSingles;
        settings.StartDate = c.newStart;
        settings.StartTime = c.newStart;

        EXPECT_EQ(EventEditing::ApplyEventSettings(event, settings, edit), EditOutcome::Applied);

        EXPECT_EQ(event.StartDate, c.newStart);
        EXPECT_EQ(draw.DateRanges[0].Start, c.expected);
        // ApplyEventSettings sends exactly one change notice per call.
        ASSERT_EQ(edit.Notices.size(), 1u);
        EXPECT_EQ(edit.Notices[0].Deep, c.deep) << "moved ranges reach the other desks with the draws";
    }
}

// A type change on an event with draws or teams asks one question. The other settings are stored
// whatever the answer. Yes returns Erased and empties draws, teams, snapshot and exceptions. No
// returns Declined and keeps the old type. Neither records an undo label.
TEST_F(EventEditingTest, ChangingTheEventTypeEmptiesTheEventOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // A new generated event per answer, so the No run cannot leave the Yes run an emptied
        // event.
        Event& event = generatedWithPlateAndBowl();
        edit = ScriptedEditPrompts();
        edit.Answers = {yes};
        EventSettings settings;
        settings.Name = "Mixed";
        settings.EventType = Event::MixedDoubles;
        settings.RoundClassMinutes = event.TimePerMatch[0];

        const auto outcome = EventEditing::ApplyEventSettings(event, settings, edit);

        EXPECT_EQ(edit.Questions, std::vector<std::string>{eventTypeQuestion});
        EXPECT_TRUE(edit.UndoLabels.empty());
        EXPECT_EQ(event.Name, "Mixed") << "the other settings are stored either way";
        EXPECT_EQ(outcome, yes ? EditOutcome::Erased : EditOutcome::Declined);
        EXPECT_EQ(event.EventType, yes ? Event::MixedDoubles : Event::MensSingles);
        EXPECT_EQ(event.Draws.size(), yes ? 0u : 3u);
        EXPECT_EQ(event.Teams.size(), yes ? 0u : 8u);
        EXPECT_EQ(event.GeneratedDraws.size(), yes ? 0u : 3u);
        EXPECT_EQ(event.Exceptions.size(), yes ? 0u : 1u);
    }

    // An event with no draw and no team has nothing to remove: it takes the type without a question.
    Event& empty = t.AddEvent("New", t.StartDate, 0, 0, Event::MensSingles);
    edit = ScriptedEditPrompts();
    EventSettings settings;
    settings.Name = "Mixed";
    settings.EventType = Event::MixedDoubles;
    settings.RoundClassMinutes = empty.TimePerMatch[0];
    EXPECT_EQ(EventEditing::ApplyEventSettings(empty, settings, edit), EditOutcome::Applied);
    EXPECT_TRUE(edit.Questions.empty());
    EXPECT_EQ(empty.EventType, Event::MixedDoubles);
}

// Names are sorted ignoring case. A and a tie, and come out in their order of insertion.
TEST_F(EventEditingTest, EventsAreListedByNameIgnoringCase) {
    for (const char* name : {"b", "A", "c", "a"})
        t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles);

    std::vector<std::string> names;
    for (const Event* event : EventEditing::EventsByName(t))
        names.push_back(event->Name);

    EXPECT_EQ(names, (std::vector<std::string>{"A", "a", "b", "c"}));
}

} // namespace
} // namespace mw::test
