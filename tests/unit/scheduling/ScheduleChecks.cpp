#include "unit/scheduling/ScheduleChecks.h"

#include "model/Error.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleBookings.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>

namespace mw::test {

std::map<int32_t, Placed> Placements(const Tournament& t) {
    std::map<int32_t, Placed> result;
    for (const Event& event : t.Events) {
        for (const Draw& draw : event.Draws) {
            for (const Match& m : draw.Matches)
                result[m.MatchID] = {m.StartTime, m.VenueID, m.CourtID, m.SchedulerNotes};
        }
    }
    return result;
}

namespace {

bool placedByTheRun(const Match& m) {
    return m.StartTime > DateTime() && (m.Team1ID || m.Team2ID || m.FeederMatch1ID || m.FeederMatch2ID);
}

std::string name(const Match& m) {
    return "match " + std::to_string(m.MatchID);
}

// What every placed match must satisfy on its own: after its feeding matches (and their rest), inside a
// date range of its draw on a court that range selects, when its players are available, and with the
// note that says where it went.
std::string brokenRule(const Tournament& t, const Match& m) {
    // A played match (or, when rescheduling, one on a court or waiting for its score) is not placed again.
    if (KeepsItsPlace(m))
        return {};
    const int32_t length = MatchLength(m);
    const int64_t rest = t.IncludeRestInScheduling && !m.ManuallyScheduled ? MinutesMs(t.RestPeriod) : 0;
    for (const auto& [team, feederID] :
         {std::pair{m.Team1ID, m.FeederMatch1ID}, std::pair{m.Team2ID, m.FeederMatch2ID}}) {
        const Match* feeder = team == 0 && feederID != 0 ? m.Owner->Owner->FindMatch(feederID) : nullptr;
        if (feeder && feeder->StartTime > DateTime() &&
            m.StartTime < feeder->StartTime.AddMs(MinutesMs(MatchLength(*feeder)) + rest))
            return name(m) + " starts before " + name(*feeder) + " and its rest are over";
    }
    // A time set by hand stands whatever the date ranges and the players' availability say.
    if (m.ManuallyScheduled)
        return {};
    const auto ranges = RangesByStart(*m.Owner);
    const DateTime last = m.StartTime.AddMs(MinutesMs(length) - 1000);
    if (std::none_of(ranges.begin(), ranges.end(),
                     [&](const DateRange* r) { return r->Start <= m.StartTime && last <= r->End; }))
        return name(m) + " lies outside its draw's date ranges";
    const DateRange* range = RangeContaining(*m.Owner, m.StartTime);
    if (m.VenueID != VenueAt(*m.Owner, m.StartTime) || !range || !range->HasCourt(m.CourtID))
        return name(m) + " is not on a court its date range selects";
    for (const int32_t playerID : MatchPlayers(m)) {
        DateTime at = m.StartTime;
        if (const Player* player = t.FindPlayer(playerID);
            player && !FitPlayerAvailability(*player, length, at))
            return name(m) + " is at a time player " + std::to_string(playerID) + " is not available";
    }
    if (m.SchedulerNotes.empty() || m.SchedulerNotes.back() != "Match scheduled for " +
                                                                   m.StartTime.Format("dd-mm-yyyy hh:nn") +
                                                                   " after checking court availablility")
        return name(m) + " has no note of where it went";
    return {};
}

} // namespace

// No player is on two matches at once, no court holds two matches at once, and every match keeps the
// rules of brokenRule.
std::string BrokenConstraint(const Tournament& t) {
    std::vector<const Match*> placed;
    for (const Event& event : t.Events)
        for (const Draw& draw : event.Draws)
            for (const Match& m : draw.Matches)
                if (placedByTheRun(m))
                    placed.push_back(&m);
    for (size_t i = 0; i < placed.size(); ++i) {
        if (const std::string broken = brokenRule(t, *placed[i]); !broken.empty())
            return broken;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Match& a = *placed[i];
            const Match& b = *placed[j];
            // Only what the run places must not clash: played matches go back to their event's start in a
            // whole run, and what rescheduling leaves is as it was.
            if (KeepsItsPlace(a) && KeepsItsPlace(b))
                continue;
            if (!PlayersOverlap(a, b.StartTime, b.StartTime.AddMs(MinutesMs(MatchLength(b)))))
                continue;
            for (const int32_t player : MatchPlayers(a)) {
                if (HasPlayer(b, player))
                    return "player " + std::to_string(player) + " in " + name(a) + " and " + name(b);
            }
            if (a.CourtID != 0 && a.CourtID == b.CourtID && a.VenueID == b.VenueID)
                return "court " + std::to_string(a.CourtID) + " holds " + name(a) + " and " + name(b);
        }
    }
    return {};
}

// The message of the error the action raises; "no error" when it raises none.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "no error";
}

} // namespace mw::test
