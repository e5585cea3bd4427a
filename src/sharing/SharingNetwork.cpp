/*
 * Runs every socket of the sharing protocol on one asio thread owned by Impl: a listener that
 * admits clients, at most one outgoing connection to a server, and each connection's handshake,
 * sealing and framing. Listen, Connect and the other setup calls run their work on that thread and
 * wait for it. Send and Broadcast only post their work there. Connection state is touched only on
 * the network thread, and the counts read from other threads are atomics. Received bytes are
 * opened from length-prefixed sealed records when a key is in use, cut into frames, decompressed
 * and handed to the Received handler. The handed-over bytes stay counted as waiting until the
 * owner calls Applied.
 */
#include "sharing/SharingNetwork.h"

#include "model/Error.h"
#include "sharing/SecureChannel.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <thread>
#include <utility>

namespace mw {

namespace {

using asio::ip::tcp;
using ConnectionID = SharingNetwork::ConnectionID;

// Each sealed record on the wire is preceded by its length in four big-endian bytes.
constexpr size_t SealedCountSize = 4;
// After an accept error (no descriptor left, say) the listener waits before trying again, longer each
// time, so that a failure that repeats does not take the whole thread.
constexpr std::chrono::milliseconds FirstAcceptDelay{10};
// acceptFailed doubles the delay within these bounds: 10, 20, 40 … 640 ms, then 1000 ms for every
// later failure, until an accept succeeds or the listener closes.
constexpr std::chrono::milliseconds LastAcceptDelay{1000};

// Most significant byte first: 261 (0x105) becomes the bytes 0, 0, 1, 5.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Reads only the first four bytes; the caller makes sure at least that many are there.
uint32_t readBigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < SealedCountSize; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Tells a failure that can repeat many times a second at most once per interval for each kind (its
// line), then how often it happened meanwhile, so that a flood of failures does not become one of lines.
class RepeatedStatus {
public:
    using Log = std::function<void(const std::string&)>;

    RepeatedStatus(asio::io_context& io, std::chrono::milliseconds interval, Log log)
        : io_(io), interval_(interval), log_(std::move(log)) {}

    // The line text is the key, so each distinct message is counted apart, and its first note
    // creates its entry with its own timer.
    void Note(const std::string& line) {
        const auto found = kinds_.try_emplace(line, io_).first;
        ++found->second.Count;
        tellWhenDue(found->first, found->second);
    }

private:
    struct Kind {
        explicit Kind(asio::io_context& io) : Timer(io) {}
        asio::steady_timer Timer;
        std::chrono::steady_clock::time_point QuietUntil{};
        // Times it happened since its last line.
        size_t Count = 0;
        bool Waiting = false;
    };

    // Tells at once when the quiet time has passed; otherwise one timer waits until QuietUntil and
    // later notes only raise Count. The lambda captures references into the map, which std::map
    // keeps at the same address, and entries are never erased.
    void tellWhenDue(const std::string& line, Kind& kind) {
        if (std::chrono::steady_clock::now() >= kind.QuietUntil)
            return tell(line, kind);
        if (kind.Waiting)
            return;
        kind.Waiting = true;
        kind.Timer.expires_at(kind.QuietUntil);
        kind.Timer.async_wait([this, &line, &kind](asio::error_code error) {
            kind.Waiting = false;
            // A cancelled wait says nothing. Otherwise, if notes came in meanwhile, tellWhenDue
            // now finds the quiet time over and tells them.
            if (!error && kind.Count > 0)
                tellWhenDue(line, kind);
        });
    }

    void tell(const std::string& line, Kind& kind) {
        // The first note of a kind is told plainly with a count of 1; five more within the
        // interval give one later line ending "(5 more times)".
        const size_t count = std::exchange(kind.Count, 0);
        kind.QuietUntil = std::chrono::steady_clock::now() + interval_;
        log_(count > 1 ? line + " (" + std::to_string(count) + " more times)" : line);
    }

    asio::io_context& io_;
    const std::chrono::milliseconds interval_;
    const Log log_;
    std::map<std::string, Kind> kinds_;
};

// Whether what came instead of a handshake proof is a message of the plain protocol: a peer that was given
// no passphrase, rather than a wrong one.
bool SpeaksPlainly(std::string_view bytes) {
    // Bytes shorter than a header cannot be a plain message.
    if (bytes.size() < TransferHeader::Size)
        return false;
    const TransferHeader header = TransferHeader::FromBytes(bytes.substr(0, TransferHeader::Size));
    // Reads the bytes as a plain header and accepts them only with a known notice, a deep flag of
    // 0 or 1 and a size that is not negative.
    return header.Notice().has_value() && (header.Deep == 0 || header.Deep == 1) && header.DataSize >= 0;
}

} // namespace

bool MayConnectWithoutKey(const std::string& peerAddress) {
    asio::error_code error;
    const asio::ip::address address = asio::ip::make_address(peerAddress, error);
    if (error)
        return false;
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).is_loopback();
    return address.is_loopback();
}

class SharingNetwork::Impl {
public:
    // Members are built in declaration order, so the thread starts after everything else. The work
    // guard keeps io_.run from returning while no work is pending.
    Impl(Handlers handlers, Options options)
        : handlers_(std::move(handlers)), options_(options), work_(asio::make_work_guard(io_)),
          acceptTimer_(io_),
          repeated_(io_, options.RepeatedStatusInterval, [this](const std::string& line) { status(line); }),
          maxData_(options.Limits.MaxData), thread_([this] { io_.run(); }) {}

