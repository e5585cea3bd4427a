/*
 * Editing commands for the two range charts. Each time edit is checked with IsValid (at least
 * MinimumLengthMs long, starting no earlier than the display start) before it is written. Every
 * change is then reported to the prompts as a change of the owning draw or player. The overloaded
 * RangesOf and NotifyChanged let one template body serve both DateRange, owned by a Draw, and
 * PlayerDateRange, owned by a Player. Split, DeleteRange and PasteRanges push an undo level before
 * changing the owner's list, while the start, end and move edits push none.
 */
#include "commands/DateRangeEditing.h"

#include "model/ChangeNotice.h"
#include "model/Court.h"
#include "model/Draw.h"
#include "model/EditPrompts.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"

#include <memory>
#include <string>
#include <type_traits>

namespace mw::DateRangeEditing {
namespace {

const char* const SplitLabel = "Split Date/Time Range";
const char* const DeleteLabel = "Delete Date/Time Range";
const char* const SplitRefused =
    "This date range cannot be split.\r\nThe split sections would not be valid date ranges, they both "
    "must be at least an hour in length.";
const char* const DeleteLastSetup =
    "You cannot delete the last date range.\r\nYou must have at least one date range after generating a "
    "draw.";
const char* const DeleteLastAvailability =
    "You cannot delete the last date range.\r\nThere must be at least one date range that goes forever.";

// The round levels run from "Round of 64 and above" (0) to "Finals" (5).
constexpr int32_t RoundLevelCount = 6;

// Maps an owner to its range list, so ReplaceRanges, Split and DeleteRange need no per-type code.
DateRangeVector& RangesOf(Draw& draw) {
    return draw.DateRanges;
}
const DateRangeVector& RangesOf(const Draw& draw) {
    return draw.DateRanges;
}
PlayerStartEndDateVector& RangesOf(Player& player) {
    return player.Availability;
}
const PlayerStartEndDateVector& RangesOf(const Player& player) {
    return player.Availability;
}

// A draw's ranges travel with the draw, a player's with the player.
void NotifyChanged(const Draw& draw, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::DrawChanged(draw, true));
}
void NotifyChanged(const Player& player, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, true));
}

// Applies a change of start and end, keeping the old ones when the result is invalid.
template <ChartRange Range>
bool ApplyIfValid(Range& range, DateTime start, DateTime end, DateTime displayStart, EditPrompts& prompts) {
    // Validity is checked before any field is written, so a refused edit leaves Start and End as
    // they were and sends no notice. For example, 10:00 to 10:30 is shorter than MinimumLengthMs
    // and returns false.
    if (!IsValid(start, end, displayStart))
        return false;
    range.Start = start;
    range.End = end;
    NotifyChanged(*range.Owner, prompts);
    return true;
}

// Copies every range of the source row into the target row, whose own ranges are destroyed first.
template <typename Owner> void ReplaceRanges(const Owner& source, Owner& target) {
    auto& ranges = RangesOf(target);
    // The target is cleared before copying, so afterwards it holds exactly the source's ranges.
    // Each copy is built with the target as its owner, and remove_cvref_t strips the const
    // reference from decltype(range) to name the range type.
    ranges.Clear();
    for (const auto& range : RangesOf(source))
        ranges.Add(std::make_unique<std::remove_cvref_t<decltype(range)>>(range, target));
}

template <typename Owner>
bool PasteRanges(const Owner* copied, Owner& target, const std::string& label, EditPrompts& prompts) {
    // Returning before PushUndo leaves no empty undo level. Pasting a row onto itself would clear
    // the very list being copied, leaving it empty.
    if (!copied || copied == &target)
        return false;
    prompts.PushUndo(label);
    ReplaceRanges(*copied, target);
    NotifyChanged(target, prompts);
    return true;
}

} // namespace

bool IsValid(DateTime start, DateTime end, DateTime displayStart) {
    // MinimumLengthMs is 3,599,000 ms. So 10:00 to 10:59:59 passes and 10:00 to 10:59:58 fails. A
    // start exactly at displayStart is accepted.
    return end.Ms() - start.Ms() >= MinimumLengthMs && start >= displayStart;
}

template <ChartRange Range> bool IsValid(const Range& range, DateTime displayStart) {
    return IsValid(range.Start, range.End, displayStart);
}

template <ChartRange Range>
bool SetStart(Range& range, DateTime start, DateTime displayStart, EditPrompts& prompts) {
    return ApplyIfValid(range, start, range.End, displayStart, prompts);
}

template <ChartRange Range>
bool SetEnd(Range& range, DateTime end, DateTime displayStart, EditPrompts& prompts) {
    // A forever range keeps its end, so a picked end is ignored and reported as not applied.
    if (range.GoesForever())
        return false;
    return ApplyIfValid(range, range.Start, end, displayStart, prompts);
}

template <ChartRange Range>
bool MoveStart(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts) {
    if (hours == 0)
        return false;
    // A negative number of hours moves the start left. For example, 09:00 to 11:00 moved +2 would
    // give a zero-length range, so it is refused.
    return ApplyIfValid(range, range.Start.AddHours(hours), range.End, displayStart, prompts);
}

template <ChartRange Range>
bool MoveEnd(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts) {
    if (hours == 0 || range.GoesForever())
        return false;
    return ApplyIfValid(range, range.Start, range.End.AddHours(hours), displayStart, prompts);
}

