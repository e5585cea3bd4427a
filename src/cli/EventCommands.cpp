/*
 * The event and draw commands read their field texts with ReadFields before the file is opened, so
 * a bad field is a usage error (exit 2) that never touches the tournament. Each edit starts from
 * the record's current values and lays the given fields over them. It then hands the whole set to
 * EventEditing inside CommandSession::Change, under the Events tab's security. Add commands print
 * the new record's identifier only after the change succeeded.
 */
#include "cli/EventCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/ListsText.h"
#include "cli/RecordFields.h"
#include "cli/RecordLookup.h"
#include "commands/EventEditing.h"
#include "model/Tournament.h"

#include <ostream>

namespace mw {

namespace {

// The page's controls as they show the event; no round class's minutes are being edited.
EventChange changeOf(const Event& event) {
    EventChange change;
    change.Settings.Name = event.Name;
    change.Settings.EventType = event.EventType;
    change.Settings.MinAge = event.MinAge;
    change.Settings.MaxAge = event.MaxAge;
    change.Settings.RoundClass = -1;
    // The event's StartDate fills both the start date and the start time.
    change.Settings.StartDate = change.Settings.StartTime = event.StartDate;
    change.TimePerMatch = event.TimePerMatch;
    return change;
}

// The page applies its settings with the minutes of one round class at a time. False when the type
// question was answered No.
bool applyChange(Event& event, EventChange change, EditPrompts& prompts) {
    // The settings go in first with RoundClass -1, so the event's other settings and the type
    // question come before any minutes.
    if (EventEditing::ApplyEventSettings(event, change.Settings, prompts) == EditOutcome::Declined)
        return false;
    // Only round classes whose minutes differ are sent, one at a time. With the event at
    // "30,30,30,30,30,60" and "30,30,30,30,45,60" given, only round class 4 is applied, with 45
    // minutes.
    for (size_t roundClass = 0; roundClass < change.TimePerMatch.size(); ++roundClass) {
        if (change.TimePerMatch[roundClass] == event.TimePerMatch[roundClass])
            continue;
        change.Settings.RoundClass = static_cast<int32_t>(roundClass);
        change.Settings.RoundClassMinutes = change.TimePerMatch[roundClass];
        EventEditing::ApplyEventSettings(event, change.Settings, prompts);
    }
    return true;
}

bool editEvent(Event& event, const std::vector<FieldChange<EventChange>>& changes, EditPrompts& prompts) {
    // Starting from the event's own values keeps every field that is not given as it was.
    EventChange change = changeOf(event);
    ApplyFields(changes, change, prompts);
    return applyChange(event, change, prompts);
}

DrawSettings settingsOf(const Draw& draw) {
    // The draw's name, parent, round drop and type, in the order of DrawSettings' members.
    return {draw.Name, draw.ParentDrawID, draw.RoundDrop, draw.DrawType};
}

// The page offers as parent "No Parent (Main Draw)" and the event's other draws.
bool parentOffered(const Draw& draw, int32_t parentDrawID, std::ostream& err) {
    // 0 is "No Parent (Main Draw)".
    if (parentDrawID == 0)
        return true;
    if (parentDrawID == draw.DrawID) {
        err << "A draw cannot be its own parent.\n";
        return false;
    }
    // Any other parent must be a draw of the same event, looked up on the draw's owner.
    return LookUpDraw(*draw.Owner, parentDrawID, err) != nullptr;
}

bool editDraw(Draw& draw, const std::vector<FieldChange<DrawSettings>>& changes, EditPrompts& prompts,
              std::ostream& err) {
    DrawSettings settings = settingsOf(draw);
    ApplyFields(changes, settings, prompts);
    // The parent is checked after the fields are laid over, so the check sees either the value
    // given or the present one.
    return parentOffered(draw, settings.ParentDrawID, err) &&
           EventEditing::ChangeDraw(draw, settings, prompts) != EditOutcome::Declined;
}

} // namespace

int EventAddCommand(const std::string& fileName, const std::vector<std::string>& fields, std::ostream& out,
                    std::ostream& err) {
    const auto changes = ReadFields(EventFields(), fields, "an event", err);
    if (!changes)
        return ExitUsage;
    // A new event has no draws or teams for the type question to warn about.
    CommandSession run(out, err, EditingAnswers(true));
    int32_t eventID = 0;
    const int status = run.Change(fileName, &Security::EventsTab, [&] {
        // NewEvent refuses with null. The identifier is kept before the fields are applied, so it
        // can be printed after the change.
        Event* event = EventEditing::NewEvent(run.Current(), run.Edits());
        if (!event)
            return false;
        eventID = event->EventID;
        return editEvent(*event, *changes, run.Edits());
    });
    if (status == ExitSuccess)
        out << eventID << '\n';
    return status;
}

int EventEditCommand(const std::string& fileName, int32_t eventID, const std::vector<std::string>& fields,
                     bool yes, std::ostream& out, std::ostream& err) {
    // An edit with no fields would change nothing, so it is refused as a usage error.
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(EventFields(), fields, "an event", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::EventsTab, [&] {
        Event* event = LookUpEvent(run.Current(), eventID, err);
        return event && editEvent(*event, *changes, run.Edits());
    });
}

int EventDeleteCommand(const std::string& fileName, int32_t eventID, bool yes, std::ostream& out,
                       std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::EventsTab, [&] {
        // The lookup tells on err about an unknown event before DeleteEvent runs.
        return LookUpEvent(run.Current(), eventID, err) &&
               EventEditing::DeleteEvent(run.Current(), eventID, run.Edits());
    });
}

