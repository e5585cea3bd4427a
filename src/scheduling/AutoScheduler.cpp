/*
 * Gives every undecided match of a tournament a time, venue and court. AutoSchedule and
 * RescheduleFrom check the setup, reset each match's Scheduled flag and the per-event and per-draw
 * state, then run works through the event priorities, lowest first, giving each unfinished event
 * one turn per pass. A turn goes from ScheduleNextEventMatch to a draw's ScheduleNextDrawMatch to
 * ScheduleMatch, which waits for feeding matches and then moves a candidate time forward through
 * settle until courts, players, rest periods, availability and date ranges all agree. Each placed
 * match is booked in bookings_ so later searches see it, and steps_ counts progress so that a
 * stuck run ends with an error.
 */
#include "scheduling/AutoScheduler.h"

#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "scheduling/ScheduleBookings.h"
#include "scheduling/ScheduleIndex.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>

namespace mw {

namespace {

// All times are in milliseconds; Never marks a court answer that holds without end.
constexpr int64_t OneSecond = 1000;
constexpr int64_t OneMinute = 60'000;
constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// Worked out once: every pass of the court search asks for it.
DateTime forever() {
    // A function-local static, so it is built on the first call only.
    static const DateTime value = DateTime::Forever();
    return value;
}

std::string stamp(DateTime t) {
    return t.Format("dd-mm-yyyy hh:nn");
}

// Notes explain each move; a match that moves very often keeps the first ones and a last line saying
// that more were left out, so that no file can make them grow without bound.
constexpr size_t MaxNotes = 100;
constexpr const char* NotesLeftOut = "Further notes were left out.";

// With the cap at 100, notes 1 to 100 are kept, the 101st entry is the left-out line, and anything
// after that is dropped.
void note(Match& match, const std::string& text) {
    if (match.SchedulerNotes.size() < MaxNotes)
        match.SchedulerNotes.push_back(text);
    else if (match.SchedulerNotes.size() == MaxNotes)
        match.SchedulerNotes.push_back(NotesLeftOut);
}

// A priority below 1 would never be reached by the level loop: it counts as 1.
int32_t effectivePriority(const Event& event) {
    // A priority of 0 or -3 gives 1, so such events are scheduled along with the level-1 events.
    return std::max(event.Priority, 1);
}

void sortByNumber(Draw& draw) {
    draw.Matches.Sort([](const Match& a, const Match& b) { return a.MatchID < b.MatchID; });
}

} // namespace

// Only references are kept, so the tournament, bookings and progress must outlive the scheduler.
AutoScheduler::AutoScheduler(Tournament& tournament, ScheduleBookings& bookings, Progress& progress)
    : tournament_(tournament), bookings_(bookings), progress_(progress) {}

// Throws an Error at the first problem found, before any match is touched. It checks the venues,
// then their courts, then the events, then every draw's date ranges.
void AutoScheduler::ValidateAutoSchedule() const {
    if (tournament_.Venues.empty())
        throw Error("Please add at least one venue before trying to auto schedule");
    for (const Venue& venue : tournament_.Venues) {
        if (venue.Courts.empty())
            throw Error("Please add at least one court to each venue before trying to auto schedule");
    }
    if (tournament_.Events.empty())
        throw Error("Please add at least one event before trying to auto schedule");
    for (const Event& event : tournament_.Events) {
        for (const Draw& draw : event.Draws) {
            for (const DateRange& range : draw.DateRanges) {
                if (range.VenueID == 0)
                    throw Error("Please make sure each date range has a venue selected.\r\n" + event.Name +
                                "-" + draw.Name + " does not have a venue assigned");
                if (range.Courts.empty())
                    throw Error("Please make sure each date range has at least one court selected for the "
                                "venue.\r\n" +
                                event.Name + "-" + draw.Name + " has a date range with 0 courts selected");
            }
        }
    }
}

void AutoScheduler::ResetAutoSchedule(bool overrideManual) {
    // No match is kept through KeepsItsPlace here; decided matches are still skipped below,
    // because they have a winner.
    reset(overrideManual, false);
}

// Rebuilds the per-event and per-draw state from scratch, keyed by address, and records each
// draw's highest round. During a reschedule, a match that keeps its place is marked Scheduled and
// otherwise left as it is.
void AutoScheduler::reset(bool overrideManual, bool keepPlayed) {
    events_.clear();
    draws_.clear();
    for (Event& event : tournament_.Events) {
        events_[&event] = {};
        for (Draw& draw : event.Draws) {
            DrawState& state = draws_[&draw] = {};
            for (Match& m : draw.Matches) {
                state.LastRound = std::max(state.LastRound, m.Round);
                if (keepPlayed && KeepsItsPlace(m)) {
                    m.Scheduled = true;
                    continue;
                }
                // A match with no start time is out of play, and a decided one needs no place.
                // Both count as already scheduled, so only timed, undecided matches are worked on.
                m.Scheduled = m.StartTime == DateTime() || m.WinnerTeamID != 0;
                if (overrideManual) {
                    m.ManuallyScheduled = false;
                    m.VenueID = 0;
                }
                // The court and notes are always cleared, so every placement is made afresh. A
                // manual match keeps its time and venue unless the override is set.
                m.CourtID = 0;
                m.SchedulerNotes.clear();
                // Only a match that has a time is moved back, to its event's start date, which is
                // where the search for its new place begins.
                if (m.StartTime > DateTime() && (overrideManual || !m.ManuallyScheduled)) {
                    m.StartTime = event.StartDate;
                    m.VenueID = 0;
                }
            }
        }
    }
}

std::vector<Event*> AutoScheduler::collectEvents() const {
    std::vector<Event*> events;
    for (Event& event : tournament_.Events) {
        if (!event.Draws.empty())
            events.push_back(&event);
    }
    // Stable sort, so events with the same priority keep the tournament's order.
    std::stable_sort(events.begin(), events.end(), [](const Event* a, const Event* b) {
        return effectivePriority(*a) < effectivePriority(*b);
    });
    return events;
}

bool AutoScheduler::AutoSchedule() {
    ValidateAutoSchedule();
    ResetAutoSchedule(tournament_.OverrideManual);
    // Cleared so that a run after RescheduleFrom starts again from each range's own start.
    from_.reset();
    return run();
}

bool AutoScheduler::RescheduleFrom(DateTime from) {
    ValidateAutoSchedule();
    reset(tournament_.OverrideManual, true);
    from_ = from;
    return run();
}

bool AutoScheduler::run() {
    // Each event's first step orders its draws' matches by number; doing it for all of them now keeps
    // "tournament order" the same for the whole run.
    for (Event& event : tournament_.Events) {
        for (Draw& draw : event.Draws)
            sortByNumber(draw);
    }
    bookings_.Start(tournament_);
    ranges_.clear();
    // Filled for the run so that player() can answer from the map; outside a run, player() asks
    // the tournament instead.
    players_.clear();
    for (const Player& p : tournament_.Players)
        players_.emplace(p.PlayerID, &p);

    const std::vector<Event*> events = collectEvents();
    progress_.SetStatus("Auto Scheduling");
    progress_.SetMaximum(static_cast<int>(events.size()));
    // The priorities in use, lowest first: counting up through every number would take as long as the
    // largest priority a file holds.
    std::vector<int32_t> levels;
    for (const Event* event : events)
        levels.push_back(effectivePriority(*event));
    // unique only merges neighbours, which works because the events are already sorted by
    // priority: priorities 3, 1, 3 sort to 1, 3, 3 and give levels 1 and 3.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (const int32_t level : levels) {
        if (progress_.Cancelled())
            break;
        std::vector<Event*> atLevel;
        for (Event* event : events) {
            if (effectivePriority(*event) == level)
                atLevel.push_back(event);
        }
        bool workLeft = true;
        size_t idlePasses = 0;
        // Each pass gives every unfinished event at this level one turn. The level is left only
        // when all its events are done or the run is cancelled.
        while (workLeft && !progress_.Cancelled()) {
            workLeft = false;
            const uint64_t before = steps_;
            for (Event* event : atLevel) {
                if (events_[event].Done)
                    continue;
                if (ScheduleNextEventMatch(*event))
                    progress_.Step();
                else
                    workLeft = true;
            }
            progress_.ProcessEvents();
            // steps_ grows when a match is booked or a draw's round ends, so an unchanged count
            // means the whole pass achieved nothing.
            idlePasses = steps_ == before ? idlePasses + 1 : 0;
            // With 3 draws at the level, the 5th idle pass in a row while work is still left
            // throws, naming the stuck match.
            if (workLeft && idlePasses > drawsAt(atLevel) + 1)
                throw Error(stuckMatchMessage(atLevel));
        }
        // Once every event is done, the remaining levels have nothing left to place.
        const bool allDone =
            std::all_of(events.begin(), events.end(), [&](const Event* e) { return events_[e].Done; });
        if (allDone)
            break;
    }
    return true;
}

