#include "sharing/SharingNetwork.h"

#include "sharing/SecureChannel.h"
#include "sharing/SharingKey.h"
#include "sharing/WireMessage.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace mw::test {
namespace {

using namespace std::chrono_literals;
using ConnectionID = SharingNetwork::ConnectionID;
using Options = SharingNetwork::Options;

constexpr const char* Passphrase = "net posts";
constexpr size_t DeskDataSize = size_t{64} << 10;

TransferHeader header(int32_t objectID) {
    TransferHeader h;
    h.Action = 2;
    h.ObjectType = 4;
    h.ObjectID = objectID;
    return h;
}

const TransferHeader DeskHeader = header(4242);
const TransferHeader ReplyHeader = header(2424);

std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

size_t linesWith(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// What one end's handlers told, on the network thread, for the test's thread to wait on.
struct Record {
    struct Message {
        ConnectionID From;
        TransferHeader Header;
        size_t Size;
    };
    std::vector<ConnectionID> Joined;
    std::vector<std::string> Left;
    std::vector<Message> Received;
    std::vector<std::string> Status;

    size_t BytesReceived() const {
        size_t bytes = 0;
        for (const Message& message : Received)
            bytes += message.Size;
        return bytes;
    }
};

class Seen {
public:
    SharingNetwork::Handlers Handlers() {
        SharingNetwork::Handlers handlers;
        handlers.Joined = [this](ConnectionID id, const std::string&, bool) {
            add([&](Record& r) { r.Joined.push_back(id); });
        };
        handlers.Left = [this](ConnectionID, const std::string&, bool, const std::string& reason) {
            add([&](Record& r) { r.Left.push_back(reason); });
        };
        handlers.Received = [this](ConnectionID id, const TransferHeader& header, std::string data) {
            add([&](Record& r) { r.Received.push_back({id, header, data.size()}); });
        };
        handlers.Status = [this](const std::string& line) {
            add([&](Record& r) { r.Status.push_back(line); });
        };
        return handlers;
    }

    // False when the condition does not hold within the limit.
    bool WaitFor(const std::function<bool(const Record&)>& done, std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return done(record_); });
    }

    Record Now() const {
        const std::lock_guard lock(mutex_);
        return record_;
    }

private:
    void add(const std::function<void(Record&)>& change) {
        {
            const std::lock_guard lock(mutex_);
            change(record_);
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Record record_;
};

// A peer that sends whatever bytes a case gives it, as a hostile program would. Plain sockets, so that
// it opens exactly one descriptor and nothing behind the test's back.
class RawPeer {
public:
    explicit RawPeer(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (fd_ < 0)
            throw std::system_error(errno, std::generic_category(), "socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            const int error = errno;
            ::close(fd_);
            throw std::system_error(error, std::generic_category(), "connect");
        }
    }
    RawPeer(RawPeer&& other) noexcept : fd_(std::exchange(other.fd_, -1)), got_(std::move(other.got_)) {}
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    RawPeer& operator=(RawPeer&&) = delete;
    ~RawPeer() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Whatever the server makes of it: a closed connection only fails the later reads.
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
                return;
            bytes.remove_prefix(static_cast<size_t>(sent));
        }
    }

    // Reads until the server ends the connection; false when it is still open after the limit.
    bool EndedWithin(std::chrono::milliseconds limit) {
        return pump(limit, [] { return false; }) == Ended;
    }

    bool ReadAtLeast(size_t size, std::chrono::milliseconds limit) {
        return pump(limit, [&] { return got_.size() >= size; }) == Enough;
    }

private:
    enum Outcome { Enough, Ended, TimedOut };

    Outcome pump(std::chrono::milliseconds limit, const std::function<bool()>& enough) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!enough()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watched{fd_, POLLIN, 0};
            if (left.count() < 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0)
                return TimedOut;
            char buffer[4096];
            const ssize_t size = ::recv(fd_, buffer, sizeof buffer, 0);
            if (size <= 0)
                return Ended;
            got_.append(buffer, static_cast<size_t>(size));
        }
        return Enough;
    }

    int fd_;
    std::string got_;
};

