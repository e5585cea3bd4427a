#include "sharing/SharingOrder.h"

#include "model/Cost.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Player.h"
#include "model/Venue.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/LoadedValues.h"
#include "persistence/RecordIO.h"
#include "persistence/TournamentFile.h"
#include "sharing/PeerRecords.h"
#include "sharing/SharedObjects.h"

#include <algorithm>
#include <limits>
#include <set>
#include <unordered_map>

namespace mw {

namespace {

using Object = ChangeNotice::Object;
using Action = ChangeNotice::Action;
using Key = SharingOrder::RecordKey;

constexpr Key ownFieldsKey{static_cast<int32_t>(Object::Tournament), 0};
// The birth of a record never seen.
constexpr uint64_t NeverBorn = std::numeric_limits<uint64_t>::max();

template <typename Record> struct Kind;
template <> struct Kind<Player> {
    static constexpr Object Type = Object::Player;
    static constexpr const char* Name = "player";
    static PlayerVector& List(Tournament& t) { return t.Players; }
    static int32_t& Counter(Tournament& t) { return t.LastPlayerID; }
    static int32_t& ID(Player& r) { return r.PlayerID; }
    static int32_t ID(const Player& r) { return r.PlayerID; }
};
template <> struct Kind<Event> {
    static constexpr Object Type = Object::Event;
    static constexpr const char* Name = "event";
    static EventVector& List(Tournament& t) { return t.Events; }
    static int32_t& Counter(Tournament& t) { return t.LastEventID; }
    static int32_t& ID(Event& r) { return r.EventID; }
    static int32_t ID(const Event& r) { return r.EventID; }
};
template <> struct Kind<Venue> {
    static constexpr Object Type = Object::Venue;
    static constexpr const char* Name = "venue";
    static VenueVector& List(Tournament& t) { return t.Venues; }
    static int32_t& Counter(Tournament& t) { return t.LastVenueID; }
    static int32_t& ID(Venue& r) { return r.VenueID; }
    static int32_t ID(const Venue& r) { return r.VenueID; }
};
template <> struct Kind<Cost> {
    static constexpr Object Type = Object::Cost;
    static constexpr const char* Name = "cost";
    static CostVector& List(Tournament& t) { return t.Costs; }
    static int32_t& Counter(Tournament& t) { return t.LastCostID; }
    static int32_t& ID(Cost& r) { return r.CostID; }
    static int32_t ID(const Cost& r) { return r.CostID; }
};

template <typename Record> Key keyOf(int32_t id) {
    return {static_cast<int32_t>(Kind<Record>::Type), id};
}

Key eventKey(int32_t id) {
    return keyOf<Event>(id);
}

template <typename Record> std::string bytesOf(const Record& record, bool deep) {
    BinaryWriter writer;
    Save(writer, record, deep);
    return writer.Take();
}

std::string ownFieldBytes(Tournament& t) {
    BinaryWriter writer;
    Save(t, writer, false);
    return writer.Take();
}

template <typename Record, typename Owner>
std::unique_ptr<Record> parse(std::string_view bytes, Owner& owner) {
    auto record = std::make_unique<Record>(owner);
    try {
        BinaryReader reader(bytes);
        Load(reader, *record);
    } catch (const std::exception&) {
        return nullptr;
    }
    return record;
}

std::unique_ptr<Tournament> parseTournament(std::string_view bytes) {
    auto t = std::make_unique<Tournament>();
    try {
        BinaryReader reader(bytes);
        Load(*t, reader);
    } catch (const std::exception&) {
        return nullptr;
    }
    return t;
}

template <typename Record> Record* find(Tournament& t, int32_t id) {
    return Kind<Record>::List(t).FindFirst([id](const Record& r) { return Kind<Record>::ID(r) == id; });
}

// Values a peer sends are corrected as a loaded file's are.
void correct(Player& r) {
    CorrectLoadedValues(r);
}
void correct(Event& r) {
    CorrectLoadedValues(r);
}
void correct(Venue& r) {
    CorrectLoadedValues(r);
}
void correct(Cost& r) {
    CorrectLoadedValues(r);
}

size_t recordCount(const Tournament& t) {
    size_t count = t.Players.size() + t.Events.size() + t.Venues.size() + t.Costs.size();
    for (const Event& event : t.Events) {
        count += event.Teams.size();
        event.ForEachMatch([&count](const Match&) { ++count; });
    }
    return count;
}

// A tournament this small has nothing much to lose; above it, a change that leaves less than half of
// what was there is kept aside first.
constexpr size_t SmallTournament = 20;

bool dropsMost(const Tournament& before, const Tournament& after) {
    const size_t held = recordCount(before);
    return held >= SmallTournament && recordCount(after) * 2 < held;
}

std::set<int32_t> playersOf(const Event& event) {
    std::set<int32_t> players;
    for (const Team& team : event.Teams) {
        for (const int32_t id : {team.Player1ID, team.Player2ID}) {
            if (id != 0)
                players.insert(id);
        }
    }
    return players;
}

std::string teamName(const Team& team) {
    const auto [low, high] = std::minmax(team.Player1ID, team.Player2ID);
    return std::to_string(low) + "," + std::to_string(high);
}

void renameTeamsInDraw(Draw& draw, const std::map<int32_t, int32_t>& moves) {
    const auto renamed = [&moves](int32_t& id) {
        const auto found = moves.find(id);
        if (found != moves.end())
            id = found->second;
    };
    renamed(draw.WinnerTeamID);
    for (Match& match : draw.Matches) {
        renamed(match.Team1ID);
        renamed(match.Team2ID);
        renamed(match.WinnerTeamID);
    }
}

// Of the versions a desk may have worked from, the closest to what it sent, the newest of equals. A desk
// sends a record because it changed it, so a version the record equals exactly was not the one it started
// from (a result or a flag put back as it was before another desk's change) unless no other is left.
template <typename Record> class ClosestVersion {
public:
    void Offer(std::unique_ptr<Record> version, size_t distance) {
        if (!version)
            return;
        if (distance == 0) {
            same_ = std::move(version);
            return;
        }
        if (distance <= distance_) {
            distance_ = distance;
            best_ = std::move(version);
        }
    }
    std::unique_ptr<Record> Take() { return best_ ? std::move(best_) : std::move(same_); }

private:
    std::unique_ptr<Record> best_;
    std::unique_ptr<Record> same_;
    size_t distance_ = std::numeric_limits<size_t>::max();
};

} // namespace

// One message of one desk on its way into the tournament.
class SharingOrder::Applying {
public:
    Applying(SharingOrder& order, Tournament& t, DeskID id, Desk& desk, const KeepCopy& keepCopy,
             TimePoint now)
        : order_(order), t_(t), id_(id), desk_(desk), keepCopy_(keepCopy), now_(now) {}

