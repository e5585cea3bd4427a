// Writes a scheduled big open for timing whole commands: `mw_big_open FILE SCALE` gives about 8,000
// matches and 64 courts at scale 1 (some 12,000 players and 190 events), and SCALE times that. The same
// scale always gives the same file.
#include "persistence/TournamentFile.h"
#include "unit/scheduling/SchedulingTournament.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: mw_big_open FILE SCALE\n");
        return 2;
    }
    const auto tournament = mw::test::BuildScheduledBigOpen(std::atoi(argv[2]));
    mw::SaveToFile(*tournament, argv[1]);
    std::printf("%zu players, %zu events, %d matches to schedule\n", tournament->Players.size(),
                tournament->Events.size(), mw::test::MatchesToSchedule(*tournament));
    return 0;
}
