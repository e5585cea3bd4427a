/*
 * Answers the look-up questions of scheduling: which of a draw's date ranges holds a time, where a
 * player's availability lets a match start, and a match's round level, length and players. It also
 * builds two texts for the session from the whole tournament. The functions that take a Draw sort
 * its ranges again on every call. Their overloads that take an already sorted vector let a caller
 * sort once and ask many times. PlayersBackToBack and DrawsOutsideTheTournament collect findings,
 * and the two text builders turn those findings into a status line and a question, each empty when
 * nothing was found.
 */
#include "scheduling/ScheduleLookups.h"

#include "model/Error.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/Tournament.h"

#include <algorithm>
#include <map>
#include <string>

namespace mw {

std::vector<DateRange*> RangesByStart(const Draw& draw) {
    std::vector<DateRange*> ranges;
    for (size_t i = 0; i < draw.DateRanges.size(); ++i)
        ranges.push_back(draw.DateRanges.At(i));
    // A stable sort, so among ranges of equal start the one stored first is the one the look-ups
    // below reach first.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const DateRange* a, const DateRange* b) { return a->Start < b->Start; });
    return ranges;
}

DateRange* RangeContaining(const Draw& draw, DateTime t) {
    return RangeContaining(RangesByStart(draw), t);
}

// The end counts as inside here, but VenueAt excludes it. With ranges 09:00–12:00 at venue 1 and
// 12:00–17:00 at venue 2, at 12:00 this returns the first range while VenueAt gives venue 2.
DateRange* RangeContaining(const std::vector<DateRange*>& byStart, DateTime t) {
    for (DateRange* range : byStart) {
        if (range->Start <= t && t <= range->End)
            return range;
    }
    return nullptr;
}

int32_t VenueAt(const Draw& draw, DateTime t) {
    return VenueAt(RangesByStart(draw), t);
}

int32_t VenueAt(const std::vector<DateRange*>& byStart, DateTime t) {
    for (const DateRange* range : byStart) {
        if (range->Start <= t && t < range->End)
            return range->VenueID;
    }
    return 0;
}

DateRange* NextRangeFrom(const Draw& draw, DateTime t) {
    const std::vector<DateRange*> ranges = RangesByStart(draw);
    for (DateRange* range : ranges) {
        if (range->Start >= t)
            return range;
    }
    // Reached only when no range starts at or after t; the range that goes on for ever may start
    // before t.
    for (DateRange* range : ranges) {
        if (range->GoesForever())
            return range;
    }
    return nullptr;
}

bool FitPlayerAvailability(const Player& player, int32_t lengthMinutes, DateTime& t) {
    std::vector<const PlayerDateRange*> available;
    for (const PlayerDateRange& range : player.Availability) {
        if (range.Available)
            available.push_back(&range);
    }
    std::stable_sort(available.begin(), available.end(),
                     [](const PlayerDateRange* a, const PlayerDateRange* b) { return a->Start < b->Start; });
    // The last second the match occupies, so a match that ends exactly at a range's end still
    // fits: t 10:00 with 90 minutes gives 11:29:59, inside a range 09:00–11:30.
    const DateTime last = t.AddMs(MinutesMs(lengthMinutes)).AddSeconds(-1);
    for (const PlayerDateRange* range : available) {
        if (range->Start <= t && last <= range->End)
            return true;
    }
    // Searching from one minute on means a range starting at t itself, which did not fit, is not
    // returned again, so t always moves forward.
    const DateTime from = t.AddMinutes(1);
    const auto next = std::find_if(available.begin(), available.end(),
                                   [&](const PlayerDateRange* r) { return r->Start >= from; });
    if (next != available.end()) {
        t = (*next)->Start;
        return false;
    }
    const auto forever = std::find_if(available.begin(), available.end(),
                                      [](const PlayerDateRange* r) { return r->GoesForever(); });
    // Where even the range that goes on for ever cannot hold the match from here, nothing later can.
    if (forever == available.end() || (*forever)->Start <= t)
        throw Error("Error trying to find next date range for player " + player.FirstName + " " +
                    player.LastName);
    t = (*forever)->Start;
    return false;
}

int32_t RoundLevel(const Match& match) {
    const Draw& draw = *match.Owner;
    if (draw.DrawType != Draw::KnockOut)
        return 0;
    // With 7 rounds, round 6 gives 6 + 1 - 7 + 5 = 5 and round 2 gives 1; round 0 gives -1,
    // clamped to 0.
    return std::max(0, match.Round + 1 - draw.NumberOfRounds + 5);
}

int32_t MatchLength(const Match& match) {
    const Event& event = *match.Owner->Owner;
    // Capped at 5 so the index stays within the six lengths the event keeps per level.
    return event.TimePerMatch[static_cast<size_t>(std::min(RoundLevel(match), 5))];
}

std::array<int32_t, 4> MatchPlayers(const Match& match) {
    const Event& event = *match.Owner->Owner;
    // Zero-filled, so a missing team leaves its two slots at 0.
    std::array<int32_t, 4> players{};
    if (const Team* team = event.FindTeam(match.Team1ID)) {
        players[0] = team->Player1ID;
        players[1] = team->Player2ID;
    }
    if (const Team* team = event.FindTeam(match.Team2ID)) {
        players[2] = team->Player1ID;
        players[3] = team->Player2ID;
    }
    return players;
}

std::vector<BackToBack> PlayersBackToBack(const Tournament& tournament) {
    // A std::map keeps players in ascending ID order, so after the stable sort below, ties in
    // Times stay ordered by ID.
    std::map<int32_t, std::vector<const Match*>> byPlayer;
    tournament.ForEachMatch([&byPlayer](const Match& match) {
        if (!match.HasScheduledStart())
            return;
        for (const int32_t player : MatchPlayers(match)) {
            if (player != 0)
                byPlayer[player].push_back(&match);
        }
    });
    std::vector<BackToBack> found;
    for (auto& [player, matches] : byPlayer) {
        std::sort(matches.begin(), matches.end(),
                  [](const Match* a, const Match* b) { return a->StartTime < b->StartTime; });
        int32_t times = 0;
        for (size_t i = 1; i < matches.size(); ++i) {
            const Match& before = *matches[i - 1];
            // A next match that starts when the one before ends still counts: a 45-minute match at
            // 10:00 followed by one at 10:45 is one time; 10:46 is not.
            if (matches[i]->StartTime <= before.StartTime.AddMinutes(MatchLength(before)))
                ++times;
        }
        if (times > 0)
            found.push_back({player, times});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const BackToBack& a, const BackToBack& b) { return a.Times > b.Times; });
    return found;
}

