#include "model/Clock.h"
#include "model/Tournament.h"
#include "scheduling/CourtQueue.h"
#include "scheduling/MatchList.h"
#include "support/LargeTournament.h"

#include <benchmark/benchmark.h>

namespace mw {
namespace {

Tournament& large() {
    return test::LargeTournament::Shared();
}

// One refresh of the court board's list as the window makes it: the rows, then every cell's text and
// colour and every row's colour.
void refresh(const MatchListFilter& filter, benchmark::State& state) {
    const Tournament& tournament = large();
    size_t rows = 0;
    for (auto _ : state) {
        MatchList list(tournament);
        list.Filter = filter;
        list.HighlightNotCheckedIn = true;
        const std::vector<const Match*> matches = list.Build();
        for (const Match* match : matches) {
            for (const MatchColumn column : AllMatchColumns) {
                benchmark::DoNotOptimize(list.Text(*match, column));
                benchmark::DoNotOptimize(list.TextColour(*match, column));
            }
            benchmark::DoNotOptimize(MatchList::RowColour(*match));
        }
        rows = matches.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The list as it opens: matches still to be played, every venue, event and player.
void MatchListDefaultFilter(benchmark::State& state) {
    refresh(MatchListFilter(), state);
}
BENCHMARK(MatchListDefaultFilter)->Unit(benchmark::kMillisecond);

// "Show completed matches" ticked: every scheduled match of the tournament.
void MatchListAllRows(benchmark::State& state) {
    MatchListFilter filter;
    filter.ShowCompleted = true;
    refresh(filter, state);
}
BENCHMARK(MatchListAllRows)->Unit(benchmark::kMillisecond);

// The proposals for every free court of the tournament, as `next` prints them.
void CourtQueueAllCourts(benchmark::State& state) {
    const Tournament& tournament = large();
    for (auto _ : state) {
        const CourtQueue queue(tournament);
        for (const Venue& venue : tournament.Venues)
            benchmark::DoNotOptimize(queue.Proposals(venue).data());
    }
}
BENCHMARK(CourtQueueAllCourts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mw
