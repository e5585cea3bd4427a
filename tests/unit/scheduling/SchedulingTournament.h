#pragma once

#include "model/Tournament.h"

#include <cstdint>
#include <memory>

namespace mw::test {

// A generated tournament to schedule: two venues with eight courts each (a singles-only court and a
// "Next Available" court among them), events of every type with knock-out and round robin draws,
// consolation draws, players entered in several events, availability gaps and date ranges with
// overnight gaps.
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
};

std::unique_ptr<Tournament> BuildSchedulingTournament(const SchedulingShape& shape);

// Matches in the draws that the scheduler will place (a start time and something to play for).
int32_t MatchesToSchedule(const Tournament& tournament);

} // namespace mw::test
