#include "sharing/SharingNode.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "sharing/SharedObjects.h"
#include "sharing/WireMessage.h"

#include <algorithm>
#include <climits>

namespace mw {

namespace {

using Object = ChangeNotice::Object;

// The tournament a client works on belongs to the server: it has no file of its own here.
constexpr const char* ServerFileName = "Server";
// Messages that wait for a client's record to come back under its new number: far more than arrive in the
// moment it takes; past this the client stops waiting.
constexpr size_t MostWaiting = 10000;

bool numberedKind(int32_t type) {
    const auto object = static_cast<Object>(type);
    return object == Object::Player || object == Object::Event || object == Object::Venue ||
           object == Object::Cost;
}

bool isAdd(const TransferHeader& header) {
    return header.Action == static_cast<int32_t>(ChangeNotice::Action::Add) &&
           numberedKind(header.ObjectType);
}

// The server's word that an add this client sent is done with.
bool isDone(const TransferHeader& header) {
    return header.ObjectType == static_cast<int32_t>(Object::None) &&
           header.Action == static_cast<int32_t>(ChangeNotice::Action::Update);
}

bool isWhole(const TransferHeader& header) {
    return header.ObjectType == static_cast<int32_t>(Object::Tournament) &&
           (header.Action == static_cast<int32_t>(ChangeNotice::Action::Add) || header.Deep != 0);
}

// What a peer's change that would drop most of the tournament leaves beside the file first.
constexpr const char* BeforePeerTag = "before-peer";
// What a desk may send in one message: a sound multiple of the tournament's own size, so that a whole
// tournament after generation still passes while a body far larger is refused before it is inflated.
constexpr size_t DataSizeMultiple = 8;
constexpr size_t SmallestDataLimit = size_t{16} << 20;

std::string verifierOf(const std::optional<SharingKey>& key) {
    return key ? key->Verifier() : std::string();
}

} // namespace

SharingNode::SharingNode(TournamentSession& session, Post post, Log status, SharingNetwork::Options options)
    : session_(session), post_(std::move(post)), status_(std::move(status)) {
    KeyOf = [](const Tournament& t) { return SharingKey::FromVerifier(t.SharingVerifier); };
    Busy = [this] { return session_.OperationRunning(); };
    SharingNetwork::Handlers handlers;
    handlers.Joined = [this](SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing) {
        later([this, id, peer, outgoing] { joined(id, peer, outgoing); });
    };
    handlers.Left = [this](SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing,
                           const std::string& reason) {
        later([this, id, peer, outgoing, reason] { left(id, peer, outgoing, reason); });
    };
    handlers.Received = [this](SharingNetwork::ConnectionID id, const TransferHeader& header,
                               std::string data) {
        later([this, id, header, data = std::move(data)] {
            receive(id, header, data);
            network_->Applied(data.size());
        });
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
    post_([this, alive = std::weak_ptr<bool>(alive_), work = std::move(work)]() mutable {
        const auto living = alive.lock();
        if (!living || !*living)
            return;
        held_.push_back(std::move(work));
        RunHeldWork();
    });
}

bool SharingNode::Unconfirmed(ChangeNotice::Object type, int32_t id) const {
    return !waiting_.empty() ||
           std::any_of(pendingAdds_.begin(), pendingAdds_.end(), [&](const PendingAdd& add) {
               return add.Type == static_cast<int32_t>(type) && add.ID == id;
           });
}

bool SharingNode::RunHeldWork() {
    // Taken one by one: the work may open a dialog or run an operation in its turn.
    while (!held_.empty()) {
        if (Busy && Busy()) {
            if (OnHeld)
                OnHeld();
            return false;
        }
        std::function<void()> next = std::move(held_.front());
        held_.pop_front();
        next();
    }
    return true;
}

bool SharingNode::ServeTournament(int port, const std::string& sharedAddress) {
    servesTournament_ = true;
    sharedAddress_ = sharedAddress;
    // A copy of a server's tournament is not offered to other machines under that server's key: a third
    // desk would work on it believing it shared.
    const std::optional<SharingKey> key = holdsCopy_ ? std::nullopt : KeyOf(session_.Current());
    // Without a key no other machine could prove anything: it is not even offered the port.
    return Restart(port, key ? sharedAddress : "127.0.0.1", key);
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
    limitData(SerializeSharedObject(session_.Current(),
                                    TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)))
                  .size());
    status_("KVT server started port(" + std::to_string(port_) + ")");
    return true;
}

