#include "sharing/SharingNode.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "sharing/SharedObjects.h"
#include "sharing/WireMessage.h"

namespace mw {

namespace {

// The tournament a client works on belongs to the server: it has no file of its own here.
constexpr const char* ServerFileName = "Server";

} // namespace

SharingNode::SharingNode(TournamentSession& session, Post post, Log status, SharingNetwork::Options options)
    : session_(session), post_(std::move(post)), status_(std::move(status)) {
    SharingNetwork::Handlers handlers;
    handlers.Joined = [this](SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing) {
        later([this, id, peer, outgoing] { joined(id, peer, outgoing); });
    };
    handlers.Left = [this](SharingNetwork::ConnectionID, const std::string& peer, bool outgoing,
                           const std::string& reason) {
        later([this, peer, outgoing, reason] { left(peer, outgoing, reason); });
    };
    handlers.Received = [this](SharingNetwork::ConnectionID id, const TransferHeader& header,
                               std::string data) {
        later([this, id, header, data = std::move(data)] { apply(id, header, data); });
    };
    handlers.Status = [this](const std::string& line) { later([this, line] { status_(line); }); };
    network_ = std::make_unique<SharingNetwork>(std::move(handlers), options);
    session_.AddObserver(*this);
}

SharingNode::~SharingNode() {
    *alive_ = false;
    session_.RemoveObserver(*this);
    // The network thread stops before the members its handlers use go.
    network_.reset();
}

void SharingNode::later(std::function<void()> work) {
    post_([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
        const auto living = alive.lock();
        if (living && *living)
            work();
    });
}

bool SharingNode::Serve(int port, const std::string& address, std::optional<SharingKey> key) {
    address_ = address;
    key_ = std::move(key);
    try {
        port_ = network_->Listen(address, port, key_);
    } catch (const Error& e) {
        state_ = State::Stopped;
        status_(std::string("Could not start server: ") + e.what());
        return false;
    }
    state_ = State::Serving;
    status_("KVT server started port(" + std::to_string(port_) + ")");
    return true;
}

std::optional<std::string> SharingNode::Connect(const std::string& host, int port,
                                                std::optional<std::string> passphrase) {
    if (network_->ClientCount() > 0)
        return "Clients already connected to you, please disconnect them before trying to connect";
    network_->Disconnect();
    network_->StopListening();
    session_.ClearUndo();
    state_ = State::Connecting;
    session_.SetFileName("");
    status_("Connecting to " + host + " on port " + std::to_string(port) + " ...");
    network_->Connect(host, port, std::move(passphrase));
    return std::nullopt;
}

void SharingNode::Disconnect() {
    Restart(port_, address_, key_);
}

bool SharingNode::Restart(int port, const std::string& address, std::optional<SharingKey> key) {
    network_->Disconnect();
    network_->StopListening();
    session_.ClearUndo();
    return Serve(port, address, std::move(key));
}

void SharingNode::ForceRefresh() {
    send(TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)), 0);
}

void SharingNode::TournamentChanged(const ChangeNotice& notice) {
    if (applying_ || !Shared())
        return;
    send(TransferHeader::FromNotice(notice), 0);
}

void SharingNode::send(const TransferHeader& header, SharingNetwork::ConnectionID only) {
    std::string message = EncodeMessage(header, SerializeSharedObject(session_.Current(), header));
    if (only != 0)
        network_->Send(only, std::move(message));
    else
        network_->Broadcast(std::move(message));
}

void SharingNode::joined(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing) {
    session_.ClearUndo();
    if (outgoing) {
        state_ = State::Client;
        status_("Connected to KVT server");
    } else {
        status_("Client " + peer + " connected");
        // A new client starts from the whole tournament, and from nothing else.
        send(TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)), id);
    }
    if (OnPeersChanged)
        OnPeersChanged();
}

void SharingNode::left(const std::string& peer, bool outgoing, const std::string& reason) {
    session_.ClearUndo();
    if (outgoing) {
        status_(state_ == State::Client ? "Disconnected from server" : "Could not connect: " + reason);
        state_ = State::Stopped;
        Serve(port_, address_, key_);
    } else {
        status_("Client " + peer + " disconnected (" + reason + ")");
    }
    if (OnPeersChanged)
        OnPeersChanged();
}

void SharingNode::apply(SharingNetwork::ConnectionID source, const TransferHeader& header,
                        const std::string& data) {
    status_("Data recieved (" + std::to_string(data.size()) + ") bytes");
    const bool client = state_ == State::Client;
    bool changed = false;
    applying_ = true;
    const std::optional<ChangeNotice> known = header.Notice();
    session_.ApplyPeerChange(
        [&](Tournament& tournament) {
            AppliedObject applied = ApplySharedObject(tournament, header, data);
            changed = applied.Changed;
            if (client && changed &&
                header.ObjectType == static_cast<int32_t>(ChangeNotice::Object::Tournament)) {
                Tournament& now = applied.Replacement ? *applied.Replacement : tournament;
                now.FileName = ServerFileName;
            }
            return std::move(applied.Replacement);
        },
        known.value_or(ChangeNotice::TournamentChanged(true)));
    applying_ = false;
    // The server passes on what one client sent to all the others, whatever it made of it.
    if (state_ == State::Serving)
        network_->Broadcast(EncodeMessage(header, data), source);
    if (OnApplied)
        OnApplied(header, changed);
}

} // namespace mw
