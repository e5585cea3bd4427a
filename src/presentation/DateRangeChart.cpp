/*
 * Builds the chart's picture for one view position. RowOf turns a player's availability or a
 * draw's date ranges into a ChartRow. Build asks rowAt only for the rows VisibleRows finds in
 * view, and paints each row's frame, its header and its ranges, then the time header. Every range
 * also gets hit rectangles in Areas, which HitAt uses. Time maps to pixels through XOf and TimeAt
 * using DisplayStart, PixelsPerHour and ScrollX, and rows map through RowTop and RowAt using
 * ScrollY. The chart holds nothing but its settings, so a new view position needs a new chart and
 * a new Build.
 */
#include "presentation/DateRangeChart.h"

#include "model/Court.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "presentation/FontMetrics.h"

#include <algorithm>
#include <limits>

namespace mw {

namespace {

// Pen of a range in which the player is not available; available ranges are drawn in black.
const Colour NotAvailableColour{128, 128, 128};
const Colour HourTickColour{160, 160, 160};
const char* const HourPattern = "ddd h ampm";
const char* const StartPattern = "mmm dd, yyyy hh:nn";

// The primitive keeps the full content and also the text elided by the metrics to the box's width,
// so a long label is cut to fit rather than overflowing its box.
TextPrimitive text(Rect box, const std::string& content, int32_t size, Colour colour,
                   const FontMetrics& metrics) {
    TextStyle style;
    style.Size = size;
    style.TextColour = colour;
    return {box, style, TextAlignment::Left, content,
            ElideText(metrics, style, content, box.Right - box.Left)};
}

// XOf can lie far outside the view for a range long before or after DisplayStart. Clamping to half
// the int32 range keeps the pixel offsets of a few pixels added in addRange from overflowing once
// the value is narrowed.
int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min() / 2,
                                                    std::numeric_limits<int32_t>::max() / 2));
}

// Lists only the venue's courts that the range has, in the venue's order, for example "Hall
// (1,3)". When the range has none of the courts the result is "Hall ()".
std::string courtsText(const Venue& venue, const DateRange& range) {
    std::string names;
    for (const Court& court : venue.Courts) {
        if (!range.HasCourt(court.CourtID))
            continue;
        names += (names.empty() ? "" : ",") + court.Name;
    }
    return venue.Name + " (" + names + ")";
}

} // namespace

// Lower is left empty, so addRange draws only the upper line of text for a player's range.
ChartRow RowOf(const Player& player) {
    ChartRow row{player.LastFirstName(), {}};
    for (const PlayerDateRange& range : player.Availability)
        row.Ranges.push_back({range.Start, range.End, range.Available ? "Available" : "Not Available", "",
                              range.Available ? BlackColour : NotAvailableColour});
    return row;
}

// The level is clamped to 0..5 so it always indexes both arrays; a RoundLevel of 7 shows as
// "Finals". A VenueID of 0 means no venue, and so does an ID the tournament cannot find; either
// way Lower stays empty.
ChartRow RowOf(const Draw& draw, const Tournament& tournament, const std::array<Colour, 6>& levelColours) {
    ChartRow row{draw.Owner->Name + " - " + draw.Name, {}};
    for (const DateRange& range : draw.DateRanges) {
        const size_t level = static_cast<size_t>(std::clamp(range.RoundLevel, 0, 5));
        const Venue* venue = range.VenueID == 0 ? nullptr : tournament.FindVenue(range.VenueID);
        row.Ranges.push_back({range.Start, range.End, RoundLevelLabels[level],
                              venue ? courtsText(*venue, range) : "", levelColours[level]});
    }
    return row;
}

std::optional<RangeHit> ChartPicture::HitAt(Point point) const {
    // Later ranges are painted over earlier ones, so the search runs from the last one painted.
    for (auto area = Areas.rbegin(); area != Areas.rend(); ++area) {
        if (area->LeftHandle.Contains(point.X, point.Y))
            return RangeHit{area->Row, area->Range, RangePart::LeftHandle};
        if (area->RightHandle.Contains(point.X, point.Y))
            return RangeHit{area->Row, area->Range, RangePart::RightHandle};
    }
    // Bodies are searched only after no handle of any area matched, so a handle wins even over a
    // body painted later.
    for (auto area = Areas.rbegin(); area != Areas.rend(); ++area) {
        if (area->Body.Contains(point.X, point.Y))
            return RangeHit{area->Row, area->Range, RangePart::Body};
    }
    return std::nullopt;
}

