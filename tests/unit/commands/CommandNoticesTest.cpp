/*
 * Verifies the change notices that each editing command hands to its prompts object, which a
 * sharing peer would receive. NoticeWorld, a ResultFixture extended with a generated eight-team
 * event, a four-team second event, a two-court hall and open-ended date ranges, supplies the
 * objects and notice builders. A table of cases each runs one command on a fresh world and returns
 * the notices it expects. The loop then compares those with what ScriptedEditPrompts recorded,
 * order included. A notice carries an action, ids and a deep flag that tells whether the object's
 * contents go with it.
 */
#include "commands/CourtBoard.h"
#include "commands/DateRangeEditing.h"
#include "commands/EventEditing.h"
#include "commands/EventPriorities.h"
#include "commands/PlayerEditing.h"
#include "commands/ResultCommands.h"
#include "commands/TournamentEditing.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "support/NoticePrinting.h"
#include "unit/results/ResultFixture.h"

#include <functional>

namespace mw::test {
namespace {

using Notice = ChangeNotice;
using Action = ChangeNotice::Action;

// A tournament with a generated eight-team event, a second event, a hall with two courts and a range
// on the main draw and on a player. Each case runs on a world of its own.
class NoticeWorld : public ResultFixture {
public:
    // The hall is added first so that t.Venues[0] exists for the court board case, and the first
    // event is generated so that its main draw has first-round matches to command.
    NoticeWorld() {
        Venue& hall = t.AddVenue("Hall", "");
        hall.AddCourt();
        hall.AddCourt();
        Event& e = eventWithMain(8);
        generate(e);
        event = &e;
        other = &eventWithMain(4, "Ladies Singles");
        // Add returns the new range; ending it at DateTime::Forever gives the main draw an
        // open-ended range for the range cases to move.
        main().DateRanges.Add(std::make_unique<DateRange>(main())).End = DateTime::Forever();
        // The player's only range also runs forever, which is why deleting it is refused in a case
        // below.
        player().Availability.Add(std::make_unique<PlayerDateRange>(player())).End = DateTime::Forever();
    }

    Draw& main() { return event->Draws[0]; }
    Match& first() { return at(main(), 0, 0); }
    Player& player() { return t.Players[0]; }
    // Builds an update notice for a whole event; deep says whether the draws and matches inside go
    // with it.
    Notice eventNotice(const Event& e, bool deep) {
        return Notice::EventChanged(Action::Update, e.EventID, deep);
    }
    // Player notices in these cases are always deep updates.
    Notice playerNotice(int32_t id) { return Notice::PlayerChanged(Action::Update, id, true); }

    // Overriding gtest's pure virtual TestBody lets a NoticeWorld be built directly inside each
    // case; the using lines below make the fixture's members reachable from the case lambdas.
    void TestBody() override {}
    using ResultFixture::clock;
    using ResultFixture::play;
    using ResultFixture::t;

