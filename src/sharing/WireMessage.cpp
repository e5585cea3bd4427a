/*
 * Builds and takes apart the framed messages of the sharing connection. EncodeMessage compresses a
 * body and puts the 28-byte header and a 4-byte big-endian count of compressed bytes before it.
 * MessageFramer collects received bytes until a whole frame is present and hands back its header
 * and compressed body, keeping only the unfinished tail between calls. DecompressBody then
 * inflates that body, holding it to the size the header's DataSize announced.
 */
#include "sharing/WireMessage.h"

#include "model/Error.h"
#include "persistence/CompressionStream.h"

#include <zlib.h>

#include <algorithm>
#include <sstream>

namespace mw {

namespace {

constexpr size_t CountSize = 4;

// Most significant byte first, unlike the header's fields: 300 becomes 00 00 01 2C.
std::string bigEndian(uint32_t value) {
    std::string bytes(CountSize, '\0');
    for (size_t i = 0; i < CountSize; ++i)
        bytes[i] = static_cast<char>((value >> (8 * (CountSize - 1 - i))) & 0xFF);
    return bytes;
}

int64_t readBigEndian(std::string_view bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < CountSize; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    // Returned as signed, so a count with the top bit set comes out negative and Feed's range
    // check refuses it instead of reading it as a huge length.
    return static_cast<int32_t>(value);
}

} // namespace

std::string EncodeMessage(TransferHeader header, std::string_view data) {
    // DataSize always carries the uncompressed length, whatever the caller put there, because the
    // reader sizes and checks its output by it.
    header.DataSize = static_cast<int32_t>(data.size());
    std::istringstream input{std::string(data)};
    std::ostringstream compressed;
    CompressionStream zlib;
    if (zlib.Compress(input, compressed, 9) != 0)
        throw Error("The message could not be compressed.");
    const std::string body = compressed.str();
    const auto head = header.Bytes();
    std::string message(head.begin(), head.end());
    message += bigEndian(static_cast<uint32_t>(body.size()));
    message += body;
    return message;
}

std::string DecompressBody(std::string_view compressed, size_t announced) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw Error("The message could not be read.");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    // The output grows as it comes, so a small body announcing a huge size costs nothing; one byte past
    // the announced size is room enough to see a body outgrow it.
    constexpr size_t Chunk = size_t{1} << 20;
    std::string data;
    int result = Z_OK;
    // Each pass grows the output by up to a megabyte, capped at announced + 1; the loop ends when
    // the stream ends, inflate fails, or more than the announced bytes have come out.
    while (result == Z_OK && data.size() <= announced) {
        const size_t used = stream.total_out;
        data.resize(std::min(used + Chunk, announced + 1));
        stream.next_out = reinterpret_cast<Bytef*>(data.data() + used);
        stream.avail_out = static_cast<uInt>(data.size() - used);
        result = inflate(&stream, Z_FINISH);
        // With Z_FINISH, inflate answers Z_BUF_ERROR when it filled the output and has more to
        // give; while the output is still within the cap that only means another chunk is needed.
        if (result == Z_BUF_ERROR && stream.avail_out == 0 && data.size() <= announced)
            result = Z_OK;
    }
    // A body is whole only if zlib reached its end and gave exactly the announced bytes: announced
    // 100, an end after 90 bytes is a mismatch.
    const bool complete = result == Z_STREAM_END && stream.total_out == announced;
    const bool outgrown = stream.total_out > announced;
    inflateEnd(&stream);
    // Outgrowing is tested before completeness so it raises BodyOutgrown rather than the general
    // error.
    if (outgrown)
        throw BodyOutgrown();
    if (!complete)
        throw Error("The message's body does not match its header.");
    // Drops the spare byte of room past the announced size.
    data.resize(announced);
    return data;
}

std::vector<MessageFramer::Frame> MessageFramer::Feed(std::string_view bytes) {
    pending_.append(bytes);
    std::vector<Frame> frames;
    size_t start = 0;
    // A frame's size can be judged only once its 28 header bytes and 4 count bytes are in.
    while (pending_.size() - start >= TransferHeader::Size + CountSize) {
        const std::string_view rest = std::string_view(pending_).substr(start);
        const TransferHeader header = TransferHeader::FromBytes(rest.substr(0, TransferHeader::Size));
        const int64_t count = readBigEndian(rest.substr(TransferHeader::Size, CountSize));
        // Both lengths are checked as soon as the head arrives, before waiting for the body, so a
        // frame announcing too much is refused without buffering it.
        if (header.DataSize < 0 || static_cast<size_t>(header.DataSize) > limits_.MaxData)
            throw Error("A message announced " + std::to_string(header.DataSize) + " bytes of data.");
        if (count < 0 || static_cast<size_t>(count) > limits_.MaxCompressed)
            throw Error("A message announced " + std::to_string(count) + " compressed bytes.");
        const size_t total = TransferHeader::Size + CountSize + static_cast<size_t>(count);
        // An incomplete frame stays in pending_ from its head and is read again when more bytes
        // come.
        if (rest.size() < total)
            break;
        frames.push_back(
            {header, std::string(rest.substr(TransferHeader::Size + CountSize, static_cast<size_t>(count)))});
        start += total;
    }
    // Frames already returned are erased in one go, leaving only the partial frame, which
    // MidMessage reports.
    pending_.erase(0, start);
    return frames;
}

} // namespace mw