    ~Impl() {
        // Shutdown runs on the network thread itself. stopping_ silences every handler, and each
        // connection closes with an empty reason, which tells no one. The loop walks a copy of the
        // map because Close erases entries from connections_.
        asio::post(io_, [this] {
            stopping_ = true;
            closeAcceptor();
            for (auto& [id, connection] : std::map(connections_))
                connection->Close("");
            // Releasing the guard lets run return once the remaining handlers finish.
            work_.reset();
            // A name still being looked up would otherwise hold the thread until the lookup gives up.
            io_.stop();
        });
        // Joining before the members are destroyed means no handler can still be touching them.
        thread_.join();
    }

    // Any earlier listener is closed first, so calling Listen again moves it. Port 0 lets the
    // system choose a port, and the port actually bound is returned.
    int Listen(const std::string& address, int port, std::optional<SharingKey> key) {
        return run<int>([&] {
            closeAcceptor();
            asio::error_code error;
            const asio::ip::address ip = asio::ip::make_address(address, error);
            if (error)
                throw Error("\"" + address + "\" is not an address to listen on.");
            tcp::acceptor acceptor(io_);
            const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
            acceptor.open(endpoint.protocol(), error);
            if (!error)
                acceptor.set_option(tcp::acceptor::reuse_address(true), error);
            if (!error)
                acceptor.bind(endpoint, error);
            if (!error)
                acceptor.listen(asio::socket_base::max_listen_connections, error);
            if (error)
                throw Error(error.message());
            // The acceptor is installed only after open, bind and listen all succeed, so a failed
            // Listen leaves no listener behind.
            acceptor_.emplace(std::move(acceptor));
            // The key, or its absence, applies to connections accepted from now on.
            key_ = std::move(key);
            accept();
            return static_cast<int>(acceptor_->local_endpoint().port());
        });
    }

    void StopListening() {
        run<int>([&] {
            closeAcceptor();
            // Only accepted connections are closed; the outgoing connection to a server stays
            // open.
            for (auto& [id, connection] : std::map(connections_)) {
                if (!connection->Outgoing)
                    connection->Close("The server stopped");
            }
            return 0;
        });
    }

