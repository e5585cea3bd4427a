// Draw generation timings: a 512-team knock-out event with a consolation draw for first-round losers,
// and a 64-team round robin. Run the release build: `mw_generation_bench --benchmark_min_time=1`.

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Tournament.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one singles event of `teams` teams, each with a new player, and sets AutoRank to the
// team's place, so team 1 ranks 1 and team 512 ranks 512. The name counts from the events already
// added, so the first is "Event 1". The consolation draw is added only for knock-out and is tied
// to the main draw by its DrawID.
mw::Event& addEvent(mw::Tournament& t, int32_t teams, int32_t drawType) {
    mw::Event& event = t.AddEvent("Event " + std::to_string(t.Events.size() + 1), t.StartDate, 0, 0, 1);
    for (int32_t i = 1; i <= teams; ++i)
        event.AddTeam(0, t.AddPlayer("Player", std::to_string(i)).PlayerID, 0).AutoRank = i;
    const int32_t main = event.AddDraw("Main", 0, 0, drawType).DrawID;
    if (drawType == mw::Draw::KnockOut)
        event.AddDraw("Consolation", 1, main, mw::Draw::KnockOut);
    return event;
}

// Everything but the generation is set up once: the clock stays fixed for the whole run, and the
// same event is generated again in each timed iteration, snapshot included.
void generate(benchmark::State& state, int32_t teams, int32_t drawType) {
    const mw::FixedClock clock(mw::DateTime::FromCalendar(2027, 6, 5, 9));
    const mw::ScopedClock scoped(clock);
    mw::Tournament t;
    // The shipped template, found beside the program as the application finds it.
    mw::LoadGenerateTemplate(t);
    mw::Event& event = addEvent(t, teams, drawType);
    mw::ScriptedGenerationPrompts prompts;
    mw::MissingPartnerMemory memory;
    mw::EventGenerator generator(t, prompts, memory);
    size_t matches = 0;
    for (auto _ : state) {
        generator.GenerateEvent(event, false);
        mw::EventGenerator::TakeGeneratedSnapshot(event);
        // Reset before summing every draw, so the counter reports the matches of the last
        // iteration.
        matches = 0;
        for (const mw::Draw& draw : event.Draws)
            matches += draw.Matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = static_cast<double>(matches);
}

void BM_KnockOut512WithConsolation(benchmark::State& state) {
    generate(state, 512, mw::Draw::KnockOut);
}
void BM_RoundRobin64(benchmark::State& state) {
    generate(state, 64, mw::Draw::RoundRobin);
}

} // namespace

BENCHMARK(BM_KnockOut512WithConsolation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundRobin64)->Unit(benchmark::kMillisecond);