size_t AutoScheduler::drawsAt(const std::vector<Event*>& events) {
    size_t count = 0;
    for (const Event* event : events)
        count += event->Draws.size();
    return count;
}

// Every draw has had its turn and nothing moved: some match waits for one that can only come after it
// (a hand-made link into a later round), and the run would never end.
std::string AutoScheduler::stuckMatchMessage(const std::vector<Event*>& events) {
    // Names the first unfinished draw whose current round still has an unscheduled match; the
    // general message is used when there is none.
    for (Event* event : events) {
        for (Draw& draw : event->Draws) {
            const DrawState& state = draws_[&draw];
            const Match* waiting = draw.Matches.FindFirst(
                [&](const Match& m) { return m.Round == state.CurrentRound && !m.Scheduled; });
            if (!state.Done && waiting)
                return where(*waiting) +
                       " cannot be scheduled: it waits for a match that cannot be scheduled "
                       "before it.";
        }
    }
    return "The schedule cannot be completed.";
}

// Lists an event's unfinished draws with each sub draw straight after its parent. A top-level draw
// is inserted at the front, so draws A (top), B (sub of A) and C (top) build A, then A B, then C A
// B. A sub draw whose parent is not in the list yet goes to the end.
std::vector<Draw*> AutoScheduler::workingDraws(Event& event) {
    std::vector<Draw*> list;
    for (Draw& draw : event.Draws) {
        if (draw.Matches.empty() || draws_[&draw].Done)
            continue;
        sortByNumber(draw);
        if (draw.ParentDrawID == 0) {
            list.insert(list.begin(), &draw);
            continue;
        }
        auto parent = std::find_if(list.rbegin(), list.rend(),
                                   [&](const Draw* d) { return d->DrawID == draw.ParentDrawID; });
        if (parent == list.rend())
            list.push_back(&draw);
        else
            list.insert(parent.base(), &draw);
    }
    return list;
}

