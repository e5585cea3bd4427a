#pragma once

#include "sharing/SharingKey.h"
#include "sharing/TransferHeader.h"
#include "sharing/WireMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mw {

// Whether a peer of that address may connect while no sharing passphrase is set: this machine only
// (the loopback, also written as an IPv4-mapped IPv6 address).
bool MayConnectWithoutKey(const std::string& peerAddress);

// The sockets of sharing, on a thread of their own so that a slow or silent peer never holds up the
// window or the other peers. It listens for workstations (the server side) and makes one connection to
// another workstation's server (the client side); it cuts what arrives into messages, checks their
// bounds, unpacks them and hands them over; it queues what is sent. Without a key only this machine may
// connect; with one, each connection proves the key both ways and is sealed (see SecureChannel).
// Handlers run on the network thread: whoever owns the tournament moves the work to its own thread.
class SharingNetwork {
public:
    using ConnectionID = uint64_t;
    // The reason given when the other end closed the connection.
    static constexpr const char* ClosedByPeer = "The connection was closed";

    struct Options {
        WireLimits Limits;
        // A peer that stops in the middle of a message or of the handshake is dropped after this long.
        std::chrono::milliseconds StallTimeout{15000};
        std::chrono::milliseconds ConnectTimeout{10000};
        // A peer that does not take what is sent to it is dropped once this much waits for it.
        size_t MaxQueued = size_t{256} << 20;
        // Accepted connections, open or still in the handshake; one more is closed at once.
        size_t MaxConnections = 64;
        // An accepted connection must deliver a whole first message (with a key: finish the handshake)
        // within this long; after that it may stay idle, as desks often are.
        std::chrono::milliseconds FirstMessageTimeout{15000};
        // Bytes of data handed to Received and not yet acknowledged through Applied; a message that
        // would pass this is dropped and its connection closed.
        size_t MaxWaiting = size_t{64} << 20;
        // A failure that can repeat many times a second (accept errors, connections over the limit) is
        // told at most once per this long, with how often it happened meanwhile.
        std::chrono::milliseconds RepeatedStatusInterval{60000};
    };

    struct Handlers {
        // A connection is open (and, with a key, proved): a workstation joined this server, or this
        // workstation's connection to a server is made (outgoing true).
        std::function<void(ConnectionID, const std::string& peer, bool outgoing)> Joined;
        // A connection ended, or an outgoing one could not be made; the reason in words.
        std::function<void(ConnectionID, const std::string& peer, bool outgoing, const std::string& reason)>
            Left;
        // A message's data; its size waits against Options::MaxWaiting until passed to Applied.
        std::function<void(ConnectionID, const TransferHeader&, std::string data)> Received;
        std::function<void(const std::string& line)> Status;
    };

    SharingNetwork(Handlers handlers, Options options);
    ~SharingNetwork();
    SharingNetwork(const SharingNetwork&) = delete;
    SharingNetwork& operator=(const SharingNetwork&) = delete;

    // Listens on the address ("0.0.0.0", "::", "127.0.0.1" ...) and port (0: any free one); the port
    // listened on. Raises mw::Error with the system's reason.
    int Listen(const std::string& address, int port, std::optional<SharingKey> key);
    // Closes the listener and every connection it accepted.
    void StopListening();
    // Connects to a server; Joined or Left tells how it went, for the connection returned.
    ConnectionID Connect(const std::string& host, int port, std::optional<std::string> passphrase);
    // Closes the outgoing connection.
    void Disconnect();

    // Sends an encoded message (EncodeMessage) to one connection, or to every open connection but one
    // (0: none left out).
    void Send(ConnectionID connection, std::string message);
    void Broadcast(std::string message, ConnectionID except = 0);

    // The owner has applied (or dropped) this many bytes of data handed to Received. Any thread.
    void Applied(size_t bytes);
    // The largest data size a message from an accepted connection may announce (never more than
    // Options::Limits.MaxData, which stays the bound of the outgoing connection). Any thread.
    void SetMaxData(size_t bytes);

    // Open connections accepted by the listener, and whether the outgoing one is open.
    size_t ClientCount() const;
    bool Connected() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace mw
