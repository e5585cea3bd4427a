#pragma once

#include "session/SessionObserver.h"
#include "sharing/SharingNetwork.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mw {

class TournamentSession;

// One workstation's part in sharing its session's tournament: it serves the tournament to the
// workstations that connect, or works as a client on another one's. Every change told by the session
// goes to the peers; what a peer sends is applied on the session's own thread (through post) and, on a
// server, passed on to the other clients. Status lines are the window's texts.
class SharingNode : public SessionObserver {
public:
    enum class State { Stopped, Serving, Connecting, Client };
    // Runs the work on the thread that owns the session, soon and in order.
    using Post = std::function<void(std::function<void()>)>;
    using Log = std::function<void(const std::string& line)>;

    SharingNode(TournamentSession& session, Post post, Log status, SharingNetwork::Options options = {});
    ~SharingNode() override;
    SharingNode(const SharingNode&) = delete;
    SharingNode& operator=(const SharingNode&) = delete;

    // Serves on the port (0: any free one) of the address. Without a key only this machine may connect.
    // False, with "Could not start server: " + the reason told, when it cannot listen.
    bool Serve(int port, const std::string& address = "127.0.0.1",
               std::optional<SharingKey> key = std::nullopt);
    int Port() const { return port_; }
    // Becomes a client of the server there (the passphrase when it has one); refused, with the message
    // returned, while clients are connected to this one.
    std::optional<std::string> Connect(const std::string& host, int port,
                                       std::optional<std::string> passphrase);
    // Ends the client connection and every client's, and serves again as before.
    void Disconnect();
    // Ends every connection and serves on the port and address given, with or without a key.
    bool Restart(int port, const std::string& address, std::optional<SharingKey> key);
    // Sends the whole tournament to every peer.
    void ForceRefresh();

    State CurrentState() const { return state_; }
    size_t ClientCount() const { return network_->ClientCount(); }
    // A peer shares the tournament: an undo would take back their work too.
    bool Shared() const { return state_ == State::Client || ClientCount() > 0; }

    // After each message received and applied (changed false when it changed nothing).
    std::function<void(const TransferHeader& header, bool changed)> OnApplied;
    // When the peers change: a client joined or left, or this workstation connected or disconnected.
    std::function<void()> OnPeersChanged;

    void TournamentChanged(const ChangeNotice& notice) override;

private:
    void joined(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing);
    void left(const std::string& peer, bool outgoing, const std::string& reason);
    void apply(SharingNetwork::ConnectionID source, const TransferHeader& header, const std::string& data);
    void send(const TransferHeader& header, SharingNetwork::ConnectionID only);
    // Runs the work on the session's thread while this node lives.
    void later(std::function<void()> work);

    TournamentSession& session_;
    Post post_;
    Log status_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<SharingNetwork> network_;
    State state_ = State::Stopped;
    int port_ = 0;
    std::string address_ = "127.0.0.1";
    std::optional<SharingKey> key_;
    // Set while a received change is applied, so that the session's notice of it is not sent back out.
    bool applying_ = false;
};

} // namespace mw