bool AutoScheduler::ScheduleNextEventMatch(Event& event) {
    EventState& state = events_[&event];
    if (state.Done)
        return true;
    const std::vector<Draw*> list = workingDraws(event);
    for (Draw* draw : list) {
        for (Match& m : draw->Matches) {
            // A slot with neither a team nor a feeding match will never get anyone, so it is
            // marked scheduled and cannot hold its round open.
            if (m.Team1ID == 0 && m.Team2ID == 0 && m.FeederMatch1ID == 0 && m.FeederMatch2ID == 0)
                m.Scheduled = true;
        }
    }
    // The event is assumed done, then marked unfinished below if any of its draws is not done.
    state.Done = true;
    // The list shrinks as draws finish, which could leave the cursor past its end.
    if (state.Cursor >= list.size())
        state.Cursor = 0;
    // Turns go round the draws starting at the cursor and stop at the first draw that did not
    // finish. The cursor moves on either way, so the next call starts with the following draw. At
    // most one more turn than there are draws is given.
    for (size_t calls = 0; !list.empty() && calls <= list.size(); ++calls) {
        Draw& draw = *list[state.Cursor];
        const bool finished = draws_[&draw].Done || ScheduleNextDrawMatch(draw);
        state.Cursor = (state.Cursor + 1) % list.size();
        if (!finished)
            break;
    }
    for (const Draw* draw : list) {
        if (!draws_[draw].Done)
            state.Done = false;
    }
    return state.Done;
}

// A round is complete when none of its timed matches is still unscheduled; a match without a time
// never holds it open.
bool AutoScheduler::roundComplete(const Draw& draw, int32_t round) const {
    return std::none_of(draw.Matches.begin(), draw.Matches.end(), [&](const Match& m) {
        return m.Round == round && m.StartTime != DateTime() && !m.Scheduled;
    });
}

