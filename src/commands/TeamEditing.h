#pragma once

#include "model/EditPrompts.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mw {

class Event;

// The rules of the Teams page: pairing the players entered in a doubles event. A player entered without
// a partner ("Needs Partner") is unpaired; pairing two of them makes one team of two entries, and taking
// a team apart leaves both players entered, unpaired again, so no entry is ever lost here.
namespace TeamEditing {

using RandomSource = std::function<uint32_t()>;

// The players of the event without a partner, in the order of the event's teams.
std::vector<int32_t> UnpairedPlayers(const Event& event);

// Whether the two players may make a team of the event, by the rule the Players page and `entry add
// --partner` use, both ways round (a mixed team is a man and a woman; a unisex player fits any team).
bool MayPartner(const Event& event, int32_t firstPlayerID, int32_t secondPlayerID);

// Pairs two different unpaired players who may partner each other; anything else is refused with a
// message. True when paired.
bool CreateTeam(Event& event, int32_t firstPlayerID, int32_t secondPlayerID, EditPrompts& prompts);
// Takes a team of two apart (0 or an unknown team: refused with the page's message).
bool RemoveTeam(Event& event, int32_t teamID, EditPrompts& prompts);
// While two unpaired players remain, the first is paired with one of the others who may partner them,
// chosen at random with equal chances; a player no one left may partner, and an odd player out, stay
// unpaired. The number of teams made.
int32_t CreateRandomTeams(Event& event, const RandomSource& random, EditPrompts& prompts);
// Takes every team of two apart.
void RemoveAllTeams(Event& event, EditPrompts& prompts);

} // namespace TeamEditing
} // namespace mw
