#include "sharing/SharedObjects.h"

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
#include "sharing/PeerRecords.h"

#include <set>

namespace mw {

namespace {

using Object = ChangeNotice::Object;
using Action = ChangeNotice::Action;

void correct(Player& r) {
    CorrectLoadedValues(r);
}
void correct(Event& r) {
    CorrectLoadedValues(r);
    RaiseCounters(r);
}
void correct(Venue& r) {
    CorrectLoadedValues(r);
    RaiseCounters(r);
}
void correct(Draw& r) {
    CorrectLoadedValues(r);
}
void correct(Match& r) {
    CorrectLoadedValues(r);
}
void correct(Cost& r) {
    CorrectLoadedValues(r);
}

// Reads the body into a fresh record of the owner; nothing when it does not read, names another object
// than the header does or holds a number out of range.
template <typename Record, typename Owner>
std::unique_ptr<Record> readChecked(Owner& owner, std::string_view data, int32_t Record::*idField,
                                    int32_t id) {
    auto record = std::make_unique<Record>(owner);
    try {
        BinaryReader reader(data);
        Load(reader, *record);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (record.get()->*idField != id || !NumbersInRange(*record))
        return nullptr;
    correct(*record);
    return record;
}

// Add: the record of that id is reloaded, or appended when there is none. Update: reloaded when there.
template <typename Record, typename Owner>
Record* addOrUpdate(OwningList<Record>& list, Owner& owner, Action action, std::string_view data,
                    int32_t Record::*idField, int32_t id) {
    auto read = readChecked<Record>(owner, data, idField, id);
    if (!read)
        return nullptr;
    Record* existing = list.FindFirst([&](const Record& r) { return r.*idField == id; });
    if (!existing) {
        if (action != Action::Add)
            return nullptr;
        return &list.Add(std::move(read));
    }
    // The body is known to read: reading it again into the record in place cannot fail halfway, and the
    // windows that show the record keep it.
    BinaryReader reader(data);
    Load(reader, *existing);
    correct(*existing);
    // A record added here comes back from the server after those it added before: it moves to the end of
    // the list, where the server put it, so that every workstation holds the records in one order.
    if (action == Action::Add)
        list.Move(static_cast<size_t>(list.IndexOf(existing)), list.size() - 1);
    return existing;
}

std::set<int32_t> playersOf(const Event* event) {
    std::set<int32_t> players;
    if (!event)
        return players;
    for (const Team& team : event->Teams) {
        for (const int32_t id : {team.Player1ID, team.Player2ID}) {
            if (id != 0)
                players.insert(id);
        }
    }
    return players;
}

// An event's entries decide the costs of its players, and of no one else.
void refreshCosts(Tournament& t, const std::set<int32_t>& players) {
    for (const int32_t id : players) {
        if (Player* player = t.FindPlayer(id))
            player->RefreshCosts();
    }
}

} // namespace

// A draw goes with every draw below it.
void DeleteDrawTree(Event& event, int32_t drawID) {
    std::set<int32_t> doomed{drawID};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Draw& draw : event.Draws) {
            if (draw.ParentDrawID != 0 && doomed.count(draw.ParentDrawID) &&
                doomed.insert(draw.DrawID).second)
                grew = true;
        }
    }
    for (size_t i = event.Draws.size(); i-- > 0;) {
        if (doomed.count(event.Draws[i].DrawID))
            event.Draws.Delete(i);
    }
}