// Places the next unscheduled match of the draw's current round; with RoundAtATime set, it keeps
// placing until the round completes. A match whose feeder is not scheduled yet ends the turn and
// leaves the round open for a later turn.
bool AutoScheduler::ScheduleNextDrawMatch(Draw& draw) {
    DrawState& state = draws_[&draw];
    if (state.Done)
        return true;
    for (;;) {
        Match* next = draw.Matches.FindFirst(
            [&](const Match& m) { return m.Round == state.CurrentRound && !m.Scheduled; });
        if (next && !ScheduleMatch(draw, *next)) {
            state.RoundComplete = false;
            break;
        }
        state.RoundComplete = roundComplete(draw, state.CurrentRound);
        if (!tournament_.RoundAtATime)
            break;
        progress_.ProcessEvents();
        if (state.RoundComplete)
            break;
    }
    if (state.RoundComplete) {
        ++steps_;
        ++state.CurrentRound;
        state.RoundComplete = false;
        // The draw is done once its current round reaches NumberOfRounds or goes past the highest
        // round any of its matches carries.
        if (draw.NumberOfRounds <= state.CurrentRound || state.LastRound < state.CurrentRound)
            state.Done = true;
    }
    return state.Done;
}

// Looks first for a range at the match's own round level, then at the nearest lower level down to
// 0, then at higher levels up to 5. Within a level, the first range in RangesByStart's order is
// taken: for wanted level 3 with ranges at levels 1 and 4, the level-1 range is chosen.
const DateRange* AutoScheduler::DateRangeForMatch(const Match& match) const {
    const std::vector<DateRange*> byStart = RangesByStart(*match.Owner);
    const auto atLevel = [&](int32_t level) -> const DateRange* {
        const auto found = std::find_if(byStart.begin(), byStart.end(),
                                        [&](const DateRange* r) { return r->RoundLevel == level; });
        return found == byStart.end() ? nullptr : *found;
    };
    const int32_t wanted = RoundLevel(match);
    for (int32_t level = wanted; level >= 0; --level) {
        if (const DateRange* range = atLevel(level))
            return range;
    }
    for (int32_t level = wanted + 1; level <= 5; ++level) {
        if (const DateRange* range = atLevel(level))
            return range;
    }
    return nullptr;
}

std::string AutoScheduler::where(const Match& match) const {
    return "Match #" + std::to_string(match.MatchID) + " in " + match.Owner->Owner->Name + "-" +
           match.Owner->Name;
}

std::string AutoScheduler::playerName(int32_t playerID) const {
    const Player* found = player(playerID);
    return found ? found->FirstLastName() : std::string();
}

const Player* AutoScheduler::player(int32_t playerID) const {
    if (playerID == 0)
        return nullptr;
    if (players_.empty())
        return tournament_.FindPlayer(playerID);
    const auto found = players_.find(playerID);
    return found != players_.end() ? found->second : nullptr;
}

// Each draw's ranges are worked out once per run and cached by address; run clears the cache.
const std::vector<DateRange*>& AutoScheduler::ranges(const Draw& draw) {
    auto found = ranges_.find(&draw);
    if (found == ranges_.end())
        found = ranges_.emplace(&draw, RangesByStart(draw)).first;
    return found->second;
}

bool AutoScheduler::ScheduleMatch(Draw& draw, Match& match) {
    const DateRange* range = DateRangeForMatch(match);
    // A draw with no date range at all has nowhere to put the match.
    if (!range)
        throw Error("Error trying to find next date range for match #" + std::to_string(match.MatchID));
    note(match, "Working date range start date time: " + stamp(range->Start));
    // A manually scheduled match starts its search from its own time; any other match starts from
    // the range's start.
    DateTime t = match.ManuallyScheduled ? match.StartTime : range->Start;
    // When rescheduling, nothing is placed before the time the schedule is being made again from.
    if (from_ && t < *from_) {
        t = *from_;
        note(match, "Match start time set to " + stamp(t) + " because the schedule is made again from then");
    }
    const int32_t length = MatchLength(match);
    // Returning false leaves the match unscheduled, to be tried on a later turn once its feeders
    // are placed.
    if (!CheckFeedingMatches(match, t))
        return false;
    const Venue* venue = nullptr;
    const Court* court = nullptr;
    // settle meets the court, player, rest and availability rules. If the match then does not lie
    // inside a date range, FitInDateRange moves t to the next range's start and the rules are met
    // again there. A manual match skips the range check.
    for (;;) {
        t = settle(match, t, length, venue, court);
        if (match.ManuallyScheduled || FitInDateRange(match, t))
            break;
        note(match, "Working date range start date time: " + stamp(t));
    }
    note(match, "Match scheduled for " + stamp(t) + " after checking court availablility");
    match.StartTime = t;
    match.VenueID = venue ? venue->VenueID : 0;
    // With no venue there is no court either, and the court stays at the 0 that reset gave it.
    if (court)
        match.CourtID = court->CourtID;
    match.Scheduled = true;
    // Booking now lets every later search see this match on its court and for its players.
    bookings_.Booked(match);
    ++steps_;
    // draw is not used in the body; the cast only marks it as used.
    static_cast<void>(draw);
    return true;
}