    Result Apply(const TransferHeader& header, std::string_view data) {
        const std::optional<ChangeNotice> notice = header.Notice();
        if (!notice) {
            // A message of a kind this program does not know is passed on, as any peer does.
            result_.Send.push_back({header, std::string(data), Audience::OthersThanSender});
            return std::move(result_);
        }
        expire();
        switch (notice->Type) {
        case Object::None:
            break;
        case Object::Tournament:
            tournament(header, data);
            break;
        case Object::Cost:
            record<Cost>(header, data);
            break;
        case Object::Venue:
            record<Venue>(header, data);
            break;
        case Object::Player:
            record<Player>(header, data);
            break;
        case Object::Event:
            record<Event>(header, data);
            break;
        case Object::Draw:
            draw(header, data);
            break;
        case Object::Match:
            match(header, data);
            break;
        }
        for (const int32_t id : costsChanged_) {
            const TransferHeader player =
                TransferHeader::FromNotice(ChangeNotice::PlayerChanged(Action::Update, id, true));
            result_.Send.push_back({player, SerializeSharedObject(t_, player), Audience::Everyone});
        }
        if (addDone_) {
            // The sender of an add learns that it is done with, and under which number: a desk that saw
            // another record under the number of its own waits for this, and follows its record to the new
            // number before the whole tournament below shows both.
            TransferHeader done;
            done.Action = static_cast<int32_t>(Action::Update);
            done.ObjectType = static_cast<int32_t>(Object::None);
            done.ObjectID = addDone_->Given;
            done.DrawID = addDone_->Sent;
            done.MatchID = static_cast<int32_t>(addDone_->Type);
            result_.Send.push_back({done, std::string(), Audience::Sender});
        }
        if (wholeToSender_) {
            // The sender named its record with a number another record now has: its whole tournament is made
            // anew from the server's, in which each has its number.
            const TransferHeader whole = TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true));
            result_.Send.push_back({whole, SerializeSharedObject(t_, whole), Audience::Sender});
        }
        return std::move(result_);
    }

