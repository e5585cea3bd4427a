#pragma once

#include "model/ChangeNotice.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The fixed head of every sharing message: seven 32-bit little-endian integers saying what the body
// holds and how long it is before compression.
struct TransferHeader {
    static constexpr size_t Size = 28;

    int32_t Action = 0;
    int32_t ObjectType = 0;
    int32_t ObjectID = 0;
    int32_t DrawID = 0;
    int32_t MatchID = 0;
    int32_t Deep = 1;
    int32_t DataSize = 0;

    bool operator==(const TransferHeader&) const = default;

    static TransferHeader FromNotice(const ChangeNotice& notice);
    // The notice a window refreshes from; nothing for an action or type outside the known ones.
    std::optional<ChangeNotice> Notice() const;

    std::array<char, Size> Bytes() const;
    static TransferHeader FromBytes(std::string_view bytes);

    // "update event 3 deep", for the log.
    std::string Text() const;
};

} // namespace mw