const Venue* AutoScheduler::venueFor(const Match& match, DateTime t) {
    if (!match.ManuallyScheduled)
        return tournament_.FindVenue(VenueAt(ranges(*match.Owner), t));
    const Venue* venue = tournament_.FindVenue(match.VenueID);
    if (!venue)
        throw Error(
            where(match) +
            "\r\nThis match is manually scheduled but does not have a venue set.\r\nPlease go to the draws "
            "tab and set a venue or check the override manually scheduled matches option.");
    return venue;
}

void AutoScheduler::requireBeforeForever(const Match& match, DateTime t) const {
    // Every rule only pushes t later, so this bound is what ends the search loops.
    if (t > forever())
        throw Error(where(match) + " cannot be scheduled: no time before " + stamp(forever()) +
                    " suits its date ranges, courts and players.");
}

// Finds a court for the match at t or later, moving t forward as needed. place holds the venue,
// the range and the time until which neither can change, and is worked out again only once t
// reaches that time.
const Court* AutoScheduler::searchCourt(Match& match, DateTime& t, const Venue*& venue, int32_t length) {
    // No booking is made during the search, so what a court answered holds for as long as it said.
    CourtMemory memory;
    Place place;
    for (;;) {
        requireBeforeForever(match, t);
        if (t.Ms() >= place.UntilMs)
            place = placeAt(match, t);
        venue = place.At;
        if (match.ManuallyScheduled)
            note(match, "Match was manually scheduled");
        if (!venue)
            return nullptr;
        // The event type is passed as the court type wanted.
        const CourtPass pass = passCourts(match, t, match.Owner->Owner->EventType, *venue, place.Range,
                                          t.AddMs(MinutesMs(length)), &memory);
        if (pass.NoneSuitable)
            throw Error(where(match) + " is trying to be schedule at " + venue->Name +
                        " which does not have any of the proper type of courts");
        if (pass.Found)
            return pass.Found;
        // Every pass until a court's answer or the venue can change ends as this one did, moving the
        // candidate by the same delay: take them all at once and land where the last of them would.
        const int64_t steady = std::min(pass.SteadyMs, place.UntilMs - t.Ms());
        // Rounded up: with 10 steady minutes and a 3-minute delay, 4 passes move t on by 12
        // minutes, just past the point where something can change.
        const int64_t passes = pass.DelayMs > 0 ? (steady + pass.DelayMs - 1) / pass.DelayMs : 1;
        t = t.AddMs(passes * pass.DelayMs);
        // Writes the manual note that each skipped pass would have written, but only while the
        // notes are not already full.
        for (int64_t more = 1;
             match.ManuallyScheduled && more < passes && match.SchedulerNotes.size() <= MaxNotes; ++more)
            note(match, "Match was manually scheduled");
    }
}

AutoScheduler::Place AutoScheduler::placeAt(const Match& match, DateTime t) {
    const DateRange* range = match.ManuallyScheduled ? nullptr : RangeContaining(ranges(*match.Owner), t);
    // UntilMs is the time up to which the venue and range found at t are sure to stay the same.
    return {venueFor(match, t), range, t.Ms() + steadyVenueMs(match, t)};
}

int64_t AutoScheduler::steadyVenueMs(const Match& match, DateTime t) {
    // No candidate may pass the forever date.
    int64_t steady = forever().Ms() + 1 - t.Ms();
    if (match.ManuallyScheduled)
        return steady;
    // The venue (start <= t < end) and the range whose courts are selected (start <= t <= end).
    for (const DateRange* range : ranges(*match.Owner)) {
        for (const DateTime edge : {range->Start, range->End, range->End.AddMs(1)}) {
            if (edge > t)
                steady = std::min(steady, edge.Ms() - t.Ms());
        }
    }
    return steady;
}

