#pragma once

#include "model/ChangeNotice.h"
#include "model/Tournament.h"
#include "sharing/RecordMerge.h"
#include "sharing/TransferHeader.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw {

// The one order of a shared tournament, kept by the serving workstation. Every change a desk sends is
// applied here, in arrival order, and what it made of the record goes back to every desk, its sender
// included, so that every desk ends holding what the server holds.
//
// A desk's change is a whole record, made from the version of it the desk held, which may be older than
// the server's when another desk's change crossed it. Only what the desk changed from that version is
// merged in (see RecordMerge), so two desks' changes of different fields, entries or matches of one record
// both stand. The server keeps the last versions of each record and counts the messages it sends each
// desk; a desk of this program says before its changes how many of them it has applied (an update of
// object type 0 whose object id is that count), which names the version it worked from exactly. For a
// peer that does not, the version closest to what it sent is taken.
//
// Numbers: an add whose number another record took in the meantime is given the next free number, and
// what the same desk sends later under the old number is moved to the new one until the desk shows that
// it has the new one (it names the new number, or names the old one for the other record). Numbers out of
// range are refused, values out of range corrected as a loaded file's are. A change that would drop most
// of the tournament is applied only after the caller kept a copy.
class SharingOrder {
public:
    using DeskID = uint64_t;
    using TimePoint = std::chrono::steady_clock::time_point;

    struct Options {
        // The versions of each record kept to tell which one a desk's change was made from: enough for the
        // changes other desks make while one desk's change is on its way or held by a dialog.
        size_t VersionsKept = 32;
        // The bytes all records' earlier versions may take together; the oldest go first, a record's latest
        // version never. A desk whose base went finds the closest version instead.
        size_t HistoryBytes = 128 * 1024 * 1024;
        // The bytes a desk's last sent bodies may take; the oldest go first.
        size_t SentBytes = 16 * 1024 * 1024;
        // How long a desk's later messages are moved to a record's new number at most.
        std::chrono::seconds RenumberingLifetime{120};
    };

    enum class Audience { Everyone, Sender, OthersThanSender };
    struct Outgoing {
        TransferHeader Header;
        std::string Data;
        Audience To = Audience::Everyone;
    };
    struct Result {
        bool Changed = false;
        ChangeNotice Notice = ChangeNotice::TournamentChanged(true);
        std::vector<Outgoing> Send;
        // What the server's log says of it: a refusal, a renumbering, a copy kept.
        std::vector<std::string> Log;
    };
    // Called before a change that would drop most of what the tournament holds, with what it is; false
    // refuses the change.
    using KeepCopy = std::function<bool(const std::string& what)>;

    SharingOrder();
    explicit SharingOrder(Options options);
    ~SharingOrder();
    SharingOrder(const SharingOrder&) = delete;
    SharingOrder& operator=(const SharingOrder&) = delete;

    // A desk joined and is sent the whole tournament as it stands.
    void Joined(DeskID desk, Tournament& tournament);
    void Left(DeskID desk);
    // The desks joined, in the order they joined.
    std::vector<DeskID> Desks() const;
    // A message is sent to the desk now: what it holds once it has applied it is the tournament as it
    // stands.
    void Sending(DeskID desk);

    // A change made at the serving workstation itself, which it sends to every desk.
    void Recorded(Tournament& tournament, const ChangeNotice& notice);
    // Applies what a desk sent to the tournament in place and says what to send to whom.
    Result Apply(Tournament& tournament, DeskID desk, const TransferHeader& header, std::string_view data,
                 const KeepCopy& keepCopy, TimePoint now);

    struct RecordKey {
        int32_t Type = 0;
        int32_t ID = 0;
        auto operator<=>(const RecordKey&) const = default;
    };
    struct Version {
        uint64_t Seq = 0;
        // Null: there was no such record.
        std::shared_ptr<const std::string> Bytes;
        // The desk whose change made it (0: the server's own).
        DeskID Origin = 0;
    };
    struct Renumbered {
        ChangeNotice::Object Type = ChangeNotice::Object::None;
        int32_t From = 0;
        int32_t To = 0;
        std::string Name;
        TimePoint Since;
        // Once the desk has applied the version numbered so, the old number means the other record.
        uint64_t Switch = 0;
    };
    struct ChildMoved {
        ChildRenumbered Move;
        TimePoint Since;
        // The moved team's players or the moved draw's or court's name.
        std::string Name;
        uint64_t Switch = 0;
    };
    // Object type, the three ids, deep.
    using MessageKey = std::array<int32_t, 5>;
    struct Desk {
        uint64_t JoinSeq = 0;
        // The last body the desk sent for each object, as received.
        struct SentBody {
            std::shared_ptr<const std::string> Bytes;
            std::list<MessageKey>::iterator Place;
        };
        std::map<MessageKey, SentBody> Sent;
        // The keys of Sent, the one sent longest ago first, and the bytes they take.
        std::list<MessageKey> SentOrder;
        size_t SentBytes = 0;
        std::vector<Renumbered> Moves;
        std::vector<ChildMoved> ChildMoves;
        // The records the desk added under numbers the server kept: it knows them by those numbers before the
        // server's word of them reaches it.
        std::set<RecordKey> Added;
        // The version number the tournament stood at when each message not yet acknowledged was sent,
        // the first of them being message number Acknowledged + 1.
        std::deque<uint64_t> SentAt;
        uint64_t Acknowledged = 0;
        // The versions the desk has applied: every one numbered up to this. Unknown for a desk that does
        // not say.
        std::optional<uint64_t> Applied;
    };

private:
    class Applying;

    void start(Tournament& tournament);
    // Keep the record's version as it stands; false when it is the one kept last.
    bool recordAll(Tournament& tournament, DeskID origin = 0);
    bool record(Tournament& tournament, RecordKey key, DeskID origin = 0);
    bool push(RecordKey key, std::shared_ptr<const std::string> bytes, DeskID origin);
    // Drops the oldest earlier versions while they take more than the options allow.
    void trimHistory();
    void remember(Desk& desk, const MessageKey& key, std::shared_ptr<const std::string> bytes) const;
    void clearHistory();
    std::vector<const Version*> candidates(const Desk& desk, RecordKey key) const;
    // The version of the record the desk held when it made what it sent since its last count: exact for a
    // desk that counts; null bytes when it had no such record; nothing when that is not known.
    std::optional<const Version*> heldBy(const Desk& desk, RecordKey key) const;
    void acknowledge(Desk& desk, uint64_t applied);
    uint64_t bornAt(RecordKey key) const;
    uint64_t lastSeq(RecordKey key) const;
    // The last version's number when another desk or the server made it: that the desk holds it shows that
    // it applied everything sent before; 0 when the desk made it itself.
    uint64_t shownBy(RecordKey key, DeskID desk) const;

    Options options_;
    std::map<RecordKey, std::deque<Version>> history_;
    // Versions that are no longer their record's latest, in the order they stopped being it, and the bytes
    // all kept versions take.
    std::deque<std::pair<uint64_t, RecordKey>> superseded_;
    size_t historyBytes_ = 0;
    // When each record first appeared while desks were connected (0: it was there before).
    std::map<RecordKey, uint64_t> born_;
    std::map<DeskID, Desk> desks_;
    uint64_t seq_ = 0;
    // Owns the records read from kept versions while they are compared.
    Tournament scratch_;
};

} // namespace mw
