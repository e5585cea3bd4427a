#pragma once

#include "model/DateTime.h"
#include "model/Tournament.h"

#include <cstdint>
#include <memory>

namespace mw::test {

struct LargeTournamentSize {
    int32_t Players = 2000;
    int32_t Events = 64;
    // Matches of the events' draws (the generated snapshots come on top).
    int32_t Matches = 8000;
    int32_t CourtsPerVenue = 8;
};

// A tournament as it looks on finals day: every record kind, non-default values in every saved field,
// UTF-8 names, notes with line breaks, teams, a main and a consolation draw per event with date ranges
// on courts, results, scheduler notes, the generated snapshots, availability, costs and two venues.
// Built under a fixed clock from the sizes alone, so the same sizes always give the same file.
class LargeTournament {
public:
    static std::unique_ptr<Tournament> Build(const LargeTournamentSize& size = LargeTournamentSize());
    // The clock's time while building; also the tournament's entry deadline.
    static DateTime BuildTime();
    // One tournament of the default size for a whole benchmark program, read under the build time's
    // clock, which stays set from the first call on so that every "now" of the run is the same.
    static Tournament& Shared();
    // The password of the tournament's security record.
    static constexpr const char* Password = "umpire";
};

} // namespace mw::test
