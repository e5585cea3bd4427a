/*
 * Tests SharingNode from end to end over loopback TCP. A server Workstation serves its tournament,
 * and client Workstations connect and are sent it. Changes flow from a client through the server
 * back to every client, all driven by one shared WorkQueue that the tests run until a condition
 * holds. Raw asio sockets act as peers that write bytes directly, to test the passphrase handshake
 * and that a broken message closes only its own connection. Other cases cover which addresses may
 * connect without a key, how a failed connect reports why and leaves the desk as it was, a desk
 * that keeps a copy when its server goes, and typed changes that wait and follow a renumbered
 * record.
 */
#include "Workstation.h"

#include "sharing/SharingNode.h"

#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "sharing/SecureChannel.h"
#include "sharing/WireMessage.h"
#include "sharing/WorkQueue.h"
#include "support/ServerProcess.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace mw::test {
namespace {

using namespace std::chrono_literals;

// A 500 ms stall timeout and a 2 s connect timeout, given to the server and to most clients in
// these tests.
SharingNetwork::Options quick() {
    SharingNetwork::Options options;
    options.StallTimeout = 500ms;
    options.ConnectTimeout = 2000ms;
    return options;
}

class SharingNodeTest : public ::testing::Test {
protected:
    // A peer that speaks the bytes the test writes, not through a node.
    asio::ip::tcp::socket rawPeer(asio::io_context& io) {
        // The throwing overload of connect is used, so a refused connection raises an exception
        // instead of returning.
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.node.Port())});
        return raw;
    }

    SharingNodeTest() {
        server.session.Current().Name = "Club Open";
        // Ann becomes player 1, which the relay test later looks up.
        server.session.Current().AddPlayer("Ann", "Lee");
    }

    bool connect(Workstation& client, std::optional<std::string> passphrase = std::nullopt) {
        // Connect is expected to return false even when it goes on to succeed; success is judged
        // by the first message arriving within RunUntil's wait.
        EXPECT_FALSE(client.node.Connect("127.0.0.1", server.node.Port(), std::move(passphrase)));
        return queue.RunUntil([&] { return !client.received.empty(); });
    }

    WorkQueue queue;
    // queue must stay above server, which is built with it.
    Workstation server{queue, quick()};
};

TEST_F(SharingNodeTest, AClientReceivesTheWholeTournamentOnceAndNamesItServer) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation client(queue, quick());
    ASSERT_TRUE(connect(client));
    // Runs the queue 200 ms longer with a condition that never holds, so a second copy of the
    // tournament, if sent, would show in the count.
    queue.RunUntil([] { return false; }, 200ms);
    ASSERT_EQ(client.received.size(), 1u);
    TransferHeader first = client.received[0];
    EXPECT_GT(first.DataSize, 0);
    // DataSize is cleared so the rest of the header can be compared with that of a deep
    // tournament-changed notice.
    first.DataSize = 0;
    EXPECT_EQ(first, TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)));
    EXPECT_EQ(client.session.Current().FileName, "Server");
    EXPECT_EQ(client.session.Current().Name, "Club Open");
    EXPECT_EQ(client.node.CurrentState(), SharingNode::State::Client);
    EXPECT_TRUE(client.node.Shared());
    EXPECT_EQ(server.node.ClientCount(), 1u);
}

TEST_F(SharingNodeTest, AChangeFromOneClientGoesBackToEveryClientItsSenderIncluded) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation a(queue, quick()), b(queue, quick()), c(queue, quick());
    for (Workstation* client : {&a, &b, &c})
        ASSERT_TRUE(connect(*client));
    Player& ann = *a.session.Current().FindPlayer(1);
    ann.City = "New York";
    // Only a notifies; the test expects the server to send the change on to every client, a
    // included, as each one's second message.
    a.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, 1, true));
    ASSERT_TRUE(queue.RunUntil(
        [&] { return a.received.size() == 2 && b.received.size() == 2 && c.received.size() == 2; }));
    // Waiting on after each count reaches 2 shows that no client gets the change twice.
    queue.RunUntil([] { return false; }, 200ms);
    for (Workstation* station : {&a, &b, &c})
        EXPECT_EQ(station->received.size(), 2u);
    for (Workstation* station : {&server, &a, &b, &c})
        EXPECT_EQ(station->session.Current().FindPlayer(1)->City, "New York");
    // The server has received exactly one message, a's change.
    EXPECT_EQ(server.received.size(), 1u);
}

