// Results timings on a 512-team knock-out event with a consolation draw for first-round losers and a
// third-place match: playing every match out as users enter results, and changing a first-round result
// once everything is played (the whole log is replayed). Run the release build:
// `mw_results_bench --benchmark_min_time=1`.

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Tournament.h"
#include "results/AdvanceWinner.h"
#include "results/ChangeResult.h"

#include <benchmark/benchmark.h>

namespace {

struct PlayedEvent {
    mw::FixedClock Clock{mw::DateTime::FromCalendar(2027, 6, 5, 9)};
    mw::ScopedClock Scoped{Clock};
    mw::Tournament T;
    mw::Event* E = nullptr;

    PlayedEvent() {
        mw::LoadGenerateTemplate(T);
        T.Generate34Match = true;
        E = &T.AddEvent("Open", T.StartDate, 0, 0, 1);
        for (int32_t i = 1; i <= 512; ++i)
            E->AddTeam(0, T.AddPlayer("Player", std::to_string(i)).PlayerID, 0).AutoRank = i;
        const int32_t main = E->AddDraw("Main", 0, 0, mw::Draw::KnockOut).DrawID;
        E->AddDraw("Consolation", 1, main, mw::Draw::KnockOut);
        mw::ScriptedGenerationPrompts prompts;
        mw::MissingPartnerMemory memory;
        mw::EventGenerator(T, prompts, memory).GenerateEvent(*E, false);
        mw::EventGenerator::TakeGeneratedSnapshot(*E);
    }

    // Every ready match is won by its second team, round after round, until nothing is left.
    size_t PlayOut() {
        size_t played = 0;
        for (bool more = true; more;) {
            more = false;
            for (mw::Draw& draw : E->Draws) {
                for (mw::Match& m : draw.Matches) {
                    if (m.WinnerTeamID == 0 && m.IsReady()) {
                        mw::AdvanceWinner(draw, m, m.Team2ID, mw::AdvanceMode::Record, "6-4 6-4");
                        ++played;
                        more = true;
                    }
                }
            }
        }
        return played;
    }
};

void BM_PlayOut512WithConsolation(benchmark::State& state) {
    size_t played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayedEvent event;
        state.ResumeTiming();
        played = event.PlayOut();
        benchmark::DoNotOptimize(played);
    }
    state.counters["results"] = static_cast<double>(played);
}

void BM_ChangeFirstRoundResultOfPlayedOut512(benchmark::State& state) {
    PlayedEvent event;
    event.PlayOut();
    const mw::Match& first = event.E->Draws[0].Matches[0];
    const int32_t number = first.MatchID;
    int32_t teams[2] = {first.Team1ID, first.Team2ID};
    size_t turn = 0;
    for (auto _ : state)
        mw::ChangeResult(*event.E, number, teams[turn++ % 2]);
    state.counters["logged"] = static_cast<double>(event.E->Exceptions.size());
}

} // namespace

BENCHMARK(BM_PlayOut512WithConsolation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeFirstRoundResultOfPlayedOut512)->Unit(benchmark::kMillisecond);