    ConnectionID Connect(const std::string& host, int port, std::optional<std::string> passphrase) {
        return run<ConnectionID>([&] {
            // Only one outgoing connection exists at a time, and the earlier one closes silently
            // with no reason.
            if (outgoing_)
                outgoing_->Close("");
            auto connection = std::make_shared<Connection>(*this, tcp::socket(io_), true);
            connection->Peer = host;
            // Given a passphrase, the client runs the keyed handshake once TCP connects; without
            // one it speaks the plain protocol.
            if (passphrase)
                connection->ClientHandshake.emplace(*passphrase);
            outgoing_ = connection;
            connections_[connection->ID] = connection;
            connection->Connect(host, port);
            // The ID comes back before the connection finishes, and the outcome arrives later
            // through Joined or Left.
            return connection->ID;
        });
    }

    void Disconnect() {
        run<int>([&] {
            if (outgoing_)
                outgoing_->Close("Disconnected");
            return 0;
        });
    }

    void Send(ConnectionID id, std::string message) {
        // Posted without waiting. A connection that has closed by then, or is not yet open, drops
        // the message without a word.
        asio::post(io_, [this, id, message = std::move(message)]() mutable {
            const auto found = connections_.find(id);
            if (found != connections_.end() && found->second->Open)
                found->second->Send(std::move(message));
        });
    }

    void Broadcast(std::string message, ConnectionID except) {
        asio::post(io_, [this, except, message = std::move(message)] {
            // Iterates over a copy because a Send whose queue overflows closes its connection,
            // which erases it from connections_.
            for (auto& [id, connection] : std::map(connections_)) {
                if (id != except && connection->Open)
                    connection->Send(message);
            }
        });
    }

    void Applied(size_t bytes) {
        // The loop subtracts at most what is waiting: with 100 waiting, an acknowledgement of 150
        // leaves 0.
        size_t now = waiting_.load();
        // An owner that acknowledges more than it was given must not wrap the count round.
        while (!waiting_.compare_exchange_weak(now, now - std::min(now, bytes))) {
        }
    }

    // The value is capped at the configured limit. It applies to accepted connections from the
    // next bytes they receive, when frames reads it.
    void SetMaxData(size_t bytes) { maxData_ = std::min(bytes, options_.Limits.MaxData); }

    size_t ClientCount() const { return clients_.load(); }
    bool Connected() const { return outgoingOpen_.load(); }

private:
    class Connection : public std::enable_shared_from_this<Connection> {
    public:
        // IDs come from a counter that starts at 1 and are never reused within one Impl.
        Connection(Impl& owner, tcp::socket socket, bool outgoing)
            : Outgoing(outgoing), ID(++owner.lastID_), owner_(owner), socket_(std::move(socket)),
              timer_(owner.io_), deadline_(owner.io_), framer_(owner.options_.Limits) {}

        const bool Outgoing;
        const ConnectionID ID;
        std::string Peer;
        bool Open = false;
        // Present only on an outgoing connection given a passphrase.
        std::optional<SecureChannel::Client> ClientHandshake;

        void Connect(const std::string& host, int port) {
            auto resolver = std::make_shared<tcp::resolver>(owner_.io_);
            // One timer covers both the name lookup and the TCP connect.
            arm(owner_.options_.ConnectTimeout, "The server did not answer");
            resolver->async_resolve(
                host, std::to_string(port),
                [self = shared_from_this(), resolver](asio::error_code error,
                                                      tcp::resolver::results_type found) {
                    // The resolver is captured so that it lives until its lookup completes.
                    if (error)
                        return self->Close("The address could not be found (" + error.message() + ")");
                    asio::async_connect(
                        self->socket_, found, [self](asio::error_code error, const tcp::endpoint&) {
                            if (error == asio::error::connection_refused)
                                return self->Close("Nothing is listening on that port (the connection "
                                                   "was refused)");
                            if (error)
                                return self->Close(error.message());
                            // Once connected the connect timer stops, and started either begins
                            // the handshake or opens the connection.
                            self->timer_.cancel();
                            self->sendAtOnce();
                            self->started();
                        });
                });
        }

