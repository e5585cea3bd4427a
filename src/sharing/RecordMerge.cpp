/*
 * Three-way merge of a desk's edited copy of a record (ours) into the current record, against the
 * base version the desk started from. A record's own fields are compared as the file writer's
 * values, and a field takes ours's value only where ours changed it from base; children are
 * matched by their numbers, and lists kept whole are compared by their bytes. Before merging,
 * children that ours added under a number current gives another entity are renumbered, and each
 * move is reported in ChildRenumbered. The Distance functions score how far two versions lie
 * apart, and the merges of venues, events and the tournament keep id counters at the higher of
 * both sides.
 */
#include "sharing/RecordMerge.h"

#include "model/Cost.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/LoadedValues.h"
#include "persistence/RecordIO.h"
#include "persistence/TournamentFile.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace mw {

namespace {

using Values = std::vector<std::string>;

// A record's own fields (its children left out), one value per field, as the file writes them.
Values split(const BinaryWriter& writer) {
    // The writer records where each value ends; each value is the slice from the previous end to
    // this one, so ends 4 and 9 give bytes 0 to 3 and 4 to 8.
    Values values;
    size_t start = 0;
    for (const size_t end : writer.ValueEnds()) {
        values.push_back(writer.Data().substr(start, end - start));
        start = end;
    }
    return values;
}

// MarkValues must come before Save so the writer records the boundaries split cuts at; false gives
// the record without its children.
template <typename Record> Values ownValues(const Record& record) {
    BinaryWriter writer;
    writer.MarkValues();
    Save(writer, record, false);
    return split(writer);
}

Values ownValues(Tournament& tournament) {
    BinaryWriter writer;
    writer.MarkValues();
    Save(tournament, writer, false);
    return split(writer);
}

// The inverse of split: the values laid end to end, ready for a BinaryReader.
std::string joined(const Values& values) {
    std::string bytes;
    for (const std::string& value : values)
        bytes += value;
    return bytes;
}

// Differing positions plus the difference in length: {a,b,c} against {a,x} counts 1 for the extra
// value and 1 for b against x, 2 in all.
size_t valuesDistance(const Values& a, const Values& b) {
    size_t differ = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        differ += a[i] != b[i] ? 1 : 0;
    return differ;
}

// Each value ours changed from base, over current's. False when nothing changes.
bool mergeValues(Values& current, const Values& base, const Values& ours) {
    // A different field count on any side means the versions do not line up, so nothing is merged.
    if (current.size() != base.size() || ours.size() != base.size())
        return false;
    bool changed = false;
    for (size_t i = 0; i < base.size(); ++i) {
        // Base 5, ours 7, current 6 gives 7, since ours's change wins; base 5, ours 5, current 6
        // keeps 6, another desk's change. Changed is set only by a real write.
        if (ours[i] != base[i] && current[i] != ours[i]) {
            current[i] = ours[i];
            changed = true;
        }
    }
    return changed;
}

// Reading back what the record's own writer wrote cannot fail; the children stay as they are.
template <typename Record> void mergeOwn(Record& current, const Record& base, const Record& ours) {
    // current is read back only when a field actually changed.
    Values values = ownValues(current);
    if (!mergeValues(values, ownValues(base), ownValues(ours)))
        return;
    const std::string bytes = joined(values);
    BinaryReader reader(bytes);
    Load(reader, current);
}

// Where the counters of new children's numbers stand among a record's own values: they follow every child
// added, so they say nothing of which version a desk held and are left out of the distance.
template <typename Record> std::vector<size_t> counterPositions() {
    // The counters' positions are found by writing a default record, setting its counters to 1,
    // writing again and keeping the positions whose values differ; other record types have none.
    if constexpr (std::is_same_v<Record, Event> || std::is_same_v<Record, Venue>) {
        Tournament owner;
        Record probe(owner);
        const Values before = ownValues(probe);
        if constexpr (std::is_same_v<Record, Event>) {
            probe.LastTeamID = 1;
            probe.LastDrawID = 1;
        } else {
            probe.LastCourtID = 1;
        }
        const Values after = ownValues(probe);
        std::vector<size_t> positions;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] != after[i])
                positions.push_back(i);
        }
        return positions;
    } else {
        return {};
    }
}

