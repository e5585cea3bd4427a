#pragma once

#include "model/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Draw;
class EditPrompts;
class Event;
class Match;
class Security;

// The result commands of the draw window and the court board, each with its rights check, questions
// and undo level, over the results operations. Commands take match numbers: a change of result
// replaces the event's match objects.
namespace ResultCommands {

enum class Slot { Team1, Team2 };

// One entry of a match slot's list: "Not Assigned", a team of the event, or "From (n)".
struct SlotChoice {
    enum class Kind { NotAssigned, Team, FromMatch };
    Kind What = Kind::NotAssigned;
    int32_t ID = 0;
    std::string Caption;
};

// "Not Assigned", every team of the event by its display name, and "From (n)" for every match of the
// draw and, for a sub draw, of its parent draw.
std::vector<SlotChoice> SlotChoices(const Draw& draw);

// The teams a winner can be chosen from: those in the match's slots.
std::vector<int32_t> WinnerChoices(const Match& match);

// Sets (or, when the match has one, changes) the winner with the score text; `right` is the right of
// the page asking. Nothing chosen is refused with a message; a lone team and an empty score are
// confirmed first. True when the result was applied.
bool SetWinner(Event& event, int32_t matchID, std::optional<int32_t> winnerTeamID, const std::string& score,
               int32_t Security::*right, EditPrompts& prompts);

// Clears the match's result and everything that followed from it, once confirmed.
bool ResetMatch(Event& event, int32_t matchID, int32_t Security::*right, EditPrompts& prompts);

// The winner of the whole draw chosen by hand (0 = none), once confirmed.
bool ChooseDrawWinner(Draw& draw, int32_t teamID, EditPrompts& prompts);

// A hand-made change of a match's team or feeder in one slot, made on the match and on its copy in the
// generated-draw snapshot so that later replays keep it. A decided match is reset first, once confirmed.
bool ChangeSlot(Event& event, int32_t matchID, Slot slot, const SlotChoice& choice, EditPrompts& prompts);

// A corrected score text; for a decided match it also goes into the result log, so replays keep it.
void EditScore(Event& event, Match& match, const std::string& score, EditPrompts& prompts);

void ChangeStartTime(Match& match, DateTime startTime, EditPrompts& prompts);

// The venue chosen for the match by hand (0: "Not Assigned") and its notes, kept on the match as typed.
void ChangeVenue(Match& match, int32_t venueID, EditPrompts& prompts);
void ChangeNotes(Match& match, const std::string& notes, EditPrompts& prompts);

// The team first in the standings of a round robin whose every match is decided and which has no winner
// yet; nothing otherwise (a knock-out draw gets its winner from its final).
std::optional<int32_t> StandingsWinner(const Draw& draw);

// Offers the first of a finished round robin's standings as the draw's winner; the organiser confirms.
// True when the winner was set.
bool OfferStandingsWinner(Draw& draw, EditPrompts& prompts);

} // namespace ResultCommands

} // namespace mw
