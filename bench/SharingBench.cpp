/*
 * Times a desk joining a large tournament served over the loopback, and a change made at the desk
 * coming back from the server. One SharedOpen, made on the first call to open(), loads the saved
 * tournament into the server's session and serves it. Both workstations run on one WorkQueue, and
 * each wait runs that queue until something new reaches the desk or a timeout throws. The change
 * benchmarks reuse the desk that the join benchmark left, and join first only if there is none.
 */
#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "support/LargeTournament.h"
#include "unit/sharing/Workstation.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace mw {
namespace {

using namespace std::chrono_literals;

// A big open shared between a server and one desk over the loopback: 16,000 players, as the largest
// tournaments the program is used for have, with 128 events and 16,000 matches.
struct SharedOpen {
    SharedOpen() {
        static const FixedClock clock(test::LargeTournament::BuildTime());
        // Both are static, so the fixed clock stays in force for the rest of the process, not just
        // during this constructor.
        static const ScopedClock scoped(clock);
        auto built = test::LargeTournament::Build({.Players = 16000, .Events = 128, .Matches = 16000});
        BinaryWriter writer;
        Save(*built, writer, true);
        bytes = writer.Data().size();
        BinaryReader reader(writer.Data());
        Load(server.session.Current(), reader);
        // The desk later connects to whatever Port() reports, not to a fixed number.
        if (!server.node.Serve(0, "127.0.0.1"))
            throw std::runtime_error("the server does not listen");
    }

    // The desk connects and holds the whole tournament.
    void join() {
        // Each join makes a new desk and destroys the one from the previous iteration.
        desk = std::make_unique<test::Workstation>(queue);
        desk->node.Connect("127.0.0.1", server.node.Port(), std::nullopt);
        if (!queue.RunUntil([&] { return !desk->received.empty(); }, 120s))
            throw std::runtime_error("the desk was not served");
    }

    // A change at the desk comes back from the server, merged.
    void roundTrip(const ChangeNotice& notice) {
        // The count is taken before notifying, so the wait ends only when at least one further
        // message arrives.
        const size_t before = desk->received.size();
        desk->session.Notify(notice);
        if (!queue.RunUntil([&] { return desk->received.size() > before; }, 60s))
            throw std::runtime_error("the change did not come back");
    }

    WorkQueue queue;
    test::Workstation server{queue};
    std::unique_ptr<test::Workstation> desk;
    size_t bytes = 0;
};

SharedOpen& open() {
    static SharedOpen shared;
    return shared;
}

void BM_DeskJoinsABigOpen(benchmark::State& state) {
    SharedOpen& shared = open();
    for (auto _ : state)
        shared.join();
    state.counters["tournament_bytes"] = static_cast<double>(shared.bytes);
}
// Each join receives the whole tournament, so the number of runs is fixed at three.
BENCHMARK(BM_DeskJoinsABigOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlayerChangeRoundTrip(benchmark::State& state) {
    SharedOpen& shared = open();
    if (!shared.desk)
        shared.join();
    Player& player = shared.desk->session.Current().Players[100];
    int n = 0;
    for (auto _ : state) {
        player.City = "City " + std::to_string(++n);
        shared.roundTrip(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, true));
    }
}
BENCHMARK(BM_PlayerChangeRoundTrip)->Unit(benchmark::kMillisecond);

void BM_EventChangeRoundTrip(benchmark::State& state) {
    SharedOpen& shared = open();
    if (!shared.desk)
        shared.join();
    Event& event = shared.desk->session.Current().Events[10];
    int n = 0;
    for (auto _ : state) {
        event.Draws[0].Matches[0].Notes = "Note " + std::to_string(++n);
        shared.roundTrip(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true));
    }
}
BENCHMARK(BM_EventChangeRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mw