        // An accepted connection: without a key only this machine may come in.
        void Accepted(const std::optional<SharingKey>& key) {
            sendAtOnce();
            asio::error_code error;
            const tcp::endpoint remote = socket_.remote_endpoint(error);
            // When the peer's address cannot be read it is recorded as "?", and without a key such
            // a peer is refused.
            Peer = error ? std::string("?") : remote.address().to_string();
            if (!key) {
                if (error || !MayConnectWithoutKey(Peer))
                    return Close("Only this machine may connect while no sharing passphrase is set");
                // Without a key the connection opens at once but must deliver a whole message
                // within FirstMessageTimeout; frames marks its arrival.
                awaitFirst("No whole message came in time");
                return opened();
            }
            // With a key the server greets first and then reads the client's fixed-size proof; the
            // proof counts as the first message.
            awaitFirst("The handshake did not finish in time");
            serverHandshake_.emplace(*key);
            writeRaw(serverHandshake_->Hello());
            // A desk given no passphrase leaves at the greeting.
            readExactly(
                SecureChannel::ClientProofSize,
                [self = shared_from_this()](std::string proof) { self->serverProved(proof); },
                "Refused a connection without the sharing passphrase (it left at the greeting)");
        }

        void Send(std::string message) {
            // A sealed message goes out as four length bytes followed by the sealed bytes. Plain
            // messages, and the handshake steps written through writeRaw, go out unchanged.
            if (sealer_) {
                const std::string sealed = sealer_->Seal(message);
                message = bigEndian(static_cast<uint32_t>(sealed.size())) + sealed;
            }
            writeRaw(std::move(message));
        }

        void Close(const std::string& reason) {
            // Timers, read errors, write errors and the owner can all call Close; only the first
            // call does anything.
            if (closed_)
                return;
            closed_ = true;
            asio::error_code ignored;
            timer_.cancel();
            deadline_.cancel();
            socket_.shutdown(tcp::socket::shutdown_both, ignored);
            socket_.close(ignored);
            // Impl::closed erases the map entry, while the shared pointers held by pending
            // handlers keep this object alive until they complete.
            owner_.closed(*this, reason);
        }

    private:
        void started() {
            // A client with a passphrase first waits for the server's fixed-size greeting.
            if (ClientHandshake) {
                readExactly(SecureChannel::HelloSize,
                            [self = shared_from_this()](std::string hello) { self->clientAnswer(hello); });
                return;
            }
            opened();
        }

        void clientAnswer(const std::string& hello) {
            const auto proof = ClientHandshake->Answer(hello);
            if (!proof)
                return Close("The server does not share with a passphrase");
            // The client's sealer starts here, and its stream header goes out in the same write as
            // the proof, so the server can open what follows once it accepts the proof.
            sealer_.emplace(ClientHandshake->SessionKeys().Send);
            const auto& header = sealer_->Header();
            writeRaw(*proof + std::string(header.begin(), header.end()));
            // A server closes on a proof it cannot check: the passphrase is not the one it shares with.
            readExactly(
                SecureChannel::ServerProofSize,
                [self = shared_from_this()](std::string proof) { self->clientVerify(proof); },
                "The server refused the sharing passphrase");
        }

        void clientVerify(const std::string& proof) {
            if (!ClientHandshake->Verify(proof))
                return Close("The server does not know the sharing passphrase");
            // The server's proof is followed by its stream header after the first MacSize bytes,
            // and the opener starts from that header.
            opener_ = SecureChannel::Opener::Start(ClientHandshake->SessionKeys().Receive,
                                                   std::string_view(proof).substr(SecureChannel::MacSize));
            if (!opener_)
                return Close("The server's answer was damaged");
            opened();
        }

