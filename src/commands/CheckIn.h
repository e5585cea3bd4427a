#pragma once

#include "model/DateTime.h"
#include "model/EditPrompts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Player;
class Tournament;

// The Check In page: players arriving, paying and collecting their prizes. Each change is guarded by its
// right and told as a change of the player's own fields.
namespace CheckIn {

inline constexpr std::array<const char*, 7> PaymentTypes = {"Cash",
                                                            "Credit Card",
                                                            "Credit Card - Visa",
                                                            "Credit Card - Mastercard",
                                                            "Credit Card - American Express",
                                                            "Cheque",
                                                            "Money Order"};

// True when the value was stored (the right allowed it).
bool SetCheckedIn(Player& player, bool checkedIn, EditPrompts& prompts);
bool SetPaid(Player& player, bool paid, EditPrompts& prompts);
bool SetReceivedPrize(Player& player, bool received, EditPrompts& prompts);
// The payment details go with the paid mark and its right.
bool SetPaidDate(Player& player, DateTime paidDate, EditPrompts& prompts);
bool SetPaymentType(Player& player, const std::string& paymentType, EditPrompts& prompts);
bool SetAmountPaid(Player& player, double amount, EditPrompts& prompts);
// Clears every player's checked-in mark once confirmed; paid and prize marks stay.
bool ResetAllCheckedIn(Tournament& tournament, EditPrompts& prompts);

// One line of the player list: the name (with " (Paid mmm dd, yyyy)" once a date paid is set) and the
// three marks of the legend.
struct Row {
    int32_t PlayerID = 0;
    std::string Text;
    // The three ticks of the Check In list, unticked.
    bool NotCheckedIn = false;
    bool NotPaid = false;
    bool NoPrize = false;
};
// The players by name ("Last, First", as the Players page orders them), narrowed by the Players page's
// search: every word of it found in the name or the club.
std::vector<Row> Rows(const Tournament& tournament, const std::string& search = "");
// The names of the events the player is entered in, in the tournament's order.
std::vector<std::string> EventsOf(const Tournament& tournament, const Player& player);

} // namespace CheckIn
} // namespace mw