template <ChartRange Range>
bool MoveBody(Range& range, int32_t hours, DateTime displayStart, EditPrompts& prompts) {
    if (hours == 0)
        return false;
    // For a forever range only the start shifts, so the range gets shorter or longer instead of
    // sliding.
    const DateTime end = range.GoesForever() ? range.End : range.End.AddHours(hours);
    return ApplyIfValid(range, range.Start.AddHours(hours), end, displayStart, prompts);
}

template <ChartRange Range>
Range* Split(Range& range, DateTime displayStart, EditPrompts& prompts, int64_t offsetMs) {
    // With the button offset, 09:00 to 12:00 becomes 09:00 to 10:00 plus 10:01 to 12:00. A 09:00
    // to 10:30 range is refused because 10:01 to 10:30 is too short.
    const DateTime firstEnd = range.Start.AddMs(offsetMs);
    const DateTime secondStart = firstEnd.AddMinutes(1);
    if (!IsValid(range.Start, firstEnd, displayStart) || !IsValid(secondStart, range.End, displayStart)) {
        prompts.ShowMessage(SplitRefused);
        return nullptr;
    }
    prompts.PushUndo(SplitLabel);
    // The copy is made before End is cut, so the second part keeps the old end (including a
    // forever end) and every other field; only its Start is then changed.
    auto second = std::make_unique<Range>(range, *range.Owner);
    second->Start = secondStart;
    range.End = firstEnd;
    // The new part is appended to the end of the owner's list, not placed next to the original.
    Range& added = RangesOf(*range.Owner).Add(std::move(second));
    NotifyChanged(*range.Owner, prompts);
    return &added;
}

template <ChartRange Range>
Range* SplitAt(Range& range, DateTime pointer, DateTime displayStart, EditPrompts& prompts) {
    // A pointer before the range's start gives a negative offset, so the first part ends before it
    // starts and the split is refused.
    return Split(range, displayStart, prompts, pointer.Ms() - range.Start.Ms());
}

template <ChartRange Range> bool DeleteRange(Range& range, Chart chart, EditPrompts& prompts) {
    // The undo point comes first, so a refused delete still leaves one behind.
    prompts.PushUndo(DeleteLabel);
    if (range.GoesForever()) {
        prompts.ShowMessage(chart == Chart::Setup ? DeleteLastSetup : DeleteLastAvailability);
        return false;
    }
    auto& owner = *range.Owner;
    // If the owner's list does not hold the range, nothing is notified, but the undo point has
    // already been pushed.
    if (!RangesOf(owner).Remove(&range))
        return false;
    NotifyChanged(owner, prompts);
    return true;
}

bool PasteRow(const Draw* copied, Draw& target, EditPrompts& prompts) {
    return PasteRanges(copied, target, "Paste Schedule Row", prompts);
}

bool PasteRow(const Player* copied, Player& target, EditPrompts& prompts) {
    return PasteRanges(copied, target, "Paste Availability Row", prompts);
}

void SelectVenue(DateRange& range, const Tournament& tournament, int32_t venueID, EditPrompts& prompts) {
    range.SelectVenue(tournament.FindVenue(venueID));
    NotifyChanged(*range.Owner, prompts);
}

void SetCourtTicked(DateRange& range, const Court& court, bool ticked, EditPrompts& prompts) {
    // Unticking removes the court by its identifier.
    if (ticked)
        range.AddCourt(court);
    else
        range.RemoveCourt(court.CourtID);
    NotifyChanged(*range.Owner, prompts);
}

bool SetRoundLevel(DateRange& range, int32_t roundLevel, EditPrompts& prompts) {
    // Only the six levels 0 to 5 are accepted, so 6 or -1 returns false without notifying.
    if (roundLevel < 0 || roundLevel >= RoundLevelCount)
        return false;
    range.RoundLevel = roundLevel;
    NotifyChanged(*range.Owner, prompts);
    return true;
}

void SetAvailable(PlayerDateRange& range, bool available, EditPrompts& prompts) {
    range.Available = available;
    NotifyChanged(*range.Owner, prompts);
}

#define MW_CHART_RANGE_OPERATIONS(Range)                                                                     \
    template bool IsValid<Range>(const Range&, DateTime);                                                    \
    template bool SetStart<Range>(Range&, DateTime, DateTime, EditPrompts&);                                 \
    template bool SetEnd<Range>(Range&, DateTime, DateTime, EditPrompts&);                                   \
    template bool MoveStart<Range>(Range&, int32_t, DateTime, EditPrompts&);                                 \
    template bool MoveEnd<Range>(Range&, int32_t, DateTime, EditPrompts&);                                   \
    template bool MoveBody<Range>(Range&, int32_t, DateTime, EditPrompts&);                                  \
    template Range* Split<Range>(Range&, DateTime, EditPrompts&, int64_t);                                   \
    template Range* SplitAt<Range>(Range&, DateTime, DateTime, EditPrompts&);                                \
    template bool DeleteRange<Range>(Range&, Chart, EditPrompts&);

// The templates are defined only in this file, so these explicit instantiations are what callers
// of the header link against for both range types.
MW_CHART_RANGE_OPERATIONS(DateRange)
MW_CHART_RANGE_OPERATIONS(PlayerDateRange)

#undef MW_CHART_RANGE_OPERATIONS

} // namespace mw::DateRangeEditing