private:
    void refuse(const TransferHeader& header, const std::string& why) {
        result_.Log.push_back("Refused " + header.Text() + ": " + why);
    }

    void send(TransferHeader header, Audience to = Audience::Everyone) {
        std::string data = header.Action == static_cast<int32_t>(Action::Delete)
                               ? std::string()
                               : SerializeSharedObject(t_, header);
        result_.Send.push_back({header, std::move(data), to});
        if (const auto notice = header.Notice())
            result_.Notice = *notice;
    }

    void remember(const TransferHeader& header, std::string bytes) {
        order_.remember(desk_, messageKey(header), std::make_shared<const std::string>(std::move(bytes)));
    }

    void changed(bool yes) { result_.Changed = result_.Changed || yes; }

    // ---- numbers a desk may still use for records the server renumbered ----

    void expire() {
        const auto old = [this](const auto& move) {
            return (desk_.Applied && *desk_.Applied >= move.Switch) ||
                   now_ - move.Since > order_.options_.RenumberingLifetime;
        };
        std::erase_if(desk_.Moves, old);
        std::erase_if(desk_.ChildMoves, old);
    }

    // The number a desk's message about a record means. A message naming the new number (for the record
    // that has it, when the message tells its name) shows that the desk has the new number; one naming the
    // old number for the record that now has it shows the same.
    int32_t redirect(Object type, int32_t id, const std::string* name) {
        if (desk_.Applied) {
            // A desk that says how far it is: its old number means its own record until it has applied the
            // version in which that number became the other record's.
            const auto moved =
                std::find_if(desk_.Moves.begin(), desk_.Moves.end(),
                             [&](const Renumbered& move) { return move.Type == type && move.From == id; });
            return moved == desk_.Moves.end() ? id : moved->To;
        }
        std::erase_if(desk_.Moves, [&](const Renumbered& move) {
            return move.Type == type && move.To == id && (!name || *name == move.Name);
        });
        const auto moved = std::find_if(desk_.Moves.begin(), desk_.Moves.end(), [&](const Renumbered& move) {
            return move.Type == type && move.From == id;
        });
        if (moved == desk_.Moves.end())
            return id;
        if (name && *name != moved->Name) {
            desk_.Moves.erase(moved);
            return id;
        }
        return moved->To;
    }

    RecordRenames renames() const {
        RecordRenames renames;
        for (const Renumbered& move : desk_.Moves) {
            if (move.Type == Object::Player)
                renames.Players.emplace(move.From, move.To);
            else if (move.Type == Object::Venue)
                renames.Venues.emplace(move.From, move.To);
            else if (move.Type == Object::Cost)
                renames.Costs.emplace(move.From, move.To);
        }
        return renames;
    }

    void rename(Player& player) { RenameReferences(player, renames()); }
    void rename(Venue&) {}
    void rename(Cost&) {}
    void rename(Event& event) {
        RenameReferences(event, renames());
        childMoves(event);
    }

    // Teams and draws of an event the desk added under numbers the server changed: moved while the
    // desk's event still holds them under the old number, forgotten once it holds them under the new one
    // or holds something else under the old one.
    void childMoves(Event& event) {
        std::map<int32_t, int32_t> teams;
        std::map<int32_t, int32_t> draws;
        std::erase_if(desk_.ChildMoves, [&](const ChildMoved& moved) {
            const ChildRenumbered& m = moved.Move;
            if (m.ParentID != event.EventID || m.What == ChildRenumbered::Kind::Court)
                return false;
            if (desk_.Applied) {
                (m.What == ChildRenumbered::Kind::Team ? teams : draws).emplace(m.From, m.To);
                return false;
            }
            if (m.What == ChildRenumbered::Kind::Team) {
                const Team* from = event.FindTeam(m.From);
                if (event.FindTeam(m.To) || !from || teamName(*from) != moved.Name)
                    return true;
                teams.emplace(m.From, m.To);
                return false;
            }
            const Draw* from = event.FindDraw(m.From);
            if (event.FindDraw(m.To) || !from || from->Name != moved.Name)
                return true;
            draws.emplace(m.From, m.To);
            return false;
        });
        RenumberTeams(event, teams);
        RenumberDraws(event, draws);
    }

    void courtMoves(Venue& venue) {
        std::erase_if(desk_.ChildMoves, [&](const ChildMoved& moved) {
            const ChildRenumbered& m = moved.Move;
            if (m.ParentID != venue.VenueID || m.What != ChildRenumbered::Kind::Court)
                return false;
            Court* from = venue.Courts.FindFirst([&](const Court& c) { return c.CourtID == m.From; });
            if (desk_.Applied) {
                if (from)
                    from->CourtID = m.To;
                return false;
            }
            const bool has = venue.Courts.FindFirst([&](const Court& c) { return c.CourtID == m.To; });
            if (has || !from || from->Name != moved.Name)
                return true;
            from->CourtID = m.To;
            return false;
        });
    }

    std::map<int32_t, int32_t> activeMoves(ChildRenumbered::Kind kind, int32_t parent) const {
        std::map<int32_t, int32_t> moves;
        for (const ChildMoved& moved : desk_.ChildMoves) {
            if (moved.Move.What == kind && moved.Move.ParentID == parent)
                moves.emplace(moved.Move.From, moved.Move.To);
        }
        return moves;
    }

    void remember(const std::vector<ChildRenumbered>& renumbered, const Event* event, const Venue* venue,
                  uint64_t switchAt) {
        for (const ChildRenumbered& m : renumbered) {
            std::string name;
            if (m.What == ChildRenumbered::Kind::Team && event) {
                if (const Team* team = event->FindTeam(m.To))
                    name = teamName(*team);
            } else if (m.What == ChildRenumbered::Kind::Draw && event) {
                if (const Draw* draw = event->FindDraw(m.To))
                    name = draw->Name;
            } else if (venue) {
                if (const Court* court =
                        venue->Courts.FindFirst([&](const Court& c) { return c.CourtID == m.To; }))
                    name = court->Name;
            }
            desk_.ChildMoves.push_back({m, now_, name, switchFor(m, switchAt)});
        }
    }

    // The first version the desk had not applied in which the number the server changed belongs to the
    // other child: from then on the desk's old number means that child.
    uint64_t switchFor(const ChildRenumbered& m, uint64_t fallback) {
        if (!desk_.Applied)
            return fallback;
        const bool court = m.What == ChildRenumbered::Kind::Court;
        const auto found = order_.history_.find(court ? keyOf<Venue>(m.ParentID) : eventKey(m.ParentID));
        if (found == order_.history_.end())
            return fallback;
        for (const Version& version : found->second) {
            if (version.Seq <= *desk_.Applied || !version.Bytes)
                continue;
            bool holds = false;
            if (court) {
                const auto venue = parse<Venue>(*version.Bytes, order_.scratch_);
                holds = venue && venue->Courts.FindFirst([&](const Court& c) { return c.CourtID == m.From; });
            } else if (const auto event = parse<Event>(*version.Bytes, order_.scratch_)) {
                holds = m.What == ChildRenumbered::Kind::Team ? event->FindTeam(m.From) != nullptr
                                                              : event->FindDraw(m.From) != nullptr;
            }
            if (holds)
                return version.Seq;
        }
        return fallback;
    }

    // ---- which version a desk's change was made from ----

    // The version the desk most likely made its change from; null when the server kept none it may have held.
    template <typename Record, typename Extract>
    std::unique_ptr<Record> closest(const std::vector<const Version*>& versions, const Record& ours,
                                    bool deep, Extract extract) {
        ClosestVersion<Record> closest;
        for (const Version* version : versions) {
            std::unique_ptr<Record> candidate = version->Bytes ? extract(*version->Bytes) : nullptr;
            const size_t distance = candidate ? Distance(ours, *candidate, deep) : 0;
            closest.Offer(std::move(candidate), distance);
        }
        return closest.Take();
    }

    // The versions the desk may have made its change from: the one it held, when it says how far it is; else
    // those it may have held since it joined, and what it sent last.
    std::vector<const Version*> versions(RecordKey key, const TransferHeader& header) {
        const auto sent = desk_.Sent.find(messageKey(header));
        if (sent != desk_.Sent.end())
            sentVersion_ = Version{0, sent->second.Bytes};
        const bool hasSent = sent != desk_.Sent.end();
        if (const std::optional<const Version*> held = order_.heldBy(desk_, key)) {
            // A record the desk did not have when it sent this is its own: what it sent of it is the base.
            if ((*held)->Bytes || !hasSent)
                return {*held};
            return {&sentVersion_};
        }
        std::vector<const Version*> list = order_.candidates(desk_, key);
        if (hasSent)
            list.push_back(&sentVersion_);
        return list;
    }

    static MessageKey messageKey(const TransferHeader& header) {
        return {header.ObjectType, header.ObjectID, header.DrawID, header.MatchID, header.Deep != 0};
    }

    // ---- the tournament ----

    void tournament(const TransferHeader& header, std::string_view data) {
        const auto action = static_cast<Action>(header.Action);
        if (action == Action::Delete) {
            // No desk deletes a tournament; a peer that asks is refused, and is sent the tournament back.
            refuse(header, "a tournament is not deleted by a peer");
            send(TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)), Audience::Sender);
            return;
        }
        std::unique_ptr<Tournament> ours = parseTournament(data);
        if (!ours)
            return refuse(header, "its body is not a tournament");
        if (!NumbersInRange(*ours))
            return refuse(header, "it holds a number out of range");
        if (header.Deep == 0 && action == Action::Update)
            return ownFields(header, *ours);
        whole(header, *ours);
    }

    // The version of the tournament's own fields the desk most likely made its change from.
    std::unique_ptr<Tournament> ownFieldsBase(Tournament& ours) {
        TransferHeader key;
        key.ObjectType = ownFieldsKey.Type;
        ClosestVersion<Tournament> closest;
        for (const Version* version : versions(ownFieldsKey, key)) {
            std::unique_ptr<Tournament> candidate =
                version->Bytes ? parseTournament(*version->Bytes) : nullptr;
            const size_t distance = candidate ? OwnFieldsDistance(ours, *candidate) : 0;
            closest.Offer(std::move(candidate), distance);
        }
        return closest.Take();
    }

    void mergeOwnFields(Tournament& ours) {
        std::unique_ptr<Tournament> base = ownFieldsBase(ours);
        MergeOwnFields(t_, base ? *base : t_, ours);
        TransferHeader key;
        key.ObjectType = ownFieldsKey.Type;
        remember(key, ownFieldBytes(ours));
        CorrectOwnFields(t_);
    }

    void ownFields(const TransferHeader& header, Tournament& ours) {
        mergeOwnFields(ours);
        changed(order_.record(t_, ownFieldsKey, id_));
        send(header);
    }

    // A whole tournament: each record merged as if sent alone; records the desk removed go, records it
    // never had stay.
    void whole(const TransferHeader& header, Tournament& ours) {
        if (dropsMost(t_, ours) && !keepCopy_("a whole tournament from a peer that would drop most of it")) {
            refuse(header, "it would drop most of the tournament and no copy could be kept");
            send(TransferHeader::FromNotice(ChangeNotice::TournamentChanged(true)), Audience::Sender);
            return;
        }
        const uint64_t known = desk_.Applied ? *desk_.Applied : std::max(desk_.JoinSeq, unchangedUpTo(ours));
        resolveCollisions<Player>(ours, known);
        resolveCollisions<Venue>(ours, known);
        resolveCollisions<Cost>(ours, known);
        resolveCollisions<Event>(ours, known);
        const RecordRenames moved = renames();
        for (Event& event : ours.Events) {
            RenameReferences(event, moved);
            childMoves(event);
        }
        for (Player& player : ours.Players)
            RenameReferences(player, moved);
        CorrectLoadedValues(ours);
        mergeOwnFields(ours);
        mergeList<Event>(ours, known);
        mergeList<Player>(ours, known);
        mergeList<Venue>(ours, known);
        mergeList<Cost>(ours, known);
        removeKnown<Event>(ours, known);
        removeKnown<Player>(ours, known);
        removeKnown<Venue>(ours, known);
        removeKnown<Cost>(ours, known);
        t_.RefreshAllPlayerCosts();
        CorrectLoadedValues(t_);
        changed(order_.recordAll(t_, id_));
        TransferHeader out = header;
        out.Action = static_cast<int32_t>(Action::Update);
        out.Deep = 1;
        send(out);
    }

    // The newest version the desk shows it has: records it sent unchanged from the server's latest.
    uint64_t unchangedUpTo(Tournament& ours) {
        uint64_t known = 0;
        const auto scan = [&](auto& list, auto kind) {
            using Record = typename decltype(kind)::type;
            for (const Record& record : list) {
                const Record* current = find<Record>(t_, Kind<Record>::ID(record));
                if (current && bytesOf(*current, true) == bytesOf(record, true))
                    known = std::max(known, order_.shownBy(keyOf<Record>(Kind<Record>::ID(record)), id_));
            }
        };
        scan(ours.Events, std::type_identity<Event>());
        scan(ours.Players, std::type_identity<Player>());
        scan(ours.Venues, std::type_identity<Venue>());
        scan(ours.Costs, std::type_identity<Cost>());
        return known;
    }

    // Records the desk added under a number that, unknown to it, another record has: the next free number.
    template <typename Record> void resolveCollisions(Tournament& ours, uint64_t known) {
        using K = Kind<Record>;
        for (Record& record : K::List(ours)) {
            const std::string name = NameOf(record);
            const int32_t id = redirect(K::Type, K::ID(record), &name);
            const Record* current = find<Record>(t_, id);
            // A record moved to its new number is the desk's own there.
            const bool moved = id != K::ID(record);
            const bool newToDesk = current && !moved && order_.bornAt(keyOf<Record>(id)) > known &&
                                   !desk_.Added.count(keyOf<Record>(id));
            // A desk that counts did not have the record: the one it sends is its own. Without a count, the
            // names tell.
            if (newToDesk && (desk_.Applied || NameOf(*current) != NameOf(record))) {
                const int32_t given = nextNumber<Record>(ours);
                desk_.Moves.push_back(
                    {K::Type, id, given, NameOf(record), now_, order_.bornAt(keyOf<Record>(id))});
                result_.Log.push_back(std::string("Numbered the ") + K::Name + " " + std::to_string(id) +
                                      " of a peer " + std::to_string(given) +
                                      ": another desk had just used " + std::to_string(id));
                K::ID(record) = given;
                renumberedNow_.insert(keyOf<Record>(given));
            } else {
                K::ID(record) = id;
            }
        }
    }

    template <typename Record> int32_t nextNumber(Tournament& ours) {
        using K = Kind<Record>;
        int32_t counter = std::max(K::Counter(t_), K::Counter(ours));
        for (const Record& record : K::List(t_))
            counter = std::max(counter, K::ID(record));
        for (const Record& record : K::List(ours))
            counter = std::max(counter, K::ID(record));
        K::Counter(t_) = counter + 1;
        return counter + 1;
    }

    template <typename Record> void mergeList(Tournament& ours, uint64_t known) {
        using K = Kind<Record>;
        TransferHeader header;
        header.ObjectType = static_cast<int32_t>(K::Type);
        header.Deep = 1;
        for (Record& record : K::List(ours)) {
            const int32_t id = K::ID(record);
            header.ObjectID = id;
            Record* current = find<Record>(t_, id);
            if (!current) {
                // Removed by another desk since the desk last had it: it stays removed.
                if (order_.bornAt(keyOf<Record>(id)) <= known && order_.lastSeq(keyOf<Record>(id)) > 0)
                    continue;
                K::List(t_).Add(std::make_unique<Record>(record, t_));
                K::Counter(t_) = std::max(K::Counter(t_), id);
                if (!renumberedNow_.count(keyOf<Record>(id)))
                    desk_.Added.insert(keyOf<Record>(id));
                continue;
            }
            if (bytesOf(*current, true) == bytesOf(record, true))
                continue;
            merge(*current, record, header, true);
        }
    }

    template <typename Record> void removeKnown(Tournament& ours, uint64_t known) {
        using K = Kind<Record>;
        std::set<int32_t> kept;
        for (const Record& record : K::List(ours))
            kept.insert(K::ID(record));
        auto& list = K::List(t_);
        for (size_t i = list.size(); i-- > 0;) {
            const int32_t id = K::ID(list[i]);
            if (!kept.count(id) && deskKnew(keyOf<Record>(id), id, K::Counter(ours), known)) {
                list.Delete(i);
            }
        }
    }

    // Whether the desk held a record it left out of its tournament, so that leaving it out removes it: it was
    // in the tournament as the desk last had it from the server. A record the desk added so recently that
    // the server's word of it had not reached the desk stays: a whole tournament the desk applied meanwhile
    // may have taken its place there, and a record kept is mended more easily than one lost. Without a count
    // from the desk, a number below the desk's own counter that was not its own record's old number shows it.
    bool deskKnew(RecordKey key, int32_t id, int32_t deskCounter, uint64_t known) const {
        if (order_.bornAt(key) <= known)
            return true;
        if (desk_.Applied || desk_.Added.count(key))
            return false;
        const bool wasRenumbered =
            std::any_of(desk_.Moves.begin(), desk_.Moves.end(), [&](const Renumbered& m) {
                return m.From == id && static_cast<int32_t>(m.Type) == key.Type;
            });
        return id <= deskCounter && !wasRenumbered;
    }

    // ---- one record ----

    template <typename Record>
    void merge(Record& current, Record& ours, const TransferHeader& header, bool deep) {
        using K = Kind<Record>;
        const RecordKey key = keyOf<Record>(K::ID(current));
        std::unique_ptr<Record> base =
            closest(versions(key, header), ours, deep,
                    [this](const std::string& bytes) { return parse<Record>(bytes, order_.scratch_); });
        if (!base) {
            // The server kept nothing the desk had: its record is taken as it is.
            base = std::make_unique<Record>(current, order_.scratch_);
        }
        std::vector<ChildRenumbered> renumbered;
        const uint64_t before = order_.lastSeq(key);
        MergeInto(current, *base, ours, deep, renumbered);
        if constexpr (std::is_same_v<Record, Event>)
            remember(renumbered, &current, nullptr, before);
        if constexpr (std::is_same_v<Record, Venue>)
            remember(renumbered, nullptr, &current, before);
    }

    // Whether an add names a record the server holds under that number as another record: a desk that
    // counts did not have it when it added its own; without a count, the names differ (or are blank, as a
    // record just added at the window is).
    template <typename Record> bool addsAnother(const Record& current, const Record& ours, int32_t id) const {
        if (desk_.Applied)
            return order_.bornAt(keyOf<Record>(id)) > *desk_.Applied && !desk_.Added.count(keyOf<Record>(id));
        return NameOf(current) != NameOf(ours) || NameOf(ours).find_first_not_of('\n') == std::string::npos;
    }

    template <typename Record> void record(const TransferHeader& header, std::string_view data) {
        using K = Kind<Record>;
        const auto action = static_cast<Action>(header.Action);
        if (action == Action::Delete)
            return remove<Record>(header);
        if (data.empty())
            return;
        std::unique_ptr<Record> ours = parse<Record>(data, t_);
        if (!ours || K::ID(*ours) != header.ObjectID)
            return refuse(header, std::string("its body is not the ") + K::Name + " its header names");
        if (!NumbersInRange(*ours))
            return refuse(header, "it holds a number out of range");
        const bool deep = header.Deep != 0;
        TransferHeader out = header;
        const std::string name = NameOf(*ours);
        out.ObjectID = redirect(K::Type, header.ObjectID, &name);
        K::ID(*ours) = out.ObjectID;
        rename(*ours);
        if constexpr (std::is_same_v<Record, Venue>)
            courtMoves(*ours);
        correct(*ours);
        // Kept after the merge (which renumbers the teams and draws it added as the server did): the desk's
        // next message of it is most likely made from this one.
        std::string sent = bytesOf(*ours, deep);
        Record* current = find<Record>(t_, out.ObjectID);
        std::set<int32_t> players;
        // A number given before, to a record since removed, is not given again.
        const bool reused = !current && order_.bornAt(keyOf<Record>(out.ObjectID)) != NeverBorn;
        if (!current && !reused) {
            if (action != Action::Add)
                return;
            current = &K::List(t_).Add(std::move(ours));
            K::Counter(t_) = std::max(K::Counter(t_), out.ObjectID);
            desk_.Added.insert(keyOf<Record>(out.ObjectID));
        } else if (!current && action != Action::Add) {
            return;
        } else if (action == Action::Add && (reused || addsAnother(*current, *ours, out.ObjectID))) {
            // Another desk added a record under this number first: this one gets the next free number.
            const int32_t given = nextNumber<Record>(t_);
            result_.Log.push_back(std::string("Numbered the ") + K::Name + " " +
                                  std::to_string(out.ObjectID) + " of a peer " + std::to_string(given) +
                                  ": another desk had just used " + std::to_string(out.ObjectID));
            desk_.Moves.push_back({K::Type, out.ObjectID, given, NameOf(*ours), now_,
                                   order_.bornAt(keyOf<Record>(out.ObjectID))});
            K::ID(*ours) = given;
            out.ObjectID = given;
            current = &K::List(t_).Add(std::move(ours));
            wholeToSender_ = true;
        } else {
            if constexpr (std::is_same_v<Record, Event>)
                players = playersOf(*current);
            merge(*current, *ours, out, deep);
            sent = bytesOf(*ours, deep);
        }
        afterChange(*current, players);
        remember(out, std::move(sent));
        changed(order_.record(t_, keyOf<Record>(out.ObjectID), id_));
        send(out);
        if (action == Action::Add)
            addDone_ = AddDone{K::Type, header.ObjectID, out.ObjectID};
    }

    // What a change of a record does to others: players' costs follow their entries and the costs.
    void afterChange(Player& player, const std::set<int32_t>&) { player.CleanCosts(); }
    void afterChange(Venue&, const std::set<int32_t>&) {}
    void afterChange(Cost&, const std::set<int32_t>&) { refreshAllCosts(); }
    void afterChange(Event& event, std::set<int32_t> players) {
        const std::set<int32_t> now = playersOf(event);
        players.insert(now.begin(), now.end());
        refreshCosts(players);
    }

    // Players whose costs changed go to every desk: a desk recomputes only the players an event now
    // enters, not those it no longer does.
    void refreshCosts(const std::set<int32_t>& players) {
        for (const int32_t id : players) {
            Player* player = t_.FindPlayer(id);
            if (!player)
                continue;
            player->RefreshCosts();
            if (order_.record(t_, keyOf<Player>(id), id_))
                costsChanged_.insert(id);
        }
    }

    void refreshAllCosts() {
        t_.RefreshAllPlayerCosts();
        for (const Player& player : t_.Players)
            order_.record(t_, keyOf<Player>(player.PlayerID), id_);
    }

    template <typename Record> void remove(const TransferHeader& header) {
        using K = Kind<Record>;
        TransferHeader out = header;
        out.ObjectID = redirect(K::Type, header.ObjectID, nullptr);
        Record* current = find<Record>(t_, out.ObjectID);
        // A player goes with the whole tournament, whose teams change with it.
        if (!current || K::Type == Object::Player)
            return;
        std::set<int32_t> players;
        if constexpr (std::is_same_v<Record, Event>)
            players = playersOf(*current);
        if constexpr (std::is_same_v<Record, Cost>)
            t_.DeleteCost(out.ObjectID);
        else if constexpr (std::is_same_v<Record, Venue>)
            t_.DeleteVenue(out.ObjectID);
        else
            K::List(t_).Remove(current);
        if constexpr (std::is_same_v<Record, Cost>)
            refreshAllCosts();
        if constexpr (std::is_same_v<Record, Event>)
            refreshCosts(players);
        if constexpr (std::is_same_v<Record, Venue>) {
            // The draws' date ranges moved to another venue.
            for (const Event& event : t_.Events)
                order_.record(t_, eventKey(event.EventID), id_);
        }
        order_.record(t_, keyOf<Record>(out.ObjectID), id_);
        changed(true);
        send(out);
    }

    // ---- draws and matches, parts of their event ----

    Event* eventOf(TransferHeader& out) {
        out.ObjectID = redirect(Object::Event, out.ObjectID, nullptr);
        const auto draws = activeMoves(ChildRenumbered::Kind::Draw, out.ObjectID);
        if (const auto moved = draws.find(out.DrawID); moved != draws.end())
            out.DrawID = moved->second;
        return t_.FindEvent(out.ObjectID);
    }

    // The versions of a draw or a match the desk may have held: inside the kept versions of its event, and
    // the desk's own last message of it.
    template <typename Part, typename Find>
    std::unique_ptr<Part> closestPart(const TransferHeader& out, const Part& ours, bool deep, Find findPart) {
        ClosestVersion<Part> closest;
        const auto consider = [&](std::unique_ptr<Part> candidate) {
            const size_t distance = candidate ? Distance(ours, *candidate, deep) : 0;
            closest.Offer(std::move(candidate), distance);
        };
        const auto fromEvent = [&](const Version* version) -> std::unique_ptr<Part> {
            std::unique_ptr<Event> event =
                version->Bytes ? parse<Event>(*version->Bytes, order_.scratch_) : nullptr;
            const Part* part = event ? findPart(*event) : nullptr;
            return part ? copyPart(*part) : nullptr;
        };
        const auto sent = desk_.Sent.find(messageKey(out));
        if (const std::optional<const Version*> held = order_.heldBy(desk_, eventKey(out.ObjectID))) {
            std::unique_ptr<Part> part = fromEvent(*held);
            if (!part && sent != desk_.Sent.end())
                part = parsePart<Part>(*sent->second.Bytes);
            return part;
        }
        for (const Version* version : order_.candidates(desk_, eventKey(out.ObjectID)))
            consider(fromEvent(version));
        if (sent != desk_.Sent.end())
            consider(parsePart<Part>(*sent->second.Bytes));
        return closest.Take();
    }

    template <typename Part> std::unique_ptr<Part> parsePart(const std::string& bytes) {
        if constexpr (std::is_same_v<Part, Draw>)
            return parse<Draw>(bytes, scratchEvent());
        else
            return parse<Match>(bytes, scratchDraw());
    }

    std::unique_ptr<Draw> copyPart(const Draw& draw) { return std::make_unique<Draw>(draw, scratchEvent()); }
    std::unique_ptr<Match> copyPart(const Match& match) {
        return std::make_unique<Match>(match, scratchDraw());
    }

    Event& scratchEvent() {
        if (!scratchEvent_)
            scratchEvent_ = std::make_unique<Event>(order_.scratch_);
        return *scratchEvent_;
    }
    Draw& scratchDraw() {
        if (!scratchDraw_)
            scratchDraw_ = std::make_unique<Draw>(scratchEvent());
        return *scratchDraw_;
    }

    void draw(const TransferHeader& header, std::string_view data) {
        TransferHeader out = header;
        Event* event = eventOf(out);
        if (!event)
            return;
        const auto action = static_cast<Action>(header.Action);
        if (action == Action::Delete) {
            if (!event->FindDraw(out.DrawID))
                return;
            DeleteDrawTree(*event, out.DrawID);
            changed(order_.record(t_, eventKey(event->EventID), id_));
            return send(out);
        }
        if (data.empty())
            return;
        std::unique_ptr<Draw> ours = parse<Draw>(data, *event);
        if (!ours || ours->DrawID != header.DrawID)
            return refuse(header, "its body is not the draw its header names");
        if (!NumbersInRange(*ours))
            return refuse(header, "it holds a number out of range");
        ours->DrawID = out.DrawID;
        RenameReferences(*ours, renames());
        renameTeamsInDraw(*ours, activeMoves(ChildRenumbered::Kind::Team, event->EventID));
        CorrectLoadedValues(*ours);
        const bool deep = header.Deep != 0;
        std::string sent = bytesOf(*ours, deep);
        Draw* current = event->FindDraw(out.DrawID);
        if (!current) {
            if (action != Action::Add)
                return;
            event->Draws.Add(std::move(ours));
            RaiseCounters(*event);
        } else {
            std::unique_ptr<Draw> base =
                closestPart(out, *ours, deep, [&](const Event& e) { return e.FindDraw(out.DrawID); });
            if (!base)
                base = std::make_unique<Draw>(*current, scratchEvent());
            std::vector<ChildRenumbered> none;
            MergeInto(*current, *base, *ours, deep, none);
        }
        remember(out, std::move(sent));
        changed(order_.record(t_, eventKey(event->EventID), id_));
        send(out);
    }

    void match(const TransferHeader& header, std::string_view data) {
        TransferHeader out = header;
        Event* event = eventOf(out);
        Draw* draw = event ? event->FindDraw(out.DrawID) : nullptr;
        const auto action = static_cast<Action>(header.Action);
        if (!draw || action == Action::Delete || data.empty())
            return;
        std::unique_ptr<Match> ours = parse<Match>(data, *draw);
        if (!ours || ours->MatchID != header.MatchID)
            return refuse(header, "its body is not the match its header names");
        if (!NumbersInRange(*ours))
            return refuse(header, "it holds a number out of range");
        RenameReferences(*ours, renames());
        const auto teams = activeMoves(ChildRenumbered::Kind::Team, event->EventID);
        for (int32_t* team : {&ours->Team1ID, &ours->Team2ID, &ours->WinnerTeamID}) {
            if (const auto moved = teams.find(*team); moved != teams.end())
                *team = moved->second;
        }
        CorrectLoadedValues(*ours);
        std::string sent = bytesOf(*ours, true);
        Match* current = draw->FindMatch(out.MatchID);
        if (!current) {
            if (action != Action::Add)
                return;
            draw->Matches.Add(std::move(ours));
        } else {
            std::unique_ptr<Match> base = closestPart(out, *ours, true, [&](const Event& e) -> const Match* {
                const Draw* d = e.FindDraw(out.DrawID);
                return d ? d->FindMatch(out.MatchID) : nullptr;
            });
            if (!base)
                base = std::make_unique<Match>(*current, scratchDraw());
            std::vector<ChildRenumbered> none;
            MergeInto(*current, *base, *ours, true, none);
        }
        remember(out, std::move(sent));
        changed(order_.record(t_, eventKey(event->EventID), id_));
        send(out);
    }

    SharingOrder& order_;
    Tournament& t_;
    const DeskID id_;
    Desk& desk_;
    const KeepCopy& keepCopy_;
    const TimePoint now_;
    Result result_;
    // Players whose costs the change recomputed, sent after it.
    std::set<int32_t> costsChanged_;
    bool wholeToSender_ = false;
    // The add this message made: its kind, the number the desk sent and the number it has now.
    struct AddDone {
        Object Type = Object::None;
        int32_t Sent = 0;
        int32_t Given = 0;
    };
    std::optional<AddDone> addDone_;
    // Records of a whole tournament given new numbers now: the desk does not know them by those yet.
    std::set<RecordKey> renumberedNow_;
    Version sentVersion_;
    std::unique_ptr<Event> scratchEvent_;
    std::unique_ptr<Draw> scratchDraw_;
};