std::string BackToBackText(const Tournament& tournament) {
    const std::vector<BackToBack> players = PlayersBackToBack(tournament);
    if (players.empty())
        return {};
    // A few names are enough for the status line; the count says how many more.
    constexpr size_t Named = 5;
    std::string text = "Playing back to back, with no rest between matches:";
    for (size_t i = 0; i < std::min(players.size(), Named); ++i) {
        const Player* player = tournament.FindPlayer(players[i].PlayerID);
        text += (i == 0 ? " " : ", ") + (player ? tournament.PlayerDisplayName(*player) : "?") + " (" +
                (players[i].Times == 1 ? std::string("once") : std::to_string(players[i].Times) + " times") +
                ")";
    }
    // With 8 players the five shown are followed by " and 3 more".
    if (players.size() > Named)
        text += " and " + std::to_string(players.size() - Named) + " more";
    return text + ".";
}

std::vector<const Draw*> DrawsOutsideTheTournament(const Tournament& tournament) {
    std::vector<const Draw*> outside;
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            // Draws without matches are left out, as there is nothing of theirs to schedule.
            if (draw.Matches.empty())
                continue;
            bool reaches = false;
            // A range counts only if it ends strictly after the start. A draw whose ranges all end
            // at or before it, or that has no range, is listed.
            for (const DateRange& range : draw.DateRanges)
                reaches = reaches || range.End > tournament.StartDate;
            if (!reaches)
                outside.push_back(&draw);
        }
    }
    return outside;
}

std::string DrawsOutsideTheTournamentQuestion(const Tournament& tournament) {
    const std::vector<const Draw*> draws = DrawsOutsideTheTournament(tournament);
    if (draws.empty())
        return {};
    std::string text = "These draws have no date range on the tournament's days (it starts " +
                       tournament.StartDate.Format("dd-mm-yyyy hh:mm am/pm") +
                       "), so their matches cannot be scheduled then:";
    for (const Draw* draw : draws) {
        text += "\r\n" + draw->Owner->Name + " - " + draw->Name;
        if (draw->DateRanges.empty()) {
            text += " (no date range)";
            continue;
        }
        // The report shows the latest end among the draw's ranges, which need not be the last one
        // stored.
        DateTime last = draw->DateRanges[0].End;
        for (const DateRange& range : draw->DateRanges)
            last = std::max(last, range.End);
        text += " (ends " + last.Format("dd-mm-yyyy hh:mm am/pm") + ")";
    }
    return text + "\r\n\r\nChange their ranges on the Auto Schedule page. Generate the schedule anyway?";
}

} // namespace mw
