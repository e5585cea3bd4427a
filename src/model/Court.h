#pragma once

#include "model/OwningList.h"
#include "model/RecordVersions.h"
#include "model/Rect.h"

#include <cstdint>
#include <string>

namespace mw {

class Match;
class Venue;

class Court {
public:
    static constexpr int32_t SinglesOnly = 1;
    static constexpr int32_t SinglesAndDoubles = 2;
    // A court the automatic scheduler leaves alone.
    static constexpr int32_t NextAvailable = 3;

    // The new court is named after the count of courts the venue already has, plus one.
    explicit Court(Venue& owner);
    Court(const Court& source, Venue& owner);
    Court(const Court&) = delete;
    Court& operator=(const Court&) = delete;
    virtual ~Court() = default;

    Venue* Owner;
    int32_t Version = CourtRecordVersion;
    int32_t CourtID = 0;
    std::string Name;
    int32_t CourtType = SinglesAndDoubles;
    // Where the court board last painted the court; not saved.
    Rect Display;

    bool Accepts(int32_t eventType) const;
    // The match currently on this court of the board, or null.
    Match* GetMatchOnCourt() const;
};

using CourtVector = OwningList<Court>;

} // namespace mw