SharingOrder::SharingOrder() : SharingOrder(Options()) {}

SharingOrder::SharingOrder(Options options) : options_(options) {}

SharingOrder::~SharingOrder() = default;

void SharingOrder::Joined(DeskID desk, Tournament& tournament) {
    if (desks_.empty())
        start(tournament);
    desks_[desk].JoinSeq = seq_;
}

void SharingOrder::Left(DeskID desk) {
    desks_.erase(desk);
    // With no desk left nothing needs the versions; the next desk starts them afresh.
    if (desks_.empty())
        clearHistory();
}

void SharingOrder::Recorded(Tournament& tournament, const ChangeNotice& notice) {
    if (desks_.empty())
        return;
    switch (notice.Type) {
    case Object::Tournament:
        if (notice.Deep)
            recordAll(tournament);
        else
            record(tournament, ownFieldsKey);
        break;
    case Object::Draw:
    case Object::Match:
        record(tournament, eventKey(notice.ObjectID));
        break;
    case Object::None:
        break;
    default:
        record(tournament, {static_cast<int32_t>(notice.Type), notice.ObjectID});
        // Deleting a venue moves the draws' ranges; costs and entries change the players' costs.
        if (notice.Type == Object::Venue || notice.Type == Object::Cost || notice.Type == Object::Event)
            recordAll(tournament);
        break;
    }
}

