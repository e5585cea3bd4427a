#pragma once

#include "model/DateTime.h"

#include <cstddef>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// What the spectators' screen shows: every court with the match on it (players, event, running time)
// and the match the queue proposes next, and the latest results. Read-only; built again whenever the
// tournament changes and every second for the running times.
struct SpectatorBoard {
    struct CourtLine {
        std::string Venue;
        std::string Court;
        // Empty while the court is free.
        std::string Team1;
        std::string Team2;
        std::string Event;
        std::string Elapsed;
        // "Next: " with the teams of the proposed match, empty when none is ready.
        std::string Next;
    };
    struct ResultLine {
        std::string Event;
        std::string Winner;
        std::string Loser;
        std::string Score;
    };

    std::vector<CourtLine> Courts;
    std::vector<ResultLine> Results;

    // The courts of every venue in order, and up to `results` of the latest results: the matches
    // decided on court, the last to come off first, then the event's result log for the others.
    static SpectatorBoard Build(const Tournament& tournament, DateTime now, size_t results = 8);
};

} // namespace mw