// Lowers this process's limit on descriptors so that exactly `room` more can be opened; the limit comes
// back when it goes.
class DescriptorRoom {
public:
    explicit DescriptorRoom(int room) {
        if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
            throw std::system_error(errno, std::generic_category(), "getrlimit");
        rlimit lowered = saved_;
        lowered.rlim_cur = limitLeaving(room);
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            throw std::system_error(errno, std::generic_category(), "setrlimit");
    }
    DescriptorRoom(const DescriptorRoom&) = delete;
    DescriptorRoom& operator=(const DescriptorRoom&) = delete;
    ~DescriptorRoom() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    // A new descriptor takes the lowest free number, and only numbers under the limit are given.
    static rlim_t limitLeaving(int room) {
        const std::set<int> open = openDescriptors();
        int free = 0;
        int number = 0;
        for (; free < room; ++number) {
            if (!open.contains(number))
                ++free;
        }
        return static_cast<rlim_t>(number);
    }

    static std::set<int> openDescriptors() {
        std::set<int> open;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
            open.insert(std::stoi(entry.path().filename().string()));
        // The listing's own descriptor is closed again by now.
        std::erase_if(open, [](int fd) { return ::fcntl(fd, F_GETFD) == -1; });
        return open;
    }

    rlimit saved_{};
};

// A server on 127.0.0.1, stopped when the case ends.
struct Server {
    Server(const Options& options, bool keyed)
        : Keyed(keyed), network(seen.Handlers(), options),
          Port(network.Listen("127.0.0.1", 0,
                              keyed ? std::optional(SharingKey::FromPassphrase(Passphrase)) : std::nullopt)) {
    }

    const bool Keyed;
    Seen seen;
    SharingNetwork network;
    const int Port;
};

// A desk that behaves: it connects, sends a message of its own and takes the server's answer.
::testing::AssertionResult served(Server& server) {
    Seen seen;
    SharingNetwork desk(seen.Handlers(), {});
    desk.Connect("127.0.0.1", server.Port,
                 server.Keyed ? std::optional<std::string>(Passphrase) : std::nullopt);
    if (!seen.WaitFor([](const Record& r) { return !r.Joined.empty() || !r.Left.empty(); }) ||
        seen.Now().Joined.empty())
        return ::testing::AssertionFailure() << "the desk could not connect";
    desk.Send(seen.Now().Joined.front(), EncodeMessage(DeskHeader, std::string(DeskDataSize, 'd')));
    ConnectionID from = 0;
    const bool arrived = server.seen.WaitFor([&](const Record& r) {
        for (const Record::Message& message : r.Received) {
            if (message.Header.ObjectID == DeskHeader.ObjectID && message.Size == DeskDataSize)
                from = message.From;
        }
        return from != 0;
    });
    if (!arrived)
        return ::testing::AssertionFailure() << "the server did not take the desk's message";
    server.network.Send(from, EncodeMessage(ReplyHeader, "welcome"));
    const bool answered = seen.WaitFor([](const Record& r) {
        return std::any_of(r.Received.begin(), r.Received.end(), [](const Record::Message& message) {
            return message.Header.ObjectID == ReplyHeader.ObjectID;
        });
    });
    if (!answered)
        return ::testing::AssertionFailure() << "the desk did not get the server's answer";
    return ::testing::AssertionSuccess();
}

// Time-outs that never explain a close unless a case shortens them.
Options patient() {
    Options options;
    options.StallTimeout = 20s;
    options.FirstMessageTimeout = 20s;
    options.ConnectTimeout = 5s;
    return options;
}

bool leftFor(Server& server, const std::string& reason) {
    return server.seen.WaitFor([&](const Record& r) { return linesWith(r.Left, reason) > 0; });
}

