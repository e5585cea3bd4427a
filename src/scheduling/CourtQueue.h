#pragma once

#include "model/DateTime.h"
#include "scheduling/BoardLookups.h"

#include <string>
#include <vector>

namespace mw {

class Court;
class Match;
class Tournament;
class Venue;

// Why a match cannot go on a court now, in the order the queue asks; Ready when it can. The first
// reasons belong to the match alone, the last two to the court it would go on.
enum class QueueReason {
    Ready,
    NotInPlay,
    Decided,
    OnCourt,
    WaitingForScore,
    OneSideUnknown,
    PlayerOnCourt,
    PlayerResting,
    NotCheckedIn,
    OtherVenue,
    WrongCourtType,
};

// A free court and the match the queue proposes for it; Next is null when no match is ready.
struct CourtProposal {
    const Court* FreeCourt = nullptr;
    const Match* Next = nullptr;
};

// The court board's queue: for a free court, the next match that can be played on it now. A match is
// ready when it is in play, undecided, neither on a court nor waiting for its score, has both teams,
// and none of its players is on a court, resting or unchecked (once the tournament uses check-in); a
// court takes it when the match is not scheduled at another venue and the court's type suits the event.
// The players' availability is left to the scheduler, which placed the matches by it, and to the
// list's colours: the desk may run ahead of the schedule. Ready matches come in scheduled order
// (start, then number), except that at an equal start the match scheduled on the court itself comes
// first. "Now" is the current clock's when the queue is made; the queue reads the tournament as it was
// then.
class CourtQueue {
public:
    explicit CourtQueue(const Tournament& tournament);

    // Once the desk has checked anyone in, every player is expected to check in before playing.
    bool UsesCheckIn() const { return usesCheckIn_; }
    bool IsFree(const Court& court) const { return !lookups_.IsTaken(court); }

    QueueReason Check(const Match& match) const;
    QueueReason Check(const Match& match, const Court& court) const;

    // The match proposed for the court; null when the court is taken or no match is ready for it.
    const Match* Next(const Court& court) const;
    // The free courts among those given, in their order, each with its proposal. No two courts are
    // proposed the same match or two matches that share a player.
    std::vector<CourtProposal> Proposals(const std::vector<const Court*>& courts) const;
    std::vector<CourtProposal> Proposals(const Venue& venue) const;

    static std::string ReasonText(QueueReason reason);

private:
    QueueReason checkPlayers(const Match& match) const;
    QueueReason checkCourt(const Match& match, const Court& court) const;
    const Match* pick(const Court& court, const std::vector<const Match*>& proposed) const;

    DateTime now_;
    BoardLookups lookups_;
    bool usesCheckIn_ = false;
    // The matches ready for some court, in scheduled order.
    std::vector<const Match*> ready_;
};

} // namespace mw