template <typename Record> size_t ownDistance(const Record& a, const Record& b) {
    // Static, so the probe runs once per record type.
    static const std::vector<size_t> counters = counterPositions<Record>();
    Values x = ownValues(a);
    Values y = ownValues(b);
    // Copying b's counter values over a's makes those positions equal, so counters never add to
    // the distance.
    for (const size_t i : counters) {
        if (i < x.size() && i < y.size())
            x[i] = y[i];
    }
    return valuesDistance(x, y);
}

// A list kept as one value (a draw's date ranges, a player's availability, the draws as generated).
template <typename List> std::string listBytes(const List& list) {
    // The requires-expression picks, at compile time, the two-argument Save where one exists for
    // the item type and the one-argument Save otherwise.
    BinaryWriter writer;
    for (const auto& item : list) {
        if constexpr (requires { Save(writer, item, true); })
            Save(writer, item, true);
        else
            Save(writer, item);
    }
    return writer.Take();
}

// Match, team and score go in a fixed order, so equal fields give equal bytes.
std::string exceptionBytes(const DrawException& e) {
    BinaryWriter writer;
    writer.WriteInt32(e.MatchID);
    writer.WriteInt32(e.TeamID);
    writer.WriteString(e.Score);
    return writer.Take();
}

// Each copy is built with the target's owner, so the copies belong to the record they are put in.
template <typename List, typename Owner> void copyList(List& to, const List& from, Owner& owner) {
    to.Clear();
    for (const auto& item : from) {
        using Item = std::remove_cvref_t<decltype(item)>;
        to.Add(std::make_unique<Item>(item, owner));
    }
}

// A list ours changed as a whole takes ours's version.
template <typename List, typename Owner>
void mergeWholeList(List& current, const List& base, const List& ours, Owner& owner) {
    // The list is replaced only when ours changed it from base and current does not hold it
    // already; otherwise current's list, which another desk may have changed, stays.
    const std::string mine = listBytes(ours);
    if (mine != listBytes(base) && mine != listBytes(current))
        copyList(current, ours, owner);
}

template <typename Record> using KeyOf = int32_t (*)(const Record&);

// A key held twice keeps its first record, since emplace does not overwrite.
template <typename Record>
std::unordered_map<int32_t, const Record*> byKey(const OwningList<Record>& list, KeyOf<Record> key) {
    std::unordered_map<int32_t, const Record*> map;
    for (const Record& record : list)
        map.emplace(key(record), &record);
    return map;
}

// The players a team enters, in either order: one player is entered in an event once.
std::pair<int32_t, int32_t> entered(const Team& team) {
    // minmax makes a team of players 3 and 8, in either slot, give the key (3, 8).
    return std::minmax(team.Player1ID, team.Player2ID);
}

// A team keeps its players while it is edited (a partner found, the two swapped): teams under one number
// that have no player in common were entered by two desks.
bool sameEntity(const Team& a, const Team& b) {
    // Id 0 is an empty slot and never counts as a shared player, and two teams with no players at
    // all count as one entity.
    const auto hasPlayer = [](const Team& team, int32_t id) { return id != 0 && team.HasPlayer(id); };
    const bool empty = a.Player1ID == 0 && a.Player2ID == 0 && b.Player1ID == 0 && b.Player2ID == 0;
    return empty || hasPlayer(b, a.Player1ID) || hasPlayer(b, a.Player2ID);
}
// A draw, like a court below, is the same entity only under the same name.
bool sameEntity(const Draw& a, const Draw& b) {
    return a.Name == b.Name;
}
bool sameEntity(const Court& a, const Court& b) {
    return a.Name == b.Name;
}
// Other children have no second test: a shared number is enough.
template <typename Record> bool sameEntity(const Record&, const Record&) {
    return true;
}

