#pragma once

#include "model/ChangeNotice.h"
#include "model/DateTime.h"
#include "model/EditPrompts.h"
#include "model/Player.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mw {

class Event;
class Team;
class Tournament;

// The rules of the Players page: adding and deleting players, their fields, their sex, their entries in
// events (age questions, ranks, partners) and the costs they take.
namespace PlayerEditing {

// Full years from the birth date to the day (a birthday on 29 February counts as 28 February in a year
// that is not a leap year); 0 for a player without a birth date.
int32_t AgeOn(DateTime birthDate, DateTime today);

// Whether the player may partner someone in the event by sex: men for men's doubles, women for women's
// doubles, the other sex for mixed doubles; a unisex player fits every doubles event.
bool FitsAsPartner(const Event& event, const Player& player, const Player& partner);

// Null when the rights check refused.
Player* NewPlayer(Tournament& tournament, EditPrompts& prompts);
// True when the player was deleted. The teams that named the player keep the number: the question says
// the draws are the organiser's to adjust.
bool DeletePlayer(Tournament& tournament, int32_t playerID, EditPrompts& prompts);

// Stores one of the player's own fields (names, club, address, phone, birth date, notes ...). A value
// equal to the stored one changes nothing and tells nothing.
template <typename Value>
void SetField(Player& player, Value Player::*field, Value value, EditPrompts& prompts) {
    if (player.*field == value)
        return;
    player.*field = std::move(value);
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, true));
}

// A new sex takes the player out of every event, once confirmed. True when the sex was changed.
bool SetSex(Player& player, int32_t sex, EditPrompts& prompts);

// Enters the player in the event, with the age questions (against the day given), the refusals of a
// second entry and of a rank another team holds, and, for doubles, the partner (0: "Needs Partner").
// True when the entry was made.
bool EnterEvent(Player& player, Event& event, int32_t rank, int32_t partnerID, DateTime today,
                EditPrompts& prompts);
// Takes the player out of the event, once confirmed: the player's own entry goes with its partner; a
// player entered as someone's partner leaves that team without a partner. True when taken out.
bool LeaveEvent(Player& player, Event& event, EditPrompts& prompts);
// A new rank or partner of an entry; a rank another team holds is refused. True when changed.
bool ChangeEntry(Event& event, int32_t teamID, int32_t rank, int32_t partnerID, EditPrompts& prompts);

// Applies a cost the player chose, with the number taken (kept for a cost charged per unit), or takes
// it away (nothing).
void SetCost(Player& player, int32_t costID, std::optional<int32_t> quantity, EditPrompts& prompts);

// The text of an entry's rank: "No Rank" for 0.
std::string RankText(int32_t rank);

} // namespace PlayerEditing
} // namespace mw
