/*
 * Checks the wire format of sharing messages and how they are framed and inflated. The header is
 * little-endian int32 fields ending with the uncompressed data size, followed by a big-endian
 * count of body bytes and a level 9 zlib body. MessageFramer must cut a byte stream into whole
 * frames however the bytes arrive. Sizes over the limits and bodies that inflate wrongly must
 * throw. The helpers build a header with fixed draw and match numbers, compress with zlib and
 * write a big-endian count.
 */
#include "sharing/WireMessage.h"

#include "model/Error.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace mw::test {
namespace {

// The fixed DrawID 7 and MatchID 9 appear as bytes 12 to 19 in the first test.
TransferHeader header(int32_t action, int32_t type, int32_t id) {
    TransferHeader h;
    h.Action = action;
    h.ObjectType = type;
    h.ObjectID = id;
    h.DrawID = 7;
    h.MatchID = 9;
    h.Deep = 0;
    return h;
}

std::string zlibOf(const std::string& data) {
    // compressBound gives the worst-case size, and the resize below trims the string to what
    // compress2 actually wrote.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

TEST(WireMessageTest, TheHeaderIsLittleEndianAndTheCountBigEndian) {
    const std::string data = "player record bytes";
    const std::string message = EncodeMessage(header(2, 4, 0x01020304), data);
    ASSERT_GE(message.size(), 32u);
    EXPECT_EQ(message.substr(0, 12), std::string("\x02\0\0\0\x04\0\0\0\x04\x03\x02\x01", 12));
    // Bytes 24 to 27 hold 0x13, which is 19, the length of "player record bytes" before
    // compression.
    EXPECT_EQ(message.substr(12, 16), std::string("\x07\0\0\0\x09\0\0\0\0\0\0\0\x13\0\0\0", 16));
    const std::string body = message.substr(32);
    EXPECT_EQ(message.substr(28, 4), bigEndian(static_cast<uint32_t>(body.size())));
    // Level 9 zlib, as the other end's compression wrapper writes it.
    EXPECT_EQ(body, zlibOf(data));
    EXPECT_EQ(DecompressBody(body, data.size()), data);
}

TEST(WireMessageTest, TheFramerCutsMessagesArrivingInAnyPieces) {
    const std::string stream = EncodeMessage(header(1, 5, 3), std::string(100000, 'e')) +
                               EncodeMessage(header(3, 4, 8), "") + EncodeMessage(header(2, 1, 0), "t");
    // Pieces of 1 and 7 bytes split headers and counts, the 100000-byte body spans many 4096-byte
    // pieces, and stream.size() feeds everything at once.
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}, stream.size()}) {
        MessageFramer framer;
        std::vector<MessageFramer::Frame> frames;
        for (size_t at = 0; at < stream.size(); at += piece) {
            for (auto& frame : framer.Feed(std::string_view(stream).substr(at, piece)))
                frames.push_back(std::move(frame));
            // Within the first message's header, part of a message is held.
            if (at + piece < TransferHeader::Size) {
                EXPECT_TRUE(framer.MidMessage()) << piece;
            }
        }
        // After the last piece no partial message may remain, including the second message with
        // its empty body.
        EXPECT_FALSE(framer.MidMessage()) << piece;
        ASSERT_EQ(frames.size(), 3u) << piece;
        EXPECT_EQ(frames[0].Header.ObjectType, 5);
        EXPECT_EQ(DecompressBody(frames[0].Compressed, 100000), std::string(100000, 'e'));
        EXPECT_EQ(frames[1].Header.Action, 3);
        EXPECT_EQ(DecompressBody(frames[2].Compressed, 1), "t");
    }
}

TEST(WireMessageTest, BoundsAreRefusedBeforeAnythingIsHeld) {
    // The cases show that the first value bounds the count and the second bounds the data size.
    const WireLimits limits{1000, 5000};
    struct Case {
        const char* Name;
        int32_t DataSize;
        uint32_t Count;
    };
    const Case cases[] = {
        {"negative data size", -1, 10},
        {"data size over the limit", 5001, 10},
        {"negative count", 10, 0x80000000u},
        {"count over the limit", 10, 1001},
    };
    for (const Case& c : cases) {
        TransferHeader h = header(2, 4, 1);
        h.DataSize = c.DataSize;
        const auto head = h.Bytes();
        MessageFramer framer(limits);
        // Only the header and count are fed, with no body, so the refusal must come from the
        // announced sizes alone.
        EXPECT_THROW(framer.Feed(std::string(head.begin(), head.end()) + bigEndian(c.Count)), Error)
            << c.Name;
    }
}

TEST(WireMessageTest, ABodyMustGiveExactlyTheSizeAnnounced) {
    // 50 MiB of zeros compresses to under 100000 bytes.
    const std::string bomb = zlibOf(std::string(50 << 20, '\0'));
    EXPECT_LT(bomb.size(), 100000u);
    // Inflation stops as soon as the body outgrows what its header said.
    EXPECT_THROW(DecompressBody(bomb, 1000), BodyOutgrown);
    // "short" inflates to 5 bytes, one fewer than announced.
    EXPECT_THROW(DecompressBody(zlibOf("short"), 6), Error);
    EXPECT_THROW(DecompressBody("not zlib at all", 5), Error);
    // Cut to 8 bytes, the zlib stream ends before its data does.
    EXPECT_THROW(DecompressBody(zlibOf("truncated body").substr(0, 8), 14), Error);
    // An empty body announced as size 0 round-trips to an empty string.
    EXPECT_EQ(DecompressBody(zlibOf(""), 0), "");
}

} // namespace
} // namespace mw::test
