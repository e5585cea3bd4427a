#pragma once

#include "model/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

// Writes the primitive encodings of the tournament file (little-endian) into a memory buffer.
class BinaryWriter {
public:
    void WriteInt32(int32_t value);
    void WriteBool(bool value) { WriteInt32(value ? 1 : 0); }
    // Byte count, then the UTF-8 bytes, no terminator.
    void WriteString(const std::string& value);
    // Seven int32: day, month, year, hour, minute, second, millisecond.
    void WriteDateTime(DateTime value);
    // The same with seconds and milliseconds written as 0, as start times and ranges are stored.
    void WriteDateTimeToMinute(DateTime value) { WriteDateTime(value.WithoutSeconds()); }
    // The shortest general text of the number with "." as the decimal separator.
    void WriteReal(double value);
    void WriteInt32List(const std::vector<int32_t>& values);

    const std::string& Data() const { return data_; }
    std::string Take() { return std::move(data_); }

    // From now on, the end of each value written (a number, a text, a date, a list) is noted, so that a
    // record's own fields can be told apart and compared one by one.
    void MarkValues() { marking_ = true; }
    // The offsets where the values written since MarkValues end, in order.
    const std::vector<size_t>& ValueEnds() const { return ends_; }

    static std::string RealToText(double value);

private:
    void put(int32_t value);
    void mark() {
        if (marking_)
            ends_.push_back(data_.size());
    }

    std::string data_;
    bool marking_ = false;
    std::vector<size_t> ends_;
};

} // namespace mw