TEST(SharingNetworkTest, WithoutAPassphraseOnlyThisMachineMayConnect) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},
        {"127.3.4.5", true},
        {"::1", true},
        {"::ffff:127.0.0.1", true},
        {"192.168.1.20", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"::ffff:192.168.1.20", false},
        {"fe80::1", false},
        {"2001:db8::1", false},
        {"not an address", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(MayConnectWithoutKey(address), allowed) << address;
}

TEST_F(SharingNodeTest, APassphraseIsProvedBothWaysBeforeAnythingIsSent) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1", SharingKey::FromPassphrase("net posts")));
    Workstation right(queue, quick());
    ASSERT_TRUE(connect(right, "net posts"));
    EXPECT_EQ(right.session.Current().Name, "Club Open");

    Workstation wrong(queue, quick()), none(queue, quick());
    // The passphrase is one letter short.
    EXPECT_FALSE(wrong.node.Connect("127.0.0.1", server.node.Port(), "net post"));
    EXPECT_FALSE(none.node.Connect("127.0.0.1", server.node.Port(), std::nullopt));
    // Both refused desks fall back to Serving without having received anything.
    ASSERT_TRUE(queue.RunUntil([&] {
        return wrong.node.CurrentState() == SharingNode::State::Serving &&
               none.node.CurrentState() == SharingNode::State::Serving;
    }));
    EXPECT_TRUE(wrong.received.empty());
    EXPECT_TRUE(none.received.empty());
    EXPECT_EQ(server.node.ClientCount(), 1u);

    // A peer that speaks without the handshake gets the greeting and nothing of the tournament.
    asio::io_context io;
    asio::ip::tcp::socket raw = rawPeer(io);
    // Exactly as many bytes as a client proof takes, all junk.
    const std::string junk(SecureChannel::ClientProofSize, 'x');
    asio::write(raw, asio::buffer(junk));
    std::string got;
    std::array<char, 4096> buffer{};
    asio::error_code error;
    // Reads until the server closes the connection, which sets error and ends the loop.
    while (!error)
        got.append(buffer.data(), raw.read_some(asio::buffer(buffer), error));
    // Exactly the greeting's size came back, so nothing was sent after the hello.
    EXPECT_EQ(got.size(), SecureChannel::HelloSize);
    EXPECT_EQ(got.find("Club Open"), std::string::npos);
}

// Each way a connect fails is told with its reason, and leaves the desk as it was: its file, its undo and
// its own server.
TEST_F(SharingNodeTest, AConnectThatFailsSaysWhyAndLeavesTheDeskAsItWas) {
    Workstation keyed(queue, quick());
    ASSERT_TRUE(keyed.node.Serve(0, "127.0.0.1", SharingKey::FromPassphrase("net posts")));
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    struct Case {
        const char* Name;
        int Port;
        std::optional<std::string> Passphrase;
        const char* Reason;
        const char* ServerLog;
    };
    const Case cases[] = {
        {"nothing listening", ServerProcess::FreePort(), std::nullopt, "Nothing is listening on that port",
         ""},
        {"a wrong passphrase", keyed.node.Port(), "net post", "The server refused the sharing passphrase",
         "Refused a connection with a wrong sharing passphrase"},
        {"no passphrase", keyed.node.Port(), std::nullopt,
         "This server shares only with its sharing passphrase",
         "Refused a connection without the sharing passphrase"},
        {"a passphrase the server has not", server.node.Port(), "net posts",
         "The server does not share with a passphrase", ""},
    };
    for (const Case& c : cases) {
        Workstation desk(queue, quick());
        // The desk serves first so the check can show it is still serving after its failed
        // connect.
        ASSERT_TRUE(desk.node.Serve(0, "127.0.0.1"));
        // A file name and one undo entry that a failed connect must leave in place.
        desk.session.SetFileName("club.kvt");
        desk.session.PushUndo("Add Player");
        std::vector<std::pair<bool, std::string>> left;
        desk.node.OnServerLeft = [&](bool connected, const std::string& reason) {
            left.emplace_back(connected, reason);
        };
        EXPECT_FALSE(desk.node.Connect("127.0.0.1", c.Port, c.Passphrase)) << c.Name;
        // The failure is reported through OnServerLeft, with false as the first value because no
        // connection was made.
        ASSERT_TRUE(queue.RunUntil([&] { return !left.empty(); })) << c.Name;
        EXPECT_FALSE(left[0].first) << c.Name;
        // The reason is matched as a substring, so extra detail in the message does not fail the
        // case.
        EXPECT_NE(left[0].second.find(c.Reason), std::string::npos) << c.Name << ": " << left[0].second;
        EXPECT_EQ(desk.session.FileName(), "club.kvt") << c.Name;
        EXPECT_EQ(desk.session.Undo().size(), 1u) << c.Name;
        EXPECT_EQ(desk.node.CurrentState(), SharingNode::State::Serving) << c.Name;
        EXPECT_FALSE(desk.node.HoldsCopy()) << c.Name;
        // Cases whose ServerLog is empty leave nothing to look for in the keyed server's log.
        if (!*c.ServerLog)
            continue;
        // The keyed server's log line may come after the desk has already given up, so the queue
        // is run until it appears.
        EXPECT_TRUE(queue.RunUntil([&] {
            return std::any_of(keyed.log.begin(), keyed.log.end(), [&](const std::string& line) {
                return line.find(c.ServerLog) != std::string::npos;
            });
        })) << c.Name;
    }
}

