#pragma once

#include "model/DateTime.h"
#include "scheduling/BoardLookups.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Event;
class Match;
class Player;
class Tournament;

// The columns of the court board's match list, in display order.
enum class MatchColumn {
    ID,
    Event,
    Draw,
    Round,
    Team1,
    Team2,
    StartDateTime,
    Venue,
    Court,
    ScheduledVenue,
    ScheduledCourt,
    Notes,
};

inline constexpr std::array<MatchColumn, 12> AllMatchColumns = {
    MatchColumn::ID,    MatchColumn::Event,          MatchColumn::Draw,           MatchColumn::Round,
    MatchColumn::Team1, MatchColumn::Team2,          MatchColumn::StartDateTime,  MatchColumn::Venue,
    MatchColumn::Court, MatchColumn::ScheduledVenue, MatchColumn::ScheduledCourt, MatchColumn::Notes,
};

// The colours of the court board. The team-cell colours come first, in the order of their rules, so
// that a later rule wins by being the larger value.
enum class BoardColour {
    Default,
    Teal,
    Fuchsia,
    Blue,
    Red,
    White,
    Green,
    LightGreen,
    Aqua,
};

struct LegendEntry {
    BoardColour Colour;
    std::string Text;
};

// Which matches the list shows; 0 in an identifier means "All".
struct MatchListFilter {
    bool ShowCompleted = false;
    int32_t VenueID = 0;
    int32_t EventID = 0;
    int32_t PlayerID = 0;
    bool BothTeamsOnly = false;
};

// The court board's list of matches that can be put on courts: which matches, in which order, and
// the text and colour of each cell. Build is the refresh: it takes the tournament's look-ups again,
// and the texts and colours read them until the next Build, as the rows it gives point into the
// tournament too. Call it after every change of the tournament.
class MatchList {
public:
    explicit MatchList(const Tournament& tournament) : tournament_(tournament) {}

    MatchListFilter Filter;
    bool HighlightNotCheckedIn = false;

    // Matches in play (a start greater than 0) that pass the filter, by start and then by match number.
    std::vector<const Match*> Build() const;
    bool Shows(const Match& match) const;

    static std::string Caption(MatchColumn column);
    std::string Text(const Match& match, MatchColumn column) const;
    // The text colour of a team cell (Default for the other columns).
    BoardColour TextColour(const Match& match, MatchColumn column) const;
    // The background of a row: a match on a court, or one taken off to wait for its score.
    static BoardColour RowColour(const Match& match);
    // What the legend window lists, text colours first.
    static const std::vector<LegendEntry>& Legend();

    static std::string RoundName(const Match& match);
    // "F. Last" or "First Last", by the tournament's ShowFullNames.
    std::string PlayerName(const Player& player) const;
    // The team's players joined by " & "; empty for no team.
    std::string TeamText(const Event& event, int32_t teamID) const;
    // The team of a slot, or "From (n)" while the feeding match is undecided.
    std::string SlotText(const Match& match, MatchColumn slot) const;

    static bool IsInRest(const Player& player, DateTime now);
    // Whole minutes left, rounded up so that a player still in rest never shows 0; 0 when not in rest.
    static int64_t RestMinutesLeft(const Player& player, DateTime now);

private:
    bool atVenue(const Match& match) const;
    bool withPlayer(const Match& match) const;
    BoardColour playerColour(const Match& match, const Player& player, DateTime now) const;
    // Taken at the first use after a Build.
    const BoardLookups& lookups() const;
    std::string venueName(int32_t venueID) const;
    std::string courtName(int32_t venueID, int32_t courtID) const;

    const Tournament& tournament_;
    mutable std::optional<BoardLookups> lookups_;
};

} // namespace mw
