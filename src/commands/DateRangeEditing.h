#pragma once

#include "model/DateRange.h"
#include "model/DateTime.h"
#include "model/PlayerDateRange.h"

#include <concepts>
#include <cstdint>

namespace mw {

class Court;
class Draw;
class EditPrompts;
class Player;
class Tournament;

// The editing operations of the two range charts, the draws' setup chart and the players'
// availability chart, kept apart from the widgets so that both charts share one behaviour. Every
// template below is provided for DateRange and PlayerDateRange. Each change tells the prompts that
// its draw or player changed.
namespace DateRangeEditing {

template <typename Range>
concept ChartRange = std::same_as<Range, DateRange> || std::same_as<Range, PlayerDateRange>;

// The chart an operation comes from, where the two charts word their messages differently.
enum class Chart { Setup, Availability };

// The shortest range the charts accept: an hour less one second.
inline constexpr int64_t MinimumLengthMs = 59 * DateTime::MsPerMinute + 59 * DateTime::MsPerSecond;
// The split button cuts the range one hour after its start.
inline constexpr int64_t ButtonSplitOffsetMs = DateTime::MsPerHour;

// Lasts at least MinimumLengthMs and does not start before the chart's display start.
bool IsValid(DateTime start, DateTime end, DateTime displayStart);
template <ChartRange Range> bool IsValid(const Range& range, DateTime displayStart);

// The date and time pickers: the new time is applied only when the range stays valid. A range that
// goes forever keeps its forever end, so SetEnd leaves it alone. True when applied.
template <ChartRange Range>
bool SetStart(Range& range, DateTime start, DateTime displayStart, EditPrompts& prompts);
template <ChartRange Range>
bool SetEnd(Range& range, DateTime end, DateTime displayStart, EditPrompts& prompts);

// Dragging a handle or the body by whole hours (negative to the left). A step that would make the
// range invalid is taken back; the forever end never moves. True when the range changed.
template <ChartRange Range>
bool MoveStart(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts);
template <ChartRange Range>
bool MoveEnd(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts);
template <ChartRange Range>
bool MoveBody(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts);

// Cuts the range offsetMs after its start: it ends there and a copy owned by the same draw or player
// runs from one minute later to the old end, appended to the owner's list. When either part would be
// invalid the user is told and nothing changes. Returns the new second part, or null when refused.
template <ChartRange Range>
Range* Split(Range& range, DateTime displayStart, EditPrompts& prompts,
             int64_t offsetMs = ButtonSplitOffsetMs);
// The pop-up menu's split, at the time under the pointer.
template <ChartRange Range>
Range* SplitAt(Range& range, DateTime pointer, DateTime displayStart, EditPrompts& prompts);

// Removes and destroys the range, leaving a gap in the chain; the range that goes forever is refused
// with the chart's message. The undo point is taken either way. True when the range was destroyed
// (the caller then drops its selection, which points to freed memory).
template <ChartRange Range> bool DeleteRange(Range& range, Chart chart, EditPrompts& prompts);

// Replaces every range of the target row by copies of the copied row's ranges. Does nothing without a
// copied row or onto the copied row itself. True when pasted.
bool PasteRow(const Draw* copied, Draw& target, EditPrompts& prompts);
bool PasteRow(const Player* copied, Player& target, EditPrompts& prompts);

// Chooses the tournament's venue of that identifier (0 or an unknown one: no venue) and selects every
// court of it that the scheduler may use.
void SelectVenue(DateRange& range, const Tournament& tournament, int32_t venueID, EditPrompts& prompts);
// Ticking adds the court under the court selection rule; unticking removes it.
void SetCourtTicked(DateRange& range, const Court& court, bool ticked, EditPrompts& prompts);
// A level outside 0 to 5 is not applied. True when applied.
bool SetRoundLevel(DateRange& range, int32_t roundLevel, EditPrompts& prompts);
void SetAvailable(PlayerDateRange& range, bool available, EditPrompts& prompts);

} // namespace DateRangeEditing
} // namespace mw
