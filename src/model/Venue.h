/*
 * Declares a venue record that owns its courts and the counter that numbers them. Plain copying is
 * deleted, so a copy is made only through the constructor that names its new tournament owner.
 */
#pragma once

#include "model/Court.h"
#include "model/OwningList.h"
#include "model/RecordVersions.h"

#include <cstdint>
#include <string>

namespace mw {

class Tournament;

class Venue {
public:
    explicit Venue(Tournament& owner);
    Venue(Tournament& owner, int32_t venueID, std::string name, std::string information);
    Venue(const Venue& source, Tournament& owner);
    Venue(const Venue&) = delete;
    Venue& operator=(const Venue&) = delete;
    virtual ~Venue() = default;

    Tournament* Owner;
    int32_t Version = VenueRecordVersion;
    int32_t VenueID = 0;
    std::string Name;
    std::string Information;
    CourtVector Courts;
    int32_t LastCourtID = 0;

    // Pre-increments, so the first court gets 1.
    int32_t NextCourtID() { return ++LastCourtID; }
    // Appends a new court with the next court identifier.
    Court& AddCourt(int32_t courtType = Court::SinglesAndDoubles);
    Court* FindCourt(int32_t courtID) const;
    Court* CourtAt(int32_t x, int32_t y) const;
};

using VenueVector = OwningList<Venue>;

} // namespace mw
