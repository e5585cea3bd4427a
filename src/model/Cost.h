#pragma once

#include "model/OwningList.h"
#include "model/RecordVersions.h"

#include <cstdint>
#include <string>

namespace mw {

class Tournament;

// A fee item of the tournament: an entry fee per event, a dinner ticket, a membership fee.
class Cost {
public:
    explicit Cost(Tournament& owner) : Owner(&owner) {}
    Cost(Tournament& owner, int32_t costID, std::string name, double amount, int32_t eventNumber,
         bool multiple, bool required)
        : Owner(&owner), CostID(costID), Amount(amount), EventNumber(eventNumber), Multiple(multiple),
          Required(required), Name(std::move(name)) {}
    Cost(const Cost& source, Tournament& owner)
        : Owner(&owner), Version(source.Version), CostID(source.CostID), Amount(source.Amount),
          EventNumber(source.EventNumber), Multiple(source.Multiple), Required(source.Required),
          Name(source.Name) {}
    Cost(const Cost&) = delete;
    Cost& operator=(const Cost&) = delete;
    virtual ~Cost() = default;

    Tournament* Owner;
    int32_t Version = CostRecordVersion;
    int32_t CostID = 0;
    double Amount = 0;
    // Applies to a player entered in at least this many events; 0 = not an event cost.
    int32_t EventNumber = 0;
    bool Multiple = false;
    bool Required = false;
    std::string Name;

    // Applied by the system rather than chosen by hand.
    bool IsAutomatic() const { return EventNumber != 0 || Required; }
};

using CostVector = OwningList<Cost>;

} // namespace mw
