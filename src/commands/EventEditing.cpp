#include "commands/EventEditing.h"

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Security.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

namespace mw::EventEditing {

namespace {

const char* const eventTypeQuestion = "Changing the event type will remove all draws and teams from this "
                                      "event are you sure you want to do this?";
const char* const deleteEventQuestion =
    "Are you sure you want to delete this event and all matches and teams related to it?";
const char* const deleteDrawQuestion = "Deleting the draw will do the following:\r\n"
                                       "Delete all sub draws\r\n"
                                       "Delete all matches in the draw\r\n"
                                       "Are you sure you want to continue?";
const char* const drawTypeQuestion =
    "Changing the draw type will erase all current matches and sub draws if changing to round robin\r\n"
    "You will have to re-generate this draw.\n"
    "You may lose data, are you sure you want to continue?";
const char* const alreadyParentMessage =
    "This draw is already the parent for the draw you are trying to assign.";

bool isEventType(int32_t type) {
    return type >= Event::MensSingles && type <= Event::MixedDoubles;
}

// Draw id 0 means "no parent", so no draw is ever a sub draw of it.
bool isSubDrawOf(const Draw& draw, int32_t parentDrawID) {
    return parentDrawID != 0 && draw.ParentDrawID == parentDrawID;
}

bool hasSubDraws(const Event& event, int32_t drawID) {
    return event.Draws.FindFirst([&](const Draw& d) { return isSubDrawOf(d, drawID); }) != nullptr;
}

// The draw's id and the ids of every draw below it; the set also stops at parent loops read from a file.
std::set<int32_t> drawAndSubDrawIDs(const Event& event, int32_t drawID) {
    std::set<int32_t> ids{drawID};
    std::vector<int32_t> pending{drawID};
    while (!pending.empty()) {
        const int32_t parent = pending.back();
        pending.pop_back();
        for (const Draw& draw : event.Draws) {
            if (isSubDrawOf(draw, parent) && ids.insert(draw.DrawID).second)
                pending.push_back(draw.DrawID);
        }
    }
    return ids;
}

void deleteDrawsWithIDs(DrawVector& draws, const std::set<int32_t>& ids) {
    for (size_t i = draws.size(); i-- > 0;) {
        if (ids.contains(draws[i].DrawID))
            draws.Delete(i);
    }
}

// Without its draws the event's snapshot and result log describe nothing, so they go too; otherwise
// a later result change would bring the old draws back.
void deleteAllDraws(Event& event) {
    event.Draws.Clear();
    event.GeneratedDraws.Clear();
    event.Exceptions.Clear();
}

// The matches (and, for round robin, the sub draws) go, and so do their snapshot copies, which a
// later result change would otherwise restore.
void eraseForTypeChange(Event& event, const Draw& draw, int32_t newType) {
    std::set<int32_t> ids{draw.DrawID};
    if (newType == Draw::RoundRobin) {
        ids = drawAndSubDrawIDs(event, draw.DrawID);
        std::set<int32_t> subDraws = ids;
        subDraws.erase(draw.DrawID);
        deleteDrawsWithIDs(event.Draws, subDraws);
    }
    deleteDrawsWithIDs(event.GeneratedDraws, ids);
}

struct ParentChoice {
    int32_t ParentDrawID = 0;
    int32_t RoundDrop = 0;
};

ParentChoice chooseParent(const Draw& draw, const DrawSettings& settings, int32_t roundDrop,
                          EditPrompts& prompts) {
    if (settings.ParentDrawID == 0)
        return {0, 0};
    // Keeping the parent the draw already has adds no link; refusing it would cut a working chain
    // whenever another control of the draw is edited.
    const bool newLink = settings.ParentDrawID != draw.ParentDrawID;
    if (newLink && hasSubDraws(*draw.Owner, draw.DrawID)) {
        prompts.ShowMessage(alreadyParentMessage);
        return {0, 0};
    }
    return {settings.ParentDrawID, roundDrop == 0 ? 1 : roundDrop};
}

void notifyEvent(EditPrompts& prompts, ChangeNotice::Action action, const Event& event, bool deep) {
    prompts.Notify(ChangeNotice::EventChanged(action, event.EventID, deep));
}

// A draw's one date range, never moved by hand, starts with its event (or the tournament when that is
// later) and goes on for ever: such a range moves with the event's start. True when one moved.
bool followEventStart(Event& event, DateTime start) {
    const DateTime tournamentStart = event.Owner->StartDate;
    const DateTime before = std::max(event.StartDate, tournamentStart);
    event.StartDate = start;
    const DateTime after = std::max(start, tournamentStart);
    bool moved = false;
    for (Draw& draw : event.Draws) {
        if (draw.DateRanges.size() != 1)
            continue;
        DateRange& range = draw.DateRanges[0];
        if (range.Start != before || !range.GoesForever() || range.Start == after)
            continue;
        range.Start = after;
        moved = true;
    }
    return moved;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

EditOutcome ApplyEventSettings(Event& event, const EventSettings& settings, EditPrompts& prompts) {
    event.Name = settings.Name;
    event.MinAge = settings.MinAge;
    event.MaxAge = settings.MaxAge;
    if (settings.RoundClass >= 0 && static_cast<size_t>(settings.RoundClass) < event.TimePerMatch.size())
        event.TimePerMatch[static_cast<size_t>(settings.RoundClass)] =
            std::clamp(settings.RoundClassMinutes, MinMinutesPerMatch, MaxMinutesPerMatch);
    const bool rangesMoved =
        followEventStart(event, settings.StartDate.Date().AddMs(settings.StartTime.TimeOfDayMs()));

    const auto outcome = [&](EditOutcome result) {
        notifyEvent(prompts, ChangeNotice::Action::Update, event,
                    rangesMoved || result == EditOutcome::Erased);
        return result;
    };
    if (settings.EventType == event.EventType || !isEventType(settings.EventType))
        return outcome(EditOutcome::Applied);
    // An event with no draw and no team loses nothing: a new event takes its type without a question.
    if (event.Draws.empty() && event.Teams.empty() && event.GeneratedDraws.empty()) {
        event.EventType = settings.EventType;
        return outcome(EditOutcome::Applied);
    }
    if (!prompts.AskYesNo(eventTypeQuestion))
        return outcome(EditOutcome::Declined);
    event.EventType = settings.EventType;
    deleteAllDraws(event);
    event.Teams.Clear();
    return outcome(EditOutcome::Erased);
}

Event* NewEvent(Tournament& tournament, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::EventNew))
        return nullptr;
    prompts.PushUndo("New Event");
    Event& event = tournament.AddEvent("", tournament.StartDate, 0, 0, Event::MensSingles);
    notifyEvent(prompts, ChangeNotice::Action::Add, event, true);
    return &event;
}

bool DeleteEvent(Tournament& tournament, int32_t eventID, EditPrompts& prompts) {
    if (!tournament.FindEvent(eventID))
        return false;
    if (!prompts.CheckRight(&Security::EventDelete))
        return false;
    if (!prompts.AskYesNo(deleteEventQuestion))
        return false;
    prompts.PushUndo("Delete Event");
    tournament.DeleteEvent(eventID);
    prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Delete, eventID, false));
    return true;
}

