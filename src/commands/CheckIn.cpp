/*
 * Backs the Check In page: each setter passes one player field, a member pointer to it and the
 * right that guards it to a single store helper, which checks the right, skips unchanged values
 * and announces a real change. The payment date, type and amount share the CheckInPaid right with
 * the paid mark. Rows builds its list from a PlayerList, so its order and search match the Players
 * page, and EventsOf scans every event for a team holding the player.
 */
#include "commands/CheckIn.h"

#include "commands/PlayerList.h"
#include "model/ChangeNotice.h"
#include "model/Security.h"
#include "model/Tournament.h"

namespace mw::CheckIn {

namespace {

// Stores one of the player's check-in fields when the right allows it, and tells it.
template <typename Value>
bool store(Player& player, Value Player::*field, Value value, int32_t Security::*right,
           EditPrompts& prompts) {
    // A refused right returns false before anything is touched, so the value is never stored.
    if (!prompts.CheckRight(right))
        return false;
    // An unchanged value still counts as stored and returns true, but sends no notice; e.g.
    // ticking CheckedIn on a player already checked in is silent.
    if (player.*field == value)
        return true;
    player.*field = value;
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, false));
    return true;
}

} // namespace

bool SetCheckedIn(Player& player, bool checkedIn, EditPrompts& prompts) {
    return store(player, &Player::CheckedIn, checkedIn, &Security::CheckInCheckedIn, prompts);
}

bool SetPaid(Player& player, bool paid, EditPrompts& prompts) {
    return store(player, &Player::Paid, paid, &Security::CheckInPaid, prompts);
}

bool SetReceivedPrize(Player& player, bool received, EditPrompts& prompts) {
    return store(player, &Player::ReceivedPrize, received, &Security::CheckInPrize, prompts);
}

bool SetPaidDate(Player& player, DateTime paidDate, EditPrompts& prompts) {
    return store(player, &Player::PaidDate, paidDate, &Security::CheckInPaid, prompts);
}

bool SetPaymentType(Player& player, const std::string& paymentType, EditPrompts& prompts) {
    return store(player, &Player::PaymentType, paymentType, &Security::CheckInPaid, prompts);
}

bool SetAmountPaid(Player& player, double amount, EditPrompts& prompts) {
    return store(player, &Player::AmountPaid, amount, &Security::CheckInPaid, prompts);
}

bool ResetAllCheckedIn(Tournament& tournament, EditPrompts& prompts) {
    // The right is checked before the question, so a user without it is never asked; either
    // refusal returns false with no player changed.
    if (!prompts.CheckRight(&Security::CheckInCheckedIn) ||
        !prompts.AskYesNo("Are you sure you want to reset all players to NOT checked in?"))
        return false;
    for (Player& player : tournament.Players)
        player.CheckedIn = false;
    // One tournament-wide notice stands in for a notice per player, and it is sent even when no
    // player was checked in.
    prompts.Notify(ChangeNotice::TournamentChanged(true));
    return true;
}

std::vector<Row> Rows(const Tournament& tournament, const std::string& search) {
    // The same order and search as the Players page, so a player is found the same way on both.
    PlayerList list(tournament);
    list.Refresh();
    list.SetSearch(search);
    std::vector<Row> rows;
    rows.reserve(list.Rows().size());
    for (const PlayerList::Row& shown : list.Rows()) {
        // Dereferenced without a check, so every row the PlayerList lists must be a player of this
        // same tournament.
        const Player& player = *tournament.FindPlayer(shown.PlayerID);
        Row& row = rows.emplace_back();
        row.PlayerID = player.PlayerID;
        row.Text = tournament.PlayerDisplayName(player);
        // The date shows once it is set, also before the paid mark is ticked.
        if (player.PaidDate != DateTime())
            row.Text += " (Paid " + player.PaidDate.Format("mmm dd, yyyy") + ")";
        row.NotCheckedIn = !player.CheckedIn;
        row.NotPaid = !player.Paid;
        row.NoPrize = !player.ReceivedPrize;
    }
    return rows;
}

std::vector<std::string> EventsOf(const Tournament& tournament, const Player& player) {
    std::vector<std::string> names;
    for (const Event& event : tournament.Events) {
        // An event is listed at most once, however many of its teams the player is in.
        if (event.FindTeamWithPlayer(player.PlayerID))
            names.push_back(event.Name);
    }
    return names;
}

} // namespace mw::CheckIn
