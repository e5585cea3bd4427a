#pragma once

#include "model/DateTime.h"
#include "model/RecordVersions.h"

#include <cstdint>
#include <exception>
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

    // Where reading is, for the message of a failure: the record lists being read, outermost first, each
    // with the number of the record being read (from 1) and the list's length.
    struct Place {
        const char* Kind;
        int32_t Number;
        int32_t Count;
    };
    std::vector<Place> Places;

private:
    void require(size_t bytes) const;

    std::string_view data_;
    size_t position_ = 0;

public:
    int32_t FileVersion;
};

// Adds a record list to the reader's places while its records are read. A failure leaves the place in
// the reader, so that whoever catches it can say where reading stopped.
class ReadingPlace {
public:
    ReadingPlace(BinaryReader& reader, const char* kind, int32_t count)
        : reader_(reader), unwinding_(std::uncaught_exceptions()) {
        reader_.Places.push_back({kind, 0, count});
    }
    ~ReadingPlace() {
        if (std::uncaught_exceptions() == unwinding_)
            reader_.Places.pop_back();
    }
    ReadingPlace(const ReadingPlace&) = delete;
    ReadingPlace& operator=(const ReadingPlace&) = delete;

    // The record of this number (from 1) is read next.
    void Next(int32_t number) { reader_.Places.back().Number = number; }

private:
    BinaryReader& reader_;
    int unwinding_;
};

} // namespace mw
