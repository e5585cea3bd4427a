/*
 * Checks DateRangeChart, which turns ChartSettings and a per-row callback into a ChartPicture of
 * lines, texts, rectangles and pointer areas, and converts between pixels, times and rows. The
 * fixture gives one tournament player, Anna, an emptied availability list that each test fills
 * through range(). build() renders a single row taken from RowOf(anna) with fixed font metrics, so
 * every pixel position is predictable. rangeLines() keeps only the lines of the ranges themselves,
 * and the last test checks RowOf for a draw's date ranges with a colour table.
 */
#include "presentation/DateRangeChart.h"

#include "model/Court.h"
#include "model/Draw.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <memory>

namespace mw::test {
namespace {

// A week from Saturday 5 June 2027 00:00 at 60 pixels an hour, so 09:00 lies at 180 + 540 = 720.
class DateRangeChartTest : public ::testing::Test {
protected:
    // anna is a reference into t, and members are initialised in declaration order, so t has to
    // stay declared above anna.
    DateRangeChartTest() : anna(t.AddPlayer("Anna", "Smith")) {
        // Replaces the player's availability with a freshly constructed vector, so the chart shows
        // only the ranges a test adds.
        anna.Availability = PlayerStartEndDateVector();
    }

    // Every time falls on the chart's first day; at the fixture's scale at(12) lies at 180 + 720 =
    // 900.
    DateTime at(int hour, int minute = 0) const { return DateTime::FromCalendar(2027, 6, 5, hour, minute); }
    void range(DateTime start, DateTime end, bool available = true) {
        // Ranges keep the order they are added in, and that order is the range index that HitAt
        // and SelectedRange use.
        anna.Availability.Add(std::make_unique<PlayerDateRange>(anna, start, end, available));
    }
    ChartPicture build() const {
        const DateRangeChart chart(settings);
        // Asks for one row; the callback ignores the index and hands back Anna's row each time.
        return chart.Build(
            1, [this](int32_t) { return RowOf(anna); }, metrics);
    }
    static std::vector<LinePrimitive> rangeLines(const ChartPicture& chart) {
        // The frames and the time header are grey; the ranges are drawn in their own pens.
        std::vector<LinePrimitive> lines;
        for (const LinePrimitive& line : chart.Picture.All<LinePrimitive>()) {
            // A range's line starts right of the row header and below the time header, and is not
            // drawn in the frame pen.
            if (line.From.X >= DateRangeChart::HeaderWidth &&
                line.From.Y > DateRangeChart::TimeHeaderHeight && line.Pen != DateRangeChart::Frame)
                lines.push_back(line);
        }
        return lines;
    }

