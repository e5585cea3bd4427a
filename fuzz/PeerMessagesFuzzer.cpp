#include "fuzz/FuzzSupport.h"
#include "fuzz/PeerTournament.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "sharing/SharedObjects.h"
#include "sharing/SharingOrder.h"
#include "sharing/WireMessage.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;
using Frame = mw::MessageFramer::Frame;

// Far below the server's own limits, so that a header announcing more is refused at once instead of
// waiting for bytes the input never holds, and no body inflates past what a run can afford.
constexpr mw::WireLimits Limits{.MaxCompressed = size_t{64} << 10, .MaxData = size_t{256} << 10};

// The choices a run makes beside reading the input (how its bytes arrive, which desk sent a message,
// what the organiser answers, how much time passes), drawn from the input's hash: the same input always
// makes the same ones.
class Choices {
public:
    explicit Choices(uint64_t seed) : state_(seed) {}

    size_t Next(size_t count) { return static_cast<size_t>(next() % count); }
    bool OneIn(size_t count) { return Next(count) == 0; }

private:
    // SplitMix64: every call gives a fresh number, however many choices a long input needs.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};

bool SameFrames(const std::vector<Frame>& a, const std::vector<Frame>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Header != b[i].Header || a[i].Compressed != b[i].Compressed)
            return false;
    }
    return true;
}

// The messages of a connection whose bytes arrive in pieces of the sizes chosen; a refused header ends
// the connection, and what it completed before stays.
std::vector<Frame> FrameInPieces(std::string_view input, Choices& choices) {
    mw::MessageFramer framer(Limits);
    std::vector<Frame> frames;
    for (size_t at = 0; at < input.size();) {
        const size_t most = choices.OneIn(2) ? 64 : 4096;
        const size_t piece = choices.OneIn(4) ? input.size() - at : 1 + choices.Next(most);
        try {
            for (Frame& frame : framer.Feed(input.substr(at, piece)))
                frames.push_back(std::move(frame));
        } catch (const mw::Error&) {
            return frames;
        }
        at += piece;
    }
    // A connection that stayed open cuts the same messages whatever pieces its bytes came in.
    mw::MessageFramer whole(Limits);
    const std::vector<Frame> atOnce = whole.Feed(input);
    Require(SameFrames(frames, atOnce), "the messages do not depend on how the bytes arrive");
    return frames;
}

// The two bytes every zlib stream starts with: deflate, a window of at most 32 KB, and a check that
// makes the pair a multiple of 31.
bool StartsZlibStream(std::string_view bytes) {
    if (bytes.size() < 2)
        return false;
    const auto method = static_cast<unsigned char>(bytes[0]);
    const auto flags = static_cast<unsigned char>(bytes[1]);
    return (method & 0x0F) == 8 && (method >> 4) <= 7 && (method * 256 + flags) % 31 == 0;
}

struct Body {
    std::optional<std::string> Data;
    // The body outgrew its header: the connection is closed and nothing after it arrives.
    bool Closed = false;
};

// The body as the server inflates it. A body that is no zlib stream at all is taken as inflated bytes,
// so that the search reaches the records inside a message as easily as the message around them.
Body Inflate(const Frame& frame) {
    try {
        return {mw::DecompressBody(frame.Compressed, static_cast<size_t>(frame.Header.DataSize))};
    } catch (const mw::BodyOutgrown&) {
        return {std::nullopt, true};
    } catch (const mw::Error&) {
        // A damaged body is dropped; the connection stays.
    }
    if (StartsZlibStream(frame.Compressed))
        return {};
    return {frame.Compressed};
}

void RequireNothingThrown(const std::exception& e, const char* property) {
    std::fprintf(stderr, "%s\n", e.what());
    Require(false, property);
}

// The serving workstation: desks joined and were sent the whole tournament, then each message is
// applied as from one of them, and what the order sends back is counted for the desks it goes to.
class Server {
public:
    Server(mw::Tournament& tournament, Choices& choices) : t_(tournament), choices_(choices) {
        desks_.push_back(1);
        if (choices_.OneIn(2))
            desks_.push_back(2);
        for (const mw::SharingOrder::DeskID desk : desks_) {
            order_.Joined(desk, t_);
            order_.Sending(desk);
        }
    }

