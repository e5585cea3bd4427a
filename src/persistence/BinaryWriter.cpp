/*
 * Encodes values into the byte layout BinaryReader decodes: little-endian integers, byte-counted
 * strings, seven-integer dates and reals written as text. The private put appends raw bytes
 * without noting anything, and each public Write calls mark once after its last put, so a string
 * or a whole list counts as one value in ValueEnds.
 */
#include "persistence/BinaryWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace mw {

void BinaryWriter::WriteInt32(int32_t value) {
    put(value);
    mark();
}

void BinaryWriter::put(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // The lowest byte goes first: 513 becomes 01 02 00 00, and -1 becomes FF FF FF FF.
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    data_.append(bytes, 4);
}

void BinaryWriter::WriteString(const std::string& value) {
    // The prefix counts bytes, so a character of two bytes adds 2 to it.
    put(static_cast<int32_t>(value.size()));
    data_.append(value);
    mark();
}

void BinaryWriter::WriteDateTime(DateTime value) {
    const DateTime::Fields f = value.Decode();
    for (const int field : {f.Day, f.Month, f.Year, f.Hour, f.Minute, f.Second, f.Millisecond})
        put(field);
    mark();
}

std::string BinaryWriter::RealToText(double value) {
    if (!std::isfinite(value))
        return "0";
    // Fifteen significant digits, as the general format of the platform; the C locale gives ".".
    char buf[64];
    // %G drops trailing zeros and switches to an exponent for large or tiny values: 0.1 is written
    // "0.1" and 1e20 "1E+20", both of which TextToReal reads back.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

void BinaryWriter::WriteReal(double value) {
    WriteString(RealToText(value));
}

void BinaryWriter::WriteInt32List(const std::vector<int32_t>& values) {
    put(static_cast<int32_t>(values.size()));
    for (const int32_t v : values)
        put(v);
    mark();
}

} // namespace mw