int32_t DateRangeChart::ContentWidth() const {
    // Days below 1 still gives one day of width. For 7 days at 50 pixels an hour the width is 180
    // + 7·24·50 = 8580.
    return HeaderWidth + std::max(1, settings_.Days) * 24 * settings_.PixelsPerHour;
}

int32_t DateRangeChart::ContentHeight(int32_t rowCount) {
    return TimeHeaderHeight + rowCount * RowHeight;
}

int64_t DateRangeChart::XOf(DateTime moment) const {
    // Whole minutes truncate toward zero before scaling. At 90 minutes after DisplayStart, 50
    // pixels an hour and ScrollX 0, the result is 180 + 90·50/60 = 255.
    const int64_t minutes = (moment.Ms() - settings_.DisplayStart.Ms()) / DateTime::MsPerMinute;
    return HeaderWidth - settings_.ScrollX + minutes * settings_.PixelsPerHour / 60;
}

DateTime DateRangeChart::TimeAt(int32_t x) const {
    // This is the inverse of XOf to the minute: x = 255 with ScrollX 0 gives 75 pixels, and
    // 75·60/50 = 90 minutes.
    const int64_t pixels = static_cast<int64_t>(x) - HeaderWidth + settings_.ScrollX;
    return settings_.DisplayStart.AddMinutes(pixels * 60 / settings_.PixelsPerHour);
}

int32_t DateRangeChart::RowTop(int32_t row) const {
    return TimeHeaderHeight - settings_.ScrollY + row * RowHeight;
}

int32_t DateRangeChart::RowAt(int32_t y, int32_t rowCount) const {
    // Heights inside the time header belong to no row. For example, y = 60 with ScrollY 0 gives
    // (60 − 22)/25 = row 1.
    if (y < TimeHeaderHeight)
        return -1;
    const int32_t row = (y - TimeHeaderHeight + settings_.ScrollY) / RowHeight;
    return row < rowCount ? row : -1;
}

std::pair<int32_t, int32_t> DateRangeChart::VisibleRows(int32_t rowCount) const {
    // With ScrollY 30, ViewHeight 100 and 10 rows, first is 1 and last is (30 + 78 − 1)/25 = 4, so
    // partly shown rows count. With no rows, last is −1 and Build paints none.
    const int32_t first = std::max(0, settings_.ScrollY / RowHeight);
    const int32_t rowsHigh = settings_.ViewHeight - TimeHeaderHeight;
    const int32_t last = std::min(rowCount - 1, (settings_.ScrollY + std::max(0, rowsHigh) - 1) / RowHeight);
    return {first, last};
}

int32_t DateRangeChart::visibleRight() const {
    return std::min(settings_.ViewWidth, ContentWidth() - settings_.ScrollX);
}

ChartPicture DateRangeChart::Build(int32_t rowCount, const std::function<ChartRow(int32_t row)>& rowAt,
                                   const FontMetrics& metrics) const {
    ChartPicture chart;
    // rowAt is called once for each row in view, including the selected row when that row is in
    // view.
    const auto [first, last] = VisibleRows(rowCount);
    // The selected row's frame goes last, so that its neighbours' grey frames do not cover it.
    for (int32_t row = first; row <= last; ++row) {
        if (row != settings_.SelectedRow)
            addRow(chart, row, rowAt(row), metrics);
    }
    if (settings_.SelectedRow >= first && settings_.SelectedRow <= last)
        addRow(chart, settings_.SelectedRow, rowAt(settings_.SelectedRow), metrics);
    addTimeHeader(chart.Picture, metrics);
    chart.Picture.Bounds = {0, 0, settings_.ViewWidth, settings_.ViewHeight};
    return chart;
}

void DateRangeChart::addTimeHeader(DrawPicture& picture, const FontMetrics& metrics) const {
    const int32_t right = visibleRight();
    // Starts at the hour at or before the scrolled left edge. With ScrollX 120 at 50 pixels an
    // hour, hour 2 falls at x = 160, inside the header column, and is skipped; hour 3 is drawn at
    // 210.
    const int32_t firstHour = std::max(0, settings_.ScrollX / settings_.PixelsPerHour);
    for (int32_t hour = firstHour; hour < settings_.Days * 24; ++hour) {
        const int32_t x = HeaderWidth - settings_.ScrollX + hour * settings_.PixelsPerHour;
        if (x >= right)
            break;
        if (x < HeaderWidth)
            continue;
        picture.AddLine({x, TimeHeaderHeight - 5}, {x, TimeHeaderHeight}, HourTickColour);
        const std::string label = settings_.DisplayStart.AddHours(hour).Format(HourPattern);
        // The label box ends at the next tick or at the visible right edge, so a label is elided
        // to one hour's width.
        picture.AddText(text({x + 2, 3, std::min(right, x + settings_.PixelsPerHour), TimeHeaderHeight - 2},
                             label, RangeTextSize, BlackColour, metrics));
    }
    picture.AddLine({0, TimeHeaderHeight}, {right, TimeHeaderHeight}, Frame);
    // The start date goes in the header column, above the row headers, in a smaller size of 8.
    picture.AddText(text({4, 3, HeaderWidth - 4, TimeHeaderHeight - 2},
                         "Start Date: " + settings_.DisplayStart.Format(StartPattern), 8, BlackColour,
                         metrics));
}

