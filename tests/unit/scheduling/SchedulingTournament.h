#pragma once

#include "model/Tournament.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mw::test {

// A generated tournament to schedule: two venues with eight courts each unless asked otherwise (a
// singles-only court and a "Next Available" court among them), events of every type with knock-out
// and round robin draws, consolation draws, players entered in several events, availability gaps and
// date ranges with overnight gaps.
struct SchedulingShape {
    uint32_t Seed = 1;
    int32_t Events = 6;
    int32_t MinTeams = 3;
    int32_t MaxTeams = 16;
    bool Rest = true;
    bool RoundAtATime = true;
    bool Gaps = true;
    // Some first-round results entered, and some matches given a time and venue by hand (kept by the
    // run unless the tournament overrides them).
    bool Played = false;
    bool Manual = false;
    int32_t CourtsPerVenue = 8;
    // The match lengths events draw theirs from, for each round level.
    std::vector<int32_t> Minutes = {30, 45, 60, 90};
};

// The benchmark's tournament of about that many matches: events of 24 to 64 entries.
SchedulingShape SizedShape(int32_t matches);

std::unique_ptr<Tournament> BuildSchedulingTournament(const SchedulingShape& shape);

// The big open that whole commands and the window are timed on, scheduled: about 8,000 matches on 64
// courts at scale 1, and that times the scale.
std::unique_ptr<Tournament> BuildScheduledBigOpen(int32_t scale);

// Matches in the draws that the scheduler will place (a start time and something to play for).
int32_t MatchesToSchedule(const Tournament& tournament);

} // namespace mw::test
