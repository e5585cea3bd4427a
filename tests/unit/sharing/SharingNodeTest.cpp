#include "Workstation.h"

#include "sharing/SharingNode.h"

#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "sharing/SecureChannel.h"
#include "sharing/WireMessage.h"
#include "sharing/WorkQueue.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <chrono>

namespace mw::test {
namespace {

using namespace std::chrono_literals;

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
        asio::ip::tcp::socket raw(io);
        raw.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.node.Port())});
        return raw;
    }

    SharingNodeTest() {
        server.session.Current().Name = "Club Open";
        server.session.Current().AddPlayer("Ann", "Lee");
    }

    bool connect(Workstation& client, std::optional<std::string> passphrase = std::nullopt) {
        EXPECT_FALSE(client.node.Connect("127.0.0.1", server.node.Port(), std::move(passphrase)));
        return queue.RunUntil([&] { return !client.received.empty(); });
    }

    WorkQueue queue;
    Workstation server{queue, quick()};
};

TEST_F(SharingNodeTest, AClientReceivesTheWholeTournamentOnceAndNamesItServer) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation client(queue, quick());
    ASSERT_TRUE(connect(client));
    queue.RunUntil([] { return false; }, 200ms);
    ASSERT_EQ(client.received.size(), 1u);
    TransferHeader first = client.received[0];
    EXPECT_GT(first.DataSize, 0);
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
    a.session.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, 1, true));
    ASSERT_TRUE(queue.RunUntil(
        [&] { return a.received.size() == 2 && b.received.size() == 2 && c.received.size() == 2; }));
    queue.RunUntil([] { return false; }, 200ms);
    for (Workstation* station : {&a, &b, &c})
        EXPECT_EQ(station->received.size(), 2u);
    for (Workstation* station : {&server, &a, &b, &c})
        EXPECT_EQ(station->session.Current().FindPlayer(1)->City, "New York");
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
    EXPECT_FALSE(wrong.node.Connect("127.0.0.1", server.node.Port(), "net post"));
    EXPECT_FALSE(none.node.Connect("127.0.0.1", server.node.Port(), std::nullopt));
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
    const std::string junk(SecureChannel::ClientProofSize, 'x');
    asio::write(raw, asio::buffer(junk));
    std::string got;
    std::array<char, 4096> buffer{};
    asio::error_code error;
    while (!error)
        got.append(buffer.data(), raw.read_some(asio::buffer(buffer), error));
    EXPECT_EQ(got.size(), SecureChannel::HelloSize);
    EXPECT_EQ(got.find("Club Open"), std::string::npos);
}

TEST_F(SharingNodeTest, AnUnknownMessageChangesNothingButIsPassedOn) {
    ASSERT_TRUE(server.node.Serve(0, "127.0.0.1"));
    Workstation other(queue, quick());
    ASSERT_TRUE(connect(other));
    asio::io_context io;
    asio::ip::tcp::socket raw = rawPeer(io);
    TransferHeader unknown;
    unknown.Action = 2;
    unknown.ObjectType = 9;
    unknown.ObjectID = 1;
    const std::string message = EncodeMessage(unknown, "not a record");
    asio::write(raw, asio::buffer(message));
    ASSERT_TRUE(queue.RunUntil([&] { return other.received.size() == 2; }));
    EXPECT_EQ(other.received[1].ObjectType, 9);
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
    huge.DataSize = 1 << 30;
    const auto hugeHead = huge.Bytes();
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
        ASSERT_TRUE(queue.RunUntil([&] { return server.node.ClientCount() == 2; })) << c.Name;
        asio::write(raw, asio::buffer(c.Bytes));
        ASSERT_TRUE(queue.RunUntil([&] { return server.node.ClientCount() == 1; })) << c.Name;
    }
    EXPECT_EQ(server.session.Current().Name, "Club Open");
    // The good client is still served.
    server.session.Current().Name = "Club Open 2027";
    server.session.Notify(ChangeNotice::TournamentChanged(false));
    EXPECT_TRUE(queue.RunUntil([&] { return client.session.Current().Name == "Club Open 2027"; }));
}

} // namespace
} // namespace mw::test
