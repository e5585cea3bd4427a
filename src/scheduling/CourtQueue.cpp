/*
 * Decides whether each match could go on a court now and, for free courts, which ready match the
 * board should propose. The constructor reads the clock once, notes whether any player has checked
 * in, and keeps only the matches that pass the match-only checks, sorted by start and then number.
 * Check asks those match checks in a fixed order and, for a given court, then adds the court
 * checks. Next and Proposals both go through pick, which scans that sorted list; Proposals passes
 * its earlier picks along so that later courts skip their players.
 */
#include "scheduling/CourtQueue.h"

#include "model/Clock.h"
#include "model/Court.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "scheduling/MatchList.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace mw {

namespace {

// A match counts as on a court once the board has given it either a venue or a court, even if only
// one of the two is set.
bool isOnBoard(const Match& match) {
    return match.BoardVenueID > 0 || match.BoardCourtID > 0;
}

// Compares the match's scheduled venue and court with the venue that owns this court and the
// court's own number.
bool scheduledOn(const Match& match, const Court& court) {
    return match.VenueID == court.Owner->VenueID && match.CourtID == court.CourtID;
}

} // namespace

// The members are set before the body runs, so Check below already sees now_, the look-ups and the
// check-in setting.
CourtQueue::CourtQueue(const Tournament& tournament)
    : now_(Clock::Current().Now()), lookups_(tournament),
      usesCheckIn_(tournament.Players.FindFirst([](const Player& p) { return p.CheckedIn; }) != nullptr) {
    tournament.ForEachMatch([&](const Match& match) {
        // Only the match checks are asked here; the court checks wait until a court is known, in
        // pick.
        if (Check(match) == QueueReason::Ready)
            ready_.push_back(&match);
    });
    // Stable, and keyed on both start and number, so matches of the same start keep a fixed order
    // by number.
    std::stable_sort(ready_.begin(), ready_.end(), [](const Match* a, const Match* b) {
        return std::pair(a->StartTime, a->MatchID) < std::pair(b->StartTime, b->MatchID);
    });
}

// The tests run from the match's own state to its players, and the first that fails is the reason
// given; a start not later than a default DateTime means not in play.
QueueReason CourtQueue::Check(const Match& match) const {
    if (match.StartTime <= DateTime())
        return QueueReason::NotInPlay;
    if (match.WinnerTeamID != 0)
        return QueueReason::Decided;
    if (isOnBoard(match))
        return QueueReason::OnCourt;
    if (match.WaitingForScore)
        return QueueReason::WaitingForScore;
    if (!match.IsReady())
        return QueueReason::OneSideUnknown;
    return checkPlayers(match);
}

QueueReason CourtQueue::Check(const Match& match, const Court& court) const {
    const QueueReason reason = Check(match);
    // The court is only asked about once the match itself is ready, so a match-only reason always
    // wins over a court reason.
    return reason == QueueReason::Ready ? checkCourt(match, court) : reason;
}

// Each reason is asked of all four players before the next, so that the most pressing one is told.
QueueReason CourtQueue::checkPlayers(const Match& match) const {
    // Some of the four slots may be null, as for a singles match, and each rule skips those.
    const std::array<const Player*, 4> players = lookups_.MatchPlayers(match);
    const std::array<std::pair<QueueReason, std::function<bool(const Player&)>>, 3> rules = {{
        {QueueReason::PlayerOnCourt, [&](const Player& p) { return lookups_.IsOnCourt(p.PlayerID); }},
        {QueueReason::PlayerResting, [&](const Player& p) { return MatchList::IsInRest(p, now_); }},
        {QueueReason::NotCheckedIn, [&](const Player& p) { return usesCheckIn_ && !p.CheckedIn; }},
    }};
    for (const auto& [reason, holds] : rules) {
        // Captured by name: clang before 16 cannot capture a structured binding.
        if (std::any_of(players.begin(), players.end(),
                        [&holds = holds](const Player* p) { return p && holds(*p); }))
            return reason;
    }
    return QueueReason::Ready;
}

