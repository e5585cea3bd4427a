#include "CliFileTest.h"

#include "cli/ServeCommand.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "session/TournamentSession.h"
#include "sharing/SharingNode.h"
#include "sharing/WorkQueue.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace mw {
namespace {

using namespace std::chrono_literals;

// A client workstation in the test's own process, working on what the server sends.
struct ClientWorkstation {
    ClientWorkstation()
        : node(
              session, [this](std::function<void()> work) { queue.Post(std::move(work)); },
              [](const std::string&) {}) {
        node.OnApplied = [this](const TransferHeader&, bool) { ++received; };
    }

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
        t.AddPlayer("Ann", "Lee");
        SaveToFile(t, file_);
    }
    ~ServeCommandTest() override { unsetenv(SharingPassphraseVariable); }

    const std::string file_ = File("club.kvt");
};

TEST_F(ServeCommandTest, ServesAppliesLogsAndSavesWhenStopped) {
    setenv(SharingPassphraseVariable, "net posts", 1);
    const int port = test::ServerProcess::FreePort();
    std::string log;
    {
        test::ServerProcess server(
            {MW_CLI_PROGRAM, "serve", file_, "--port", std::to_string(port), "--listen", "127.0.0.1"},
            dir_.Path() / "serve.log", port);
        ClientWorkstation wrong;
        EXPECT_FALSE(wrong.node.Connect("127.0.0.1", port, "not it"));
        ClientWorkstation client;
        EXPECT_FALSE(client.node.Connect("127.0.0.1", port, "net posts"));
        ASSERT_TRUE(client.queue.RunUntil([&] { return client.received == 1; }, 10s)) << server.Log();
        EXPECT_EQ(client.session.Current().Name, "Club Open");
        client.session.Current().FindPlayer(1)->City = "New York";
        client.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, 1, true));
        ASSERT_TRUE(client.queue.RunUntil(
            [&] { return server.Log().find("Applied update player 1 deep") != std::string::npos; }, 10s))
            << server.Log();
        wrong.queue.RunFor(100ms);
        EXPECT_EQ(wrong.received, 0);
        log = server.Log();
    }
    Tournament saved;
    LoadFromFile(saved, file_);
    EXPECT_EQ(saved.FindPlayer(1)->City, "New York");
    log = ReadFileBytes(dir_.Path() / "serve.log");
    for (const char* line : {"KVT server started port(", "Client 127.0.0.1 connected",
                             "Applied update player 1 deep", "Stopping", "Saved "})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("Only this machine may connect"), std::string::npos);
}

} // namespace
} // namespace mw
