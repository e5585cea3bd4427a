/*
 * Builds draws for an event and looks up their matches. Each constructor points the draw at its
 * owning event. A new draw then gets one default date range, while a copy rebuilds its matches and
 * date ranges against itself and re-points its selection at its own matches. The look-ups walk the
 * match list in index order and return the first record that fits, or null.
 */
#include "model/Draw.h"

#include "model/Event.h"
#include "model/Tournament.h"

#include <algorithm>

namespace mw {

Draw::Draw(Event& owner) : Owner(&owner) {
    // Owner is declared before the other members, so it is already set here, and
    // AddDefaultDateRange reaches the event and its tournament through it.
    AddDefaultDateRange();
}

Draw::Draw(Event& owner, int32_t drawID, int32_t roundDrop, int32_t parentDrawID, int32_t drawType)
    : Owner(&owner), DrawID(drawID), RoundDrop(roundDrop), ParentDrawID(parentDrawID), DrawType(drawType) {
    AddDefaultDateRange();
}

// The copy takes the source's date ranges instead of adding a default one, so it ends up with
// exactly the ranges the source had.
Draw::Draw(const Draw& source, Event& owner)
    : Owner(&owner), Version(source.Version), Name(source.Name), DrawID(source.DrawID),
      RoundDrop(source.RoundDrop), ParentDrawID(source.ParentDrawID), DrawType(source.DrawType),
      NumberOfRounds(source.NumberOfRounds), WinnerTeamID(source.WinnerTeamID), BoxWidth(source.BoxWidth),
      RowHeight(source.RowHeight), ViewValue1(source.ViewValue1), ViewValue2(source.ViewValue2),
      OriginX(source.OriginX), OriginY(source.OriginY), ScaleX(source.ScaleX), ScaleY(source.ScaleY),
      PrintSettings(source.PrintSettings) {
    for (const Match& match : source.Matches)
        Matches.Add(std::make_unique<Match>(match, *this));
    for (const DateRange& range : source.DateRanges)
        DateRanges.Add(std::make_unique<DateRange>(range, *this));
    // The painted selection follows the copy's own matches.
    if (source.SelectedMatch)
        SelectedMatch = FindMatch(source.SelectedMatch->MatchID);
    // Stays null when the copy holds no match of that number.
    if (source.MarkedMatch)
        MarkedMatch = FindMatch(source.MarkedMatch->MatchID);
}

void Draw::AddDefaultDateRange() {
    const Tournament& tournament = *Owner->Owner;
    // Taking the later start means the range never begins before either the event or the
    // tournament.
    const DateTime start = std::max(Owner->StartDate, tournament.StartDate);
    const Venue* venue = tournament.Venues.empty() ? nullptr : &tournament.Venues[0];
    DateRanges.Add(std::make_unique<DateRange>(*this, start, DateTime::Forever(), venue));
}

Match* Draw::FindMatch(int32_t matchID) const {
    return Matches.FindFirst([&](const Match& m) { return m.MatchID == matchID; });
}

Match* Draw::FindNextMatch(int32_t matchID) const {
    // Unused feeder fields hold zero, so without this check a zero would find the first match that
    // has no feeder.
    if (matchID == 0)
        return nullptr;
    return Matches.FindFirst(
        [&](const Match& m) { return m.FeederMatch1ID == matchID || m.FeederMatch2ID == matchID; });
}

Match* Draw::FindMatchAt(int32_t round, int32_t position) const {
    return Matches.FindFirst([&](const Match& m) { return m.Round == round && m.Position == position; });
}

} // namespace mw