// Children told apart by their number: those ours removed go, those ours added come (after current's),
// those both hold are merged by mergeChild, and those another desk added or removed stay so.
template <typename Record, typename Owner, typename MergeChild>
void mergeChildren(OwningList<Record>& current, Owner& owner, const OwningList<Record>& base,
                   const OwningList<Record>& ours, KeyOf<Record> key, MergeChild mergeChild) {
    const auto inBase = byKey(base, key);
    const auto inOurs = byKey(ours, key);
    // Walking backward means Delete shifts only entries already visited.
    for (size_t i = current.size(); i-- > 0;) {
        const int32_t k = key(current[i]);
        if (inBase.count(k) && !inOurs.count(k))
            current.Delete(i);
    }
    // The index is built after the deletions, so its positions are the ones current has now.
    std::unordered_map<int32_t, size_t> index;
    for (size_t i = 0; i < current.size(); ++i)
        index.emplace(key(current[i]), i);
    for (const Record& mine : ours) {
        const int32_t k = key(mine);
        const auto there = index.find(k);
        const auto before = inBase.find(k);
        if (there == index.end()) {
            // Removed by another desk since ours was made: it stays removed.
            if (before != inBase.end())
                continue;
            index.emplace(k, current.size());
            current.Add(std::make_unique<Record>(mine, owner));
        } else if (before != inBase.end()) {
            // A child that all three versions hold is merged field by field by the caller's
            // mergeChild.
            mergeChild(current[there->second], *before->second, mine);
        } else {
            // Both added the same child: the later one is taken whole.
            current.Delete(there->second);
            // Inserting at the old position keeps current's order.
            current.Insert(there->second, std::make_unique<Record>(mine, owner));
        }
    }
}

// A child of the same number that is another entity (a team of other players, a draw or a court of
// another name) cannot have come from editing it: a version that holds it is all but ruled out as the
// one the desk worked from.
constexpr size_t OtherEntity = 1000;
// Each child of a that b lacks costs 1, another entity under the same number costs OtherEntity,
// and a matching child costs its own distance. Teams 1 and 2 against teams 1 and 3, with team 1
// unchanged, give 0 + 1 + 2 = 3, so the result is not symmetric.
template <typename Record, typename ChildDistance>
size_t childrenDistance(const OwningList<Record>& a, const OwningList<Record>& b, KeyOf<Record> key,
                        ChildDistance distance) {
    const auto inB = byKey(b, key);
    size_t differ = 0;
    std::set<int32_t> seen;
    for (const Record& record : a) {
        const int32_t k = key(record);
        seen.insert(k);
        const auto other = inB.find(k);
        if (other == inB.end())
            differ += 1;
        else if (!sameEntity(record, *other->second))
            differ += OtherEntity;
        else
            differ += distance(record, *other->second);
    }
    // A child of b that a lacks counts twice: had a desk's version been made from b, the desk would have
    // removed it, which desks do far less often than they add.
    for (const auto& [k, record] : inB)
        differ += seen.count(k) ? 0 : 2;
    return differ;
}

int32_t teamKey(const Team& t) {
    return t.TeamID;
}
int32_t drawKey(const Draw& d) {
    return d.DrawID;
}
int32_t matchKey(const Match& m) {
    return m.MatchID;
}
int32_t courtKey(const Court& c) {
    return c.CourtID;
}
int32_t playerCostKey(const PlayerCost& c) {
    return c.CostID;
}
// Exceptions are keyed by match, so two desks' exceptions for one match are merged as one.
int32_t exceptionKey(const DrawException& e) {
    return e.MatchID;
}

// When ours left the exception as base had it, current's version stays; otherwise team and score
// come from ours, while the match number stays as the key.
void mergeException(DrawException& current, const DrawException& base, const DrawException& ours) {
    if (exceptionBytes(ours) == exceptionBytes(base))
        return;
    current.TeamID = ours.TeamID;
    current.Score = ours.Score;
}

size_t exceptionDistance(const DrawException& a, const DrawException& b) {
    return exceptionBytes(a) == exceptionBytes(b) ? 0 : 1;
}