// The candidate after the court, player, rest and availability rules have all been met at once.
DateTime AutoScheduler::settle(Match& match, DateTime t, int32_t length, const Venue*& venue,
                               const Court*& court) {
    // Every rule only ever moves the candidate later, and no candidate may pass the forever date, so
    // the loops end.
    for (;;) {
        // Each rule can move t and undo another rule's check, so all rules are applied again until
        // one whole round leaves t unchanged.
        const DateTime before = t;
        for (;;) {
            court = searchCourt(match, t, venue, length);
            // A clash with a booked match moves t on by that match's length, and then the court
            // search is repeated.
            const int64_t delay = PlayerConflictDelay(match, t.AddMs(MinutesMs(length)), t);
            if (delay <= 0)
                break;
            t = t.AddMs(delay);
        }
        if (tournament_.IncludeRestInScheduling)
            CheckRestPeriods(match, t);
        CheckPlayerAvailability(match, t, length);
        requireBeforeForever(match, t);
        if (t == before)
            return t;
    }
}

const Court* AutoScheduler::FindFreeCourt(Match& match, DateTime& t, int32_t& wanted, const Venue& venue,
                                          DateTime end) {
    // Makes one pass with no memory. When no court of the venue accepts the wanted type, wanted
    // becomes -1; when no court is free, t moves on by the pass's delay.
    const DateRange* range = match.ManuallyScheduled ? nullptr : RangeContaining(ranges(*match.Owner), t);
    const CourtPass pass = passCourts(match, t, wanted, venue, range, end, nullptr);
    if (pass.NoneSuitable) {
        wanted = -1;
        return nullptr;
    }
    if (!pass.Found)
        t = t.AddMs(pass.DelayMs);
    return pass.Found;
}

AutoScheduler::CourtPass AutoScheduler::passCourts(const Match& match, DateTime t, int32_t wanted,
                                                   const Venue& venue, const DateRange* range, DateTime end,
                                                   CourtMemory* memory) {
    if (venue.Courts.empty())
        throw Error("No courts for venue " + venue.Name);
    // Without the caller's memory, each call starts from a fresh list and asks every selected
    // court again.
    CourtMemory scratch;
    CourtMemory& courts = memory ? *memory : scratch;
    // Court answers belong to one venue, range and court type; a change in any of them rebuilds
    // the list.
    if (courts.At != &venue || courts.Range != range || courts.Wanted != wanted)
        courts = remember(match, venue, range, wanted);
    CourtPass pass;
    if (courts.Suitable.empty()) {
        pass.NoneSuitable = true;
        return pass;
    }
    // The window asked about runs from one second after the start to one second before the end.
    const DateTime s = t.AddMs(OneSecond);
    const DateTime x = end.AddMs(-OneSecond);
    // Example: a 90-minute match with a 30-minute rest gives a two-hour step for unselected
    // courts.
    const int64_t unselectedDelay =
        MinutesMs(MatchLength(match)) +
        (tournament_.IncludeRestInScheduling ? MinutesMs(tournament_.RestPeriod) : 0);
    int64_t delay = OneMinute;
    bool selectedSeen = false;
    for (CourtMemory::Seen& court : courts.Suitable) {
        if (!court.Selected) {
            delay = unselectedDelay;
            continue;
        }
        selectedSeen = true;
        // A court is asked again only once its last answer has run out.
        if (s.Ms() >= court.UntilMs)
            ask(court, venue.VenueID, s, x);
        // The first free selected court, in the venue's court order, is taken.
        if (!court.Busy) {
            pass.Found = court.At;
            return pass;
        }
        if (court.UntilMs != Never)
            pass.SteadyMs = std::min(pass.SteadyMs, court.UntilMs - s.Ms());
        // Example: with only selected courts, halves of 15 and 60 minutes are not below the
        // one-minute starting step, so the step stays one minute. If an unselected court first set
        // the step to two hours, a 15-minute half brings it down to 15 minutes.
        if (delay == 0 || court.HalfMs < delay)
            delay = court.HalfMs;
    }
    // Moving on can never help when the range that goes on for ever selects none of the suitable courts.
    if (!selectedSeen && range && range->GoesForever())
        throw Error(where(match) + " cannot be scheduled: its date range at " + venue.Name +
                    " has none of the proper type of courts selected");
    // A step of 0 left at the end becomes one minute, so the candidate always moves.
    pass.DelayMs = delay == 0 ? OneMinute : delay;
    return pass;
}

