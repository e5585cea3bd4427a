#pragma once

#include "model/DateTime.h"
#include "model/RecordVersions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Reads the primitive encodings of the tournament file from a memory buffer. Every length and count
// is checked against what is left before anything is allocated, so a damaged file fails with a load
// error instead of exhausting memory. FileVersion tells the record readers which fields are present.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view data, int32_t fileVersion = CurrentFileVersion)
        : data_(data), FileVersion(fileVersion) {}

    int32_t ReadInt32();
    // Any non-zero value is true.
    bool ReadBool() { return ReadInt32() != 0; }
    // Valid UTF-8 is kept; anything else is text of an older version, decoded as Windows-1252.
    std::string ReadString();
    // Fails on a date or time that does not exist.
    DateTime ReadDateTime();
    DateTime ReadDateTimeToMinute() { return ReadDateTime().WithoutSeconds(); }
    // Accepts "." or "," as the decimal separator; a text that is no number reads as 0.
    double ReadReal();
    std::vector<int32_t> ReadInt32List();
    // A list count, refused when it is negative or when that many items of at least minItemBytes
    // each cannot fit in what is left.
    int32_t ReadCount(size_t minItemBytes);
    void Skip(size_t bytes);
    std::string ReadBytes(size_t size);

    size_t Position() const { return position_; }
    size_t Remaining() const { return data_.size() - position_; }

    static double TextToReal(std::string_view text);

private:
    void require(size_t bytes) const;

    std::string_view data_;
    size_t position_ = 0;

public:
    int32_t FileVersion;
};

} // namespace mw