// A desk whose server goes holds a copy nobody else sees: it says so, serves it to this machine only
// (not under the server's key) and keeps to that until the organiser gives it a key of its own.
TEST_F(SharingNodeTest, ADeskThatLosesItsServerHoldsACopyForThisMachineOnly) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1", SharingKey::FromPassphrase("net posts")));
    Workstation desk(queue, quick());
    ASSERT_TRUE(desk.node.ServeTournament(0, "127.0.0.1"));
    std::vector<std::pair<bool, std::string>> left;
    desk.node.OnServerLeft = [&](bool connected, const std::string& reason) {
        left.emplace_back(connected, reason);
    };
    ASSERT_TRUE(connect(desk, "net posts"));
    // ServerName is the address and port that the desk joined.
    EXPECT_EQ(desk.node.ServerName(), "127.0.0.1 port " + std::to_string(server.node.Port()));
    // The server starts again with another passphrase, which drops every desk.
    server.node.Restart(server.node.Port(), "127.0.0.1", SharingKey::FromPassphrase("new posts"));
    ASSERT_TRUE(queue.RunUntil([&] { return !left.empty(); }));
    // True, because the desk was connected when the server left.
    EXPECT_TRUE(left[0].first);
    EXPECT_EQ(desk.node.CurrentState(), SharingNode::State::Serving);
    EXPECT_TRUE(desk.node.HoldsCopy());
    EXPECT_TRUE(desk.node.LoopbackOnly());
    EXPECT_FALSE(desk.node.ChangedSinceLeaving());
    desk.session.Current().Name = "Changed Offline";
    // A local change after leaving sets ChangedSinceLeaving, and the copy is still served to this
    // machine only.
    desk.session.Notify(ChangeNotice::TournamentChanged(false));
    EXPECT_TRUE(desk.node.ChangedSinceLeaving());
    EXPECT_TRUE(desk.node.LoopbackOnly());

    // Once the tournament has a verifier of its own and the change is notified, the desk no longer
    // holds a copy and is no longer held to loopback.
    desk.session.Current().SharingVerifier = SharingKey::FromPassphrase("desk posts").Verifier();
    desk.session.Notify(ChangeNotice::TournamentChanged(false));
    EXPECT_FALSE(desk.node.HoldsCopy());
    EXPECT_FALSE(desk.node.LoopbackOnly());
}

// Typing on a desk sends nothing until the typing ends; and a desk whose new record the server gave another
// number follows it there, with what waited to be sent.
TEST_F(SharingNodeTest, TypedChangesWaitAndFollowARecordTheServerRenumbered) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation desk(queue, quick());
    ASSERT_TRUE(connect(desk));
    std::vector<std::tuple<ChangeNotice::Object, int32_t, int32_t>> moves;
    desk.node.OnRenumbered = [&](ChangeNotice::Object type, int32_t from, int32_t to) {
        moves.emplace_back(type, from, to);
    };
    bool typing = true;
    // The node asks Typing before sending a change; the test flips it to hold changes back or let
    // them go.
    desk.node.Typing = [&] { return typing; };

    // Both take the next number; the server's own comes first.
    Player& dora = server.session.Current().AddPlayer("Dora", "First");
    Player& evan = desk.session.Current().AddPlayer("", "");
    // Both tournaments still share the same last number, so both new players get the same one.
    ASSERT_EQ(dora.PlayerID, evan.PlayerID);
    const int32_t taken = evan.PlayerID;
    // Typing is off only for the add, so the add goes out at once while the updates after it are
    // held back.
    typing = false;
    desk.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, taken, true));
    typing = true;
    // The server already holds Dora under taken, so the desk's add is given taken + 1 and the desk
    // hears of it through OnRenumbered.
    server.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, taken, true));
    // Three updates while typing is on; none of them is sent.
    for (const char* letters : {"E", "Ev", "Evan"}) {
        desk.session.Current().FindPlayer(taken)->FirstName = letters;
        desk.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, taken, true));
    }
    ASSERT_TRUE(queue.RunUntil([&] { return !moves.empty(); }));
    EXPECT_EQ(moves[0], std::make_tuple(ChangeNotice::Object::Player, taken, taken + 1));
    queue.RunUntil([] { return false; }, 200ms);
    // Nothing typed has reached the server.
    EXPECT_EQ(server.session.Current().FindPlayer(taken + 1)->FirstName, "");

    // The desk's own record is under its new number now: what was typed goes there.
    desk.session.Current().FindPlayer(taken + 1)->FirstName = "Evan";
    typing = false;
    // SendTyped sends what waited, now that typing has stopped.
    desk.node.SendTyped();
    ASSERT_TRUE(
        queue.RunUntil([&] { return server.session.Current().FindPlayer(taken + 1)->FirstName == "Evan"; }));
    // Dora stays under taken: the typed name went to taken + 1, not to the number it was typed
    // under.
    EXPECT_EQ(server.session.Current().FindPlayer(taken)->FirstName, "Dora");
    // The desk comes to hold both records: Dora from the server, and Evan under the new number.
    EXPECT_TRUE(queue.RunUntil([&] {
        const Player* own = desk.session.Current().FindPlayer(taken + 1);
        const Player* other = desk.session.Current().FindPlayer(taken);
        return own && other && own->FirstName == "Evan" && other->FirstName == "Dora";
    }));
}