std::optional<std::string> SharingNode::ConnectRefusal() const {
    if (network_->ClientCount() > 0)
        return "Clients already connected to you, please disconnect them before trying to connect";
    return std::nullopt;
}

std::optional<std::string> SharingNode::Connect(const std::string& host, int port,
                                                std::optional<std::string> passphrase) {
    if (std::optional<std::string> refusal = ConnectRefusal())
        return refusal;
    network_->Disconnect();
    network_->StopListening();
    appliedFromServer_ = 0;
    pendingAdds_.clear();
    waiting_.clear();
    typed_.clear();
    state_ = State::Connecting;
    serverName_ = host + " port " + std::to_string(port);
    status_("Connecting to " + host + " on port " + std::to_string(port) + " ...");
    outgoing_ = network_->Connect(host, port, std::move(passphrase));
    return std::nullopt;
}

void SharingNode::Disconnect() {
    if (OnServer())
        leaveServer();
    if (servesTournament_)
        ServeTournament(port_, sharedAddress_);
    else
        Restart(port_, address_, key_);
}

bool SharingNode::Restart(int port, const std::string& address, std::optional<SharingKey> key) {
    // Undo would take back peers' work too; without peers there is none to guard.
    if (Shared())
        session_.ClearUndo();
    outgoing_ = 0;
    network_->Disconnect();
    network_->StopListening();
    return Serve(port, address, std::move(key));
}

bool SharingNode::ForceRefresh() {
    if (state_ != State::Serving)
        return false;
    sendWhole(0);
    return true;
}

void SharingNode::leaveServer() {
    holdsCopy_ = true;
    changedSinceLeaving_ = false;
    copyVerifier_ = verifierOf(KeyOf(session_.Current()));
    typed_.clear();
}

void SharingNode::ForgetServer() {
    holdsCopy_ = false;
    changedSinceLeaving_ = false;
    serverName_.clear();
}

void SharingNode::serveAgainIfKeyChanged() {
    if (!servesTournament_ || state_ != State::Serving)
        return;
    const std::string verifier = verifierOf(KeyOf(session_.Current()));
    if (holdsCopy_) {
        // A key of its own is the organiser's choice to share the copy as a tournament of this desk.
        if (verifier == copyVerifier_)
            return;
        ForgetServer();
    } else if (verifier == verifierOf(key_)) {
        return;
    }
    ServeTournament(port_, sharedAddress_);
}

void SharingNode::TournamentChanged(const ChangeNotice& notice) {
    if (applying_)
        return;
    if (holdsCopy_)
        changedSinceLeaving_ = true;
    serveAgainIfKeyChanged();
    if (!Shared())
        return;
    if (Typing && Typing()) {
        if (std::find(typed_.begin(), typed_.end(), notice) == typed_.end())
            typed_.push_back(notice);
        return;
    }
    sendChange(notice);
}

void SharingNode::SendTyped() {
    std::vector<ChangeNotice> typed;
    typed.swap(typed_);
    if (!Shared())
        return;
    for (const ChangeNotice& notice : typed)
        sendChange(notice);
}

void SharingNode::sendChange(const ChangeNotice& notice) {
    const TransferHeader header = TransferHeader::FromNotice(notice);
    if (state_ == State::Serving) {
        order_.Recorded(session_.Current(), notice);
    } else {
        tellApplied();
        if (isAdd(header))
            pendingAdds_.push_back({header.ObjectType, header.ObjectID});
    }
    send(header, 0);
}

void SharingNode::send(const TransferHeader& header, SharingNetwork::ConnectionID only) {
    const std::string message = EncodeMessage(header, SerializeSharedObject(session_.Current(), header));
    if (state_ != State::Serving)
        network_->Broadcast(message);
    else if (only != 0)
        deliver(message, SharingOrder::Audience::Sender, only);
    else
        deliver(message, SharingOrder::Audience::Everyone, 0);
}

void SharingNode::deliver(const std::string& message, SharingOrder::Audience to,
                          SharingNetwork::ConnectionID source) {
    // Each desk's messages are counted as they are sent, so its count of those applied names a version.
    for (const SharingNetwork::ConnectionID desk : order_.Desks()) {
        const bool wanted = to == SharingOrder::Audience::Everyone ||
                            (to == SharingOrder::Audience::Sender) == (desk == source);
        if (!wanted)
            continue;
        order_.Sending(desk);
        network_->Send(desk, message);
    }
}