using Renumbering = std::map<int32_t, int32_t>;

int32_t renamed(const Renumbering& moves, int32_t id) {
    const auto found = moves.find(id);
    return found == moves.end() ? id : found->second;
}

// Team numbers appear in each draw's winner and in each match's two teams and winner; a number not
// in the moves stays.
void renumberMatches(DrawVector& draws, const Renumbering& moves) {
    for (Draw& draw : draws) {
        draw.WinnerTeamID = renamed(moves, draw.WinnerTeamID);
        for (Match& match : draw.Matches) {
            for (int32_t* team : {&match.Team1ID, &match.Team2ID, &match.WinnerTeamID})
                *team = renamed(moves, *team);
        }
    }
}

// The first number above counter that is not taken: counter 5 with 6, 7 and 9 taken gives 8.
int32_t nextFree(int32_t counter, const std::set<int32_t>& taken) {
    int32_t next = counter + 1;
    while (taken.count(next))
        ++next;
    return next;
}

// One entry per move, in rising order of the old number, since the map is ordered.
void tell(std::vector<ChildRenumbered>& renumbered, ChildRenumbered::Kind kind, int32_t parent,
          const Renumbering& moves) {
    for (const auto& [from, to] : moves)
        renumbered.push_back({kind, parent, from, to});
}

// Teams ours entered that current gives another number: the same players become current's team, other
// players under a number current uses get the next free one.
void resolveTeams(Event& current, const Event& base, Event& ours, std::vector<ChildRenumbered>& renumbered) {
    // Only teams that ours added, absent from base, are looked at. The numbers of both current and
    // ours are taken, so a new number clashes with neither, and counting starts from the higher
    // LastTeamID. Suppose ours added team 12 for players 4 and 7 while current entered them as
    // team 10: 12 moves to 10 and ours's copy goes. Had current's team 12 held other players, with
    // both counters at 14 and 15 free, ours's team would become 15.
    const auto inBase = byKey(base.Teams, teamKey);
    const auto inCurrent = byKey(current.Teams, teamKey);
    std::map<std::pair<int32_t, int32_t>, int32_t> currentEntries;
    std::set<int32_t> taken;
    for (const Team& team : current.Teams) {
        taken.insert(team.TeamID);
        // Teams without players are never matched by their players, so two empty teams are not
        // joined.
        if (team.Player1ID != 0 || team.Player2ID != 0)
            currentEntries.emplace(entered(team), team.TeamID);
    }
    for (const Team& team : ours.Teams)
        taken.insert(team.TeamID);
    int32_t counter = std::max(current.LastTeamID, ours.LastTeamID);
    Renumbering moves;
    std::set<int32_t> joining;
    for (const Team& team : ours.Teams) {
        if (inBase.count(team.TeamID))
            continue;
        const auto same = currentEntries.find(entered(team));
        if (same != currentEntries.end()) {
            if (same->second != team.TeamID) {
                moves.emplace(team.TeamID, same->second);
                joining.insert(team.TeamID);
            }
            continue;
        }
        // A number current does not use keeps its value.
        if (!inCurrent.count(team.TeamID))
            continue;
        counter = nextFree(counter, taken);
        taken.insert(counter);
        moves.emplace(team.TeamID, counter);
    }
    // The same players entered twice: ours's copy goes and what named it names current's team.
    for (size_t i = ours.Teams.size(); i-- > 0;) {
        if (joining.count(ours.Teams[i].TeamID))
            ours.Teams.Delete(i);
    }
    // Renumbering also rewrites ours's draws and exceptions, so whatever named a joined team now
    // names current's team.
    RenumberTeams(ours, moves);
    tell(renumbered, ChildRenumbered::Kind::Team, current.EventID, moves);
    // The counter is raised so later teams do not reuse a number handed out here.
    ours.LastTeamID = std::max(ours.LastTeamID, counter);
}