void descriptorsRunOut(Server& server) {
    std::vector<RawPeer> peers;
    peers.reserve(4);
    {
        // Three connections take two descriptors each (the peer's and the server's); the fourth peer
        // takes the last, so that the server finds none for it.
        const DescriptorRoom room(7);
        for (int i = 0; i < 4; ++i)
            peers.emplace_back(server.Port);
        const bool summed = server.seen.WaitFor(
            [](const Record& r) { return linesWith(r.Status, "Too many open files (") > 0; });
        ASSERT_TRUE(summed) << "the repeated accept error was never summed up";
    }
    const Record record = server.seen.Now();
    EXPECT_LE(linesWith(record.Status, "Could not accept a connection"), 3u);
    const auto sum = std::find_if(record.Status.begin(), record.Status.end(), [](const std::string& l) {
        return l.find("more times") != std::string::npos;
    });
    ASSERT_NE(sum, record.Status.end());
    // Waiting longer after each failure: a handful of tries in the interval, not thousands.
    EXPECT_LE(std::stoul(sum->substr(sum->rfind('(') + 1)), 20u) << *sum;
}

void silentBesideASpokenDesk(Server& server) {
    RawPeer spoke(server.Port);
    spoke.Write(EncodeMessage(header(1), "first"));
    ASSERT_TRUE(server.seen.WaitFor([](const Record& r) { return r.Received.size() == 1; }));
    RawPeer silent(server.Port);
    EXPECT_TRUE(silent.EndedWithin(5s));
    EXPECT_TRUE(leftFor(server, "No whole message came in time"));
    // Accepted before the silent one, so its time had run out too: having spoken, it may stay idle.
    EXPECT_FALSE(spoke.EndedWithin(0ms));
}