void SharingNode::tellApplied() {
    TransferHeader count;
    count.Action = static_cast<int32_t>(ChangeNotice::Action::Update);
    count.ObjectType = static_cast<int32_t>(Object::None);
    count.ObjectID = static_cast<int32_t>(std::min<uint64_t>(appliedFromServer_, INT32_MAX));
    network_->Broadcast(EncodeMessage(count, ""));
}

void SharingNode::sendWhole(SharingNetwork::ConnectionID only) {
    const TransferHeader header = TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true));
    const std::string data = SerializeSharedObject(session_.Current(), header);
    limitData(data.size());
    const std::string message = EncodeMessage(header, data);
    if (state_ != State::Serving)
        network_->Broadcast(message);
    else
        deliver(message, only != 0 ? SharingOrder::Audience::Sender : SharingOrder::Audience::Everyone, only);
}

void SharingNode::limitData(size_t tournamentBytes) {
    network_->SetMaxData(std::max(SmallestDataLimit, tournamentBytes * DataSizeMultiple));
}

void SharingNode::joined(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing) {
    if (outgoing && id != outgoing_)
        return;
    if (outgoing) {
        // The desk keeps its own tournament until the server's arrives.
        state_ = State::Client;
        hasServersTournament_ = false;
        status_("Connected to KVT server");
        // A first message at once, the count of what it has applied: a server does not keep a connection
        // that says nothing.
        appliedFromServer_ = 0;
        tellApplied();
    } else {
        session_.ClearUndo();
        status_("Client " + peer + " connected");
        peers_[id] = peer;
        order_.Joined(id, session_.Current());
        // A new client starts from the whole tournament, and from nothing else.
        sendWhole(id);
    }
    if (OnPeersChanged)
        OnPeersChanged();
}

void SharingNode::left(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing,
                       const std::string& reason) {
    // The end of a connection this workstation has already left behind (disconnected, or connected anew).
    if (outgoing && id != outgoing_)
        return;
    if (outgoing) {
        const bool connected = OnServer();
        // A server that closes before its tournament came did not take the desk on.
        std::string why = reason;
        if (reason == SharingNetwork::ClosedByPeer && connected)
            why = "The server ended the connection (it stopped, or its sharing passphrase changed)";
        else if (reason == SharingNetwork::ClosedByPeer && state_ == State::Client)
            why = "The server ended the connection before sending its tournament (without a sharing "
                  "passphrase a server takes connections from its own machine only)";
        // A connection that never came leaves the desk as it was, its undo included.
        if (connected)
            session_.ClearUndo();
        status_(connected ? "Disconnected from server (" + why + ")" : "Could not connect: " + why);
        Disconnect();
        if (OnServerLeft)
            OnServerLeft(connected, why);
    } else {
        session_.ClearUndo();
        order_.Left(id);
        peers_.erase(id);
        status_("Client " + peer + " disconnected (" + reason + ")");
    }
    if (OnPeersChanged)
        OnPeersChanged();
}

void SharingNode::receive(SharingNetwork::ConnectionID source, const TransferHeader& header,
                          const std::string& data) {
    if (state_ == State::Client) {
        fromServer(header, data);
    } else if (state_ == State::Serving) {
        if (!(header.ObjectType == static_cast<int32_t>(Object::None) && header.Notice()))
            status_("Data recieved (" + std::to_string(data.size()) + ") bytes");
        applyAsServer(source, peers_[source], header, data);
    }
}

void SharingNode::applyAsServer(SharingNetwork::ConnectionID source, const std::string& peer,
                                const TransferHeader& header, const std::string& data) {
    SharingOrder::Result result;
    applying_ = true;
    session_.ApplyPeerChange([&](Tournament& tournament) {
        result = order_.Apply(
            tournament, source, header, data, [&](const std::string& what) { return keepCopy(peer, what); },
            std::chrono::steady_clock::now());
        return TournamentSession::PeerChange{nullptr, result.Notice};
    });
    applying_ = false;
    const std::string from = peer.empty() ? "a client" : peer;
    for (const std::string& line : result.Log)
        status_(line + " (from " + from + ")");
    for (const SharingOrder::Outgoing& out : result.Send)
        deliver(EncodeMessage(out.Header, out.Data), out.To, source);
    // A count says only how far a desk is.
    if (OnApplied && !(header.ObjectType == static_cast<int32_t>(Object::None) && header.Notice()))
        OnApplied(header, result.Changed);
    // A peer may have given the tournament another sharing key.
    serveAgainIfKeyChanged();
}

