#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mw::test {

// Writes the primitive encodings of the tournament file byte by byte, without BinaryWriter, so that a
// mistake shared by the writer and the reader still shows against the files built here.
class ByteBuilder {
public:
    ByteBuilder& Int32(int32_t value);
    ByteBuilder& Bool(bool value) { return Int32(value ? 1 : 0); }
    // Byte count, then the bytes exactly as given (UTF-8 or an older code page alike).
    ByteBuilder& Text(std::string_view bytes);
    // Seven int32: day, month, year, hour, minute, second, millisecond.
    ByteBuilder& Date(int32_t day, int32_t month, int32_t year, int32_t hour = 0, int32_t minute = 0,
                      int32_t second = 0, int32_t millisecond = 0);
    ByteBuilder& Int32List(const std::vector<int32_t>& values);
    ByteBuilder& Raw(std::string_view bytes);

    // Names the offset where the next field starts, so that damage tests can patch or cut the file there.
    ByteBuilder& Mark(const std::string& name);
    size_t MarkAt(const std::string& name) const;
    // Overwrites the int32 at the mark plus `index` int32 further.
    void PatchInt32(const std::string& mark, size_t index, int32_t value);

    const std::string& Bytes() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }

private:
    std::string bytes_;
    std::map<std::string, size_t> marks_;
};

} // namespace mw::test