SharingOrder::Result SharingOrder::Apply(Tournament& tournament, DeskID desk, const TransferHeader& header,
                                         std::string_view data, const KeepCopy& keepCopy, TimePoint now) {
    if (desks_.find(desk) == desks_.end())
        Joined(desk, tournament);
    // A desk's count of the messages it has applied, sent before its changes.
    if (header.ObjectType == static_cast<int32_t>(Object::None) &&
        header.Action == static_cast<int32_t>(Action::Update)) {
        acknowledge(desks_[desk], static_cast<uint64_t>(std::max(header.ObjectID, 0)));
        return {};
    }
    return Applying(*this, tournament, desk, desks_[desk], keepCopy, now).Apply(header, data);
}

std::vector<SharingOrder::DeskID> SharingOrder::Desks() const {
    std::vector<DeskID> desks;
    for (const auto& [id, desk] : desks_)
        desks.push_back(id);
    return desks;
}

void SharingOrder::Sending(DeskID desk) {
    const auto found = desks_.find(desk);
    if (found != desks_.end())
        found->second.SentAt.push_back(seq_);
}

void SharingOrder::acknowledge(Desk& desk, uint64_t applied) {
    // A count of nothing, of more than was sent or going back is no count at all.
    if (applied <= desk.Acknowledged || applied > desk.Acknowledged + desk.SentAt.size())
        return;
    const uint64_t first = applied - desk.Acknowledged - 1;
    desk.Applied = desk.SentAt[first];
    desk.SentAt.erase(desk.SentAt.begin(), desk.SentAt.begin() + static_cast<std::ptrdiff_t>(first));
    desk.Acknowledged += first;
}