void SharingNode::fromServer(const TransferHeader& header, const std::string& data) {
    if (!waiting_.empty()) {
        waiting_.emplace_back(header, data);
        if (isWhole(header) || isDone(header) || waiting_.size() > MostWaiting)
            releaseWaiting();
        return;
    }
    if (numberTaken(header)) {
        waiting_.emplace_back(header, data);
        return;
    }
    applyFromServer(header, data);
}

// A record under the number of one this client added and the server has not yet done with: the server's
// word of this client's own record, or another desk's record that came first, in which case the server
// gives this one the next free number and then sends this client the whole tournament. Which it is shows
// when the server says the add is done, or sends the whole tournament: until then what arrives waits, so
// that this client never shows the other record where its own was, nor names it so.
bool SharingNode::numberTaken(const TransferHeader& header) const {
    return isAdd(header) && std::any_of(pendingAdds_.begin(), pendingAdds_.end(), [&](const PendingAdd& add) {
               return add.Type == header.ObjectType && add.ID == header.ObjectID;
           });
}

void SharingNode::releaseWaiting() {
    std::deque<std::pair<TransferHeader, std::string>> released;
    released.swap(waiting_);
    // Up to the whole tournament nothing more can be taken; after it each is looked at again.
    bool whole = false;
    while (!released.empty()) {
        auto [header, data] = std::move(released.front());
        released.pop_front();
        if (whole) {
            fromServer(header, data);
            continue;
        }
        whole = isWhole(header) || isDone(header);
        applyFromServer(header, data);
    }
}

void SharingNode::applyFromServer(const TransferHeader& header, const std::string& data) {
    ++appliedFromServer_;
    if (isDone(header))
        return addDone(header);
    status_("Data recieved (" + std::to_string(data.size()) + ") bytes");
    applyAsClient(header, data);
}

void SharingNode::applyAsClient(const TransferHeader& header, const std::string& data) {
    // Nothing but the server's tournament can come first: what would be changed is still the desk's own.
    const bool first = !hasServersTournament_;
    if (first && !isWhole(header))
        return;
    bool changed = false;
    applying_ = true;
    const std::optional<ChangeNotice> known = header.Notice();
    session_.ApplyPeerChange([&](Tournament& tournament) {
        AppliedObject applied = ApplySharedObject(tournament, header, data);
        changed = applied.Changed;
        if (changed && header.ObjectType == static_cast<int32_t>(Object::Tournament)) {
            Tournament& now = applied.Replacement ? *applied.Replacement : tournament;
            now.FileName = ServerFileName;
        }
        return TournamentSession::PeerChange{std::move(applied.Replacement),
                                             known.value_or(ChangeNotice::TournamentChanged(true))};
    });
    applying_ = false;
    if (first) {
        // The tournament is the server's from now on: it has no file here, and nothing to undo.
        hasServersTournament_ = true;
        holdsCopy_ = false;
        changedSinceLeaving_ = false;
        session_.SetFileName("");
        session_.ClearUndo();
        if (OnPeersChanged)
            OnPeersChanged();
    }
    if (OnApplied)
        OnApplied(header, changed);
}

// The server's word that an add of this client is done with, after its word of the record: the add it
// names (the oldest, from a server that names none), and the number the record has now.
void SharingNode::addDone(const TransferHeader& done) {
    auto add = std::find_if(pendingAdds_.begin(), pendingAdds_.end(), [&](const PendingAdd& pending) {
        return pending.Type == done.MatchID && pending.ID == done.DrawID;
    });
    if (add == pendingAdds_.end() && done.MatchID == 0)
        add = pendingAdds_.begin();
    if (add == pendingAdds_.end())
        return;
    const PendingAdd finished = *add;
    pendingAdds_.erase(add);
    if (done.ObjectID == 0 || done.ObjectID == finished.ID)
        return;
    // What waits to be sent follows the record: under its old number it now names the other desk's.
    const auto type = static_cast<Object>(finished.Type);
    for (ChangeNotice& notice : typed_) {
        if (notice.Type == type && notice.ObjectID == finished.ID)
            notice.ObjectID = done.ObjectID;
    }
    if (OnRenumbered)
        OnRenumbered(type, finished.ID, done.ObjectID);
}

bool SharingNode::keepCopy(const std::string& peer, const std::string& what) {
    const std::optional<std::string> copy = session_.KeepCopy(BeforePeerTag);
    const std::string from = peer.empty() ? "a client" : peer;
    if (!copy) {
        status_("Refused " + what + " (from " + from + "): no copy of the tournament could be kept");
        return false;
    }
    status_("Kept the tournament as " + *copy + " before " + what + " (from " + from + ")");
    return true;
}

} // namespace mw