// Draws ours added under a number current gives a draw of another name get the next free number.
void resolveDraws(Event& current, const Event& base, Event& ours, std::vector<ChildRenumbered>& renumbered) {
    // Both lists of draws on both sides are taken, so a new number clashes with no draw, as played
    // or as generated. A draw keeps its number when base holds it, when current does not use the
    // number, or when current gives that number a draw of the same name.
    const auto inBase = byKey(base.Draws, drawKey);
    const auto inCurrent = byKey(current.Draws, drawKey);
    std::set<int32_t> taken;
    for (const DrawVector* draws :
         {&current.Draws, &current.GeneratedDraws, &ours.Draws, &ours.GeneratedDraws}) {
        for (const Draw& draw : *draws)
            taken.insert(draw.DrawID);
    }
    int32_t counter = std::max(current.LastDrawID, ours.LastDrawID);
    Renumbering moves;
    for (const Draw& draw : ours.Draws) {
        const auto there = inCurrent.find(draw.DrawID);
        if (inBase.count(draw.DrawID) || there == inCurrent.end() || there->second->Name == draw.Name)
            continue;
        counter = nextFree(counter, taken);
        taken.insert(counter);
        moves.emplace(draw.DrawID, counter);
    }
    RenumberDraws(ours, moves);
    tell(renumbered, ChildRenumbered::Kind::Draw, current.EventID, moves);
    ours.LastDrawID = std::max(ours.LastDrawID, counter);
}

// The same for courts, except that each court is renamed in place and reported at once instead of
// through a move map.
void resolveCourts(Venue& current, const Venue& base, Venue& ours, std::vector<ChildRenumbered>& renumbered) {
    const auto inBase = byKey(base.Courts, courtKey);
    const auto inCurrent = byKey(current.Courts, courtKey);
    std::set<int32_t> taken;
    for (const CourtVector* courts : {&current.Courts, &ours.Courts}) {
        for (const Court& court : *courts)
            taken.insert(court.CourtID);
    }
    int32_t counter = std::max(current.LastCourtID, ours.LastCourtID);
    for (Court& court : ours.Courts) {
        const auto there = inCurrent.find(court.CourtID);
        if (inBase.count(court.CourtID) || there == inCurrent.end() || there->second->Name == court.Name)
            continue;
        counter = nextFree(counter, taken);
        taken.insert(counter);
        renumbered.push_back({ChildRenumbered::Kind::Court, current.VenueID, court.CourtID, counter});
        court.CourtID = counter;
    }
    ours.LastCourtID = std::max(ours.LastCourtID, counter);
}

// Own fields first, then the matches by number, then the date ranges as one whole list.
void mergeDraw(Draw& current, const Draw& base, const Draw& ours) {
    mergeOwn(current, base, ours);
    mergeChildren(current.Matches, current, base.Matches, ours.Matches, matchKey,
                  [](Match& c, const Match& b, const Match& o) { mergeOwn(c, b, o); });
    mergeWholeList(current.DateRanges, base.DateRanges, ours.DateRanges, current);
}

// A differing date-range list adds 1, however many ranges differ.
size_t drawDistance(const Draw& a, const Draw& b) {
    return ownDistance(a, b) +
           childrenDistance(a.Matches, b.Matches, matchKey,
                            [](const Match& x, const Match& y) { return ownDistance(x, y); }) +
           (listBytes(a.DateRanges) == listBytes(b.DateRanges) ? 0 : 1);
}

std::string drawsBytes(const DrawVector& draws) {
    return listBytes(draws);
}

} // namespace

// A team's number is rewritten in the team itself, in both lists of draws and in the exceptions;
// an empty map changes nothing.
void RenumberTeams(Event& event, const std::map<int32_t, int32_t>& moves) {
    if (moves.empty())
        return;
    for (Team& team : event.Teams)
        team.TeamID = renamed(moves, team.TeamID);
    renumberMatches(event.Draws, moves);
    renumberMatches(event.GeneratedDraws, moves);
    for (DrawException& e : event.Exceptions)
        e.TeamID = renamed(moves, e.TeamID);
}

