/*
 * Runs the CLI's serve command as a separate server process and connects client workstations
 * inside the test's own process to it. The first test checks that a change made at one desk
 * reaches every desk and that the server's file holds all changes once the server is gone. The
 * second test checks that a server killed mid-change can be started again on its file, with the
 * desks converging once more. Each ClientWorkstation runs its sharing node's work on its own
 * queue, so a test drives a client by running that queue until a condition holds. The passphrase
 * comes from an environment variable that the tests set and the fixture's destructor removes.
 */
#include "CliFileTest.h"

#include "cli/ServeCommand.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "session/TournamentSession.h"
#include "sharing/SharingNode.h"
#include "sharing/WorkQueue.h"
#include "support/ServerProcess.h"
#include "unit/sharing/DeskScenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace mw {
namespace {

using namespace std::chrono_literals;

// A client workstation in the test's own process, working on what the server sends.
struct ClientWorkstation {
    // The node only posts work onto this workstation's queue, so nothing runs until the test runs
    // the queue; the string callback discards what it is given.
    ClientWorkstation()
        : node(
              session, [this](std::function<void()> work) { queue.Post(std::move(work)); },
              [](const std::string&) {}) {
        // Counts every applied transfer, whatever its header.
        node.OnApplied = [this](const TransferHeader&, bool) { ++received; };
    }

    // The order of these members matters: prompts, session and queue are built before node, which
    // is constructed from session.
    CommandLinePrompts prompts{std::cout, std::cerr};
    TournamentSession session{prompts};
    WorkQueue queue;
    SharingNode node;
    int received = 0;
};

class ServeCommandTest : public CliFileTest {
protected:
    ServeCommandTest() {
        Tournament t;
        t.Name = "Club Open";
        for (const char* name : {"Ann", "Bob", "Cat"})
            t.AddPlayer(name, "Lee");
        SaveToFile(t, file_);
    }
    ~ServeCommandTest() override { unsetenv(SharingPassphraseVariable); }

    // Players Ann, Bob and Cat are added in that order, and the tests later find them by ids 1 to
    // 3.
    const std::string file_ = File("club.kvt");
};

TEST_F(ServeCommandTest, ThreeClientsShareThroughItAndItSavesWhenStopped) {
    setenv(SharingPassphraseVariable, "net posts", 1);
    const int port = test::ServerProcess::FreePort();
    {
        test::ServerProcess server(
            {MW_CLI_PROGRAM, "serve", file_, "--port", std::to_string(port), "--listen", "127.0.0.1"},
            dir_.Path() / "serve.log", port);
        ClientWorkstation wrong;
        // The wrong passphrase is checked again at the end, where this client must have received
        // nothing.
        EXPECT_FALSE(wrong.node.Connect("127.0.0.1", port, "not it"));
        std::vector<std::unique_ptr<ClientWorkstation>> clients;
        for (int k = 0; k < 3; ++k) {
            clients.push_back(std::make_unique<ClientWorkstation>());
            ClientWorkstation& client = *clients.back();
            EXPECT_FALSE(client.node.Connect("127.0.0.1", port, "net posts"));
            // The first transfer is the whole tournament, so its name can be checked once the
            // count reaches 1.
            ASSERT_TRUE(client.queue.RunUntil([&] { return client.received == 1; }, 10s)) << server.Log();
            EXPECT_EQ(client.session.Current().Name, "Club Open");
        }
        // Each desk changes its own player; every desk ends with all three changes.
        for (int32_t k = 0; k < 3; ++k) {
            ClientWorkstation& client = *clients[static_cast<size_t>(k)];
            // Desk k changes only player k+1, then notifies the session so the change is shared.
            client.session.Current().FindPlayer(k + 1)->City = "City " + std::to_string(k + 1);
            client.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, k + 1, true));
        }
        // Each desk hears of all three changes, its own included, after the whole tournament.
        for (auto& client : clients) {
            // 4 is the initial tournament plus the three player changes.
            ASSERT_TRUE(client->queue.RunUntil([&] { return client->received == 4; }, 10s)) << server.Log();
            for (int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(client->session.Current().FindPlayer(k + 1)->City, "City " + std::to_string(k + 1));
        }
        // Running the wrong client's queue briefly gives any late transfer a chance to be counted.
        wrong.queue.RunFor(100ms);
        EXPECT_EQ(wrong.received, 0);
    }
    // The server object's scope ended above, so the file is read only after it is gone.
    Tournament saved;
    LoadFromFile(saved, file_);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(saved.FindPlayer(k + 1)->City, "City " + std::to_string(k + 1));
    const std::string log = ReadFileBytes(dir_.Path() / "serve.log");
    for (const char* line : {"KVT server started port(", "Client 127.0.0.1 connected",
                             "Applied update player 3 deep", "Stopping", "Saved "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("Only this machine may connect"), std::string::npos);
}

// A server killed in the middle of the day, with changes on their way and some not yet saved, then started
// again on its file: the file loads, and the desks that connect again end with one tournament, the one the
// server saves.
TEST_F(ServeCommandTest, AServerKilledMidChangeStartsAgainOnItsFileAndTheDesksConvergeAgain) {
    Tournament start;
    test::DeskScenario::Build(start);
    SaveToFile(start, file_);
    WorkQueue queue;
    // Three desks, driven by a fixed seed so that the changes they play are repeatable.
    test::DeskScenario desks(queue, 20261213, 3);
    const auto serve = [&](int port, const char* log) {
        return std::make_unique<test::ServerProcess>(
            std::vector<std::string>{MW_CLI_PROGRAM, "serve", file_, "--port", std::to_string(port)},
            dir_.Path() / log, port);
    };
    int port = test::ServerProcess::FreePort();
    auto server = serve(port, "first.log");
    ASSERT_TRUE(desks.Connect(port)) << server->Log();
    desks.Play(60);
    // The kill comes right after play, while changes may still be in flight; the file left behind
    // must still load without errors.
    server->Kill();

    Tournament left;
    LoadFromFile(left, file_);
    EXPECT_TRUE(left.LoadErrors.empty());
    // Waits until no desk still counts itself a client of the dead server, so reconnecting starts
    // from a known state.
    ASSERT_TRUE(queue.RunUntil(
        [&] {
            for (size_t k = 0; k < desks.Desks(); ++k) {
                if (desks.Desk(k).node.CurrentState() == SharingNode::State::Client)
                    return false;
            }
            return true;
        },
        10s));
    port = test::ServerProcess::FreePort();
    server = serve(port, "second.log");
    ASSERT_TRUE(desks.Connect(port)) << server->Log();
    desks.ForgetBeforeRestart();
    desks.Play(60);
    // Converges on desk 0's bytes; the assertion then compares every desk against the saved file.
    ASSERT_TRUE(desks.Converge([&] { return desks.Bytes(0); }, 30s)) << server->Log();
    const std::string log = server->Log();
    // The log is captured first, then the reset ends the second server before its file is loaded.
    server.reset();

    Tournament saved;
    LoadFromFile(saved, file_);
    EXPECT_TRUE(saved.LoadErrors.empty());
    for (size_t k = 0; k < desks.Desks(); ++k)
        EXPECT_TRUE(desks.Bytes(k) == ReadFileBytes(file_)) << "desk " << k + 1 << "\n" << log;
    desks.Check(saved);
}

} // namespace
} // namespace mw