        void serverProved(const std::string& proof) {
            const auto accepted = serverHandshake_->Accept(proof);
            // Nothing more is sent to a peer that does not hold the key.
            if (!accepted)
                return Close(SpeaksPlainly(proof) ? "Refused a connection without the sharing passphrase"
                                                  : "Refused a connection with a wrong sharing passphrase");
            opener_ = SecureChannel::Opener::Start(accepted->Keys.Receive, accepted->ClientStreamHeader);
            if (!opener_)
                return Close("The client's answer was damaged");
            // The proof counts as the first message, so the first-message deadline is cancelled
            // before the session opens.
            firstArrived();
            sealer_.emplace(accepted->Keys.Send);
            const auto& header = sealer_->Header();
            // The server's proof and its stream header go out in one write; after this both
            // directions are sealed.
            writeRaw(accepted->Proof + std::string(header.begin(), header.end()));
            opened();
        }

        void opened() {
            // Open marks the connection as counted in clients_ or outgoingOpen_, and closed undoes
            // the count only when Open is set.
            Open = true;
            owner_.opened(*this);
            read();
        }

        // A change is a few small messages in a row, and the handshake a few short steps: waiting to gather
        // them would add a delayed acknowledgement to each.
        void sendAtOnce() {
            asio::error_code ignored;
            // Turns off Nagle's algorithm; errors are ignored because this only affects timing.
            socket_.set_option(tcp::no_delay(true), ignored);
        }

        // The handshake's fixed-size steps, within the stall time-out; closedBy says why when the other end
        // closes instead.
        void readExactly(size_t size, std::function<void(std::string)> next, std::string closedBy = {}) {
            // The buffer is shared so that it outlives this call until the read completes. The
            // stall timer is re-armed for each step.
            auto buffer = std::make_shared<std::string>(size, '\0');
            arm(owner_.options_.StallTimeout, "The handshake stopped");
            asio::async_read(socket_, asio::buffer(*buffer),
                             [self = shared_from_this(), buffer, next = std::move(next),
                              closedBy = std::move(closedBy)](asio::error_code error, size_t) {
                                 // End of stream with a reason means the other end left at this
                                 // step, which says why. Other errors are reported through
                                 // closedReason.
                                 if (error == asio::error::eof && !closedBy.empty())
                                     return self->Close(closedBy);
                                 if (error)
                                     return self->Close(self->closedReason(error));
                                 self->timer_.cancel();
                                 next(std::move(*buffer));
                             });
        }

        void read() {
            socket_.async_read_some(
                asio::buffer(buffer_), [self = shared_from_this()](asio::error_code error, size_t size) {
                    if (error)
                        return self->Close(self->closedReason(error));
                    try {
                        // An announced size out of bounds, a record that does not open, or a keyed
                        // greeting on a plain client throws an Error here, and the connection
                        // closes.
                        self->received(std::string_view(self->buffer_.data(), size));
                    } catch (const Error& e) {
                        // The stream cannot be trusted past a message out of bounds.
                        return self->Close(e.what());
                    }
                    if (self->closed_)
                        return;
                    // The stall timer runs only while a message or sealed record is partly in, so
                    // an idle connection between messages never times out.
                    if (self->framer_.MidMessage() || !self->sealed_.empty())
                        self->arm(self->owner_.options_.StallTimeout, "A message stopped halfway");
                    else
                        self->timer_.cancel();
                    self->read();
                });
        }

        void received(std::string_view bytes) {
            // Before any opener exists the stream is plain. Only the very first bytes of an
            // outgoing plain connection are checked for a keyed server's greeting.
            if (!opener_) {
                // A server that wants the passphrase greets first.
                if (firstBytes_ && Outgoing &&
                    bytes.substr(0, SecureChannel::Magic.size()) == SecureChannel::Magic)
                    throw Error("This server shares only with its sharing passphrase");
                firstBytes_ = false;
                return frames(bytes);
            }
            sealed_.append(bytes);
            // The largest record allowed is the sum of the largest compressed body, a header, the
            // length prefix and the seal overhead. A size outside SealOverhead to that sum ends
            // the connection before anything more is buffered.
            const size_t limit = owner_.options_.Limits.MaxCompressed + TransferHeader::Size +
                                 SealedCountSize + SecureChannel::SealOverhead;
            while (sealed_.size() >= SealedCountSize) {
                const uint32_t size = readBigEndian(sealed_);
                if (size > limit || size < SecureChannel::SealOverhead)
                    throw Error("A sealed message announced " + std::to_string(size) + " bytes");
                // An incomplete record stays in sealed_ until the rest arrives.
                if (sealed_.size() < SealedCountSize + size)
                    break;
                const auto plain = opener_->Open(std::string_view(sealed_).substr(SealedCountSize, size));
                if (!plain)
                    throw Error("A message was not sealed with the sharing key");
                // A record is removed only after it opens. Its plain bytes go through the framer,
                // which may join them with earlier bytes or split them into several messages.
                sealed_.erase(0, SealedCountSize + size);
                frames(*plain);
            }
        }

