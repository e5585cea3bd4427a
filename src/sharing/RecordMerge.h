#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mw {

class Cost;
class Draw;
class Event;
class Match;
class Player;
class Tournament;
class Venue;

// A child record that a desk added under a number another desk had just given to a different child of
// the same event or venue: the server gives it the next free number.
struct ChildRenumbered {
    enum class Kind { Team, Draw, Court };
    Kind What = Kind::Team;
    // The event (teams, draws) or the venue (courts).
    int32_t ParentID = 0;
    int32_t From = 0;
    int32_t To = 0;
};

// How far apart two versions of a record are: the number of their own fields, children and lists that
// differ. The server tells by it which of the versions a desk may have held its change was made from.
// Without deep, only the records' own fields count, as a message of its own fields alone carries them.
size_t Distance(const Player& a, const Player& b, bool deep);
size_t Distance(const Cost& a, const Cost& b, bool deep);
size_t Distance(const Venue& a, const Venue& b, bool deep);
size_t Distance(const Event& a, const Event& b, bool deep);
size_t Distance(const Draw& a, const Draw& b, bool deep);
size_t Distance(const Match& a, const Match& b, bool deep);
size_t OwnFieldsDistance(Tournament& a, Tournament& b);

// Three-way merges. Ours is a desk's version of the record, made from base; what ours changed from base
// is written into current, field by field and child by child (children are told apart by their number),
// and everything ours left as base had stays as current holds it. So two desks' changes of different
// fields, entries, matches or courts of one record both stand, and of two changes of one field the one
// merged last wins. A child ours added under a number current gives to another child is renumbered in
// ours first (told in renumbered); a team entering players current already has in the event becomes that
// team. Counters never go down. Without deep only the own fields are merged.
void MergeInto(Player& current, const Player& base, Player& ours, bool deep, std::vector<ChildRenumbered>&);
void MergeInto(Cost& current, const Cost& base, Cost& ours, bool deep, std::vector<ChildRenumbered>&);
void MergeInto(Venue& current, const Venue& base, Venue& ours, bool deep,
               std::vector<ChildRenumbered>& renumbered);
void MergeInto(Event& current, const Event& base, Event& ours, bool deep,
               std::vector<ChildRenumbered>& renumbered);
void MergeInto(Draw& current, const Draw& base, Draw& ours, bool deep, std::vector<ChildRenumbered>&);
void MergeInto(Match& current, const Match& base, Match& ours, bool deep, std::vector<ChildRenumbered>&);
void MergeOwnFields(Tournament& current, Tournament& base, Tournament& ours);

// Renames teams or draws of the event, all at once, with every reference to them inside the event.
void RenumberTeams(Event& event, const std::map<int32_t, int32_t>& moves);
void RenumberDraws(Event& event, const std::map<int32_t, int32_t>& moves);

} // namespace mw