namespace {

std::unique_ptr<Tournament> readTournament(std::string_view data) {
    auto read = std::make_unique<Tournament>();
    try {
        BinaryReader reader(data);
        Load(*read, reader);
    } catch (const std::exception&) {
        return nullptr;
    }
    return read;
}

bool applyTournament(Tournament& tournament, const TransferHeader& header, std::string_view data,
                     AppliedObject& applied) {
    const auto action = static_cast<Action>(header.Action);
    if (action == Action::Delete) {
        applied.Replacement = std::make_unique<Tournament>();
        return true;
    }
    auto read = readTournament(data);
    if (!read)
        return false;
    // The counters never go below a number this workstation has given: a record it added that the server
    // has not yet sent back must not see its number given again.
    const int32_t counters[] = {tournament.LastEventID, tournament.LastPlayerID, tournament.LastVenueID,
                                tournament.LastCostID};
    Tournament* now = read.get();
    if (action == Action::Add || header.Deep != 0) {
        applied.Replacement = std::move(read);
    } else {
        // Only the tournament's own fields: its events, players, venues and costs stay.
        BinaryReader reader(data);
        Load(tournament, reader);
        now = &tournament;
    }
    int32_t* raised[] = {&now->LastEventID, &now->LastPlayerID, &now->LastVenueID, &now->LastCostID};
    for (size_t i = 0; i < 4; ++i)
        *raised[i] = std::max(*raised[i], counters[i]);
    return true;
}

bool applyCost(Tournament& t, Action action, int32_t id, std::string_view data) {
    if (action == Action::Delete) {
        // Only a cost that is there: any other number would raise the counter, even past the last one.
        if (!t.FindCost(id))
            return false;
        t.DeleteCost(id);
    } else if (!addOrUpdate(t.Costs, t, action, data, &Cost::CostID, id)) {
        return false;
    }
    t.LastCostID = std::max(t.LastCostID, id);
    t.RefreshAllPlayerCosts();
    return true;
}

bool applyVenue(Tournament& t, Action action, int32_t id, std::string_view data) {
    if (action != Action::Delete) {
        if (!addOrUpdate(t.Venues, t, action, data, &Venue::VenueID, id))
            return false;
        t.LastVenueID = std::max(t.LastVenueID, id);
        return true;
    }
    if (!t.FindVenue(id))
        return false;
    t.DeleteVenue(id);
    return true;
}

bool applyPlayer(Tournament& t, Action action, int32_t id, std::string_view data) {
    // Players are deleted with the whole tournament sent, as the teams that named them change too.
    if (action == Action::Delete)
        return false;
    Player* player = addOrUpdate(t.Players, t, action, data, &Player::PlayerID, id);
    if (!player)
        return false;
    t.LastPlayerID = std::max(t.LastPlayerID, id);
    player->CleanCosts();
    return true;
}

// The costs of the event's players follow its entries. The server sends on the players whose costs it
// changed for entries taken away, so only those entered now are recomputed here, as the server does.
bool applyEvent(Tournament& t, Action action, int32_t id, std::string_view data) {
    std::set<int32_t> players;
    if (action == Action::Delete) {
        players = playersOf(t.FindEvent(id));
        if (players.empty() && !t.FindEvent(id))
            return false;
        t.DeleteEvent(id);
    } else if (const Event* event = addOrUpdate(t.Events, t, action, data, &Event::EventID, id)) {
        players = playersOf(event);
        t.LastEventID = std::max(t.LastEventID, id);
    } else {
        return false;
    }
    refreshCosts(t, players);
    return true;
}

bool applyDraw(Tournament& t, const TransferHeader& h, std::string_view data) {
    Event* event = t.FindEvent(h.ObjectID);
    if (!event)
        return false;
    const auto action = static_cast<Action>(h.Action);
    if (action != Action::Delete) {
        if (!addOrUpdate(event->Draws, *event, action, data, &Draw::DrawID, h.DrawID))
            return false;
        RaiseCounters(*event);
        return true;
    }
    if (!event->FindDraw(h.DrawID))
        return false;
    DeleteDrawTree(*event, h.DrawID);
    return true;
}

bool applyMatch(Tournament& t, const TransferHeader& h, std::string_view data) {
    Event* event = t.FindEvent(h.ObjectID);
    Draw* draw = event ? event->FindDraw(h.DrawID) : nullptr;
    const auto action = static_cast<Action>(h.Action);
    if (!draw || action == Action::Delete)
        return false;
    return addOrUpdate(draw->Matches, *draw, action, data, &Match::MatchID, h.MatchID) != nullptr;
}

template <typename Record> void saveIfFound(BinaryWriter& writer, const Record* record, bool deep) {
    if (record)
        Save(writer, *record, deep);
}

} // namespace

std::string SerializeSharedObject(Tournament& tournament, const TransferHeader& header) {
    BinaryWriter writer;
    const bool deep = header.Deep != 0;
    Event* event = tournament.FindEvent(header.ObjectID);
    Draw* draw = event ? event->FindDraw(header.DrawID) : nullptr;
    switch (static_cast<Object>(header.ObjectType)) {
    case Object::Tournament:
        Save(tournament, writer, deep);
        break;
    case Object::Cost:
        saveIfFound(writer, tournament.FindCost(header.ObjectID), deep);
        break;
    case Object::Venue:
        saveIfFound(writer, tournament.FindVenue(header.ObjectID), deep);
        break;
    case Object::Player:
        saveIfFound(writer, tournament.FindPlayer(header.ObjectID), deep);
        break;
    case Object::Event:
        saveIfFound(writer, event, deep);
        break;
    case Object::Draw:
        saveIfFound(writer, draw, deep);
        break;
    case Object::Match:
        saveIfFound(writer, draw ? draw->FindMatch(header.MatchID) : nullptr, deep);
        break;
    default:
        break;
    }
    return writer.Take();
}

AppliedObject ApplySharedObject(Tournament& tournament, const TransferHeader& header, std::string_view data) {
    AppliedObject applied;
    const std::optional<ChangeNotice> notice = header.Notice();
    // An unknown message still has every window look again.
    applied.Notice = notice.value_or(ChangeNotice::TournamentChanged(true));
    if (!notice || (data.empty() && notice->What != Action::Delete))
        return applied;
    const auto action = notice->What;
    const int32_t id = header.ObjectID;
    switch (notice->Type) {
    case Object::Tournament:
        applied.Changed = applyTournament(tournament, header, data, applied);
        break;
    case Object::Cost:
        applied.Changed = applyCost(tournament, action, id, data);
        break;
    case Object::Venue:
        applied.Changed = applyVenue(tournament, action, id, data);
        break;
    case Object::Player:
        applied.Changed = applyPlayer(tournament, action, id, data);
        break;
    case Object::Event:
        applied.Changed = applyEvent(tournament, action, id, data);
        break;
    case Object::Draw:
        applied.Changed = applyDraw(tournament, header, data);
        break;
    case Object::Match:
        applied.Changed = applyMatch(tournament, header, data);
        break;
    default:
        break;
    }
    return applied;
}

} // namespace mw
