/*
 * Keeps a player's record and the costs charged to them, priced against the owning tournament's
 * cost list and events. RefreshCosts drops automatic costs, re-adds those the rules call for
 * through AddCost, then CleanCosts prunes. TotalCost prices what remains.
 */
#include "model/Player.h"

#include "model/Cost.h"
#include "model/Event.h"
#include "model/Tournament.h"

#include <set>

namespace mw {

// Birth date defaults to today, and the one starting range is available from the tournament's
// start with no end.
Player::Player(Tournament& owner) : Owner(&owner), BirthDate(DateTime::Now().Date()) {
    Availability.Add(std::make_unique<PlayerDateRange>(*this, owner.StartDate, DateTime::Forever(), true));
}

// Costs and availability ranges are rebuilt as new objects owned by this player, not shared with
// the source.
Player::Player(const Player& source, Tournament& owner)
    : Owner(&owner), Version(source.Version), PlayerID(source.PlayerID), FirstName(source.FirstName),
      LastName(source.LastName), Club(source.Club), MemberNumber(source.MemberNumber),
      Address(source.Address), City(source.City), Province(source.Province), Country(source.Country),
      Postal(source.Postal), Email(source.Email), Notes(source.Notes), Phone(source.Phone),
      RegistrationIP(source.RegistrationIP), BirthDate(source.BirthDate), Sex(source.Sex),
      CheckedIn(source.CheckedIn), Paid(source.Paid), ReceivedPrize(source.ReceivedPrize),
      PaymentType(source.PaymentType), AmountPaid(source.AmountPaid), RestStart(source.RestStart),
      PaidDate(source.PaidDate), RestMinutes(source.RestMinutes) {
    for (const PlayerCost& cost : source.Costs)
        Costs.Add(std::make_unique<PlayerCost>(cost, *this));
    for (const PlayerDateRange& range : source.Availability)
        Availability.Add(std::make_unique<PlayerDateRange>(range, *this));
}

void Player::AddCost(int32_t costID, int32_t quantity) {
    // A cost already held is skipped, so its quantity is never overwritten.
    if (costID <= 0 || FindCost(costID))
        return;
    Costs.Add(std::make_unique<PlayerCost>(*this, costID, quantity));
}

void Player::RemoveCost(int32_t costID) {
    // Walks backwards so a deletion cannot skip an entry; every entry with the ID goes, duplicates
    // included.
    for (size_t i = Costs.size(); i-- > 0;) {
        if (Costs[i].CostID == costID)
            Costs.Delete(i);
    }
}

PlayerCost* Player::FindCost(int32_t costID) const {
    return Costs.FindLast([&](const PlayerCost& c) { return c.CostID == costID; });
}

int32_t Player::EventCount() const {
    int32_t count = 0;
    for (const Event& event : Owner->Events)
        count += event.FindTeamWithPlayer(PlayerID) ? 1 : 0;
    return count;
}

void Player::RefreshCosts() {
    // Automatic costs go first so only the current rules bring them back; other costs stay.
    for (size_t i = Costs.size(); i-- > 0;) {
        const Cost* cost = Owner->FindCost(Costs[i].CostID);
        if (cost && cost->IsAutomatic())
            Costs.Delete(i);
    }
    const int32_t events = EventCount();
    for (const Cost& cost : Owner->Costs) {
        // Example: a cost with EventNumber 2 is added for a player in 2 or 3 events, not for one
        // in 1.
        if (cost.Required)
            AddCost(cost.CostID, 0);
        else if (cost.EventNumber != 0 && events >= 1 && cost.EventNumber <= events)
            AddCost(cost.CostID, 0);
    }
    CleanCosts();
}

void Player::CleanCosts() {
    // One pass keeps the first entry of each existing cost; it removes exactly what the repeated
    // remove-the-first-offender passes would.
    std::set<int32_t> seen;
    // The index advances only when an entry is kept, since a deletion moves the next entry into
    // slot i.
    for (size_t i = 0; i < Costs.size();) {
        const int32_t id = Costs[i].CostID;
        if (id == 0 || !Owner->FindCost(id) || !seen.insert(id).second)
            Costs.Delete(i);
        else
            ++i;
    }
}

double Player::TotalCost() const {
    double total = 0;
    for (const PlayerCost& playerCost : Costs) {
        const Cost* cost = Owner->FindCost(playerCost.CostID);
        if (!cost)
            continue;
        // Example: Amount 15 and Quantity 3 give 45 when Multiple is set, otherwise 15 whatever
        // the quantity.
        total += cost->Multiple ? playerCost.Quantity * cost->Amount : cost->Amount;
    }
    return total;
}

std::string Player::ShortName() const {
    if (FirstName.empty())
        return LastName;
    size_t length = 1;
    // UTF-8 continuation bytes match 10xxxxxx, so a two-byte first letter gives length 2 and is
    // never cut.
    while (length < FirstName.size() && (static_cast<unsigned char>(FirstName[length]) & 0xC0) == 0x80)
        ++length;
    return FirstName.substr(0, length) + ". " + LastName;
}

} // namespace mw