AutoScheduler::CourtMemory AutoScheduler::remember(const Match& match, const Venue& venue,
                                                   const DateRange* range, int32_t wanted) {
    // Keeps the suitable courts in the venue's order, leaving out NextAvailable courts and those
    // that do not accept the wanted type. A manual match may use any of them; another match may
    // use only those its range selects.
    CourtMemory memory{&venue, range, wanted, {}};
    for (const Court& court : venue.Courts) {
        if (court.CourtType == Court::NextAvailable || !court.Accepts(wanted))
            continue;
        CourtMemory::Seen& seen = memory.Suitable.emplace_back();
        seen.At = &court;
        seen.Selected = match.ManuallyScheduled || (range && range->HasCourt(court.CourtID));
    }
    return memory;
}

void AutoScheduler::ask(CourtMemory::Seen& court, int32_t venueID, DateTime s, DateTime x) {
    const CourtAnswer answer = bookings_.BusyWith(venueID, court.At->CourtID, s, x);
    court.Busy = answer.Busy != nullptr;
    // Hours and minutes are halved apart: 90 minutes give 15 minutes, 60 minutes give none.
    const int32_t length = answer.BusyMinutes;
    court.HalfMs = ((length / 60) / 2) * 60 * OneMinute + ((length % 60) / 2) * OneMinute;
    // Compared rather than added, because s plus a very long steady time would overflow int64;
    // such an answer is stored as Never.
    const bool lasts = answer.SteadyMs >= Never - std::max<int64_t>(s.Ms(), 0);
    court.UntilMs = lasts ? Never : s.Ms() + answer.SteadyMs;
}

bool AutoScheduler::CheckFeedingMatches(Match& match, DateTime& t) {
    const Event& event = *match.Owner->Owner;
    // Both sides are checked; a side that already has a team does not wait for its feeder.
    for (const auto& [team, feeder] :
         {std::pair{match.Team1ID, match.FeederMatch1ID}, std::pair{match.Team2ID, match.FeederMatch2ID}}) {
        // A side with neither a team nor a feeding match waits for nothing.
        if (team != 0 || feeder == 0)
            continue;
        const Match* feeding = bookings_.FindMatch(event, feeder);
        if (!feeding)
            throw Error("Please re-generate your draw before auto scheduling");
        if (!feeding->Scheduled) {
            // The notes are cleared because the whole placement is tried again on a later turn.
            match.SchedulerNotes.clear();
            return false;
        }
        const DateTime ends = feeding->StartTime.AddMs(MinutesMs(MatchLength(*feeding)));
        // Example: a feeder starting at 10:00 and lasting 90 minutes ends at 11:30, so a candidate
        // of 11:00 moves to 11:30, while a candidate already at 11:30 stays.
        if (t <= ends.AddMs(-OneSecond)) {
            t = ends;
            note(match,
                 "Match start time set to " + stamp(t) + " because of match(" + std::to_string(feeder) + ")");
        }
    }
    return true;
}

int64_t AutoScheduler::PlayerConflictDelay(Match& match, DateTime end, DateTime start) {
    const Match* booked = bookings_.PlayerConflict(match, start, end);
    if (!booked)
        return 0;
    // The note names the last player the two matches share; when none is found, the note names no
    // one.
    int32_t shared = 0;
    for (const int32_t candidate : MatchPlayers(match)) {
        if (HasPlayer(*booked, candidate))
            shared = candidate;
    }
    const Player* sharer = player(shared);
    note(match,
         "Could not schedule match at " + stamp(start) +
             (sharer ? " because player " + sharer->FirstLastName() + " is already scheduled at this time."
                     : " because a player is already scheduled at this time."));
    // The candidate moves on by the booked match's length, not to the end of that match.
    return MinutesMs(MatchLength(*booked));
}