void DateRangeChart::addRow(ChartPicture& chart, int32_t row, const ChartRow& content,
                            const FontMetrics& metrics) const {
    const bool selected = row == settings_.SelectedRow;
    const int32_t top = RowTop(row);
    // The frame spans the row only up to the visible end of the time area.
    chart.Picture.AddRectangle({0, top, visibleRight(), top + RowHeight}, selected ? SelectedFrame : Frame);
    chart.Picture.AddText(text({4, top + 5, HeaderWidth - 4, top + RowHeight - 2}, content.Header,
                               HeaderTextSize, selected ? RedColour : BlackColour, metrics));
    chart.Picture.AddLine({HeaderWidth, top}, {HeaderWidth, top + RowHeight}, Frame);
    // The index passed is the range's position in content.Ranges. RangeArea.Range and the selected
    // and hovered indices are compared against it.
    for (size_t index = 0; index < content.Ranges.size(); ++index)
        addRange(chart, row, static_cast<int32_t>(index), content.Ranges[index], metrics);
}

void DateRangeChart::addRange(ChartPicture& chart, int32_t row, int32_t index, const ChartRange& range,
                              const FontMetrics& metrics) const {
    const int32_t top = RowTop(row);
    const int32_t middle = top + RowHeight / 2;
    const int32_t edge = visibleRight();
    const int32_t start = clampToInt(XOf(range.Start));
    const int32_t end = clampToInt(XOf(range.End));
    // The hit rectangles are kept even for a range out of view: the right handle of a range going on
    // past the edge lies outside the view, where no pointer reaches it.
    const int32_t bodyRight = end > edge ? edge : end - 3;
    chart.Areas.push_back({row,
                           index,
                           {start - 1, top, start + 2, top + RowHeight},
                           {end - 2, top, end + 1, top + RowHeight},
                           {start + 3, top, bodyRight, top + RowHeight}});
    // A range wholly left of the time area or right of the edge keeps its hit areas but is not
    // painted.
    if (end < HeaderWidth || start >= edge)
        return;

    const bool selected = row == settings_.SelectedRow && index == settings_.SelectedRange;
    const bool hovered = row == settings_.HoveredRow && index == settings_.HoveredRange;
    // Selection overrides hover, and hover overrides the range's own pen.
    const Colour pen = selected ? RedColour : hovered ? BlueColour : range.Pen;
    // The drawn span is cut to the time area so its lines stay out of the header column and off
    // the view's edge.
    const int32_t left = std::max(start, HeaderWidth);
    const int32_t right = std::min(end, edge);
    const int32_t textLeft = left + 3;
    // Upper sits in the row's top half and Lower in the bottom half. Both boxes end 2 pixels
    // before the cut end so the text stops before the end tick.
    chart.Picture.AddText(
        text({textLeft, top + 2, right - 2, middle - 1}, range.Upper, RangeTextSize, BlackColour, metrics));
    if (!range.Lower.empty())
        chart.Picture.AddText(text({textLeft, middle + 2, right - 2, top + RowHeight - 1}, range.Lower,
                                   RangeTextSize, BlackColour, metrics));
    // An end tick is drawn only when that end lies within the time area; the line between the ends
    // is 2 pixels wide.
    if (start >= HeaderWidth)
        chart.Picture.Primitives.emplace_back(
            LinePrimitive{{start, top + 3}, {start, top + RowHeight - 3}, pen, 1});
    chart.Picture.Primitives.emplace_back(LinePrimitive{{left, middle}, {right, middle}, pen, 2});
    if (end <= edge)
        chart.Picture.Primitives.emplace_back(
            LinePrimitive{{end, top + 3}, {end, top + RowHeight - 3}, pen, 1});
}

} // namespace mw
