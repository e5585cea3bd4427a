#include "fuzz/FuzzSupport.h"
#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Tournament.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using mw::fuzz::Require;

// Knock-out draws have 4, 8, 16... slots; larger tables are read and validated, but generating them
// would only slow the search down.
constexpr int32_t LargestGeneratedSize = 64;

// A singles event whose teams are seeded 1..teams, with a knock-out main draw and a consolation draw
// fed by the losers of the first round each team plays.
void AddEvent(mw::Tournament& tournament, int32_t teams) {
    mw::Event& event = tournament.AddEvent("Event of " + std::to_string(teams), tournament.StartDate, 0, 0,
                                           mw::Event::MensSingles);
    for (int32_t rank = 1; rank <= teams; ++rank) {
        const mw::Player& player = tournament.AddPlayer("P" + std::to_string(rank), event.Name);
        event.AddTeam(0, player.PlayerID, 0).AutoRank = rank;
    }
    const mw::Draw& main = event.AddDraw("Main", 0, 0, mw::Draw::KnockOut);
    event.AddDraw("Consolation", 1, main.DrawID, mw::Draw::KnockOut);
}

// Per slot count in the table: an event with byes in most first-round matches, one with a few, and a
// full one.
void AddEvents(mw::Tournament& tournament) {
    for (int32_t size = 4; size <= LargestGeneratedSize; size *= 2) {
        if (!tournament.TemplateTable.contains(size))
            continue;
        for (const int32_t teams : {size / 2 + 1, size - 1, size})
            AddEvent(tournament, teams);
    }
}

// Generation only ever links a match to teams and matches of its own event.
void RequireLinksInsideTheEvent(const mw::Tournament& tournament) {
    for (const mw::Event& event : tournament.Events) {
        event.ForEachMatch([&event](const mw::Match& match) {
            for (const int32_t team : {match.Team1ID, match.Team2ID, match.WinnerTeamID})
                Require(team == 0 || event.FindTeam(team), "a generated match names a team of its event");
            for (const int32_t feeder : {match.FeederMatch1ID, match.FeederMatch2ID})
                Require(feeder == 0 || event.FindMatch(feeder), "a generated match is fed from its event");
        });
    }
}

} // namespace

// Any text is a draw generation template to the reader: it is parsed and validated or refused with
// mw::Error, and a table that validates generates knock-out events of every size it holds, with byes, a
// consolation draw and a third place match. Another exception, a crash, a leak, a sanitizer report or a
// link outside an event is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Record constructors ask the clock; a fixed one keeps every run of an input the same.
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2024, 6, 1, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    mw::Tournament tournament;
    try {
        mw::ParseGenerateTemplate(tournament, std::string(reinterpret_cast<const char*>(data), size));
        mw::ValidateGenerateTemplate(tournament);
    } catch (const mw::Error&) {
        // A refused template is the expected outcome for most inputs.
        return 0;
    }
    tournament.Generate34Match = true;
    AddEvents(tournament);
    mw::ScriptedGenerationPrompts prompts;
    mw::MissingPartnerMemory memory;
    mw::EventGenerator generator(tournament, prompts, memory);
    // One event at a time, so a size the table lacks for one consolation draw stops only that event.
    for (mw::Event& event : tournament.Events)
        generator.GenerateOneEvent(event);
    RequireLinksInsideTheEvent(tournament);
    return 0;
}