std::optional<const SharingOrder::Version*> SharingOrder::heldBy(const Desk& desk, RecordKey key) const {
    static const Version absent;
    if (!desk.Applied)
        return std::nullopt;
    const uint64_t applied = *desk.Applied;
    const auto found = history_.find(key);
    if (found != history_.end()) {
        const Version* held = nullptr;
        for (const Version& version : found->second) {
            if (version.Seq <= applied)
                held = &version;
        }
        if (held)
            return held;
    }
    if (bornAt(key) > applied)
        return &absent;
    // The version it held is no longer kept.
    return std::nullopt;
}

void SharingOrder::clearHistory() {
    history_.clear();
    born_.clear();
    superseded_.clear();
    historyBytes_ = 0;
}

void SharingOrder::start(Tournament& tournament) {
    clearHistory();
    ++seq_;
    recordAll(tournament);
}

bool SharingOrder::recordAll(Tournament& t, DeskID origin) {
    bool changed = record(t, ownFieldsKey, origin);
    std::set<RecordKey> present{ownFieldsKey};
    const auto all = [&](auto& list, auto kind) {
        using Record = typename decltype(kind)::type;
        for (const Record& record : list) {
            const RecordKey key = keyOf<Record>(Kind<Record>::ID(record));
            present.insert(key);
            changed =
                push(key, std::make_shared<const std::string>(bytesOf(record, true)), origin) || changed;
        }
    };
    all(t.Events, std::type_identity<Event>());
    all(t.Players, std::type_identity<Player>());
    all(t.Venues, std::type_identity<Venue>());
    all(t.Costs, std::type_identity<Cost>());
    for (const auto& [key, versions] : history_) {
        if (!present.count(key) && versions.back().Bytes)
            changed = push(key, nullptr, origin) || changed;
    }
    return changed;
}

