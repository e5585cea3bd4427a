#pragma once

#include "model/DateTime.h"
#include "model/OwningList.h"
#include "model/PlayerCost.h"
#include "model/PlayerDateRange.h"
#include "model/RecordVersions.h"

#include <cstdint>
#include <string>

namespace mw {

class Tournament;

class Player {
public:
    static constexpr int32_t Female = 0;
    static constexpr int32_t Male = 1;
    static constexpr int32_t Unisex = 2;

    // A new player is available from the tournament's start for ever.
    explicit Player(Tournament& owner);
    Player(const Player& source, Tournament& owner);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player() = default;

    Tournament* Owner;
    int32_t Version = PlayerRecordVersion;
    int32_t PlayerID = 0;
    std::string FirstName;
    std::string LastName;
    std::string Club;
    std::string MemberNumber;
    std::string Address;
    std::string City;
    std::string Province;
    std::string Country;
    std::string Postal;
    std::string Email;
    std::string Notes;
    std::string Phone;
    std::string RegistrationIP;
    DateTime BirthDate;
    int32_t Sex = Male;
    bool CheckedIn = false;
    bool Paid = false;
    bool ReceivedPrize = false;
    std::string PaymentType;
    double AmountPaid = 0;
    DateTime RestStart;
    DateTime PaidDate;
    int32_t RestMinutes = 0;
    PlayerCostVector Costs;
    PlayerStartEndDateVector Availability;

    std::string LastFirstName() const { return LastName + ", " + FirstName; }
    std::string FirstLastName() const { return FirstName + " " + LastName; }
    // "F. Last": the first name's first character (all of its UTF-8 bytes); the last name alone when
    // there is no first name.
    std::string ShortName() const;

    // Applies a cost unless the identifier is not a cost or the player has it already.
    void AddCost(int32_t costID, int32_t quantity);
    void RemoveCost(int32_t costID);
    PlayerCost* FindCost(int32_t costID) const;
    // Re-applies the required costs and the event costs that the player's entries call for.
    void RefreshCosts();
    // Drops entries without a cost, of costs that no longer exist, and duplicates.
    void CleanCosts();
    double TotalCost() const;
    // Negative when the player paid too much.
    double AmountOwing() const { return TotalCost() - AmountPaid; }
    // Number of events in which the player is entered.
    int32_t EventCount() const;
};

using PlayerVector = OwningList<Player>;

} // namespace mw