    Tournament t;
    Player& anna;
    // Starts on the chart's first day and spans 7 days at 60 pixels an hour; 1400 is the visible
    // right edge that a range going forever reaches in a later test.
    ChartSettings settings{DateTime::FromCalendar(2027, 6, 5), 7, 60, 0, 0, 1400, 400};
    FixedFontMetrics metrics;
    // Row 0 lies below the time header; its middle is where the range's line runs.
    const int32_t top = DateRangeChart::TimeHeaderHeight;
    // The handle rectangles run from top to top + 25, so 12 is about the middle of the row.
    const int32_t middle = top + 12;
};

TEST_F(DateRangeChartTest, ARangeIsDrawnFromItsStartToItsEndWithItsHandlesAround) {
    range(at(9), at(12));
    const ChartPicture chart = build();

    const std::vector<LinePrimitive> lines = rangeLines(chart);
    // Three lines in this order: the start tick, the range line itself two pixels wide, and the
    // end tick.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].From.X, 720);
    EXPECT_EQ(lines[0].To.X, 720);
    EXPECT_EQ(lines[1].From, (Point{720, middle}));
    EXPECT_EQ(lines[1].To, (Point{900, middle}));
    EXPECT_EQ(lines[1].PenWidth, 2);
    EXPECT_EQ(lines[2].From.X, 900);

    ASSERT_EQ(chart.Areas.size(), 1u);
    // The handles are narrow rectangles over the two end times, 719 to 722 around 720 and 898 to
    // 901 around 900, and the body fills the gap between them, 723 to 897; all three cover the
    // row's full height.
    EXPECT_EQ(chart.Areas[0].LeftHandle, (Rect{719, top, 722, top + 25}));
    EXPECT_EQ(chart.Areas[0].RightHandle, (Rect{898, top, 901, top + 25}));
    EXPECT_EQ(chart.Areas[0].Body, (Rect{723, top, 897, top + 25}));

    const std::vector<TextPrimitive> texts = chart.Picture.All<TextPrimitive>();
    const auto written = [&](const std::string& content) {
        return std::find_if(texts.begin(), texts.end(),
                            [&](const TextPrimitive& p) { return p.Text == content; });
    };
    // The range's label starts at the body's left edge in 7-point Times New Roman, and the row
    // header, the start date and the hour labels are written too.
    ASSERT_NE(written("Available"), texts.end());
    EXPECT_EQ(written("Available")->Box.Left, 723);
    EXPECT_EQ(written("Available")->Style.Size, 7);
    EXPECT_EQ(written("Available")->Style.Face, "Times New Roman");
    EXPECT_NE(written("Smith, Anna"), texts.end());
    EXPECT_NE(written("Start Date: Jun 05, 2027 00:00"), texts.end());
    EXPECT_NE(written("Sat 9 AM"), texts.end());
}

TEST_F(DateRangeChartTest, ARangeGoingForeverRunsToTheVisibleEdgeWithoutAnEndLine) {
    range(at(9), DateTime::Forever(), false);
    // Scrolling 300 pixels moves the 09:00 tick from 720 to 420.
    settings.ScrollX = 300;
    const ChartPicture chart = build();

    const std::vector<LinePrimitive> lines = rangeLines(chart);
    // With no end time there is no end tick, only the start tick and the line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].From.X, 420);
    EXPECT_EQ(lines[1].To, (Point{1400, middle}));
    // An unavailable range is drawn in grey.
    EXPECT_EQ(lines[1].Pen, (Colour{128, 128, 128}));
    EXPECT_EQ(chart.Areas[0].Body.Right, 1400);
    // The body stops at the visible edge and the right handle is placed beyond it.
    EXPECT_GT(chart.Areas[0].RightHandle.Left, 1400);
}

TEST_F(DateRangeChartTest, ThePointerFindsHandlesBeforeBodies) {
    // The second range lies inside the first one's time, so its handles sit on the first one's body.
    range(at(9), DateTime::Forever());
    range(at(12), at(14));
    const ChartPicture chart = build();

    struct Case {
        int32_t x, y;
        std::optional<RangeHit> expected;
    };
    // The second range runs from 900 (12:00) to 1020 (14:00), so at 900 and 1020 its handles win
    // over the first range's body, 950 hits its body, and 1100 lies past it on the first range's
    // body again. 700 is left of the first left handle and top + 25 is the first pixel below the
    // row. The second field is the range's index in the order added.
    const Case cases[] = {
        {720, middle, RangeHit{0, 0, RangePart::LeftHandle}},
        {800, top + 1, RangeHit{0, 0, RangePart::Body}},
        {900, middle, RangeHit{0, 1, RangePart::LeftHandle}},
        {1020, middle, RangeHit{0, 1, RangePart::RightHandle}},
        {950, middle, RangeHit{0, 1, RangePart::Body}},
        {1100, middle, RangeHit{0, 0, RangePart::Body}},
        {700, middle, std::nullopt},
        {800, top + 25, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chart.HitAt({c.x, c.y}), c.expected) << c.x << "," << c.y;
}

TEST_F(DateRangeChartTest, OnlyTheRowsInViewAreAskedForAndPainted) {
    struct Case {
        int32_t rows, scrollY, height, first, last;
    };
    // With 25-pixel rows a 250-pixel view below the header holds rows 0 to 9. Scrolled by 30, row
    // 0 (0 to 25) has gone and row 11 (275 to 300) reaches into view, so rows 1 to 11. Five rows
    // all fit in 600 pixels, and no rows give the empty pair (0, -1).
    const Case cases[] = {
        {2000, 0, DateRangeChart::TimeHeaderHeight + 250, 0, 9},
        {2000, 30, DateRangeChart::TimeHeaderHeight + 250, 1, 11},
        {5, 0, 600, 0, 4},
        {0, 0, 600, 0, -1},
    };
    for (const Case& c : cases) {
        // settings is a fixture member, so each case overwrites the previous case's scroll and
        // height.
        settings.ScrollY = c.scrollY;
        settings.ViewHeight = c.height;
        const DateRangeChart chart(settings);
        EXPECT_EQ(chart.VisibleRows(c.rows), std::make_pair(c.first, c.last)) << c.rows << "/" << c.scrollY;
        std::vector<int32_t> asked;
        chart.Build(
            c.rows,
            [&](int32_t row) {
                asked.push_back(row);
                return ChartRow{};
            },
            metrics);
        // The callback runs once per visible row and for no other row; with no rows it never runs.
        EXPECT_EQ(asked.size(), static_cast<size_t>(c.last - c.first + 1));
    }
}

TEST_F(DateRangeChartTest, PixelsAndTimesConvertAtTheChartsScale) {
    settings.ScrollX = 120;
    settings.ScrollY = 50;
    const DateRangeChart chart(settings);
    // At 60 pixels an hour a pixel is a minute: 09:00 at 720 less the 120 scrolled is 600, and
    // TimeAt maps 600 back to 09:00 and 630 to 09:30.
    EXPECT_EQ(chart.XOf(at(9)), 720 - 120);
    EXPECT_EQ(chart.TimeAt(600), at(9));
    EXPECT_EQ(chart.TimeAt(630), at(9, 30));
    // Row 3 starts 75 below the header, less the 50 scrolled. A point one pixel below the header
    // is content pixel 51, inside row 2 (50 to 75). Points above the header, or past the last of
    // the 10 rows, give -1.
    EXPECT_EQ(chart.RowTop(3), top + 75 - 50);
    EXPECT_EQ(chart.RowAt(top + 1, 10), 2);
    EXPECT_EQ(chart.RowAt(top - 1, 10), -1);
    EXPECT_EQ(chart.RowAt(top + 400, 10), -1);
}

TEST_F(DateRangeChartTest, TheSelectedRowIsFramedInMagentaWithARedHeaderAndItsSelectedRangeInRed) {
    range(at(9), at(12));
    settings.SelectedRow = 0;
    settings.SelectedRange = 0;
    const ChartPicture selected = build();
    // The first rectangle is the row's frame.
    EXPECT_EQ(selected.Picture.All<RectanglePrimitive>().front().Outline, DateRangeChart::SelectedFrame);
    // Index 1 of rangeLines is the range line between the two ticks.
    EXPECT_EQ(rangeLines(selected)[1].Pen, RedColour);
    for (const TextPrimitive& text : selected.Picture.All<TextPrimitive>()) {
        if (text.Text == "Smith, Anna") {
            EXPECT_EQ(text.Style.TextColour, RedColour);
        }
    }

    // Hovering alone keeps the usual frame and turns the range blue instead of red.
    settings.SelectedRow = -1;
    settings.HoveredRow = 0;
    settings.HoveredRange = 0;
    const ChartPicture hovered = build();
    EXPECT_EQ(hovered.Picture.All<RectanglePrimitive>().front().Outline, DateRangeChart::Frame);
    EXPECT_EQ(rangeLines(hovered)[1].Pen, BlueColour);
}

TEST(DateRangeChartRowTest, ADrawsRangeShowsItsRoundLevelAndItsVenuesSelectedCourts) {
    Tournament t;
    Venue& club = t.AddVenue("Club", "");
    club.AddCourt(Court::SinglesAndDoubles).Name = "Centre";
    club.AddCourt(Court::SinglesAndDoubles).Name = "Two";
    club.AddCourt(Court::SinglesAndDoubles).Name = "Three";
    Event& event = t.AddEvent("Open", DateTime::FromCalendar(2027, 6, 5), 0, 0, Event::MensSingles);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    // Replaces the draw's date ranges with a new vector so the one added below is its only range.
    draw.DateRanges = DateRangeVector();
    DateRange& range = draw.DateRanges.Add(
        std::make_unique<DateRange>(draw, DateTime::FromCalendar(2027, 6, 5, 9), DateTime::Forever(), &club));
    // Courts[1] is "Two", so the lower text lists only Centre and Three.
    range.RemoveCourt(club.Courts[1].CourtID);
    range.RoundLevel = 3;

    const std::array<Colour, 6> colours{Colour{1, 1, 1}, Colour{2, 2, 2}, Colour{3, 3, 3},
                                        Colour{4, 4, 4}, Colour{5, 5, 5}, Colour{6, 6, 6}};
    // The header joins event and draw names, the upper text names the round level and the lower
    // text names the venue with its remaining courts. Round level 3 takes the fourth colour of the
    // table.
    const ChartRow row = RowOf(draw, t, colours);
    EXPECT_EQ(row.Header, "Open - Main");
    ASSERT_EQ(row.Ranges.size(), 1u);
    EXPECT_EQ(row.Ranges[0].Upper, "Quater Finals");
    EXPECT_EQ(row.Ranges[0].Lower, "Club (Centre,Three)");
    EXPECT_EQ(row.Ranges[0].Pen, (Colour{4, 4, 4}));
}

} // namespace
} // namespace mw::test
