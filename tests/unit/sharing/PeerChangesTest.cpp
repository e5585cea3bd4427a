/*
 * Checks that a served desk copes with changes sent as raw wire messages over a socket of the
 * test's own. The fixture saves a 30-player tournament to a temporary file and serves it on
 * loopback. send writes encoded messages and runs the shared work queue until the server has
 * recorded them all. stillServes then joins a fresh Workstation and requires that it gets the
 * server's current tournament byte for byte, while the saved file still equals its first bytes.
 * The cases cover a refused tournament delete, a near-empty replacement that first leaves a
 * numbered copy beside the file, and player records whose fields or numbers are out of range.
 */
#include "Workstation.h"

#include "model/Tournament.h"
#include "persistence/BinaryWriter.h"
#include "persistence/RecordIO.h"
#include "persistence/TournamentFile.h"
#include "sharing/WireMessage.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

namespace mw::test {
namespace {

using namespace std::chrono_literals;
using Action = ChangeNotice::Action;
using Object = ChangeNotice::Object;

// Enum values are cast to the int32 fields the header carries, and deep becomes 1 or 0.
TransferHeader header(Action action, Object type, int32_t id, bool deep = true) {
    TransferHeader h;
    h.Action = static_cast<int32_t>(action);
    h.ObjectType = static_cast<int32_t>(type);
    h.ObjectID = id;
    h.Deep = deep ? 1 : 0;
    return h;
}

// Whole tournaments are compared as these serialized bytes, so any difference in any saved field
// fails the check.
std::string bytesOf(Tournament& t) {
    BinaryWriter writer;
    Save(t, writer, true);
    return writer.Take();
}

// The same serialization for one player, used as the body of a player message.
std::string playerBytes(const Player& player) {
    BinaryWriter writer;
    Save(writer, player, true);
    return writer.Take();
}

// True when any log line contains part anywhere, so a check need not match the whole line.
bool logged(const std::vector<std::string>& log, const std::string& part) {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// What a peer that follows no desk's rules can send, as bytes on a socket of its own: the server applies
// what it may, refuses what it must, and keeps a copy of the file before a change that would drop most of
// it. Each case ends with a new desk served and the file as it was saved.
class PeerChangesTest : public ::testing::Test {
protected:
    // Thirty players are added here, so later cases expect a count of 30 and LastPlayerID 30 until
    // a peer's change alters them.
    PeerChangesTest() {
        Tournament& t = server.session.Current();
        t.Name = "Club Open";
        for (int i = 1; i <= 30; ++i)
            t.AddPlayer("Player", std::to_string(i));
        t.AddVenue("Hall", "");
        // Saving before serving makes saved hold exactly the bytes that every stillServes call
        // compares the file against.
        EXPECT_TRUE(server.session.SaveAs(file));
        // Port 0 lets the system choose a free port, and Port() reports the one chosen.
        EXPECT_TRUE(server.node.Serve(0, "127.0.0.1"));
        saved = ReadFile(file);
    }

    void send(const std::vector<std::string>& messages) {
        asio::io_context io;
        asio::ip::tcp::socket peer(io);
        peer.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.node.Port())});
        // Counting from the current total lets each send wait for just its own messages, even
        // after earlier sends on the same server.
        const size_t before = server.received.size();
        for (const std::string& message : messages)
            asio::write(peer, asio::buffer(message));
        // Writing to the socket is not enough: the server records the messages only as the shared
        // queue runs, for up to 5 s here.
        EXPECT_TRUE(queue.RunUntil([&] { return server.received.size() == before + messages.size(); }, 5s));
    }

    // A new desk is served the tournament as the server holds it, and the file on disk is untouched.
    void stillServes() {
        Workstation desk(queue);
        // Connect is expected to return false here; the tournament arrives later, which is why the
        // next line waits for a first message.
        EXPECT_FALSE(desk.node.Connect("127.0.0.1", server.node.Port(), std::nullopt));
        ASSERT_TRUE(queue.RunUntil([&] { return !desk.received.empty(); }, 5s));
        EXPECT_EQ(bytesOf(desk.session.Current()), bytesOf(server.session.Current()));
        EXPECT_EQ(ReadFile(file), saved);
    }

    // The queue must be declared before server, which is built with it, because members are built
    // in declaration order.
    WorkQueue queue;
    TempFolder folder;
    // folder must stay above file for the same reason: file is made from it.
    const std::string file = folder.File("club.kvt");
    Workstation server{queue};
    std::string saved;
};