    void Apply(const mw::TransferHeader& header, const std::string& data) {
        const mw::SharingOrder::DeskID from = desks_[choices_.Next(desks_.size())];
        // A change made at the server itself went to a desk in between.
        if (choices_.OneIn(4))
            order_.Sending(desks_[choices_.Next(desks_.size())]);
        const bool keep = choices_.OneIn(2);
        const auto keepCopy = [keep](const std::string&) { return keep; };
        static constexpr int64_t Seconds[] = {0, 1, 150};
        now_ += std::chrono::seconds(Seconds[choices_.Next(std::size(Seconds))]);
        mw::SharingOrder::Result result;
        try {
            result = order_.Apply(t_, from, header, data, keepCopy, now_);
        } catch (const std::exception& e) {
            // Nothing above the server's applying catches: the server would stop.
            RequireNothingThrown(e, "the server applies any message without an exception");
        }
        for (const mw::SharingOrder::Outgoing& out : result.Send)
            deliver(out.To, from);
    }

private:
    void deliver(mw::SharingOrder::Audience to, mw::SharingOrder::DeskID from) {
        using Audience = mw::SharingOrder::Audience;
        for (const mw::SharingOrder::DeskID desk : desks_) {
            if (to == Audience::Everyone || (to == Audience::Sender) == (desk == from))
                order_.Sending(desk);
        }
    }

    mw::Tournament& t_;
    Choices& choices_;
    mw::SharingOrder order_;
    std::vector<mw::SharingOrder::DeskID> desks_;
    mw::SharingOrder::TimePoint now_{};
};

// A client workstation applies what its server sends; a message that replaces the tournament replaces it.
void ApplyAsClient(std::unique_ptr<mw::Tournament>& t, const mw::TransferHeader& header,
                   const std::string& data) {
    mw::AppliedObject applied;
    try {
        applied = mw::ApplySharedObject(*t, header, data);
    } catch (const std::exception& e) {
        // Nothing above the client's applying catches either.
        RequireNothingThrown(e, "a client applies any message without an exception");
    }
    if (applied.Replacement)
        t = std::move(applied.Replacement);
}

// Whatever peers made of it, the tournament saves, and the file saved loads again.
void RequireSavesAndReloads(mw::Tournament& t) {
    // Hashing a plain password takes a tenth of a second by design, more than the search can spend.
    if (!mw::Security::IsPasswordHash(t.Security.Password))
        t.Security.Password.clear();
    mw::BinaryWriter saved;
    try {
        mw::Save(t, saved, true);
    } catch (const mw::Error& e) {
        RequireNothingThrown(e, "a tournament peers changed saves");
    }
    mw::Tournament reloaded;
    mw::BinaryReader reader(saved.Data());
    try {
        mw::Load(reloaded, reader);
    } catch (const mw::Error& e) {
        RequireNothingThrown(e, "a tournament peers changed loads again once saved");
    }
}

std::unique_ptr<mw::Tournament> StartingTournament() {
    // Built once: a run loads the file as a server opens it.
    static const std::string file = [] {
        mw::Tournament built;
        mw::fuzz::BuildPeerTournament(built);
        mw::BinaryWriter writer;
        mw::Save(built, writer, true);
        return writer.Take();
    }();
    auto t = std::make_unique<mw::Tournament>();
    mw::BinaryReader reader(file);
    mw::Load(*t, reader);
    return t;
}

} // namespace

// Any bytes are what a sharing peer sends over a connection: cut into messages in the pieces they arrive
// in, each body inflated, and each message applied both as the server orders it (from one of one or two
// desks, with their counts of what they applied, the organiser keeping a copy or not) and as a client
// applies it. Then both tournaments save, and what they save loads again. mw::Error from the framing and
// the inflation is expected; an exception out of applying, saving or reloading, a crash, a leak or a
// sanitizer report is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Record constructors ask the clock; a fixed one keeps every run of an input the same.
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2027, 6, 5, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    Choices choices(mw::fuzz::InputHash(data, size));
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::unique_ptr<mw::Tournament> served = StartingTournament();
    std::unique_ptr<mw::Tournament> client = StartingTournament();
    Server server(*served, choices);
    for (const Frame& frame : FrameInPieces(input, choices)) {
        const Body body = Inflate(frame);
        if (body.Closed)
            break;
        if (!body.Data)
            continue;
        server.Apply(frame.Header, *body.Data);
        ApplyAsClient(client, frame.Header, *body.Data);
    }
    RequireSavesAndReloads(*served);
    RequireSavesAndReloads(*client);
    return 0;
}