Draw* NewDraw(Event& event, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::DrawNew))
        return nullptr;
    Draw& draw = event.AddDraw("", 0, 0, Draw::KnockOut);
    notifyEvent(prompts, ChangeNotice::Action::Update, event, true);
    return &draw;
}

bool DeleteDraw(Event& event, int32_t drawID, EditPrompts& prompts) {
    if (!event.FindDraw(drawID))
        return false;
    if (!prompts.CheckRight(&Security::DrawDelete))
        return false;
    if (!prompts.AskYesNo(deleteDrawQuestion))
        return false;
    prompts.PushUndo("Delete Draw");
    DeleteDrawWithSubDraws(event, drawID);
    notifyEvent(prompts, ChangeNotice::Action::Update, event, true);
    return true;
}

void DeleteDrawWithSubDraws(Event& event, int32_t drawID) {
    const std::set<int32_t> ids = drawAndSubDrawIDs(event, drawID);
    deleteDrawsWithIDs(event.Draws, ids);
    deleteDrawsWithIDs(event.GeneratedDraws, ids);
}

EditOutcome ChangeDraw(Draw& draw, const DrawSettings& settings, EditPrompts& prompts) {
    Event& event = *draw.Owner;
    const int32_t roundDrop = std::max(settings.RoundDrop, 0);
    const int32_t type = settings.DrawType == Draw::RoundRobin ? Draw::RoundRobin : Draw::KnockOut;

    auto outcome = EditOutcome::Applied;
    if (type != draw.DrawType && !draw.Matches.empty()) {
        if (!prompts.AskYesNo(drawTypeQuestion))
            return EditOutcome::Declined;
        // The view's selection points into the matches about to go.
        draw.SelectedMatch = nullptr;
        draw.MarkedMatch = nullptr;
        draw.Matches.Clear();
        eraseForTypeChange(event, draw, type);
        outcome = EditOutcome::Erased;
    }

    draw.Name = settings.Name;
    ParentChoice parent = chooseParent(draw, settings, roundDrop, prompts);
    if (parent.ParentDrawID == draw.DrawID)
        parent = {0, 0};
    draw.ParentDrawID = parent.ParentDrawID;
    draw.RoundDrop = parent.RoundDrop;
    draw.DrawType = type;
    // Erasing took sub draws of the event with it; otherwise the draw alone changed.
    prompts.Notify(outcome == EditOutcome::Erased
                       ? ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true)
                       : ChangeNotice::DrawChanged(draw, true));
    return outcome;
}

bool CopyDraws(Event& target, const Event& source, EditPrompts& prompts) {
    // Copying builds the target's draws anew, so it is guarded like adding a draw.
    if (!prompts.CheckRight(&Security::DrawNew))
        return false;
    if (&source == &target)
        return false;
    prompts.PushUndo("Copy Draws");
    deleteAllDraws(target);
    for (const Draw& draw : source.Draws) {
        Draw& copy = target.Draws.Add(
            std::make_unique<Draw>(target, draw.DrawID, draw.RoundDrop, draw.ParentDrawID, draw.DrawType));
        copy.Name = draw.Name;
        target.LastDrawID = std::max(target.LastDrawID, draw.DrawID);
    }
    notifyEvent(prompts, ChangeNotice::Action::Update, target, true);
    return true;
}

std::vector<Event*> EventsByName(const Tournament& tournament) {
    std::vector<Event*> events;
    for (size_t i = 0; i < tournament.Events.size(); ++i)
        events.push_back(tournament.Events.At(i));
    std::stable_sort(events.begin(), events.end(),
                     [](const Event* a, const Event* b) { return lessIgnoringCase(a->Name, b->Name); });
    return events;
}

} // namespace mw::EventEditing