// Each draw's own number and its parent's number are rewritten, in both lists.
void RenumberDraws(Event& event, const std::map<int32_t, int32_t>& moves) {
    if (moves.empty())
        return;
    for (DrawVector* draws : {&event.Draws, &event.GeneratedDraws}) {
        for (Draw& draw : *draws) {
            draw.DrawID = renamed(moves, draw.DrawID);
            draw.ParentDrawID = renamed(moves, draw.ParentDrawID);
        }
    }
}

// Shallow compares own fields only; deep adds the costs, matched by cost number, and 1 when the
// availability lists differ.
size_t Distance(const Player& a, const Player& b, bool deep) {
    if (!deep)
        return ownDistance(a, b);
    return ownDistance(a, b) +
           childrenDistance(a.Costs, b.Costs, playerCostKey,
                            [](const PlayerCost& x, const PlayerCost& y) { return ownDistance(x, y); }) +
           (listBytes(a.Availability) == listBytes(b.Availability) ? 0 : 1);
}

// A cost has no children, so deep changes nothing.
size_t Distance(const Cost& a, const Cost& b, bool) {
    return ownDistance(a, b);
}

size_t Distance(const Venue& a, const Venue& b, bool deep) {
    if (!deep)
        return ownDistance(a, b);
    return ownDistance(a, b) +
           childrenDistance(a.Courts, b.Courts, courtKey,
                            [](const Court& x, const Court& y) { return ownDistance(x, y); });
}

// Deep adds the teams, the draws with their matches, the exceptions, and 1 when the draws as
// generated differ at all.
size_t Distance(const Event& a, const Event& b, bool deep) {
    if (!deep)
        return ownDistance(a, b);
    return ownDistance(a, b) +
           childrenDistance(a.Teams, b.Teams, teamKey,
                            [](const Team& x, const Team& y) { return ownDistance(x, y); }) +
           childrenDistance(a.Draws, b.Draws, drawKey, drawDistance) +
           childrenDistance(a.Exceptions, b.Exceptions, exceptionKey, exceptionDistance) +
           (drawsBytes(a.GeneratedDraws) == drawsBytes(b.GeneratedDraws) ? 0 : 1);
}

size_t Distance(const Draw& a, const Draw& b, bool deep) {
    return deep ? drawDistance(a, b) : ownDistance(a, b);
}

size_t Distance(const Match& a, const Match& b, bool) {
    return ownDistance(a, b);
}

// Only the tournament's own fields; its records are not compared.
size_t OwnFieldsDistance(Tournament& a, Tournament& b) {
    return valuesDistance(ownValues(a), ownValues(b));
}

// A player's merge renumbers nothing, so the list of renumberings is left untouched.
void MergeInto(Player& current, const Player& base, Player& ours, bool deep, std::vector<ChildRenumbered>&) {
    mergeOwn(current, base, ours);
    if (!deep)
        return;
    mergeChildren(current.Costs, current, base.Costs, ours.Costs, playerCostKey,
                  [](PlayerCost& c, const PlayerCost& b, const PlayerCost& o) { mergeOwn(c, b, o); });
    mergeWholeList(current.Availability, base.Availability, ours.Availability, current);
}

void MergeInto(Cost& current, const Cost& base, Cost& ours, bool, std::vector<ChildRenumbered>&) {
    mergeOwn(current, base, ours);
}

// resolveCourts runs first so that ours's clashing courts are merged as new children. The counter
// is read after it, since it raises ours's LastCourtID, and before mergeOwn, which may give
// current ours's counter; putting the higher value back keeps the counter from going down.
void MergeInto(Venue& current, const Venue& base, Venue& ours, bool deep,
               std::vector<ChildRenumbered>& renumbered) {
    if (deep)
        resolveCourts(current, base, ours, renumbered);
    const int32_t counter = std::max(current.LastCourtID, ours.LastCourtID);
    mergeOwn(current, base, ours);
    if (deep)
        mergeChildren(current.Courts, current, base.Courts, ours.Courts, courtKey,
                      [](Court& c, const Court& b, const Court& o) { mergeOwn(c, b, o); });
    current.LastCourtID = counter;
    RaiseCounters(current);
}

