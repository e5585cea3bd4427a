#pragma once

#include "model/Error.h"
#include "sharing/TransferHeader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// How large a message may be: past these a peer is not sending a tournament but trouble.
struct WireLimits {
    size_t MaxCompressed = size_t{64} << 20;
    size_t MaxData = size_t{512} << 20;
};

// One sharing message: the header (with the body's length before compression), the length of the
// compressed body as a big-endian 32-bit integer, then the body compressed with zlib at level 9.
std::string EncodeMessage(TransferHeader header, std::string_view data);

// A body that inflates past the size its header announced: a compression bomb, after which the peer is
// not to be trusted.
class BodyOutgrown : public Error {
public:
    BodyOutgrown() : Error("A message's body outgrew the size its header announced.") {}
};

// The body of a message; raises BodyOutgrown as soon as inflation would pass the size announced, and
// mw::Error when the bytes are not zlib data or give less than that size.
std::string DecompressBody(std::string_view compressed, size_t announced);

// Cuts the bytes of a connection into messages as they arrive, in any pieces. A header or a length out
// of bounds raises mw::Error: the stream can no longer be trusted and the connection is to be closed.
class MessageFramer {
public:
    struct Frame {
        TransferHeader Header;
        std::string Compressed;
    };

    explicit MessageFramer(WireLimits limits = {}) : limits_(limits) {}

    // The messages the bytes complete, in order.
    std::vector<Frame> Feed(std::string_view bytes);
    // The largest data size a header may announce from now on, the message already begun included.
    void SetMaxData(size_t maxData) { limits_.MaxData = maxData; }
    // Part of a message has arrived and the rest has not.
    bool MidMessage() const { return !pending_.empty(); }

private:
    WireLimits limits_;
    std::string pending_;
};

} // namespace mw