int EventListCommand(const std::string& fileName, bool json, std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    // Show only reads the tournament; the lambda picks JSON or text.
    return run.Show(fileName,
                    [json](const Tournament& t) { return json ? JsonText(EventsJson(t)) : EventsText(t); });
}

int DrawAddCommand(const std::string& fileName, int32_t eventID, const std::vector<std::string>& fields,
                   std::ostream& out, std::ostream& err) {
    const auto changes = ReadFields(DrawFields(), fields, "a draw", err);
    if (!changes)
        return ExitUsage;
    // The command has no --yes, so any question gets the answer given without it.
    CommandSession run(out, err, EditingAnswers(false));
    int32_t drawID = 0;
    const int status = run.Change(fileName, &Security::EventsTab, [&] {
        Event* event = LookUpEvent(run.Current(), eventID, err);
        // NewDraw runs only when the event exists.
        Draw* draw = event ? EventEditing::NewDraw(*event, run.Edits()) : nullptr;
        if (!draw)
            return false;
        drawID = draw->DrawID;
        return editDraw(*draw, *changes, run.Edits(), err);
    });
    if (status == ExitSuccess)
        out << drawID << '\n';
    return status;
}

int DrawEditCommand(const std::string& fileName, int32_t eventID, int32_t drawID,
                    const std::vector<std::string>& fields, bool yes, std::ostream& out, std::ostream& err) {
    if (NoFieldsGiven(fields, err))
        return ExitUsage;
    const auto changes = ReadFields(DrawFields(), fields, "a draw", err);
    if (!changes)
        return ExitUsage;
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::EventsTab, [&] {
        const Event* event = LookUpEvent(run.Current(), eventID, err);
        // The draw is looked up in that event only, so a draw of another event is refused.
        Draw* draw = event ? LookUpDraw(*event, drawID, err) : nullptr;
        return draw && editDraw(*draw, *changes, run.Edits(), err);
    });
}

int DrawDeleteCommand(const std::string& fileName, int32_t eventID, int32_t drawID, bool yes,
                      std::ostream& out, std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::EventsTab, [&] {
        Event* event = LookUpEvent(run.Current(), eventID, err);
        // Both lookups run before DeleteDraw, so an unknown event or draw is told on err.
        return event && LookUpDraw(*event, drawID, err) &&
               EventEditing::DeleteDraw(*event, drawID, run.Edits());
    });
}

} // namespace mw
