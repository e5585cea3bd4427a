#pragma once

#include "model/DateTime.h"
#include "presentation/DrawPicture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mw {

class Draw;
class FontMetrics;
class Player;
class Tournament;

// One range of a chart row as the chart paints it, whatever owns it: a draw's range shows its round
// level and its venue and courts, a player's range whether the player is available.
struct ChartRange {
    DateTime Start;
    DateTime End;
    std::string Upper;
    std::string Lower;
    Colour Pen = BlackColour;
};

// A row of the chart: its header and its ranges in the owner's list order, so that a range's index in
// the row is its index in the owner's list.
struct ChartRow {
    std::string Header;
    std::vector<ChartRange> Ranges;
};

// The labels of the round levels (0: round of 64 and above ... 5: finals) as the setup chart writes them.
inline constexpr std::array<const char*, 6> RoundLevelLabels = {
    "Round of 64 and above", "Round of 32", "Round of 16", "Quater Finals", "Semi Finals", "Finals"};

// The row of a player: "Available" or "Not Available" on each range.
ChartRow RowOf(const Player& player);
// The row of a draw: each range's round level, its venue with the selected courts, in its level's colour.
ChartRow RowOf(const Draw& draw, const Tournament& tournament, const std::array<Colour, 6>& levelColours);

enum class RangePart { LeftHandle, RightHandle, Body };

// Where a painted range lies, to turn a point back into the range and the part of it under the point.
struct RangeArea {
    int32_t Row = 0;
    int32_t Range = 0;
    Rect LeftHandle, RightHandle, Body;
};

struct RangeHit {
    int32_t Row = 0;
    int32_t Range = 0;
    RangePart Part = RangePart::Body;

    bool operator==(const RangeHit&) const = default;
};

// The chart as painted for one view position, with the ranges' hit rectangles.
struct ChartPicture {
    DrawPicture Picture;
    std::vector<RangeArea> Areas;

    // Handles are tested before bodies, so a handle lying on a neighbour's body still catches the
    // pointer; where ranges overlap, the one painted last (on top) is found.
    std::optional<RangeHit> HitAt(Point point) const;
};

// What the chart shows and where the view stands in it; every coordinate is in the view's pixels.
struct ChartSettings {
    DateTime DisplayStart;
    int32_t Days = 7;
    int32_t PixelsPerHour = 50;
    // Pixels of time scrolled off to the left and of rows scrolled off the top.
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    int32_t ViewWidth = 800;
    int32_t ViewHeight = 600;
    int32_t SelectedRow = -1;
    int32_t SelectedRange = -1;
    int32_t HoveredRow = -1;
    int32_t HoveredRange = -1;
};

// The date range chart of both the setup and the availability windows: a header column naming each
// row, a time header labelling the hours, and each row's ranges as lines from their start to their end.
// Only the rows in view are asked for and painted, so a chart of thousands of players stays quick.
class DateRangeChart {
public:
    static constexpr int32_t RowHeight = 25;
    static constexpr int32_t HeaderWidth = 180;
    static constexpr int32_t TimeHeaderHeight = 22;
    static constexpr int32_t RangeTextSize = 7;
    static constexpr int32_t HeaderTextSize = 9;
    static constexpr Colour SelectedFrame{255, 0, 255};
    static constexpr Colour Frame{192, 192, 192};

    explicit DateRangeChart(ChartSettings settings) : settings_(settings) {}

    const ChartSettings& Settings() const { return settings_; }
    // The full size of the chart, the view's scroll range.
    int32_t ContentWidth() const;
    static int32_t ContentHeight(int32_t rowCount);

    // Time and view pixels at the chart's scale; x may lie outside the view.
    int64_t XOf(DateTime moment) const;
    DateTime TimeAt(int32_t x) const;
    int32_t RowTop(int32_t row) const;
    // The row under the height y, or -1 above the rows or past the last one.
    int32_t RowAt(int32_t y, int32_t rowCount) const;
    // The first and last row in view; first > last when none is.
    std::pair<int32_t, int32_t> VisibleRows(int32_t rowCount) const;

    ChartPicture Build(int32_t rowCount, const std::function<ChartRow(int32_t row)>& rowAt,
                       const FontMetrics& metrics) const;

private:
    // Where the time area ends in the view: the chart's last hour or the view's edge, whichever is nearer.
    int32_t visibleRight() const;
    void addTimeHeader(DrawPicture& picture, const FontMetrics& metrics) const;
    void addRow(ChartPicture& chart, int32_t row, const ChartRow& content, const FontMetrics& metrics) const;
    void addRange(ChartPicture& chart, int32_t row, int32_t index, const ChartRange& range,
                  const FontMetrics& metrics) const;

    ChartSettings settings_;
};

} // namespace mw
