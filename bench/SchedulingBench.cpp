// Automatic scheduler timings on generated tournaments of about 500, 2,000 and 8,000 matches (two
// venues, 16 courts, availability gaps, rest periods on), and a big open of about 8,000 matches on 64
// courts: the indexed bookings that the program uses and the full scan of the tournament for every
// question. Run the release build: `mw_scheduling_bench --benchmark_min_time=1`. The full scan is
// registered up to 2,000 matches: its cost per candidate grows with the tournament, and at 8,000 matches
// a run would take many hours.

#include "model/Progress.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleIndex.h"
#include "unit/scheduling/ScanningBookings.h"
#include "unit/scheduling/SchedulingTournament.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<mw::Tournament> tournamentOf(int64_t matches, int32_t courtsPerVenue) {
    mw::test::SchedulingShape shape = mw::test::SizedShape(static_cast<int32_t>(matches));
    shape.CourtsPerVenue = courtsPerVenue;
    return mw::test::BuildSchedulingTournament(shape);
}

// Counts the questions a run asks of its bookings: the work a full scan would do once per match.
template <typename Bookings> class Counting : public Bookings {
public:
    mw::CourtAnswer BusyWith(int32_t venueID, int32_t courtID, mw::DateTime s, mw::DateTime x) override {
        ++Questions;
        return Bookings::BusyWith(venueID, courtID, s, x);
    }
    const mw::Match* PlayerConflict(const mw::Match& match, mw::DateTime start, mw::DateTime end) override {
        ++Questions;
        return Bookings::PlayerConflict(match, start, end);
    }
    const mw::Match* RestingFrom(const mw::Match& match, int32_t playerID, mw::DateTime t,
                                 int64_t restMs) override {
        ++Questions;
        return Bookings::RestingFrom(match, playerID, t, restMs);
    }
    uint64_t Questions = 0;
};

template <typename Bookings> void schedule(benchmark::State& state, int32_t courtsPerVenue = 8) {
    const std::unique_ptr<mw::Tournament> source = tournamentOf(state.range(0), courtsPerVenue);
    mw::Progress progress;
    for (auto _ : state) {
        state.PauseTiming();
        mw::Tournament copy(*source);
        Counting<Bookings> bookings;
        state.ResumeTiming();
        mw::AutoScheduler(copy, bookings, progress).AutoSchedule();
        state.counters["questions"] = static_cast<double>(bookings.Questions);
    }
    state.counters["matches"] = mw::test::MatchesToSchedule(*source);
}

void BM_ScheduleIndexed(benchmark::State& state) {
    schedule<mw::ScheduleIndex>(state);
}
// Two venues of 32 courts.
void BM_ScheduleBigOpen(benchmark::State& state) {
    schedule<mw::ScheduleIndex>(state, 32);
}
void BM_ScheduleFullScan(benchmark::State& state) {
    schedule<mw::test::ScanningBookings>(state);
}

} // namespace

BENCHMARK(BM_ScheduleIndexed)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleBigOpen)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleFullScan)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
