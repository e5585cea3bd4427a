/*
 * Builds byte images of the file format one field at a time into a growing string, with named
 * marks that let a test patch an int32 after the fact.
 */
#include "support/ByteBuilder.h"

#include <stdexcept>

namespace mw::test {

namespace {

void putInt32(std::string& bytes, size_t offset, int32_t value) {
    // Written lowest byte first through the unsigned value: 258 gives 02 01 00 00 and -1 gives
    // four 0xFF bytes.
    const auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

} // namespace

ByteBuilder& ByteBuilder::Int32(int32_t value) {
    // Room is appended first, then filled in place by the same writer PatchInt32 uses.
    bytes_.append(4, '\0');
    putInt32(bytes_, bytes_.size() - 4, value);
    return *this;
}

ByteBuilder& ByteBuilder::Text(std::string_view bytes) {
    Int32(static_cast<int32_t>(bytes.size()));
    return Raw(bytes);
}

ByteBuilder& ByteBuilder::Date(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute,
                               int32_t second, int32_t millisecond) {
    return Int32(day).Int32(month).Int32(year).Int32(hour).Int32(minute).Int32(second).Int32(millisecond);
}

ByteBuilder& ByteBuilder::Int32List(const std::vector<int32_t>& values) {
    Int32(static_cast<int32_t>(values.size()));
    for (const int32_t value : values)
        Int32(value);
    return *this;
}

ByteBuilder& ByteBuilder::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

ByteBuilder& ByteBuilder::Mark(const std::string& name) {
    // A name used twice keeps only its latest offset.
    marks_[name] = bytes_.size();
    return *this;
}

size_t ByteBuilder::MarkAt(const std::string& name) const {
    const auto found = marks_.find(name);
    if (found == marks_.end())
        throw std::logic_error("no mark named " + name);
    return found->second;
}

void ByteBuilder::PatchInt32(const std::string& mark, size_t index, int32_t value) {
    // With the mark at offset 12 and index 2, bytes 20 to 23 are overwritten; those bytes must
    // already have been written.
    putInt32(bytes_, MarkAt(mark) + 4 * index, value);
}

} // namespace mw::test