        // Without a key, a peer holds its place only by speaking the protocol; with one, by proving it.
        void awaitFirst(std::string reason) {
            deadline_.expires_after(owner_.options_.FirstMessageTimeout);
            deadline_.async_wait(
                [self = shared_from_this(), reason = std::move(reason)](asio::error_code error) {
                    if (!error && !self->firstArrived_)
                        self->Close(reason);
                });
        }

        void firstArrived() {
            firstArrived_ = true;
            deadline_.cancel();
        }

        void frames(std::string_view bytes) {
            // A connection to a server uses the full configured limit; an accepted one uses the
            // current maxData_ set through SetMaxData.
            framer_.SetMaxData(Outgoing ? owner_.options_.Limits.MaxData : owner_.maxData_.load());
            for (MessageFramer::Frame& frame : framer_.Feed(bytes)) {
                // Any complete frame counts as the peer speaking the protocol.
                firstArrived();
                const auto size = static_cast<size_t>(frame.Header.DataSize);
                // Refused before inflating, so that no memory goes to what could not be kept.
                if (!owner_.mayWait(size))
                    throw Error("More data than can wait to be applied (" + std::to_string(size) +
                                " bytes more with " + std::to_string(owner_.waiting_.load()) + " waiting)");
                std::string data;
                try {
                    data = DecompressBody(frame.Compressed, size);
                } catch (const BodyOutgrown&) {
                    // A BodyOutgrown is handled before the Error clause and passed on, so read()
                    // closes the connection; any other Error drops only this body.
                    throw;
                } catch (const Error& e) {
                    // One damaged body is dropped; the framing still holds, so the connection stays.
                    owner_.status("Error (" + Peer + "): " + e.what());
                    continue;
                }
                // The owner adds the size to waiting_ before handing the body to the handler.
                owner_.received(*this, frame.Header, std::move(data));
            }
        }

        void writeRaw(std::string bytes) {
            // queued_ counts bytes handed to writes that have not completed. Past MaxQueued the
            // connection closes rather than queue more.
            queued_ += bytes.size();
            if (queued_ > owner_.options_.MaxQueued)
                return Close("The peer does not take what is sent to it");
            queue_.push_back(std::move(bytes));
            // Only one async_write is ever in flight: a write starts here only when the queue was
            // empty, and each completion starts the next.
            if (queue_.size() == 1)
                writeNext();
        }

        void writeNext() {
            asio::async_write(socket_, asio::buffer(queue_.front()),
                              [self = shared_from_this()](asio::error_code error, size_t) {
                                  if (error)
                                      return self->Close(self->closedReason(error));
                                  // The byte count drops only once the write has completed.
                                  self->queued_ -= self->queue_.front().size();
                                  self->queue_.pop_front();
                                  if (!self->queue_.empty())
                                      self->writeNext();
                              });
        }

        // Setting a new expiry cancels any pending wait, whose handler then gets an error and does
        // nothing.
        void arm(std::chrono::milliseconds after, std::string reason) {
            timer_.expires_after(after);
            timer_.async_wait(
                [self = shared_from_this(), reason = std::move(reason)](asio::error_code error) {
                    if (!error)
                        self->Close(reason);
                });
        }

