#pragma once

#include "session/SessionObserver.h"
#include "sharing/SharingNetwork.h"
#include "sharing/SharingOrder.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {

class Tournament;
class TournamentSession;

// One workstation's part in sharing its session's tournament, with the rules every front door follows:
// it serves the tournament to the workstations that connect, or works as a client on another one's.
//
// Serving, it is the one order of changes (SharingOrder): what a desk sends is applied and goes back to
// every desk, the sender included, and its own changes go to every desk. Without a sharing key it listens
// on this machine only, and it restarts when the tournament's key changes. A peer's change that would
// drop most of the tournament is applied only after a copy of the file is kept beside it.
//
// As a client, it sends every change the session tells to the server and applies what the server sends
// back, in the server's order; a client does not save or publish the tournament, which belongs to the
// server. A desk that leaves its server (on purpose or not) holds a copy of the shared tournament that
// nobody else sees: it serves it to this machine only, until the organiser gives it a sharing key of its
// own or the desk takes up another tournament.
//
// While the door says a field is being typed in, the changes made here wait and go out together once the
// typing ends, so that two desks typing never mix their letters.
//
// What arrives is applied on the session's own thread (through post), in order, and waits while the
// door is busy (a dialog open over the tournament, an operation running) until RunHeldWork. Status lines
// are the window's texts.
class SharingNode : public SessionObserver {
public:
    enum class State { Stopped, Serving, Connecting, Client };
    // Runs the work on the thread that owns the session, soon and in order.
    using Post = std::function<void(std::function<void()>)>;
    using Log = std::function<void(const std::string& line)>;
    using KeySource = std::function<std::optional<SharingKey>(const Tournament&)>;

    SharingNode(TournamentSession& session, Post post, Log status, SharingNetwork::Options options = {});
    ~SharingNode() override;
    SharingNode(const SharingNode&) = delete;
    SharingNode& operator=(const SharingNode&) = delete;

    // Serves the session's tournament on the port (0: any free one): with the tournament's sharing key on
    // sharedAddress, without one on this machine only. The server restarts by itself when the
    // tournament's key changes. False, with "Could not start server: " + the reason told, when it cannot
    // listen.
    bool ServeTournament(int port, const std::string& sharedAddress = "0.0.0.0");
    // Serves on the port of the address, with the key given. Without a key only this machine may connect.
    bool Serve(int port, const std::string& address = "127.0.0.1",
               std::optional<SharingKey> key = std::nullopt);
    int Port() const { return port_; }
    // No machine but this one may connect: the tournament is served without a key.
    bool LoopbackOnly() const { return !key_; }
    // Why this workstation may not become a client now: clients are connected to it. Nothing when it may.
    std::optional<std::string> ConnectRefusal() const;
    // Becomes a client of the server there (the passphrase when it has one); refused, with the message
    // returned, while clients are connected to this one. The tournament, its file name and undo stay as
    // they are until the connection is made: a connection that fails leaves the desk as it was.
    std::optional<std::string> Connect(const std::string& host, int port,
                                       std::optional<std::string> passphrase);
    // Ends the client connection and every client's, and serves again as before (a former client: its
    // copy, to this machine only).
    void Disconnect();
    // The server this desk works on, connects to or last left: "127.0.0.1 port 4001"; empty when none.
    const std::string& ServerName() const { return serverName_; }
    // The desk left its server and holds a copy of the shared tournament, which it shares with nobody.
    bool HoldsCopy() const { return holdsCopy_; }
    // Whether the copy was changed since the desk left the server.
    bool ChangedSinceLeaving() const { return changedSinceLeaving_; }
    // The desk took up another tournament (opened or new): it is no longer a copy of a server's.
    void ForgetServer();
    // Ends every connection and serves on the port and address given, with or without a key.
    bool Restart(int port, const std::string& address, std::optional<SharingKey> key);
    // Sends the whole tournament to every client; only a serving desk may (false otherwise): a client's
    // whole tournament would stand for every desk's work.
    bool ForceRefresh();

    State CurrentState() const { return state_; }
    size_t ClientCount() const { return network_->ClientCount(); }
    // Whether this desk works on a server's tournament: connected, and the tournament arrived.
    bool OnServer() const { return state_ == State::Client && hasServersTournament_; }
    // A record this client added that the server has not yet sent back (as a client; false otherwise).
    bool Unconfirmed(ChangeNotice::Object type, int32_t id) const;
    // A peer shares the tournament: an undo would take back their work too.
    bool Shared() const { return (state_ == State::Client && hasServersTournament_) || ClientCount() > 0; }
    // Only a workstation that is not a client saves the tournament to its file and publishes it.
    bool MaySaveAndPublish() const { return state_ != State::Client; }