bool SharingOrder::record(Tournament& t, RecordKey key, DeskID origin) {
    const auto type = static_cast<Object>(key.Type);
    std::shared_ptr<const std::string> bytes;
    const auto found = [&](const auto* record) {
        if (record)
            bytes = std::make_shared<const std::string>(bytesOf(*record, true));
    };
    switch (type) {
    case Object::Tournament:
        bytes = std::make_shared<const std::string>(ownFieldBytes(t));
        break;
    case Object::Player:
        found(t.FindPlayer(key.ID));
        break;
    case Object::Event:
        found(t.FindEvent(key.ID));
        break;
    case Object::Venue:
        found(t.FindVenue(key.ID));
        break;
    case Object::Cost:
        found(t.FindCost(key.ID));
        break;
    default:
        return false;
    }
    return push(key, std::move(bytes), origin);
}

bool SharingOrder::push(RecordKey key, std::shared_ptr<const std::string> bytes, DeskID origin) {
    std::deque<Version>& versions = history_[key];
    if (!versions.empty()) {
        const auto& last = versions.back().Bytes;
        if ((!last && !bytes) || (last && bytes && *last == *bytes))
            return false;
    } else if (!born_.count(key)) {
        born_[key] = seq_ + 1;
    }
    if (!versions.empty())
        superseded_.emplace_back(versions.back().Seq, key);
    historyBytes_ += bytes ? bytes->size() : 0;
    versions.push_back({++seq_, std::move(bytes), origin});
    while (versions.size() > options_.VersionsKept) {
        historyBytes_ -= versions.front().Bytes ? versions.front().Bytes->size() : 0;
        versions.pop_front();
    }
    trimHistory();
    return true;
}