void firstMessageTrickles(Server& server) {
    TransferHeader big = header(1);
    big.DataSize = 5000;
    const auto head = big.Bytes();
    RawPeer peer(server.Port);
    peer.Write(std::string(head.begin(), head.end()) + bigEndian(5000));
    // A byte at a time keeps the stall time-out away but never completes the message.
    bool ended = false;
    for (int i = 0; i < 250 && !ended; ++i) {
        peer.Write("x");
        ended = peer.EndedWithin(20ms);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(leftFor(server, "No whole message came in time"));
}

void handshakeNeverFinishes(Server& server) {
    RawPeer peer(server.Port);
    ASSERT_TRUE(peer.ReadAtLeast(SecureChannel::HelloSize, 5s));
    peer.Write(std::string(SecureChannel::ClientProofSize / 2, 'x'));
    EXPECT_TRUE(peer.EndedWithin(5s));
    EXPECT_TRUE(leftFor(server, "The handshake did not finish in time"));
}

void overTheLimit(Server& server) {
    std::vector<RawPeer> held;
    for (int i = 0; i < 3; ++i) {
        held.emplace_back(server.Port);
        // With a key they are still in the handshake, having had only the server's greeting.
        if (server.Keyed) {
            ASSERT_TRUE(held.back().ReadAtLeast(SecureChannel::HelloSize, 5s));
        }
    }
    if (!server.Keyed) {
        ASSERT_TRUE(server.seen.WaitFor([](const Record& r) { return r.Joined.size() == 3; }));
    }
    for (int i = 0; i < 5; ++i) {
        RawPeer over(server.Port);
        EXPECT_TRUE(over.EndedWithin(2s)) << i;
    }
    const std::string refused = "Refused a connection over the limit of 3 connections";
    ASSERT_TRUE(server.seen.WaitFor([&](const Record& r) { return linesWith(r.Status, refused) > 0; }));
    EXPECT_EQ(linesWith(server.seen.Now().Status, refused), 1u);
    for (RawPeer& peer : held)
        EXPECT_FALSE(peer.EndedWithin(0ms));
    held.clear();
    // Room for the desk once the server has seen them go.
    EXPECT_TRUE(server.seen.WaitFor([](const Record& r) { return r.Left.size() == 3; }));
}

void inflatingWithinBounds(Server& server) {
    // Four megabytes of zeros travel in a few kilobytes; four of them fill what may wait.
    const std::string bomb = EncodeMessage(header(1), std::string(size_t{4} << 20, '\0'));
    RawPeer peer(server.Port);
    for (int i = 0; i < 10; ++i)
        peer.Write(bomb);
    EXPECT_TRUE(peer.EndedWithin(5s));
    EXPECT_TRUE(leftFor(server, "More data than can wait to be applied"));
    EXPECT_EQ(server.seen.Now().Received.size(), 4u);
}

void overTheDataLimitSet(Server& server) {
    server.network.SetMaxData(DeskDataSize);
    TransferHeader over = header(1);
    over.DataSize = static_cast<int32_t>(DeskDataSize + 1);
    const auto head = over.Bytes();
    RawPeer peer(server.Port);
    // The header alone: refused as it stands, with its body never sent.
    peer.Write(std::string(head.begin(), head.end()) + bigEndian(100));
    EXPECT_TRUE(peer.EndedWithin(5s));
    EXPECT_TRUE(leftFor(server, "announced " + std::to_string(DeskDataSize + 1)));
    EXPECT_TRUE(server.seen.Now().Received.empty());
}

struct Case {
    const char* Name;
    bool Keyed;
    std::function<void(Options&)> Tune;
    std::function<void(Server&)> Abuse;
};

TEST(HostilePeerTest, TheServerOutlastsEachAbuseAndThenServesADesk) {
    const Case cases[] = {
        {"descriptors run out", false, [](Options& o) { o.RepeatedStatusInterval = 500ms; },
         descriptorsRunOut},
        {"a silent connection beside a desk that spoke once", false,
         [](Options& o) { o.FirstMessageTimeout = 300ms; }, silentBesideASpokenDesk},
        {"a first message that trickles in", false, [](Options& o) { o.FirstMessageTimeout = 300ms; },
         firstMessageTrickles},
        // Long enough for the desk served after it to finish its own handshake on a loaded machine.
        {"a handshake that never finishes", true, [](Options& o) { o.FirstMessageTimeout = 2s; },
         handshakeNeverFinishes},
        {"open connections over the limit", false, [](Options& o) { o.MaxConnections = 3; }, overTheLimit},
        {"handshakes over the limit", true, [](Options& o) { o.MaxConnections = 3; }, overTheLimit},
        {"an owner that does not keep up with bodies that inflate", false,
         [](Options& o) { o.MaxWaiting = size_t{16} << 20; }, inflatingWithinBounds},
        {"a message over the data limit set", false, nullptr, overTheDataLimitSet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Options options = patient();
        if (c.Tune)
            c.Tune(options);
        Server server(options, c.Keyed);
        c.Abuse(server);
        // The owner catches up with what it was handed.
        server.network.Applied(server.seen.Now().BytesReceived());
        EXPECT_TRUE(served(server));
    }
}

TEST(HostilePeerTest, TheDataLimitSetBindsOnlyAcceptedConnections) {
    Server server(patient(), false);
    Seen seen;
    SharingNetwork desk(seen.Handlers(), {});
    desk.SetMaxData(1024);
    desk.Connect("127.0.0.1", server.Port, std::nullopt);
    ASSERT_TRUE(server.seen.WaitFor([](const Record& r) { return !r.Joined.empty(); }));
    server.network.Send(server.seen.Now().Joined.front(),
                        EncodeMessage(ReplyHeader, std::string(DeskDataSize, 's')));
    EXPECT_TRUE(seen.WaitFor([](const Record& r) { return r.Received.size() == 1; }));
    EXPECT_TRUE(desk.Connected());
}

} // namespace
} // namespace mw::test
