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

#include <set>

namespace mw {

namespace {

using Object = ChangeNotice::Object;
using Action = ChangeNotice::Action;

// Reads the body into a fresh record of the owner; nothing when it does not read or names another
// object than the header does.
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
    if (record.get()->*idField != id)
        return nullptr;
    return record;
}

// Add: the record of that id is reloaded, or appended when there is none. Update: reloaded when there.
template <typename Record, typename Owner>
bool addOrUpdate(OwningList<Record>& list, Owner& owner, Action action, std::string_view data,
                 int32_t Record::*idField, int32_t id) {
    auto read = readChecked<Record>(owner, data, idField, id);
    if (!read)
        return false;
    Record* existing = list.FindFirst([&](const Record& r) { return r.*idField == id; });
    if (!existing) {
        if (action != Action::Add)
            return false;
        list.Add(std::move(read));
        return true;
    }
    // The body is known to read: reading it again into the record in place cannot fail halfway.
    BinaryReader reader(data);
    Load(reader, *existing);
    return true;
}

// A draw goes with every draw below it.
void deleteDrawTree(Event& event, int32_t drawID) {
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
    if (action == Action::Add || header.Deep != 0) {
        applied.Replacement = std::move(read);
        return true;
    }
    // Only the tournament's own fields: its events, players, venues and costs stay.
    BinaryReader reader(data);
    Load(tournament, reader);
    return true;
}

bool applyCost(Tournament& t, Action action, int32_t id, std::string_view data) {
    if (action == Action::Delete)
        t.DeleteCost(id);
    else if (!addOrUpdate(t.Costs, t, action, data, &Cost::CostID, id))
        return false;
    t.RefreshAllPlayerCosts();
    return true;
}

bool applyVenue(Tournament& t, Action action, int32_t id, std::string_view data) {
    if (action != Action::Delete)
        return addOrUpdate(t.Venues, t, action, data, &Venue::VenueID, id);
    if (!t.FindVenue(id))
        return false;
    t.DeleteVenue(id);
    return true;
}

bool applyPlayer(Tournament& t, Action action, int32_t id, std::string_view data) {
    // Players are deleted with the whole tournament sent, as the teams that named them change too.
    if (action == Action::Delete || !addOrUpdate(t.Players, t, action, data, &Player::PlayerID, id))
        return false;
    t.FindPlayer(id)->CleanCosts();
    return true;
}

bool applyEvent(Tournament& t, Action action, int32_t id, std::string_view data) {
    if (action == Action::Delete) {
        if (!t.FindEvent(id))
            return false;
        t.DeleteEvent(id);
    } else if (!addOrUpdate(t.Events, t, action, data, &Event::EventID, id)) {
        return false;
    }
    t.RefreshAllPlayerCosts();
    return true;
}

bool applyDraw(Tournament& t, const TransferHeader& h, std::string_view data) {
    Event* event = t.FindEvent(h.ObjectID);
    if (!event)
        return false;
    const auto action = static_cast<Action>(h.Action);
    if (action != Action::Delete)
        return addOrUpdate(event->Draws, *event, action, data, &Draw::DrawID, h.DrawID);
    if (!event->FindDraw(h.DrawID))
        return false;
    deleteDrawTree(*event, h.DrawID);
    return true;
}

bool applyMatch(Tournament& t, const TransferHeader& h, std::string_view data) {
    Event* event = t.FindEvent(h.ObjectID);
    Draw* draw = event ? event->FindDraw(h.DrawID) : nullptr;
    const auto action = static_cast<Action>(h.Action);
    if (!draw || action == Action::Delete)
        return false;
    return addOrUpdate(draw->Matches, *draw, action, data, &Match::MatchID, h.MatchID);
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
    // A peer's values are checked as a file's are, so that none drives a loop or an index astray.
    Tournament& changed = applied.Replacement ? *applied.Replacement : tournament;
    if (applied.Changed)
        CorrectLoadedValues(changed);
    return applied;
}

} // namespace mw
