/*
 * Builds random tournaments for the scheduling tests and the benchmark from a SchedulingShape.
 * Every random choice is drawn from one mt19937 seeded from the shape, and the clock is fixed
 * while building. BuildSchedulingTournament adds venues, players, events with draws and date
 * ranges, and generates each event. It may then record first-round results or pin matches by hand.
 * MatchesToSchedule counts what the scheduler will place, and BuildScheduledBigOpen runs the
 * AutoScheduler with a ScheduleIndex over a sized shape.
 */
#include "unit/scheduling/SchedulingTournament.h"

#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Progress.h"
#include "results/AdvanceWinner.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/ScheduleIndex.h"

#include <random>

namespace mw::test {

namespace {

// Takes the raw value modulo the span, so pick(r, 0, 2) yields 0, 1 or 2; low and high are both
// inclusive.
int32_t pick(std::mt19937& random, int32_t low, int32_t high) {
    return low + static_cast<int32_t>(random() % static_cast<uint32_t>(high - low + 1));
}

void addVenues(Tournament& t, int32_t courts) {
    for (int v = 0; v < 2; ++v) {
        Venue& venue = t.AddVenue(v == 0 ? "North Park" : "Lakeside", "");
        for (int c = 0; c < courts; ++c) {
            // Court index 3 is singles-only, and the second venue's last court is Next Available.
            // With four courts that last court is index 3, so it stays singles-only, and with
            // fewer than four there is no singles-only court.
            const int32_t type = c == 3                        ? Court::SinglesOnly
                                 : (v == 1 && c == courts - 1) ? Court::NextAvailable
                                                               : Court::SinglesAndDoubles;
            venue.AddCourt(type);
        }
    }
}

// Day one at the first venue from 9:00 to 18:00, then from 9:00 on day two at the second venue for
// ever; finals kept for a range of their own on day two when asked.
void setRanges(Tournament& t, Draw& draw, std::mt19937& random, bool gaps) {
    draw.DateRanges.Clear();
    const DateTime day1 = t.StartDate.Date();
    // Without gaps a draw has one range, from 9:00 on day one at the first venue and never ending.
    if (!gaps) {
        draw.DateRanges.Add(
            std::make_unique<DateRange>(draw, day1.AddHours(9), DateTime::Forever(), &t.Venues[0]));
        return;
    }
    draw.DateRanges.Add(std::make_unique<DateRange>(draw, day1.AddHours(9), day1.AddHours(18), &t.Venues[0]));
    // 33 hours after day one's midnight is 9:00 on day two; one draw in three then loses the
    // second venue's first court from this range.
    DateRange& rest = draw.DateRanges.Add(
        std::make_unique<DateRange>(draw, day1.AddHours(33), DateTime::Forever(), &t.Venues[1]));
    // Some draws may use only part of the second venue.
    if (pick(random, 0, 2) == 0)
        rest.RemoveCourt(t.Venues[1].Courts[0].CourtID);
}

void addAvailability(Tournament& t, Player& player) {
    const DateTime day1 = t.StartDate.Date();
    player.Availability.Clear();
    // Available from the tournament start to 12:00, unavailable 12:01 to 14:00, then available
    // from 14:01 on.
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, t.StartDate, day1.AddHours(12), true));
    player.Availability.Add(
        std::make_unique<PlayerDateRange>(player, day1.AddHours(12).AddMinutes(1), day1.AddHours(14), false));
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, day1.AddHours(14).AddMinutes(1),
                                                              DateTime::Forever(), true));
}

void addEvent(Tournament& t, std::mt19937& random, const SchedulingShape& shape, std::vector<int32_t>& pool) {
    // Takes any type number from MensSingles through MixedDoubles.
    const int32_t type = pick(random, Event::MensSingles, Event::MixedDoubles);
    Event& event = t.AddEvent("Event " + std::to_string(t.Events.size() + 1), t.StartDate, 0, 0, type);
    event.Priority = pick(random, 1, 3);
    const auto lengths = static_cast<int32_t>(shape.Minutes.size());
    // Each round level draws its length separately from shape.Minutes.
    for (int32_t& minutes : event.TimePerMatch)
        minutes = shape.Minutes[static_cast<size_t>(pick(random, 0, lengths - 1))];
    // One event in five is a round robin, with 3 to 6 teams; knock-outs take the shape's team
    // range.
    const bool roundRobin = pick(random, 0, 4) == 0;
    const int32_t teams = roundRobin ? pick(random, 3, 6) : pick(random, shape.MinTeams, shape.MaxTeams);
    // Reshuffling per event lets the same players enter several events.
    std::shuffle(pool.begin(), pool.end(), random);
    const int32_t perTeam = event.IsSingles() ? 1 : 2;
    // Stops early when the pool runs out; for example 8 players give at most 4 doubles teams.
    // Teams are ranked in entry order.
    for (int32_t i = 0; i < teams && (i + 1) * perTeam <= static_cast<int32_t>(pool.size()); ++i) {
        Team& team = event.AddTeam(0, pool[static_cast<size_t>(i * perTeam)],
                                   perTeam == 2 ? pool[static_cast<size_t>(i * perTeam + 1)] : 0);
        team.AutoRank = i + 1;
    }
    Draw& main = event.AddDraw("Main", 0, 0, roundRobin ? Draw::RoundRobin : Draw::KnockOut);
    setRanges(t, main, random, shape.Gaps);
    // Half the knock-out events also get a consolation draw tied to the main draw's DrawID.
    if (!roundRobin && pick(random, 0, 1) == 0)
        setRanges(t, event.AddDraw("Consolation", 1, main.DrawID, Draw::KnockOut), random, shape.Gaps);
}

