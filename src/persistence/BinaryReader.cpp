/*
 * Decodes the tournament file's primitives from a byte buffer: little-endian 32-bit integers,
 * length-prefixed strings, seven-integer dates and reals kept as text. Every read first calls
 * require, which throws "Stream read error" before position_ moves, so a short buffer fails
 * instead of reading past its end. Lengths and counts are checked against the bytes left before
 * anything is copied or reserved.
 */
#include "persistence/BinaryReader.h"

#include "model/Error.h"
#include "persistence/TextEncoding.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace mw {

void BinaryReader::require(size_t bytes) const {
    if (bytes > Remaining())
        throw Error("Stream read error");
}

int32_t BinaryReader::ReadInt32() {
    require(4);
    const auto* p = reinterpret_cast<const unsigned char*>(data_.data() + position_);
    // Byte 0 is the lowest: the bytes 01 02 00 00 read as 0x0201, that is 513.
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    position_ += 4;
    // Values from 0x80000000 up come back negative; FF FF FF FF reads as -1.
    return static_cast<int32_t>(u);
}

std::string BinaryReader::ReadBytes(size_t size) {
    require(size);
    std::string bytes(data_.substr(position_, size));
    position_ += size;
    return bytes;
}

std::string BinaryReader::ReadString() {
    const int32_t length = ReadInt32();
    // A negative length is refused here, since as a size_t it would ask for a huge read.
    if (length < 0)
        throw Error("Stream read error");
    return DecodeFileText(ReadBytes(static_cast<size_t>(length)));
}

DateTime BinaryReader::ReadDateTime() {
    int32_t f[7];
    for (int32_t& field : f)
        field = ReadInt32();
    // Stored as day, month, year, hour, minute, second, millisecond, and passed on with the year
    // first, then the month, then the day.
    return DateTime::FromCalendar(f[2], f[1], f[0], f[3], f[4], f[5], f[6]);
}

double BinaryReader::TextToReal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::string normalised(text);
    for (char& c : normalised) {
        if (c == ',')
            c = '.';
    }
    // std::from_chars accepts a leading '-' but not a '+', so the sign is dropped first.
    if (!normalised.empty() && normalised.front() == '+')
        normalised.erase(0, 1);
    double value = 0;
    const char* begin = normalised.data();
    const char* end = begin + normalised.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // "nan" and "inf" are no amounts either.
    if (error != std::errc() || stop != end || normalised.empty() || !std::isfinite(value))
        return 0;
    return value;
}

double BinaryReader::ReadReal() {
    return TextToReal(ReadString());
}

int32_t BinaryReader::ReadCount(size_t minItemBytes) {
    const int32_t count = ReadInt32();
    if (count < 0)
        throw Error("Stream read error");
    // Dividing what is left rather than multiplying the count cannot overflow: with 40 bytes left
    // and 4-byte items, a count of 11 is refused.
    if (minItemBytes > 0 && static_cast<size_t>(count) > Remaining() / minItemBytes)
        throw Error("Stream read error");
    return count;
}

std::vector<int32_t> BinaryReader::ReadInt32List() {
    const int32_t count = ReadCount(4);
    std::vector<int32_t> values;
    values.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        values.push_back(ReadInt32());
    return values;
}

void BinaryReader::Skip(size_t bytes) {
    require(bytes);
    position_ += bytes;
}

} // namespace mw