void MergeInto(Event& current, const Event& base, Event& ours, bool deep,
               std::vector<ChildRenumbered>& renumbered) {
    const int32_t teams = std::max(current.LastTeamID, ours.LastTeamID);
    const int32_t draws = std::max(current.LastDrawID, ours.LastDrawID);
    // Shallow: own fields only, with each counter at the higher of the two sides.
    if (!deep) {
        mergeOwn(current, base, ours);
        current.LastTeamID = teams;
        current.LastDrawID = draws;
        return;
    }
    // Comparing the draws as generated with base's tells which sides made the draws afresh.
    const std::string generatedBefore = drawsBytes(base.GeneratedDraws);
    const bool oursGenerated = drawsBytes(ours.GeneratedDraws) != generatedBefore;
    const bool othersGenerated = drawsBytes(current.GeneratedDraws) != generatedBefore;
    // Teams are resolved before the team merge, so ours's team numbers already fit current's.
    resolveTeams(current, base, ours, renumbered);
    // Draw numbers are resolved only when draws will be merged child by child, which happens only
    // when neither side regenerated.
    if (!oursGenerated && !othersGenerated)
        resolveDraws(current, base, ours, renumbered);
    mergeOwn(current, base, ours);
    mergeChildren(current.Teams, current, base.Teams, ours.Teams, teamKey,
                  [](Team& c, const Team& b, const Team& o) { mergeOwn(c, b, o); });
    // Ours's fresh draws win even when another desk regenerated too.
    if (oursGenerated) {
        // Ours made the draws afresh: its draws, as generated and as played, replace what was there.
        copyList(current.Draws, ours.Draws, current);
        copyList(current.GeneratedDraws, ours.GeneratedDraws, current);
        copyList(current.Exceptions, ours.Exceptions, current);
    } else if (!othersGenerated) {
        mergeChildren(current.Draws, current, base.Draws, ours.Draws, drawKey, mergeDraw);
        mergeChildren(current.Exceptions, current, base.Exceptions, ours.Exceptions, exceptionKey,
                      mergeException);
    }
    // Otherwise another desk made the draws afresh since: changes ours made to the old draws are void.
    current.LastTeamID = std::max(teams, ours.LastTeamID);
    // The resolve steps raised ours's counters, so they are taken again here; no counter ends
    // below a number either side handed out.
    current.LastDrawID = std::max(draws, ours.LastDrawID);
    RaiseCounters(current);
}

void MergeInto(Draw& current, const Draw& base, Draw& ours, bool deep, std::vector<ChildRenumbered>&) {
    if (deep)
        mergeDraw(current, base, ours);
    else
        mergeOwn(current, base, ours);
}

void MergeInto(Match& current, const Match& base, Match& ours, bool, std::vector<ChildRenumbered>&) {
    mergeOwn(current, base, ours);
}

// The counters are read before the merge and set after it, so a merged value never leaves one
// below either side's.
void MergeOwnFields(Tournament& current, Tournament& base, Tournament& ours) {
    const int32_t counters[] = {
        std::max(current.LastEventID, ours.LastEventID), std::max(current.LastPlayerID, ours.LastPlayerID),
        std::max(current.LastVenueID, ours.LastVenueID), std::max(current.LastCostID, ours.LastCostID)};
    Values values = ownValues(current);
    if (mergeValues(values, ownValues(base), ownValues(ours))) {
        const std::string bytes = joined(values);
        BinaryReader reader(bytes);
        // Only the tournament's own fields are in the bytes: its records stay.
        const std::vector<std::string> errors = current.LoadErrors;
        // LoadErrors are copied aside and put back, so reading the merged fields leaves that list
        // as it was.
        Load(current, reader);
        current.LoadErrors = errors;
    }
    current.LastEventID = counters[0];
    current.LastPlayerID = counters[1];
    current.LastVenueID = counters[2];
    current.LastCostID = counters[3];
}

} // namespace mw
