#include "commands/CheckIn.h"
#include "commands/PlayerList.h"
#include "model/Clock.h"
#include "model/Tournament.h"
#include "support/LargeTournament.h"

#include <benchmark/benchmark.h>

namespace mw {
namespace {

Tournament& large() {
    return test::LargeTournament::Shared();
}

// Opening the Players page: every player read, sorted and shown.
void PlayerListOpen(benchmark::State& state) {
    for (auto _ : state) {
        PlayerList list(large());
        list.Refresh();
        benchmark::DoNotOptimize(list.Rows().data());
    }
}
BENCHMARK(PlayerListOpen)->Unit(benchmark::kMillisecond);

// One keystroke in the search box.
void PlayerListSearch(benchmark::State& state) {
    PlayerList list(large());
    list.Refresh();
    const char* const typed[] = {"s", "sm", "smi", "smit", "smith"};
    size_t i = 0;
    for (auto _ : state) {
        list.SetSearch(typed[i++ % 5]);
        benchmark::DoNotOptimize(list.Rows().data());
    }
}
BENCHMARK(PlayerListSearch)->Unit(benchmark::kMicrosecond);

// A player's events list, read on every selection.
void PlayerEvents(benchmark::State& state) {
    const Player& player = large().Players[1000];
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerList::EventsOf(large(), player).data());
}
BENCHMARK(PlayerEvents)->Unit(benchmark::kMicrosecond);

// Opening the Check In page.
void CheckInOpen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckIn::Rows(large()).data());
}
BENCHMARK(CheckInOpen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mw