        std::string closedReason(const asio::error_code& error) const {
            // End of stream reads as the peer having closed; any other error gives its own
            // message.
            return error == asio::error::eof ? ClosedByPeer : error.message();
        }

        Impl& owner_;
        tcp::socket socket_;
        asio::steady_timer timer_;
        // timer_ covers connecting, handshake steps and stalled messages; deadline_ covers only
        // the first message, so re-arming one never cancels the other.
        asio::steady_timer deadline_;
        MessageFramer framer_;
        std::array<char, 65536> buffer_{};
        // Bytes of sealed records that have not fully arrived.
        std::string sealed_;
        std::deque<std::string> queue_;
        size_t queued_ = 0;
        bool closed_ = false;
        bool firstBytes_ = true;
        bool firstArrived_ = false;
        std::optional<SecureChannel::Server> serverHandshake_;
        std::optional<SecureChannel::Sealer> sealer_;
        std::optional<SecureChannel::Opener> opener_;
    };

    // Runs the work on the network thread and waits for it; its exception comes back here.
    template <typename Result> Result run(const std::function<Result()>& work) {
        // The promise lives on this stack, which stays put until the future is ready. This must
        // never be called from the network thread, which would wait for work queued behind itself.
        std::promise<Result> done;
        asio::post(io_, [&] {
            try {
                done.set_value(work());
            } catch (...) {
                done.set_exception(std::current_exception());
            }
        });
        return done.get_future().get();
    }

    // The listening generation guards against a completion of a closed listener reaching a new one.
    void accept() {
        if (!acceptor_)
            return;
        // The generation is captured so that a completion belonging to a listener closed since can
        // tell it is stale.
        acceptor_->async_accept([this, listening = listening_](asio::error_code error, tcp::socket socket) {
            // Closing the acceptor makes its pending accept complete with operation_aborted.
            if (listening != listening_ || error == asio::error::operation_aborted)
                return;
            if (error)
                return acceptFailed(error);
            // A successful accept resets the back-off, and the next failure starts again at 10 ms.
            acceptDelay_ = {};
            admit(std::move(socket));
            accept();
        });
    }

    void acceptFailed(const asio::error_code& error) {
        repeated_.Note("Could not accept a connection: " + error.message());
        // Starting from zero, the clamp gives 10 ms first, then doubles up to the 1000 ms ceiling.
        acceptDelay_ = std::clamp(acceptDelay_ * 2, FirstAcceptDelay, LastAcceptDelay);
        acceptTimer_.expires_after(acceptDelay_);
        acceptTimer_.async_wait([this, listening = listening_](asio::error_code error) {
            if (!error && listening == listening_)
                accept();
        });
    }

    void admit(tcp::socket socket) {
        // accepted_ includes connections still in the handshake. A connection over MaxConnections
        // is closed at once and reported through RepeatedStatus, so a flood of refusals stays a
        // few lines.
        if (accepted_ >= options_.MaxConnections) {
            asio::error_code ignored;
            socket.close(ignored);
            repeated_.Note("Refused a connection over the limit of " +
                           std::to_string(options_.MaxConnections) + " connections");
            return;
        }
        ++accepted_;
        auto connection = std::make_shared<Connection>(*this, std::move(socket), false);
        connections_[connection->ID] = connection;
        connection->Accepted(key_);
    }

    void closeAcceptor() {
        // Raising the generation makes any pending accept or back-off completion return without
        // acting.
        ++listening_;
        acceptTimer_.cancel();
        acceptDelay_ = {};
        if (!acceptor_)
            return;
        asio::error_code ignored;
        acceptor_->close(ignored);
        acceptor_.reset();
    }

    // Only the network thread adds to the count, so a check and a later addition cannot be overtaken.
    bool mayWait(size_t bytes) const { return waiting_.load() + bytes <= options_.MaxWaiting; }

