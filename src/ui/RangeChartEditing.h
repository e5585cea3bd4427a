#pragma once

#include "commands/DateRangeEditing.h"
#include "presentation/DateRangeChart.h"
#include "ui/DateRangeChartView.h"

#include <cstdint>

namespace mw::RangeChartEditing {

// What both range charts do with the pointer and the split commands, for a draw's or a player's range.

// A drag of one part of the range by whole hours under the editing rules; true when it moved.
template <typename Range>
bool Move(Range& range, RangePart part, int32_t hours, DateTime displayStart, EditPrompts& edits) {
    switch (part) {
    case RangePart::LeftHandle:
        return DateRangeEditing::MoveStart(range, hours, displayStart, edits);
    case RangePart::RightHandle:
        return DateRangeEditing::MoveEnd(range, hours, displayStart, edits);
    case RangePart::Body:
        return DateRangeEditing::MoveBody(range, hours, displayStart, edits);
    }
    return false;
}

// The button cuts an hour after the range's start; the chart's menu where the pointer was.
template <typename Range>
void Split(Range& range, bool atPointer, const DateRangeChartView& chart, EditPrompts& edits) {
    if (atPointer)
        DateRangeEditing::SplitAt(range, chart.MenuTime(), chart.DisplayStart(), edits);
    else
        DateRangeEditing::Split(range, chart.DisplayStart(), edits);
}

// Where the range starting at the moment lies in its owner's list; -1 when none does. The charts keep
// their selected range by its start, which survives the list being rebuilt.
template <typename Ranges> int32_t RangeStartingAt(const Ranges& ranges, int64_t startMs) {
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].Start.Ms() == startMs)
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace mw::RangeChartEditing