void playAndPin(Tournament& t, std::mt19937& random, const SchedulingShape& shape) {
    // Overriding is turned off exactly when matches are pinned by hand, so those pins stand.
    t.OverrideManual = !shape.Manual;
    for (Event& event : t.Events) {
        Draw& main = event.Draws[0];
        for (Match& match : main.Matches) {
            // One ready first-round match in four gets a recorded win for its first team.
            if (shape.Played && match.Round == 0 && match.IsReady() && pick(random, 0, 3) == 0) {
                AdvanceWinner(main, match, match.Team1ID, AdvanceMode::Record, "6-2 6-2");
            } else if (shape.Manual && match.IsReady() && match.WinnerTeamID == 0 &&
                       pick(random, 0, 5) == 0) {
                // One ready, unplayed match in six is pinned on the hour between 9:00 and 16:00 on
                // day one at the first venue, with no court set.
                match.ManuallyScheduled = true;
                match.StartTime = t.StartDate.Date().AddHours(pick(random, 9, 16));
                match.VenueID = t.Venues[0].VenueID;
            }
        }
    }
}

} // namespace

std::unique_ptr<Tournament> BuildSchedulingTournament(const SchedulingShape& shape) {
    // The clock reads 8:00 on the start day for as long as the build runs.
    const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 8));
    const ScopedClock scoped(clock);
    std::mt19937 random(shape.Seed);
    auto t = std::make_unique<Tournament>();
    t->StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
    t->RestPeriod = shape.Rest ? 10 : 0;
    t->IncludeRestInScheduling = shape.Rest;
    t->RoundAtATime = shape.RoundAtATime;
    t->Generate34Match = pick(random, 0, 1) == 1;
    LoadGenerateTemplate(*t);
    addVenues(*t, shape.CourtsPerVenue);
    // Each player enters about two events, so players meet themselves across events.
    const int32_t players = std::max(8, shape.Events * (shape.MinTeams + shape.MaxTeams) / 2);
    std::vector<int32_t> pool;
    for (int32_t i = 0; i < players; ++i) {
        Player& player = t->AddPlayer("First" + std::to_string(i), "Last" + std::to_string(i));
        // With gaps, every fifth player is away over the middle of day one.
        if (shape.Gaps && i % 5 == 0)
            addAvailability(*t, player);
        pool.push_back(player.PlayerID);
    }
    for (int32_t e = 0; e < shape.Events; ++e)
        addEvent(*t, random, shape, pool);
    ScriptedGenerationPrompts prompts;
    MissingPartnerMemory memory;
    EventGenerator generator(*t, prompts, memory);
    for (Event& event : t->Events) {
        generator.GenerateEvent(event, false);
        // Each event is generated and snapshotted before any results or pins are added.
        EventGenerator::TakeGeneratedSnapshot(event);
    }
    if (shape.Played || shape.Manual)
        playAndPin(*t, random, shape);
    return t;
}

SchedulingShape SizedShape(int32_t matches) {
    SchedulingShape shape;
    shape.Seed = 2027;
    shape.MinTeams = 24;
    shape.MaxTeams = 64;
    // About 45 matches an event with these sizes.
    shape.Events = matches / 45;
    return shape;
}

int32_t MatchesToSchedule(const Tournament& tournament) {
    int32_t count = 0;
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            for (const Match& m : draw.Matches) {
                // A match counts once it has a start time and either a known team or a feeder
                // match.
                if (m.StartTime > DateTime() &&
                    (m.Team1ID || m.Team2ID || m.FeederMatch1ID || m.FeederMatch2ID))
                    ++count;
            }
        }
    }
    return count;
}

std::unique_ptr<Tournament> BuildScheduledBigOpen(int32_t scale) {
    SchedulingShape shape = SizedShape(8000 * scale);
    // At scale 1 this gives 177 events on 32 courts at each of the two venues.
    shape.CourtsPerVenue = 32 * scale;
    auto tournament = BuildSchedulingTournament(shape);
    Progress progress;
    ScheduleIndex bookings;
    AutoScheduler(*tournament, bookings, progress).AutoSchedule();
    return tournament;
}

} // namespace mw::test