void AutoScheduler::CheckRestPeriods(Match& match, DateTime& t) {
    const int64_t rest = MinutesMs(tournament_.RestPeriod);
    // Without a rest period nothing can move, and a zero move would never settle.
    if (match.ManuallyScheduled || rest <= 0)
        return;
    const Event& event = *match.Owner->Owner;
    // Repeated until a whole pass moves nothing, because a move made for one player or feeder can
    // put the match in another one's rest period.
    for (bool moved = true; moved;) {
        moved = false;
        for (const int32_t playerID : MatchPlayers(match)) {
            if (!player(playerID))
                continue;
            // A player found resting at t pushes the match on by one rest period at a time.
            if (bookings_.RestingFrom(match, playerID, t, rest)) {
                t = t.AddMs(rest);
                requireBeforeForever(match, t);
                moved = true;
                note(match, "Match start time set to " + stamp(t) + " because player " +
                                playerName(playerID) + " was in rest period");
            }
        }
        for (const int32_t feederID : {match.FeederMatch1ID, match.FeederMatch2ID}) {
            const Match* feeding = feederID != 0 ? bookings_.FindMatch(event, feederID) : nullptr;
            if (!feeding || !feeding->Scheduled)
                continue;
            const DateTime rested = feeding->StartTime.AddMs(MinutesMs(MatchLength(*feeding)) + rest);
            if (rested > t) {
                // As many rest periods as it takes at once: a candidate far before the feeding match (a
                // date range from long ago) would otherwise take millions of steps.
                const int64_t periods = (rested.Ms() - t.Ms() + rest - 1) / rest;
                // Example: with a 30-minute rest, t at 9:00 and the rest over at 10:10, the gap is
                // 70 minutes, so 3 periods are added and t becomes 10:30.
                t = t.AddMs(periods * rest);
                requireBeforeForever(match, t);
                moved = true;
                note(match, "Match start time set to " + stamp(t) + " because a team from match " +
                                std::to_string(feederID) + " would be in a rest period");
            }
        }
    }
}

void AutoScheduler::CheckPlayerAvailability(Match& match, DateTime& t, int32_t length) {
    if (match.ManuallyScheduled)
        return;
    // Repeated until every known player fits in one pass; requireBeforeForever stops the loop at
    // the forever date.
    for (bool allFit = false; !allFit;) {
        allFit = true;
        for (const int32_t playerID : MatchPlayers(match)) {
            const Player* entrant = player(playerID);
            // An ID that finds no player is not checked.
            if (!entrant || FitPlayerAvailability(*entrant, length, t))
                continue;
            allFit = false;
            note(match, "Match start time set to " + stamp(t) + " because player " +
                            entrant->FirstLastName() + " was not set as available");
        }
        requireBeforeForever(match, t);
    }
}

bool AutoScheduler::FitInDateRange(Match& match, DateTime& t) {
    const std::vector<DateRange*>& byStart = ranges(*match.Owner);
    const int64_t length = MinutesMs(MatchLength(match));
    // The match's last second must lie inside a range, as well as its start.
    const DateTime last = t.AddMs(length - OneSecond);
    if (std::any_of(byStart.begin(), byStart.end(),
                    [&](const DateRange* r) { return r->Start <= t && last <= r->End; }))
        return true;
    const DateTime after = t.AddMs(length);
    // Otherwise t moves to the first range starting at or after the match's end. Example: a
    // 60-minute match at 17:30, in a range ending at 18:00, does not fit and moves to the first
    // range starting at 18:30 or later.
    auto next =
        std::find_if(byStart.begin(), byStart.end(), [&](const DateRange* r) { return r->Start >= after; });
    if (next == byStart.end())
        next =
            std::find_if(byStart.begin(), byStart.end(), [](const DateRange* r) { return r->GoesForever(); });
    // A range that does not lie ahead (the match does not fit even in the one that goes on for ever)
    // would bring the candidate back where it was, for ever.
    if (next == byStart.end() || (*next)->Start <= t)
        throw Error("Error trying to find next date range for match #" + std::to_string(match.MatchID));
    t = (*next)->Start;
    return false;
}

bool KeepsItsPlace(const Match& match) {
    // A decided match, a match on a board court, or a match waiting for its score keeps its time
    // and court when the schedule is made again.
    return match.WinnerTeamID != 0 || match.BoardCourtID > 0 || match.WaitingForScore;
}

std::unique_ptr<Tournament> AutoScheduleCopy(const Tournament& source, Progress& progress) {
    // The run works on the new Tournament built from source, with a fresh ScheduleIndex as its
    // bookings. If the run throws, the error reaches the caller and the unique_ptr frees the copy.
    auto copy = std::make_unique<Tournament>(source);
    ScheduleIndex index;
    AutoScheduler(*copy, index, progress).AutoSchedule();
    return copy;
}

std::unique_ptr<Tournament> RescheduleCopy(const Tournament& source, DateTime from, Progress& progress) {
    auto copy = std::make_unique<Tournament>(source);
    ScheduleIndex index;
    // Works like AutoScheduleCopy, but reschedules only from the given time and keeps each match
    // that keeps its place.
    AutoScheduler(*copy, index, progress).RescheduleFrom(from);
    return copy;
}

} // namespace mw