    void opened(Connection& connection) {
        if (connection.Outgoing)
            outgoingOpen_ = true;
        else
            ++clients_;
        if (!stopping_ && handlers_.Joined)
            handlers_.Joined(connection.ID, connection.Peer, connection.Outgoing);
    }

    void closed(Connection& connection, const std::string& reason) {
        // A local reference keeps the connection in existence while it is erased from the map and
        // this method finishes.
        const auto keep = connections_[connection.ID];
        connections_.erase(connection.ID);
        // accepted_ falls for every accepted connection, open or not; clients_ falls only for
        // those that had opened.
        if (!connection.Outgoing)
            --accepted_;
        if (connection.Open) {
            if (connection.Outgoing)
                outgoingOpen_ = false;
            else
                --clients_;
        }
        if (outgoing_.get() == &connection)
            outgoing_.reset();
        // An empty reason, as used at shutdown and when Connect replaces a connection, closes
        // silently.
        if (!stopping_ && !reason.empty() && handlers_.Left)
            handlers_.Left(connection.ID, connection.Peer, connection.Outgoing, reason);
    }

    void received(Connection& connection, const TransferHeader& header, std::string data) {
        if (stopping_ || !handlers_.Received)
            return;
        // waiting_ grows here on the network thread and shrinks only through Applied from the
        // owner. mayWait checks it against MaxWaiting before each body is inflated.
        waiting_ += data.size();
        handlers_.Received(connection.ID, header, std::move(data));
    }

    void status(const std::string& line) {
        if (!stopping_ && handlers_.Status)
            handlers_.Status(line);
    }

    Handlers handlers_;
    Options options_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::optional<tcp::acceptor> acceptor_;
    asio::steady_timer acceptTimer_;
    std::chrono::milliseconds acceptDelay_{};
    uint64_t listening_ = 0;
    RepeatedStatus repeated_;
    std::optional<SharingKey> key_;
    std::map<ConnectionID, std::shared_ptr<Connection>> connections_;
    std::shared_ptr<Connection> outgoing_;
    ConnectionID lastID_ = 0;
    // Accepted connections, open or in the handshake.
    size_t accepted_ = 0;
    // waiting_, maxData_, clients_ and outgoingOpen_ are atomic because other threads read or
    // change them; every other member is touched only on the network thread.
    std::atomic<size_t> waiting_{0};
    std::atomic<size_t> maxData_;
    std::atomic<size_t> clients_{0};
    std::atomic<bool> outgoingOpen_{false};
    bool stopping_ = false;
    // Last: the thread starts once everything it uses is in place.
    std::thread thread_;
};

// Each public method forwards to Impl, which holds the thread and all network state.
SharingNetwork::SharingNetwork(Handlers handlers, Options options)
    : impl_(std::make_unique<Impl>(std::move(handlers), options)) {}

SharingNetwork::~SharingNetwork() = default;

int SharingNetwork::Listen(const std::string& address, int port, std::optional<SharingKey> key) {
    return impl_->Listen(address, port, std::move(key));
}

void SharingNetwork::StopListening() {
    impl_->StopListening();
}

SharingNetwork::ConnectionID SharingNetwork::Connect(const std::string& host, int port,
                                                     std::optional<std::string> passphrase) {
    return impl_->Connect(host, port, std::move(passphrase));
}

void SharingNetwork::Disconnect() {
    impl_->Disconnect();
}

void SharingNetwork::Send(ConnectionID connection, std::string message) {
    impl_->Send(connection, std::move(message));
}

void SharingNetwork::Broadcast(std::string message, ConnectionID except) {
    impl_->Broadcast(std::move(message), except);
}

void SharingNetwork::Applied(size_t bytes) {
    impl_->Applied(bytes);
}

void SharingNetwork::SetMaxData(size_t bytes) {
    impl_->SetMaxData(bytes);
}

size_t SharingNetwork::ClientCount() const {
    return impl_->ClientCount();
}

bool SharingNetwork::Connected() const {
    return impl_->Connected();
}

} // namespace mw
