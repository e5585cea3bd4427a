#pragma once

#include "model/DateTime.h"
#include "model/Draw.h"
#include "model/Event.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class EditPrompts;
class Tournament;

// What the events page shows for one event.
struct EventSettings {
    std::string Name;
    int32_t EventType = Event::MensSingles; // 1..5
    int32_t MinAge = 0;
    int32_t MaxAge = 0;
    // Index into Event::TimePerMatch of the round class being edited, with its minutes.
    int32_t RoundClass = 0;
    int32_t RoundClassMinutes = 30;
    // Only the date part of StartDate and the time part of StartTime are used.
    DateTime StartDate;
    DateTime StartTime;
};

// What the events page shows for one draw.
struct DrawSettings {
    std::string Name;
    int32_t ParentDrawID = 0; // 0 is "No Parent (Main Draw)"
    int32_t RoundDrop = 0;
    int32_t DrawType = Draw::KnockOut;
};

// How an edit that may ask first ended; the window reloads from the model unless it was Applied.
enum class EditOutcome {
    Applied,
    // The change was made and erased draws, matches (or teams): reload the lists.
    Erased,
    // The user answered No: the part that asked was left as it was.
    Declined,
};

// The editing rules of the events page: they keep an event generatable (one main draw, sub draws
// naming a parent and a knock-out round, no parent cycles) and leave no stale matches behind.
namespace EventEditing {

inline constexpr int32_t MinMinutesPerMatch = 1;
inline constexpr int32_t MaxMinutesPerMatch = 1435;

// Stores the settings; a different event type is asked about, and on Yes the event loses its draws,
// teams, generated snapshot and result log. The other settings are stored either way.
EditOutcome ApplyEventSettings(Event& event, const EventSettings& settings, EditPrompts& prompts);

// Null when the rights check refused.
Event* NewEvent(Tournament& tournament, EditPrompts& prompts);
// True when the event was deleted.
bool DeleteEvent(Tournament& tournament, int32_t eventID, EditPrompts& prompts);

// Null when the rights check refused.
Draw* NewDraw(Event& event, EditPrompts& prompts);
// True when the draw was deleted (with its sub draws).
bool DeleteDraw(Event& event, int32_t drawID, EditPrompts& prompts);
// Deletes the draw, every draw below it and their generated snapshot copies, without asking.
void DeleteDrawWithSubDraws(Event& event, int32_t drawID);

// Applies the draw controls to the draw (see the rules in the .cpp).
EditOutcome ChangeDraw(Draw& draw, const DrawSettings& settings, EditPrompts& prompts);

// Replaces the target's draws by match-less copies of the source's; false when nothing was done.
bool CopyDraws(Event& target, const Event& source, EditPrompts& prompts);

// The tournament's events sorted by name (ignoring case; equal names keep their order).
std::vector<Event*> EventsByName(const Tournament& tournament);

} // namespace EventEditing

} // namespace mw