TEST_F(PeerChangesTest, WhatAPeerWouldDestroyIsRefusedOrKeptAsACopyFirst) {
    Tournament& t = server.session.Current();
    const std::string before = bytesOf(t);

    // No desk deletes a tournament: a peer that asks changes nothing.
    send({EncodeMessage(header(Action::Delete, Object::Tournament, 0), "")});
    EXPECT_EQ(bytesOf(server.session.Current()), before);
    EXPECT_TRUE(logged(server.log, "Refused delete tournament")) << ::testing::PrintToString(server.log);
    // A refused delete must not leave a kept copy either.
    EXPECT_FALSE(std::filesystem::exists(folder.File("club.before-peer.kvt")));
    stillServes();

    // A whole tournament of one player would drop the other 29: the tournament as it stood is kept beside
    // the file first, never over a copy kept before.
    WriteFile(folder.File("club.before-peer.kvt"), "an earlier copy");
    Tournament nearlyEmpty;
    nearlyEmpty.AddPlayer("Only", "One");
    send({EncodeMessage(header(Action::Update, Object::Tournament, 0), bytesOf(nearlyEmpty))});
    EXPECT_EQ(ReadFile(folder.File("club.before-peer.kvt")), "an earlier copy");
    Tournament copy;
    // The kept copy holds the tournament as it was before the change, all 30 players.
    LoadFromFile(copy, folder.File("club.before-peer2.kvt"));
    EXPECT_EQ(copy.Players.size(), 30u);
    // Below 30 rather than exactly 1: the check is only that the change was applied after the copy
    // was kept.
    EXPECT_LT(server.session.Current().Players.size(), 30u);
    EXPECT_TRUE(logged(server.log, "Kept the tournament as")) << ::testing::PrintToString(server.log);
    EXPECT_TRUE(logged(server.log, "(from 127.0.0.1)"));
    stillServes();
}

TEST_F(PeerChangesTest, APeersValuesAreCorrectedAsAFilesAndItsNumbersMustBeInRange) {
    Tournament& t = server.session.Current();
    // Message builds the bytes from the server's tournament; Check reads the server's copy after
    // the change is applied.
    struct Case {
        const char* Name;
        std::function<std::string(Tournament&)> Message;
        std::function<void(Tournament&)> Check;
    };
    const Case cases[] = {
        {"a player's absurd sex, rest and birth date",
         [](Tournament& t) {
             Player absurd(t);
             absurd.PlayerID = 1;
             absurd.FirstName = "Player";
             absurd.LastName = "1";
             // These three values are corrected, not refused: the check below expects Female, a
             // RestMinutes of 1435 and an empty DateTime.
             absurd.Sex = -77;
             absurd.RestMinutes = 2147483647;
             absurd.BirthDate = DateTime::FromCalendar(1, 1, 1);
             return EncodeMessage(header(Action::Update, Object::Player, 1), playerBytes(absurd));
         },
         [](Tournament& t) {
             const Player& player = *t.FindPlayer(1);
             EXPECT_EQ(player.Sex, Player::Female);
             EXPECT_EQ(player.RestMinutes, 1435);
             EXPECT_EQ(player.BirthDate, DateTime());
         }},
        {"a player numbered -1",
         [](Tournament& t) {
             Player player(t);
             player.PlayerID = -1;
             return EncodeMessage(header(Action::Add, Object::Player, -1), playerBytes(player));
         },
         [](Tournament& t) {
             // A number of -1 is dropped: the count stays 30 and LastPlayerID does not move.
             EXPECT_EQ(t.Players.size(), 30u);
             EXPECT_EQ(t.LastPlayerID, 30);
         }},
        {"a player numbered 2147483647",
         [](Tournament& t) {
             Player player(t);
             player.PlayerID = 2147483647;
             return EncodeMessage(header(Action::Add, Object::Player, 2147483647), playerBytes(player));
         },
         [](Tournament& t) {
             // The largest int32 number is dropped the same way, so LastPlayerID cannot be pushed
             // to the top of its range.
             EXPECT_EQ(t.Players.size(), 30u);
             EXPECT_EQ(t.LastPlayerID, 30);
         }},
        {"a player numbered past every other",
         [](Tournament& t) {
             Player player(t);
             player.PlayerID = 500;
             player.FirstName = "Late";
             return EncodeMessage(header(Action::Add, Object::Player, 500), playerBytes(player));
         },
         [](Tournament& t) {
             ASSERT_NE(t.FindPlayer(500), nullptr);
             // A number of 500 is taken as it is and raises LastPlayerID to 500, so a number given
             // later locally cannot clash with it.
             EXPECT_EQ(t.LastPlayerID, 500) << "a later player never takes a number given";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases run in order against one server, so each starts from the state the one before
        // it left.
        send({c.Message(t)});
        c.Check(server.session.Current());
        stillServes();
    }
}

} // namespace
} // namespace mw::test
