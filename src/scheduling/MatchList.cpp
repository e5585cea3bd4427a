/*
 * Builds the court board's match list and the text and colour of each cell. Build drops the cached
 * look-ups, collects the matches that Shows lets through, and sorts them by start and then number,
 * the same order the court queue uses. Text, TextColour and the player filter read the look-ups
 * through lookups, which rebuilds them on first use after a Build. Colours combine per-player
 * rules, each later rule overriding the earlier ones, with on-court and waiting-for-score states
 * checked first.
 */
#include "scheduling/MatchList.h"

#include "model/Clock.h"
#include "model/Error.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>
#include <utility>

namespace mw {

namespace {

// The availability look-up moves its time argument and raises when no range is left; the board only
// asks whether the player could start the match now, and a player with no range left cannot.
bool availableNow(const Player& player, const Match& match, DateTime now) {
    DateTime t = now;
    try {
        return FitPlayerAvailability(player, MatchLength(match), t);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

std::vector<const Match*> MatchList::Build() const {
    // Without this reset, cells would keep reading look-ups taken from the tournament before its
    // last change.
    lookups_.reset();
    std::vector<const Match*> list;
    tournament_.ForEachMatch([&](const Match& match) {
        if (Shows(match))
            list.push_back(&match);
    });
    std::stable_sort(list.begin(), list.end(), [](const Match* a, const Match* b) {
        return std::pair(a->StartTime, a->MatchID) < std::pair(b->StartTime, b->MatchID);
    });
    return list;
}

bool MatchList::Shows(const Match& match) const {
    // The filters go from the cheapest field comparisons to the venue and player tests, which may
    // need look-ups.
    if (match.StartTime <= DateTime())
        return false;
    if (!Filter.ShowCompleted && match.WinnerTeamID != 0)
        return false;
    // A match's owner is its draw, and the draw's owner is the event.
    if (Filter.EventID != 0 && match.Owner->Owner->EventID != Filter.EventID)
        return false;
    // Both team numbers must be positive; a slot still waiting on a feeder match has none.
    if (Filter.BothTeamsOnly && !(match.Team1ID > 0 && match.Team2ID > 0))
        return false;
    return atVenue(match) && withPlayer(match);
}

// Where a match is being played counts before where it was scheduled.
bool MatchList::atVenue(const Match& match) const {
    if (Filter.VenueID == 0)
        return true;
    if (match.BoardVenueID != 0)
        return match.BoardVenueID == Filter.VenueID;
    return match.VenueID == Filter.VenueID;
}

bool MatchList::withPlayer(const Match& match) const {
    if (Filter.PlayerID == 0)
        return true;
    // A team the look-ups cannot find counts as not holding the player.
    const Event& event = *match.Owner->Owner;
    for (const int32_t teamID : {match.Team1ID, match.Team2ID}) {
        const Team* team = lookups().FindTeam(event, teamID);
        if (team && team->HasPlayer(Filter.PlayerID))
            return true;
    }
    return false;
}

const BoardLookups& MatchList::lookups() const {
    if (!lookups_)
        lookups_.emplace(tournament_);
    return *lookups_;
}

// Indexed by the enumerator's value, so this array must list the captions in the same order as
// MatchColumn.
std::string MatchList::Caption(MatchColumn column) {
    static const std::array<const char*, 12> captions = {
        "ID",
        "Event",
        "Draw",
        "Round",
        "Team 1",
        "Team 2",
        "Start Date Time",
        "Venue",
        "Court",
        "Scheduled Venue",
        "Scheduled Court",
        "Notes",
    };
    return captions[static_cast<size_t>(column)];
}

std::string MatchList::Text(const Match& match, MatchColumn column) const {
    switch (column) {
    case MatchColumn::ID:
        return std::to_string(match.MatchID);
    case MatchColumn::Event:
        return match.Owner->Owner->Name;
    case MatchColumn::Draw:
        return match.Owner->Name;
    case MatchColumn::Round:
        return RoundName(match);
    case MatchColumn::Team1:
    case MatchColumn::Team2:
        return SlotText(match, column);
    case MatchColumn::StartDateTime:
        // A match without a scheduled start shows an empty cell rather than a formatted default
        // time.
        return match.HasScheduledStart() ? match.StartTime.Format("mmm dd, yyyy hh:nn") : std::string();
    case MatchColumn::Venue:
        // Venue and Court show where the board put the match; the scheduled columns show where the
        // scheduler placed it.
        return venueName(match.BoardVenueID);
    case MatchColumn::Court:
        return courtName(match.BoardVenueID, match.BoardCourtID);
    case MatchColumn::ScheduledVenue:
        return venueName(match.VenueID);
    case MatchColumn::ScheduledCourt:
        return courtName(match.VenueID, match.CourtID);
    case MatchColumn::Notes:
        return match.Notes;
    }
    return {};
}

// An unknown venue gives an empty cell.
std::string MatchList::venueName(int32_t venueID) const {
    const Venue* venue = tournament_.FindVenue(venueID);
    return venue ? venue->Name : std::string();
}

std::string MatchList::courtName(int32_t venueID, int32_t courtID) const {
    const Venue* venue = tournament_.FindVenue(venueID);
    const Court* court = venue ? venue->FindCourt(courtID) : nullptr;
    return court ? court->Name : std::string();
}

std::string MatchList::RoundName(const Match& match) {
    const Draw& draw = *match.Owner;
    if (draw.DrawType != Draw::KnockOut)
        return "Round Robin";
    // Rounds count from 0, so the last round is 0 from the final. For a 5-round draw, round 4 is
    // the final, round 2 gives 2 and round 0 gives 4, shown below as "Round Of 32".
    const int32_t fromFinal = draw.NumberOfRounds - (match.Round + 1);
    switch (fromFinal) {
    case 1:
        return "Semi-Finals";
    case 2:
        return "Quater-Finals";
    default:
        break;
    }
    // A round past the draw's last also reads as the final.
    if (fromFinal <= 0)
        return "Finals";
    // Draws stop far below this; the cap only keeps the shift defined.
    return "Round Of " + std::to_string(int64_t{1} << std::min(fromFinal + 1, 62));
}

std::string MatchList::PlayerName(const Player& player) const {
    return tournament_.PlayerDisplayName(player);
}

// Null player slots are skipped, and the separator goes only between two names.
std::string MatchList::TeamText(const Event& event, int32_t teamID) const {
    std::string text;
    for (const Player* player : lookups().TeamPlayers(event, teamID)) {
        if (player)
            text += (text.empty() ? "" : " & ") + PlayerName(*player);
    }
    return text;
}

// A team in the slot is shown first; otherwise the feeding match's number; otherwise nothing.
std::string MatchList::SlotText(const Match& match, MatchColumn slot) const {
    const bool first = slot == MatchColumn::Team1;
    const int32_t teamID = first ? match.Team1ID : match.Team2ID;
    const int32_t feederID = first ? match.FeederMatch1ID : match.FeederMatch2ID;
    if (teamID > 0)
        return TeamText(*match.Owner->Owner, teamID);
    if (feederID > 0)
        return "From (" + std::to_string(feederID) + ")";
    return {};
}

BoardColour MatchList::TextColour(const Match& match, MatchColumn column) const {
    if (column != MatchColumn::Team1 && column != MatchColumn::Team2)
        return BoardColour::Default;
    // A match already on a court shows its teams in White, whatever their players' states.
    if (match.IsOnCourt())
        return BoardColour::White;
    const DateTime now = Clock::Current().Now();
    const int32_t teamID = column == MatchColumn::Team1 ? match.Team1ID : match.Team2ID;
    BoardColour colour = BoardColour::Default;
    // One cell serves both players of a pair: the later rule found for either of them wins.
    for (const Player* player : lookups().TeamPlayers(*match.Owner->Owner, teamID)) {
        if (player)
            colour = std::max(colour, playerColour(match, *player, now));
    }
    return colour;
}

// The rules run from least to most pressing, and each match overrides the colour before it: on
// court beats resting, which beats not checked in, which beats not available.
BoardColour MatchList::playerColour(const Match& match, const Player& player, DateTime now) const {
    BoardColour colour = BoardColour::Default;
    if (!availableNow(player, match, now))
        colour = BoardColour::Teal;
    if (HighlightNotCheckedIn && !player.CheckedIn)
        colour = BoardColour::Fuchsia;
    if (IsInRest(player, now))
        colour = BoardColour::Blue;
    // Being on a court only counts against a match that is not itself on a court.
    if (!match.IsOnCourt() && lookups().IsOnCourt(player.PlayerID))
        colour = BoardColour::Red;
    return colour;
}

BoardColour MatchList::RowColour(const Match& match) {
    // Being on a court is tested first, so a match that is both on a court and waiting for its
    // score shows Green.
    if (match.IsOnCourt())
        return BoardColour::Green;
    if (match.WaitingForScore)
        return BoardColour::Aqua;
    return BoardColour::Default;
}

const std::vector<LegendEntry>& MatchList::Legend() {
    // Built once, on the first call, and shared by every later caller.
    static const std::vector<LegendEntry> legend = {
        {BoardColour::Teal, "Player is not available right now"},
        {BoardColour::Fuchsia, "Player has not checked in"},
        {BoardColour::Blue, "Player is in a rest period"},
        {BoardColour::Red, "Player is on court"},
        {BoardColour::Green, "Match on court"},
        {BoardColour::LightGreen, "Next available"},
        {BoardColour::Aqua, "Waiting for scores"},
    };
    return legend;
}

bool MatchList::IsInRest(const Player& player, DateTime now) {
    // The rest ends RestMinutes after RestStart and must still be later than now; a rest of 0
    // minutes or less never counts.
    return player.RestMinutes > 0 && player.RestStart.AddMs(MinutesMs(player.RestMinutes)) > now;
}

int64_t MatchList::RestMinutesLeft(const Player& player, DateTime now) {
    if (!IsInRest(player, now))
        return 0;
    const int64_t ms = player.RestStart.AddMs(MinutesMs(player.RestMinutes)).Ms() - now.Ms();
    // Rounds up: 90 seconds left gives 2 minutes, and 1 millisecond left gives 1.
    return (ms + DateTime::MsPerMinute - 1) / DateTime::MsPerMinute;
}

} // namespace mw
