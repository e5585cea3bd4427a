/*
 * Runs a repeatable multi-desk sharing scenario against a served tournament and checks that all
 * copies agree. For each fixed seed, a server Workstation builds the scenario's tournament and
 * serves it on a local port. DeskScenario connects its desks, plays changes, and waits up to 30
 * seconds for every desk to match the server's serialised bytes. The server then saves, each desk
 * is compared with the saved file, and the scenario checks the loaded file for lost changes.
 */
#include "DeskScenario.h"

#include "model/Tournament.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "session/TournamentSession.h"
#include "sharing/WorkQueue.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace mw::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Serialises into memory, so convergence can be polled without writing a file.
std::string bytesOf(Tournament& t) {
    BinaryWriter writer;
    Save(t, writer, true);
    return writer.Take();
}

// Three to five desks, a few hundred changes each run, the same seeds every time: every desk and the
// server's saved file end byte for byte alike, with nothing any desk did lost but to a later change of
// the same field.
TEST(ConvergenceTest, DesksMakingCrossingChangesEndWithOneTournamentThatLosesNothing) {
    for (const uint32_t seed : {20261213u, 7u, 4001u, 1899u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WorkQueue queue;
        Workstation server(queue);
        DeskScenario::Build(server.session.Current());
        // Port 0 lets the system pick a free port, which Port() reads back for the desks.
        ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
        // 3 + seed % 3 gives 5, 4, 5 and 3 desks for the four seeds.
        DeskScenario desks(queue, seed, 3 + static_cast<int>(seed % 3));
        ASSERT_TRUE(desks.Connect(server.node.Port()));

        const auto start = Clock::now();
        desks.Play(150);
        const auto played = Clock::now();
        ASSERT_TRUE(desks.Converge([&] { return bytesOf(server.session.Current()); }, 30s))
            << "seed " << seed << " did not converge";
        const auto converged = Clock::now();

        TempFolder folder;
        const std::string file = folder.File("server.kvt");
        ASSERT_TRUE(server.session.SaveTo(file));
        for (size_t k = 0; k < desks.Desks(); ++k)
            EXPECT_EQ(desks.Bytes(k), ReadFile(file)) << "desk " << k + 1;
        Tournament saved;
        LoadFromFile(saved, file);
        desks.Check(saved);

        const auto& made = desks.Made();
        std::cout << "seed " << seed << ": " << desks.Desks() << " desks, " << made.Changes << " changes ("
                  << made.Crossings << " crossing, " << made.SimultaneousAdds << " rounds of adds at once, "
                  << DeskScenario::Renumbered(server.log) << " adds renumbered, " << made.Reconnects
                  << " reconnects) in " << std::chrono::duration<double>(played - start).count()
                  << " s; converged " << std::chrono::duration<double>(converged - played).count()
                  << " s after the last\n";
        // Stops at the first failing seed, so the last seed printed is the one to rerun.
        if (HasFailure()) {
            std::cout << "failed with seed " << seed << "\n";
            return;
        }
    }
}

} // namespace
} // namespace mw::test
