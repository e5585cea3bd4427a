/*
 * Times saving a large tournament to memory and to a file, loading it back from each, and copying
 * it deeply. The tournament is built once on first use and its saved bytes are cached, so every
 * benchmark works on the same data. Each benchmark also sets the same fixed clock for its own
 * scope. Throughput is reported against the size of the saved bytes.
 */
#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "support/LargeTournament.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace mw {
namespace {

// Records built while loading take their defaults from the clock; a fixed one keeps runs alike.
const FixedClock& fixedClock() {
    static const FixedClock clock(test::LargeTournament::BuildTime());
    return clock;
}

Tournament& large() {
    // Built on the first call and shared by every benchmark in the process; later calls return the
    // same object.
    static const auto tournament = test::LargeTournament::Build();
    return *tournament;
}

const std::string& largeBytes() {
    static const std::string bytes = [] {
        BinaryWriter writer;
        Save(large(), writer, true);
        return writer.Take();
    }();
    return bytes;
}

void reportSize(benchmark::State& state) {
    const auto size = static_cast<int64_t>(largeBytes().size());
    // Bytes processed are iterations times the saved size: 200 iterations of a 4,000,000-byte
    // image count as 800,000,000 bytes. The deep copy reports the same size as a yardstick, though
    // it writes no bytes.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_bytes"] = static_cast<double>(size);
}

void BM_SaveToMemory(benchmark::State& state) {
    const ScopedClock clock(fixedClock());
    for (auto _ : state) {
        BinaryWriter writer;
        Save(large(), writer, true);
        benchmark::DoNotOptimize(writer.Data().data());
    }
    reportSize(state);
}

void BM_LoadFromMemory(benchmark::State& state) {
    const ScopedClock clock(fixedClock());
    const std::string& bytes = largeBytes();
    for (auto _ : state) {
        Tournament tournament;
        BinaryReader reader(bytes);
        Load(tournament, reader);
        benchmark::DoNotOptimize(tournament.Players.size());
    }
    reportSize(state);
}

void BM_DeepCopy(benchmark::State& state) {
    const ScopedClock clock(fixedClock());
    for (auto _ : state) {
        const Tournament copy(large());
        benchmark::DoNotOptimize(copy.Events.size());
    }
    reportSize(state);
}

void BM_SaveToFile(benchmark::State& state) {
    const ScopedClock clock(fixedClock());
    const test::TempFolder folder;
    const std::string path = folder.File("large.kvt");
    for (auto _ : state)
        SaveToFile(large(), path);
    // Both figures use the size of the file left by the last save, read after the loop.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}

void BM_LoadFromFile(benchmark::State& state) {
    const ScopedClock clock(fixedClock());
    const test::TempFolder folder;
    const std::string path = folder.File("large.kvt");
    // Saved once before the loop so only loading is timed; each iteration loads into a fresh,
    // empty tournament.
    SaveToFile(large(), path);
    for (auto _ : state) {
        Tournament tournament;
        LoadFromFile(tournament, path);
        benchmark::DoNotOptimize(tournament.Players.size());
    }
    reportSize(state);
}

BENCHMARK(BM_SaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mw
