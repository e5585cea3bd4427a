#pragma once

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "results/ChangeResult.h"

#include <cstdint>
#include <string>

namespace mw::fuzz {

// The tournament the peer messages target applies messages to, and whose records its seed messages
// carry: players, a generated knock-out event with a consolation draw and a result, a doubles round
// robin, a venue with courts and an entry cost. Small, so that a run spends its time on the messages;
// large enough that a message dropping most of it asks for a copy to be kept.
inline void BuildPeerTournament(Tournament& t) {
    t.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
    // The generator's table, inline: the fuzzer runs from any folder.
    ParseGenerateTemplate(t, "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n");
    Venue& hall = t.AddVenue("Galewood Hall", "Main road 1");
    for (int32_t i = 0; i < 3; ++i)
        hall.AddCourt().Name = "Court " + std::to_string(i + 1);
    t.AddCost("Entry", 10, 0, false, true);
    t.AddPlayer("Shared", "Player 1");
    t.AddPlayer("Shared", "Player 2");

    Event& singles = t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
    for (int32_t seed = 1; seed <= 8; ++seed)
        singles.AddTeam(seed, t.AddPlayer("Seed", std::to_string(seed)).PlayerID, 0);
    const Draw& main = singles.AddDraw("Main", 0, 0, Draw::KnockOut);
    singles.AddDraw("Consolation", 1, main.DrawID, Draw::KnockOut);

    Event& doubles = t.AddEvent("Mixed Doubles", t.StartDate, 0, 0, Event::MixedDoubles);
    for (int32_t pair = 1; pair <= 3; ++pair) {
        const int32_t first = t.AddPlayer("Pair " + std::to_string(pair), "A").PlayerID;
        doubles.AddTeam(0, first, t.AddPlayer("Pair " + std::to_string(pair), "B").PlayerID);
    }
    doubles.AddDraw("Group", 0, 0, Draw::RoundRobin);

    ScriptedGenerationPrompts prompts;
    MissingPartnerMemory memory;
    EventGenerator generator(t, prompts, memory);
    generator.GenerateEvent(singles, false);
    EventGenerator::TakeGeneratedSnapshot(singles);
    generator.GenerateEvent(doubles, false);
    EventGenerator::TakeGeneratedSnapshot(doubles);

    // One result, and one match on a court, so that the records carry both.
    Match& first = singles.Draws[0].Matches[0];
    first.VenueID = hall.VenueID;
    first.CourtID = hall.Courts[0].CourtID;
    const int32_t firstID = first.MatchID;
    const int32_t winner = first.Team1ID != 0 ? first.Team1ID : first.Team2ID;
    if (winner != 0)
        ChangeResult(singles, firstID, winner, "6-4 6-3");
    t.RefreshAllPlayerCosts();
}

} // namespace mw::fuzz