    Event* event = nullptr;
    Event* other = nullptr;
    // Built on the base class's tournament, which exists before any member of this class.
    CourtBoard board{t};
    ScriptedEditPrompts edit;
};

// What a sharing peer is told after each command: one notice per changed object, with the object's
// ids and whether what it contains goes with it. A refused command tells nothing.
TEST(CommandNoticesTest, EachCommandTellsWhatItChanged) {
    struct Case {
        const char* Name;
        // Runs the command and returns the notices it should have raised.
        std::function<std::vector<Notice>(NoticeWorld&)> Run;
    };
    using ResultCommands::Slot;
    using ResultCommands::SlotChoice;
    const std::vector<Case> cases = {
        {"set winner",
         [](NoticeWorld& f) {
             // A result expects one deep notice for the whole event, not a match notice.
             ResultCommands::SetWinner(*f.event, f.first().MatchID, f.first().Team1ID, "6-0",
                                       &Security::DrawSetWinner, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"reset a match",
         [](NoticeWorld& f) {
             // The match is played first so that there is a result to reset.
             f.play(f.first(), f.first().Team1ID);
             ResultCommands::ResetMatch(*f.event, f.first().MatchID, &Security::DrawSetWinner, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"choose the draw winner",
         [](NoticeWorld& f) {
             // Choosing a draw winner is reported on the draw alone, shallow.
             ResultCommands::ChooseDrawWinner(f.main(), f.first().Team1ID, f.edit);
             return std::vector{Notice::DrawChanged(f.main(), false)};
         }},
        {"change a slot of an undecided match",
         [](NoticeWorld& f) {
             // On an undecided match the slot change stays within the draw: one deep draw notice.
             ResultCommands::ChangeSlot(*f.event, f.first().MatchID, Slot::Team2,
                                        {SlotChoice::Kind::NotAssigned, 0, ""}, f.edit);
             return std::vector{Notice::DrawChanged(f.main(), true)};
         }},
        {"change a slot of a decided match resets it through the event",
         [](NoticeWorld& f) {
             // Once the match is decided, the same change resets it, which is reported as a deep
             // notice for the whole event instead.
             f.play(f.first(), f.first().Team1ID);
             ResultCommands::ChangeSlot(*f.event, f.first().MatchID, Slot::Team2,
                                        {SlotChoice::Kind::NotAssigned, 0, ""}, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"edit a score",
         [](NoticeWorld& f) {
             // A score or start time change gives a deep match notice; the venue and notes changes
             // below give shallow ones.
             ResultCommands::EditScore(*f.event, f.first(), "6-1", f.edit);
             return std::vector{Notice::MatchChanged(f.first(), true)};
         }},
        {"change a start time",
         [](NoticeWorld& f) {
             ResultCommands::ChangeStartTime(f.first(), f.clock.Now().AddHours(2), f.edit);
             return std::vector{Notice::MatchChanged(f.first(), true)};
         }},
        {"change a venue",
         [](NoticeWorld& f) {
             ResultCommands::ChangeVenue(f.first(), 0, f.edit);
             return std::vector{Notice::MatchChanged(f.first(), false)};
         }},
        {"change notes",
         [](NoticeWorld& f) {
             ResultCommands::ChangeNotes(f.first(), "Umpire: J. Reed", f.edit);
             return std::vector{Notice::MatchChanged(f.first(), false)};
         }},
        {"new event",
         [](NoticeWorld& f) {
             // The expected notice is built after the command runs, so it can use the new event's
             // id.
             const Event* added = EventEditing::NewEvent(f.t, f.edit);
             return std::vector{Notice::EventChanged(Action::Add, added->EventID, true)};
         }},
        {"delete an event",
         [](NoticeWorld& f) {
             // The id is read before the delete, after which the event is gone; the delete notice
             // is shallow.
             const int32_t id = f.other->EventID;
             EventEditing::DeleteEvent(f.t, id, f.edit);
             return std::vector{Notice::EventChanged(Action::Delete, id, false)};
         }},
        {"event fields",
         [](NoticeWorld& f) {
             EventSettings settings{"Renamed",          f.event->EventType, 0, 0, 0, 30,
                                    f.event->StartDate, f.event->StartDate};
             // Settings that keep the event type give a shallow event notice.
             EventEditing::ApplyEventSettings(*f.event, settings, f.edit);
             return std::vector{f.eventNotice(*f.event, false)};
         }},
        {"event type change erases the draws",
         [](NoticeWorld& f) {
             EventSettings settings{
                 "Open", Event::MensDoubles, 0, 0, 0, 30, f.event->StartDate, f.event->StartDate};
             // Switching to a doubles type erases the draws, so the notice turns deep.
             EventEditing::ApplyEventSettings(*f.event, settings, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"new draw",
         [](NoticeWorld& f) {
             EventEditing::NewDraw(*f.other, f.edit);
             return std::vector{f.eventNotice(*f.other, true)};
         }},
        {"delete a draw",
         [](NoticeWorld& f) {
             EventEditing::DeleteDraw(*f.event, f.main().DrawID, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"rename a draw",
         [](NoticeWorld& f) {
             // Renaming keeps the knockout type, so only the draw is reported, deep.
             EventEditing::ChangeDraw(f.main(), {"Championship", 0, 0, Draw::KnockOut}, f.edit);
             return std::vector{Notice::DrawChanged(f.main(), true)};
         }},
        {"draw type change erases its matches",
         [](NoticeWorld& f) {
             EventEditing::ChangeDraw(f.main(), {"Main", 0, 0, Draw::RoundRobin}, f.edit);
             return std::vector{f.eventNotice(*f.event, true)};
         }},
        {"copy draws",
         [](NoticeWorld& f) {
             // Only the event passed first is reported, deep.
             EventEditing::CopyDraws(*f.other, *f.event, f.edit);
             return std::vector{f.eventNotice(*f.other, true)};
         }},
        {"move a draw's range",
         [](NoticeWorld& f) {
             DateRangeEditing::SetStart(f.main().DateRanges[0], f.clock.Now(), f.clock.Now().AddHours(-1),
                                        f.edit);
             return std::vector{Notice::DrawChanged(f.main(), true)};
         }},
        {"a range change that is not valid",
         [](NoticeWorld& f) {
             // This call differs only in its last time, an hour later rather than earlier; it is
             // refused as invalid and raises nothing.
             DateRangeEditing::SetStart(f.main().DateRanges[0], f.clock.Now(), f.clock.Now().AddHours(1),
                                        f.edit);
             return std::vector<Notice>{};
         }},
        {"split a player's range",
         [](NoticeWorld& f) {
             // The range's start is moved to now before the split; the split is reported as one
             // deep notice for the range's player.
             PlayerDateRange& range = f.player().Availability[0];
             range.Start = f.clock.Now();
             DateRangeEditing::Split(range, f.clock.Now().AddHours(-1), f.edit);
             return std::vector{f.playerNotice(f.player().PlayerID)};
         }},
        {"deleting the range that goes forever is refused",
         [](NoticeWorld& f) {
             DateRangeEditing::DeleteRange(f.player().Availability[0], DateRangeEditing::Chart::Availability,
                                           f.edit);
             return std::vector<Notice>{};
         }},
        {"put a match on a court",
         [](NoticeWorld& f) {
             f.board.SelectVenue(f.t.Venues[0].VenueID);
             f.board.SelectCourt(1);
             // Putting a match on a court reports the match, deep, followed by one player notice
             // built from each team id.
             f.board.Assign(f.first().MatchID, AssignFrom::Grid, f.edit);
             return std::vector{Notice::MatchChanged(f.first(), true), f.playerNotice(f.first().Team1ID),
                                f.playerNotice(f.first().Team2ID)};
         }},
        {"event priorities",
         [](NoticeWorld& f) {
             EventPriorities dialog(f.t);
             // Row 1 selects the second event, the only one reported, shallow.
             dialog.SelectRows({1});
             dialog.SetPriorityText("3");
             dialog.Apply(f.t, f.edit);
             return std::vector{f.eventNotice(*f.other, false)};
         }},
        {"a player's field",
         [](NoticeWorld& f) {
             PlayerEditing::SetField(f.player(), &Player::Club, std::string("North"), f.edit);
             return std::vector{f.playerNotice(f.player().PlayerID)};
         }},
        {"a player's cost",
         [](NoticeWorld& f) {
             // The cost is added directly on t, outside the prompts, so only SetCost raises a
             // notice.
             const int32_t dinner = f.t.AddCost("Dinner", 25, 0, true, false).CostID;
             PlayerEditing::SetCost(f.player(), dinner, 2, f.edit);
             return std::vector{f.playerNotice(f.player().PlayerID)};
         }},
        {"a player enters an event",
         [](NoticeWorld& f) {
             // The new player is also added directly; entering an event is reported on the event,
             // deep, with no player notice.
             PlayerEditing::EnterEvent(f.t.AddPlayer("Dee", "Fox"), *f.other, 0, 0, f.clock.Now(), f.edit);
             return std::vector{f.eventNotice(*f.other, true)};
         }},
        {"a tournament field",
         [](NoticeWorld& f) {
             TournamentEditing::SetField(f.t, &Tournament::Name, std::string("Club Open"), f.edit);
             // Setting the same name a second time changes nothing and raises no second notice.
             TournamentEditing::SetField(f.t, &Tournament::Name, std::string("Club Open"), f.edit);
             return std::vector{Notice::TournamentChanged(false)};
         }},
        {"time per match goes into every event",
         [](NoticeWorld& f) {
             TournamentEditing::SetTimePerMatch(f.t, 4, 45, f.edit);
             // The tournament notice comes first, then one shallow notice per event in event
             // order.
             return std::vector{Notice::TournamentChanged(false), f.eventNotice(*f.event, false),
                                f.eventNotice(*f.other, false)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh world for each case keeps one command's changes and notices out of the next.
        NoticeWorld f;
        // Run executes the command and only then builds the expected notices, so those can use ids
        // the command made.
        const std::vector<Notice> expected = c.Run(f);
        EXPECT_EQ(f.edit.Notices, expected);
    }
}

TEST(CommandNoticesTest, ARefusedRightTellsNothing) {
    NoticeWorld f;
    f.edit.RightGranted = false;
    // With the right refused, both commands fail and nothing is recorded.
    EXPECT_FALSE(ResultCommands::SetWinner(*f.event, f.first().MatchID, f.first().Team1ID, "6-0",
                                           &Security::DrawSetWinner, f.edit));
    EXPECT_EQ(EventEditing::NewEvent(f.t, f.edit), nullptr);
    EXPECT_TRUE(f.edit.Notices.empty());
}

} // namespace
} // namespace mw::test
