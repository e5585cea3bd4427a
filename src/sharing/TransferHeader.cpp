/*
 * Converts a sharing message's head between its seven integer fields, a change notice and the 28
 * bytes sent on the wire. Bytes and FromBytes write and read the fields in declaration order as
 * little-endian 32-bit integers through put and get, so the layout does not depend on the host's
 * byte order. Notice maps the fields back to a ChangeNotice only when action and type fall in the
 * accepted ranges, and Text shows the raw numbers otherwise.
 */
#include "sharing/TransferHeader.h"

namespace mw {

namespace {

// Writes the value's two's-complement bits lowest byte first: 0x01020304 becomes 04 03 02 01, and
// -1 becomes four 0xFF bytes.
void put(char* at, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

int32_t get(const char* at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

} // namespace

TransferHeader TransferHeader::FromNotice(const ChangeNotice& notice) {
    TransferHeader header;
    header.Action = static_cast<int32_t>(notice.What);
    header.ObjectType = static_cast<int32_t>(notice.Type);
    header.ObjectID = notice.ObjectID;
    header.DrawID = notice.DrawID;
    header.MatchID = notice.MatchID;
    header.Deep = notice.Deep ? 1 : 0;
    return header;
}

std::optional<ChangeNotice> TransferHeader::Notice() const {
    // Action 1 to 3 and type 0 to 7 are the only values turned into enum members; a header outside
    // them, such as action 0, gives nothing.
    if (Action < 1 || Action > 3 || ObjectType < 0 || ObjectType > 7)
        return std::nullopt;
    ChangeNotice notice;
    notice.What = static_cast<ChangeNotice::Action>(Action);
    notice.Type = static_cast<ChangeNotice::Object>(ObjectType);
    notice.ObjectID = ObjectID;
    notice.DrawID = DrawID;
    notice.MatchID = MatchID;
    notice.Deep = Deep != 0;
    return notice;
}

std::array<char, TransferHeader::Size> TransferHeader::Bytes() const {
    std::array<char, Size> bytes{};
    // This order is the wire order: field i takes bytes 4i to 4i+3, so DataSize, the seventh, sits
    // at bytes 24 to 27 of the 28.
    const int32_t fields[] = {Action, ObjectType, ObjectID, DrawID, MatchID, Deep, DataSize};
    for (size_t i = 0; i < 7; ++i)
        put(bytes.data() + 4 * i, fields[i]);
    return bytes;
}

TransferHeader TransferHeader::FromBytes(std::string_view bytes) {
    TransferHeader header;
    int32_t* const fields[] = {&header.Action,  &header.ObjectType, &header.ObjectID, &header.DrawID,
                               &header.MatchID, &header.Deep,       &header.DataSize};
    // A short input sets only the fields it fully covers and the rest keep their defaults: 10
    // bytes set Action and ObjectType and leave Deep at 1.
    for (size_t i = 0; i < 7 && 4 * i + 4 <= bytes.size(); ++i)
        *fields[i] = get(bytes.data() + 4 * i);
    return header;
}

std::string TransferHeader::Text() const {
    if (const auto notice = Notice())
        return notice->Text();
    // Headers that Notice cannot name are logged by their raw action, type and id.
    return "action " + std::to_string(Action) + " type " + std::to_string(ObjectType) + " id " +
           std::to_string(ObjectID);
}

} // namespace mw
