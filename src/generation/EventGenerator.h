#pragma once

#include "generation/GenerationPrompts.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace mw {

class MatchNumbers;

class Draw;
class Event;
class Match;
class Tournament;

// Builds the draws of events: the two generation commands, event validation, the order in which the
// draws of an event are built, match numbering and the generated-draw snapshot.
class EventGenerator {
public:
    EventGenerator(Tournament& tournament, GenerationPrompts& prompts, MissingPartnerMemory& memory);

    // The "Generate All Draws" command; false when it stopped (a refusal, a failure shown, Cancel).
    bool GenerateAllEvents();
    // The single-event command.
    bool GenerateOneEvent(Event& event);

    // Returns the event's main draw or raises mw::Error with the user's message.
    Draw& ValidateEvent(Event& event, bool ask);
    // False when the seeding dialog was cancelled.
    bool GenerateEvent(Event& event, bool ask);
    // Builds one draw, then its sub draws when it is a knock-out draw.
    void GenerateDraw(Event& event, Draw& draw);

    // The one-team warning is shown until the user ticks its box during a command.
    void EnableOneTeamWarning() { oneTeamWarning_ = true; }

    // Slots a draw needs: complete teams (or feeding matches of a sub draw); for knock-out 4 for 2 to 4
    // entrants, else the smallest 8 * 2^k that holds them.
    static int32_t DrawSize(const Event& event, const Draw& draw);
    // Gives every match of the tournament the numbers 1..N in event, draw, match order and makes
    // every feeder follow its match.
    static void RenumberMatches(Tournament& tournament);
    // Empties the snapshot and the result log, copies the draws and saves each team's entry round.
    static void TakeGeneratedSnapshot(Event& event);

private:
    void confirmMissingPartners(Event& event);
    void generateDraw(Event& event, Draw& draw, std::set<const Draw*>& built, MatchNumbers& numbers);

    Tournament& tournament_;
    GenerationPrompts& prompts_;
    MissingPartnerMemory& memory_;
    bool oneTeamWarning_ = true;
    // While every event is generated (and renumbered at the end): the highest match number so far.
    std::optional<int32_t> runHighest_;
};

} // namespace mw
