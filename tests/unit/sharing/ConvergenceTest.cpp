#include "Workstation.h"

#include "sharing/SharingNode.h"

#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/TournamentFile.h"
#include "session/TournamentSession.h"
#include "sharing/WorkQueue.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

namespace mw::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Clients = 3;
constexpr int ChangesEach = 1000;
constexpr int32_t PlayersEach = 3;

// Client k works on its own players, event and venue, as desks at a tournament each look after their
// own part; every change goes through the one server.
void change(Workstation& station, int k, std::mt19937& random) {
    Tournament& t = station.session.Current();
    const std::string text = std::to_string(random());
    switch (random() % 3) {
    case 0: {
        const int32_t playerID = k * PlayersEach + 1 + static_cast<int32_t>(random() % PlayersEach);
        t.FindPlayer(playerID)->City = text;
        station.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, playerID, true));
        break;
    }
    case 1:
        t.FindEvent(k + 1)->Name = "Event " + text;
        station.session.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, k + 1, false));
        break;
    default:
        t.FindVenue(k + 1)->Information = text;
        station.session.Notify(ChangeNotice::VenueChanged(ChangeNotice::Action::Update, k + 1, true));
        break;
    }
}

std::string savedBytes(Tournament& t, const TempFolder& folder, const std::string& name) {
    const std::string file = folder.File(name);
    SaveToFile(t, file);
    return ReadFile(file);
}

TEST(ConvergenceTest, ThreeClientsMakingThousandsOfChangesEndWithTheSameTournament) {
    WorkQueue queue;
    Workstation server(queue);
    Tournament& t = server.session.Current();
    for (int k = 0; k < Clients; ++k) {
        t.AddEvent("Event", t.StartDate, 0, 0, Event::MensSingles);
        t.AddVenue("Venue", "");
        for (int32_t p = 0; p < PlayersEach; ++p)
            t.AddPlayer("Player", std::to_string(k));
    }
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    std::vector<std::unique_ptr<Workstation>> clients;
    for (int k = 0; k < Clients; ++k) {
        clients.push_back(std::make_unique<Workstation>(queue));
        ASSERT_FALSE(clients.back()->node.Connect("127.0.0.1", server.node.Port(), std::nullopt));
        ASSERT_TRUE(queue.RunUntil([&] { return clients.back()->received.size() == 1; }, 10s));
    }

    std::mt19937 random(20261213);
    const auto start = Clock::now();
    for (int round = 0; round < ChangesEach; ++round) {
        for (int k = 0; k < Clients; ++k)
            change(*clients[static_cast<size_t>(k)], k, random);
        // The stations take what has arrived between their own changes, as a window does between clicks.
        queue.RunPending();
    }
    const auto sent = Clock::now();
    // Each client hears of every change but its own, and the server of all of them.
    const size_t expected = 1 + (Clients - 1) * ChangesEach;
    ASSERT_TRUE(queue.RunUntil(
        [&] {
            return server.received.size() == size_t{Clients * ChangesEach} &&
                   std::all_of(clients.begin(), clients.end(),
                               [&](const auto& c) { return c->received.size() == expected; });
        },
        120s));
    const auto converged = Clock::now();

    TempFolder folder;
    const std::string serverBytes = savedBytes(server.session.Current(), folder, "server.kvt");
    for (int k = 0; k < Clients; ++k)
        EXPECT_EQ(savedBytes(clients[static_cast<size_t>(k)]->session.Current(), folder,
                             "client" + std::to_string(k) + ".kvt"),
                  serverBytes)
            << "client " << k;
    const double seconds = std::chrono::duration<double>(sent - start).count();
    RecordProperty("ChangesPerSecond", static_cast<int>(Clients * ChangesEach / std::max(seconds, 1e-3)));
    RecordProperty(
        "MillisecondsToConverge",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(converged - sent).count()));
    std::cout << Clients * ChangesEach << " changes in " << seconds << " s; converged "
              << std::chrono::duration<double>(converged - sent).count() << " s after the last\n";
}

} // namespace
} // namespace mw::test