TEST_F(SharingNodeTest, AnUnknownMessageChangesNothingButIsPassedOn) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation other(queue, quick());
    ASSERT_TRUE(connect(other));
    asio::io_context io;
    asio::ip::tcp::socket raw = rawPeer(io);
    TransferHeader unknown;
    // Action 2 with type 9 is a message that no record applies to.
    unknown.Action = 2;
    unknown.ObjectType = 9;
    unknown.ObjectID = 1;
    const std::string message = EncodeMessage(unknown, "not a record");
    asio::write(raw, asio::buffer(message));
    // The message is passed on: the other client gets it as its second message, after the
    // tournament.
    ASSERT_TRUE(queue.RunUntil([&] { return other.received.size() == 2; }));
    EXPECT_EQ(other.received[1].ObjectType, 9);
    // The server records it, but its tournament name does not change.
    ASSERT_EQ(server.received.size(), 1u);
    EXPECT_EQ(server.received[0].ObjectType, 9);
    EXPECT_EQ(server.session.Current().Name, "Club Open");
}

TEST_F(SharingNodeTest, ABrokenMessageClosesOnlyItsConnection) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation client(queue, quick());
    ASSERT_TRUE(connect(client));
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    TransferHeader huge;
    // A header that claims 1 << 30 = 1,073,741,824 bytes of body.
    huge.DataSize = 1 << 30;
    const auto hugeHead = huge.Bytes();
    // A 100-byte body; the case cuts the encoded message 5 bytes short.
    const std::string whole = EncodeMessage(
        TransferHeader::FromNotice(ChangeNotice::TournamentChanged(false)), std::string(100, 'x'));
    // A body of a megabyte of zeros that says it is a kilobyte.
    std::string bomb = EncodeMessage(TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)),
                                     std::string(size_t{1} << 20, '\0'));
    bomb.replace(24, 4, std::string("\xE8\x03\0\0", 4));
    const Case cases[] = {
        {"an oversized header", std::string(hugeHead.begin(), hugeHead.end()) + std::string("\0\0\0\x10", 4)},
        {"a message that stops halfway", whole.substr(0, whole.size() - 5)},
        {"a compression bomb", bomb},
    };
    for (const Case& c : cases) {
        asio::io_context io;
        asio::ip::tcp::socket raw = rawPeer(io);
        // Waits until the raw socket is counted beside the good client, so a drop back to 1 can
        // only be this socket closing.
        ASSERT_TRUE(queue.RunUntil([&] { return server.node.ClientCount() == 2; })) << c.Name;
        asio::write(raw, asio::buffer(c.Bytes));
        // Back to one client: the broken connection was closed and the good one kept.
        ASSERT_TRUE(queue.RunUntil([&] { return server.node.ClientCount() == 1; })) << c.Name;
    }
    EXPECT_EQ(server.session.Current().Name, "Club Open");
    // The good client is still served.
    server.session.Current().Name = "Club Open 2027";
    // A change made after all three cases still reaches the good client.
    server.session.Notify(ChangeNotice::TournamentChanged(false));
    EXPECT_TRUE(queue.RunUntil([&] { return client.session.Current().Name == "Club Open 2027"; }));
}

} // namespace
} // namespace mw::test