    // The key the tournament is served with; by default the one the tournament keeps.
    KeySource KeyOf;
    // Whether received work must wait; by default while the session runs an operation.
    std::function<bool()> Busy;
    // Runs the work that waited while the door was busy; false when it still waits.
    bool RunHeldWork();
    bool HasHeldWork() const { return !held_.empty(); }
    // When received work starts to wait: the door calls RunHeldWork once it is no longer busy.
    std::function<void()> OnHeld;

    // After each message received and applied (changed false when it changed nothing).
    std::function<void(const TransferHeader& header, bool changed)> OnApplied;
    // When the peers change: a client joined or left, or this workstation connected or disconnected.
    std::function<void()> OnPeersChanged;
    // A connection to a server could not be made (connected false), or was lost; the reason in words.
    std::function<void(bool connected, const std::string& reason)> OnServerLeft;
    // A record this desk added has another number: another desk had used it first.
    std::function<void(ChangeNotice::Object type, int32_t from, int32_t to)> OnRenumbered;
    // Whether a field is being typed in: the changes made meanwhile wait for SendTyped.
    std::function<bool()> Typing;
    // Sends the changes that waited for the typing to end.
    void SendTyped();

    void TournamentChanged(const ChangeNotice& notice) override;

private:
    void joined(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing);
    void left(SharingNetwork::ConnectionID id, const std::string& peer, bool outgoing,
              const std::string& reason);
    void receive(SharingNetwork::ConnectionID source, const TransferHeader& header, const std::string& data);
    void applyAsServer(SharingNetwork::ConnectionID source, const std::string& peer,
                       const TransferHeader& header, const std::string& data);
    void applyAsClient(const TransferHeader& header, const std::string& data);
    void fromServer(const TransferHeader& header, const std::string& data);
    void applyFromServer(const TransferHeader& header, const std::string& data);
    void addDone(const TransferHeader& done);
    void sendChange(const ChangeNotice& notice);
    void leaveServer();
    bool numberTaken(const TransferHeader& header) const;
    void releaseWaiting();
    void send(const TransferHeader& header, SharingNetwork::ConnectionID only);
    void sendWhole(SharingNetwork::ConnectionID only);
    // What a desk may send is bounded by the size of the tournament it works on.
    void limitData(size_t tournamentBytes);
    // Sends to every desk joined, or to one, each message counted for it by the order.
    void deliver(const std::string& message, SharingOrder::Audience to, SharingNetwork::ConnectionID source);
    void tellApplied();
    bool keepCopy(const std::string& peer, const std::string& what);
    void serveAgainIfKeyChanged();
    // Runs the work on the session's thread while this node lives, after what waits before it.
    void later(std::function<void()> work);

    TournamentSession& session_;
    Post post_;
    Log status_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<SharingNetwork> network_;
    SharingOrder order_;
    std::deque<std::function<void()>> held_;
    // The address of each client connected, for the log.
    std::map<SharingNetwork::ConnectionID, std::string> peers_;
    State state_ = State::Stopped;
    // The connection to a server this workstation made last; 0 when it has none.
    SharingNetwork::ConnectionID outgoing_ = 0;
    int port_ = 0;
    std::string address_ = "127.0.0.1";
    std::optional<SharingKey> key_;
    // Set by ServeTournament: the key follows the tournament's.
    bool servesTournament_ = false;
    std::string sharedAddress_ = "0.0.0.0";
    // Set while a received change is applied, so that the session's notice of it is not sent back out.
    bool applying_ = false;
    // How many of the server's messages this client has applied on this connection: said to the server
    // before each change, so that it knows which version the change was made from.
    uint64_t appliedFromServer_ = 0;
    // Records this client added that the server has not sent back yet, and what arrived since another
    // desk's record took the number of one of them: it waits for the whole tournament the server then sends.
    struct PendingAdd {
        int32_t Type = 0;
        int32_t ID = 0;
    };
    std::vector<PendingAdd> pendingAdds_;
    std::deque<std::pair<TransferHeader, std::string>> waiting_;
    // Changes made while a field was typed in, each once, in the order made.
    std::vector<ChangeNotice> typed_;
    std::string serverName_;
    // Whether the server's tournament has arrived on this client connection: until then the desk holds its
    // own, and the connection counts as one not yet made.
    bool hasServersTournament_ = false;
    bool holdsCopy_ = false;
    bool changedSinceLeaving_ = false;
    // The tournament's sharing key when the desk left its server: another one ends the copy.
    std::string copyVerifier_;
};

} // namespace mw