// A match scheduled at no venue yet may go to any; the scheduler never uses a "Next Available" court,
// so such a court takes any event, as the board assigns to it without asking.
QueueReason CourtQueue::checkCourt(const Match& match, const Court& court) const {
    // A venue of 0 fits a court at any venue.
    if (match.VenueID != 0 && match.VenueID != court.Owner->VenueID)
        return QueueReason::OtherVenue;
    if (court.CourtType != Court::NextAvailable && !court.Accepts(match.GetEventType()))
        return QueueReason::WrongCourtType;
    return QueueReason::Ready;
}

const Match* CourtQueue::Next(const Court& court) const {
    // An empty list means no other proposal can exclude a match for sharing a player.
    return IsFree(court) ? pick(court, {}) : nullptr;
}

// Each pick joins the list that later courts are checked against. A court with nothing to play
// still gets an entry with a null match. For example, with free courts A and B and ready matches
// m1 (10:00, players P and Q), m2 (10:00, P and R) and m3 (10:30), A gets m1. B then skips m2 for
// sharing P and gets m3.
std::vector<CourtProposal> CourtQueue::Proposals(const std::vector<const Court*>& courts) const {
    std::vector<CourtProposal> proposals;
    std::vector<const Match*> proposed;
    for (const Court* court : courts) {
        if (!IsFree(*court))
            continue;
        const Match* next = pick(*court, proposed);
        if (next)
            proposed.push_back(next);
        proposals.push_back({court, next});
    }
    return proposals;
}

std::vector<CourtProposal> CourtQueue::Proposals(const Venue& venue) const {
    std::vector<const Court*> courts;
    for (const Court& court : venue.Courts)
        courts.push_back(&court);
    return Proposals(courts);
}

// The first match this court takes, unless one of the same start is scheduled on this very court.
const Match* CourtQueue::pick(const Court& court, const std::vector<const Match*>& proposed) const {
    // Compares player pointers, ignoring null slots, against every match already proposed.
    const auto sharesPlayer = [&](const Match& match) {
        const auto players = lookups_.MatchPlayers(match);
        return std::any_of(proposed.begin(), proposed.end(), [&](const Match* other) {
            const auto others = lookups_.MatchPlayers(*other);
            return std::any_of(players.begin(), players.end(), [&](const Player* p) {
                return p && std::find(others.begin(), others.end(), p) != others.end();
            });
        });
    };
    const Match* first = nullptr;
    for (const Match* match : ready_) {
        // The scan covers only the start of the first match this court could take; a later start
        // ends it.
        if (first && match->StartTime != first->StartTime)
            break;
        if (checkCourt(*match, court) != QueueReason::Ready || sharesPlayer(*match))
            continue;
        // A match scheduled on this very court wins over an earlier-numbered one of the same
        // start.
        if (scheduledOn(*match, court))
            return match;
        if (!first)
            first = match;
    }
    return first;
}

std::string CourtQueue::ReasonText(QueueReason reason) {
    switch (reason) {
    case QueueReason::Ready:
        return "Ready";
    case QueueReason::NotInPlay:
        return "Not in play";
    case QueueReason::Decided:
        return "Has a winner";
    case QueueReason::OnCourt:
        return "On a court";
    case QueueReason::WaitingForScore:
        return "Waiting for scores";
    case QueueReason::OneSideUnknown:
        return "Needs two teams";
    case QueueReason::PlayerOnCourt:
        return "Player is on court";
    case QueueReason::PlayerResting:
        return "Player is in a rest period";
    case QueueReason::NotCheckedIn:
        return "Player has not checked in";
    case QueueReason::OtherVenue:
        return "Scheduled at another venue";
    case QueueReason::WrongCourtType:
        return "Not the right type for this court";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace mw