void SharingOrder::trimHistory() {
    // Versions leave their record oldest first, so the one named here is its record's oldest or already gone.
    while (historyBytes_ > options_.HistoryBytes && !superseded_.empty()) {
        const auto [seq, key] = superseded_.front();
        superseded_.pop_front();
        const auto found = history_.find(key);
        if (found == history_.end() || found->second.size() < 2 || found->second.front().Seq != seq)
            continue;
        historyBytes_ -= found->second.front().Bytes ? found->second.front().Bytes->size() : 0;
        found->second.pop_front();
    }
    // Entries of versions the per-record limit dropped are not looked for again.
    while (superseded_.size() > 4 * options_.VersionsKept * std::max<size_t>(history_.size(), 1))
        superseded_.pop_front();
}

void SharingOrder::remember(Desk& desk, const MessageKey& key,
                            std::shared_ptr<const std::string> bytes) const {
    auto [found, added] = desk.Sent.try_emplace(key);
    Desk::SentBody& kept = found->second;
    if (!added) {
        desk.SentBytes -= kept.Bytes->size();
        desk.SentOrder.erase(kept.Place);
    }
    desk.SentBytes += bytes->size();
    kept.Bytes = std::move(bytes);
    kept.Place = desk.SentOrder.insert(desk.SentOrder.end(), key);
    // The one just sent stays whatever its size: it is the base of the desk's next change to it.
    while (desk.SentBytes > options_.SentBytes && desk.SentOrder.size() > 1) {
        const auto oldest = desk.Sent.find(desk.SentOrder.front());
        desk.SentBytes -= oldest->second.Bytes->size();
        desk.SentOrder.pop_front();
        desk.Sent.erase(oldest);
    }
}

std::vector<const SharingOrder::Version*> SharingOrder::candidates(const Desk& desk, RecordKey key) const {
    std::vector<const Version*> list;
    const auto found = history_.find(key);
    if (found == history_.end())
        return list;
    const std::deque<Version>& versions = found->second;
    // From the version current when the desk joined, or the oldest kept.
    size_t first = 0;
    for (size_t i = 0; i < versions.size(); ++i) {
        if (versions[i].Seq <= desk.JoinSeq)
            first = i;
    }
    for (size_t i = first; i < versions.size(); ++i)
        list.push_back(&versions[i]);
    return list;
}

uint64_t SharingOrder::bornAt(RecordKey key) const {
    const auto found = born_.find(key);
    return found == born_.end() ? NeverBorn : found->second;
}

uint64_t SharingOrder::shownBy(RecordKey key, DeskID desk) const {
    const auto found = history_.find(key);
    if (found == history_.end() || found->second.empty() || found->second.back().Origin == desk)
        return 0;
    return found->second.back().Seq;
}

uint64_t SharingOrder::lastSeq(RecordKey key) const {
    const auto found = history_.find(key);
    return found == history_.end() || found->second.empty() ? 0 : found->second.back().Seq;
}

} // namespace mw
