/*
 * Checks DrawPictureBuilder, which renders a draw through a classDrawTemplate layout into a
 * DrawPicture of lines, texts, rectangles and images measured with font metrics. It also writes
 * geometry back: the draw's origin, box width and row height, each match's Display rectangle and
 * each layout object's Display. written() and segments() reduce the primitives to plain values, so
 * whole pictures compare in one assertion. The fixture pins the clock through a ScopedClock, adds
 * a venue and turns match times off, so information lines hold only the match id.
 */
#include "presentation/DrawPictureBuilder.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "unit/presentation/FixedFontMetrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace mw::test {
namespace {

using Object = classDrawTemplateObject;

// A text of the picture by what a reader sees: the words, where they start and how they are set.
struct Written {
    std::string text;
    int32_t x;
    int32_t y;
    bool bold;
    bool underline = false;

    // Compares all five fields, underline included.
    bool operator==(const Written&) const = default;
};

// gtest calls PrintTo to show a Written in failure messages.
void PrintTo(const Written& w, std::ostream* out) {
    *out << "{\"" << w.text << "\", " << w.x << ", " << w.y << (w.bold ? ", bold" : "")
         << (w.underline ? ", underlined" : "") << "}";
}

// The texts written left of `right` (all of them by default).
std::vector<Written> written(const DrawPicture& picture, int32_t right = INT32_MAX) {
    std::vector<Written> result;
    for (const TextPrimitive& text : picture.All<TextPrimitive>())
        if (text.Box.Left < right)
            result.push_back({text.Text, text.Box.Left, text.Box.Top, text.Style.Bold, text.Style.Underline});
    return result;
}

using Segment = std::tuple<int32_t, int32_t, int32_t, int32_t>;

std::vector<Segment> segments(const DrawPicture& picture, int32_t right = INT32_MAX) {
    std::vector<Segment> result;
    for (const LinePrimitive& line : picture.All<LinePrimitive>())
        if (line.From.X < right)
            result.emplace_back(line.From.X, line.From.Y, line.To.X, line.To.Y);
    return result;
}

class DrawPictureBuilderTest : public ::testing::Test {
protected:
    DrawPictureBuilderTest() {
        t.Name = "Open";
        // With times off the information line is just "(id) ".
        t.ShowMatchTimesOnDraws = false;
        venueID = t.AddVenue("Centre", "").VenueID;
    }

    // Teams 1 to 4: Bob Ray, Ann Lee, Cy Dunn and Dee Fox; as doubles, Bob Ray & Cy Dunn and Ann Lee &
    // Dee Fox.
    Event& event(int32_t eventType = Event::MensSingles) {
        Event& e = t.AddEvent("Men", t.StartDate, 0, 0, eventType);
        std::vector<int32_t> players;
        for (const auto& [first, last] :
             {std::pair{"Bob", "Ray"}, {"Ann", "Lee"}, {"Cy", "Dunn"}, {"Dee", "Fox"}})
            players.push_back(t.AddPlayer(first, last).PlayerID);
        // Doubles pair players 1 and 3, then 2 and 4, giving "Bob Ray & Cy Dunn" and "Ann Lee &
        // Dee Fox".
        if (Event::IsSinglesType(eventType)) {
            for (const int32_t player : players)
                e.AddTeam(0, player, 0);
        } else {
            e.AddTeam(0, players[0], players[2]);
            e.AddTeam(0, players[1], players[3]);
        }
        return e;
    }

    static Match& addMatch(Draw& draw, int32_t matchID, int32_t round, int32_t position) {
        return draw.Matches.Add(std::make_unique<Match>(draw, matchID, round, position));
    }

    Match& played(Match& match, int32_t team1, int32_t team2, int32_t winner,
                  const std::string& score) const {
        match.Team1ID = team1;
        match.Team2ID = team2;
        match.StartTime = DateTime::FromCalendar(2027, 6, 5, 9, 30);
        match.VenueID = venueID;
        match.WinnerTeamID = winner;
        match.Scores = score;
        return match;
    }

    // Two semi-finals, the final and the match for third place, all played; Bob Ray wins the draw.
    Draw& fourTeamKnockOut() {
        // Two rounds: the semi-finals at round 0, the final at round 1 position 0, and the
        // third-place match at round 1 position 2.
        Draw& draw = event().AddDraw("Main", 0, 0, Draw::KnockOut);
        draw.NumberOfRounds = 2;
        played(addMatch(draw, 1, 0, 0), 1, 2, 1, "6-1 6-2");
        played(addMatch(draw, 2, 0, 1), 3, 4, 4, "6-3 6-4");
        Match& final = played(addMatch(draw, 3, 1, 0), 1, 4, 1, "7-5 6-4");
        final.FeederMatch1ID = 1;
        final.FeederMatch2ID = 2;
        Match& third = played(addMatch(draw, 4, 1, 2), 2, 3, 3, "6-0 6-0");
        third.ThirdPlaceMatch = true;
        third.FeederMatch1ID = 1;
        third.FeederMatch2ID = 2;
        draw.WinnerTeamID = 1;
        return draw;
    }

    DrawPicture build(Draw& draw, const PictureSettings& settings = {}) {
        // A fresh builder each time, writing Display rectangles into the fixture's layout, which
        // the tests then read back.
        return DrawPictureBuilder(metrics).Build(draw, layout, settings);
    }

    // scoped is built from clock, so clock is declared first; while the fixture lives the time
    // reads 09:00 on 5 June 2027.
    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    int32_t venueID = 0;
    classDrawTemplate layout;
    FixedFontMetrics metrics;
};

// At 100 percent: boxes 200 wide, rows 70 high, text gap 3, outer gap 2, characters 16 high, text step 19.
// The default layout puts the draw area at the origin.
TEST_F(DrawPictureBuilderTest, FourTeamKnockOutWithThirdPlaceMatchDrawsBracketsAndWinnerLine) {
    Draw& draw = fourTeamKnockOut();
    const DrawPicture picture = build(draw);
    // The semi-final brackets run from 35 to 105 and from 175 to 245, half a row inside each
    // 140-pixel pair. The final spans 70 to 210 between x 200 and 400, and its middle, 140,
    // carries the winner's line out to 600. The draw area becomes 600 by 350 at the origin.
    EXPECT_EQ(segments(picture),
              (std::vector<Segment>{// semi-finals: brackets open on the left
                                    {0, 35, 200, 35},
                                    {200, 35, 200, 105},
                                    {200, 105, 0, 105},
                                    {0, 175, 200, 175},
                                    {200, 175, 200, 245},
                                    {200, 245, 0, 245},
                                    // final
                                    {200, 70, 400, 70},
                                    {400, 70, 400, 210},
                                    {400, 210, 200, 210},
                                    // third place: open on the right, a line back towards the semi-finals
                                    {400, 175, 600, 175},
                                    {600, 245, 400, 245},
                                    {400, 175, 400, 245},
                                    {400, 210, 210, 210},
                                    // the winner's line
                                    {400, 140, 600, 140}}));
    EXPECT_EQ(layout.Objects[0].Display, (Rect{0, 0, 600, 350}));
    EXPECT_EQ(draw.OriginX, 0);
    EXPECT_EQ(draw.OriginY, 0);
}

TEST_F(DrawPictureBuilderTest, KnockOutTextsStandAboveAndBelowTheirLines) {
    const DrawPicture picture = build(fourTeamKnockOut());
    // Each name sits one text step plus the gap above its line (35 − 22 = 13), and the winner's is
    // bold. Information and venue lines stand inside the bracket. A match's own score appears only
    // from the final on, 3 below its line. The third-place winner and score are repeated at 210,
    // on the line back towards the semi-finals.
    EXPECT_EQ(written(picture), (std::vector<Written>{// semi-final 1
                                                      {"Bob Ray", 3, 13, true},
                                                      {"Ann Lee", 3, 83, false},
                                                      {"(1) ", 3, 61, false},
                                                      {"Centre", 3, 43, false},
                                                      // semi-final 2
                                                      {"Cy Dunn", 3, 153, false},
                                                      {"Dee Fox", 3, 223, true},
                                                      {"(2) ", 3, 201, false},
                                                      {"Centre", 3, 183, false},
                                                      // final: its own score under its winner
                                                      {"7-5 6-4", 203, 73, true},
                                                      {"Bob Ray", 203, 48, true},
                                                      {"Dee Fox", 203, 188, false},
                                                      {"(3) ", 203, 131, false},
                                                      {"Centre", 203, 113, false},
                                                      // third place
                                                      {"Ann Lee", 403, 153, false},
                                                      {"6-0 6-0", 403, 248, true},
                                                      {"Cy Dunn", 403, 223, true},
                                                      {"(4) ", 403, 191, false},
                                                      {"Centre", 403, 210, false},
                                                      {"6-0 6-0", 210, 211, true},
                                                      {"Cy Dunn", 210, 195, true},
                                                      // the draw's winner and the final's score
                                                      {"Bob Ray", 403, 118, true},
                                                      {"7-5 6-4", 403, 143, false}}));
    // The third place's result is clipped into the width of the line back towards the semi-finals.
    const std::vector<TextPrimitive> texts = picture.All<TextPrimitive>();
    // Indexes 18 and 19 are the repeated third-place score and winner; both end at 399, one short
    // of the third-place box at 400.
    EXPECT_EQ(texts[18].Box, (Rect{210, 211, 399, 227}));
    EXPECT_EQ(texts[19].Box, (Rect{210, 195, 399, 209}));
}

TEST_F(DrawPictureBuilderTest, SelectedAndMarkedMatchesAreDrawnInTheirColours) {
    Draw& draw = fourTeamKnockOut();
    draw.SelectedMatch = draw.FindMatch(3);
    draw.MarkedMatch = draw.FindMatch(1);
    std::vector<Colour> pens;
    for (const LinePrimitive& line : build(draw).All<LinePrimitive>())
        pens.push_back(line.Pen);
    // The marked match 1 is blue and the selected final red. Lines come match by match, so the
    // first three are match 1's and the seventh to ninth the final's.
    const std::vector<Colour> expected = {BlueColour,  BlueColour,  BlueColour,  BlackColour, BlackColour,
                                          BlackColour, RedColour,   RedColour,   RedColour,   BlackColour,
                                          BlackColour, BlackColour, BlackColour, BlackColour};
    EXPECT_EQ(pens, expected);
}

TEST_F(DrawPictureBuilderTest, PointsFindTheMatchWhoseAreaHoldsThem) {
    Draw& draw = fourTeamKnockOut();
    const DrawPicture picture = build(draw);
    struct Case {
        Point point;
        int32_t matchID;
    };
    // x 0 misses the first semi while x 1 hits it, and y 13, the first name's top, misses while 14
    // hits. The gap between the semis at 120 and the space above the final at 30 belong to no
    // match; 0 means none.
    const std::vector<Case> cases = {
        {{100, 50}, 1},  {{1, 14}, 1},    {{0, 50}, 0},   {{100, 13}, 0},  {{100, 120}, 0},
        {{199, 246}, 2}, {{300, 100}, 3}, {{300, 30}, 0}, {{500, 200}, 4}, {{500, 120}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture.MatchAt(c.point), c.matchID) << c.point.X << ", " << c.point.Y;
    // The final's area spans 201 to 400 across and 49 to 212 down, names included.
    EXPECT_EQ(draw.FindMatch(3)->Display, (Rect{201, 49, 400, 212}));
}

// Rows are rounds and columns positions; only the cell above the diagonal is played.
TEST_F(DrawPictureBuilderTest, RoundRobinFramesEveryCellAndCrossesOutTheUnplayedOnes) {
    // Doubles teams in two rounds, so four cells.
    Draw& draw = event(Event::MensDoubles).AddDraw("Group", 0, 0, Draw::RoundRobin);
    draw.NumberOfRounds = 2;
    addMatch(draw, 1, 0, 0);
    played(addMatch(draw, 2, 0, 1), 1, 2, 1, "6-2 6-2");
    addMatch(draw, 3, 1, 0);
    addMatch(draw, 4, 1, 1);
    const DrawPicture picture = build(draw);

    std::vector<Rect> frames;
    for (const RectanglePrimitive& frame : picture.All<RectanglePrimitive>())
        frames.push_back(frame.Box);
    // Every cell gets a 200-pixel frame, listed row by row.
    EXPECT_EQ(frames, (std::vector<Rect>{
                          {0, 0, 200, 200}, {200, 0, 400, 200}, {0, 200, 200, 400}, {200, 200, 400, 400}}));
    // The grid: what lies left of its right edge (the standings follow beside it).
    EXPECT_EQ(segments(picture, 400), (std::vector<Segment>{{0, 0, 200, 200},
                                                            {0, 200, 200, 0},
                                                            {0, 200, 200, 400},
                                                            {0, 400, 200, 200},
                                                            {200, 200, 400, 400},
                                                            {200, 400, 400, 200}}));
    // The winner's players underlined in bold with the score below; the loser's from the bottom up.
    EXPECT_EQ(written(picture, 400), (std::vector<Written>{{"Bob Ray", 203, 3, true, true},
                                                           {"Cy Dunn", 203, 25, true, true},
                                                           {"6-2 6-2", 203, 44, true},
                                                           {"Ann Lee", 203, 178, false},
                                                           {"Dee Fox", 203, 156, false},
                                                           {"(2) ", 203, 81, false},
                                                           {"Centre", 203, 100, false}}));
    EXPECT_EQ(picture.MatchAt({250, 50}), 2);
    EXPECT_EQ(picture.MatchAt({50, 250}), 3);

    // Beside the grid, after a gap: the standings with a bold header underlined, the winner first; the
    // draw area grows by them.
    const std::vector<Written> standings = written(picture);
    // The first seven texts belong to the grid; the rest form a table of seven columns over a
    // header and two team rows, 21 texts.
    const std::vector<Written> table(standings.begin() + 7, standings.end());
    ASSERT_EQ(table.size(), 21u);
    // The table starts 8 past the grid's right edge, at 408, with rows 19 apart; index 12, four
    // columns after the winner's name, reads 2-0 after 6-2 6-2.
    EXPECT_EQ(table[0], (Written{"#", 408, 0, true}));
    EXPECT_EQ(table[2].text, "Played");
    EXPECT_EQ(table[8], (Written{"Bob Ray & Cy Dunn", 421, 19, false}));
    EXPECT_EQ(table[12].text, "2-0");
    EXPECT_EQ(table[15], (Written{"Ann Lee & Dee Fox", 421, 38, false}));
    const Rect area = layout.Objects[0].Display;
    // The header's underline is the picture's last line and runs to the area's right edge.
    EXPECT_EQ(segments(picture).back(), (Segment{408, 18, area.Right, 18}));
    // The right edge is set to 0 so that only left, top and bottom are compared.
    EXPECT_EQ((Rect{area.Left, area.Top, 0, area.Bottom}), (Rect{0, 0, 0, 400}));
    EXPECT_GT(area.Right, 700);
}

TEST_F(DrawPictureBuilderTest, RankedTeamsAreListedWithALineUnderEach) {
    Draw& draw = fourTeamKnockOut();
    draw.Owner->Teams[0].Rank = 2;
    draw.Owner->Teams[2].Rank = 1;
    Object& rankings = layout.AddObject(Object::TypeRankings, {10, 10, 210, 100});
    // Anchored left and top, the object moves to the origin and is sized to its content: 77 wide
    // for the widest name, and 2 × (3 + 16) = 38 high.
    rankings.AnchorLeft = 1;
    rankings.AnchorTop = 1;
    const DrawPicture picture = build(draw);

    // As wide as the widest name, one text gap and one character height per team.
    EXPECT_EQ(rankings.Display, (Rect{0, 0, 77, 38}));
    std::vector<Written> ranked;
    for (const Written& w : written(picture)) {
        if (w.x == 0)
            ranked.push_back(w);
    }
    // Ranked teams come in team order, not rank order, 22 apart.
    EXPECT_EQ(ranked, (std::vector<Written>{{"Bob Ray (2)", 0, 0, false}, {"Cy Dunn (1)", 0, 22, false}}));
    const std::vector<Segment> lines = segments(picture);
    EXPECT_EQ(std::vector<Segment>(lines.begin(), lines.begin() + 2),
              (std::vector<Segment>{{0, 19, 200, 19}, {0, 41, 200, 41}}));
}

TEST_F(DrawPictureBuilderTest, RankingsAreOnlyListedForAMainDrawWithMatches) {
    Draw& draw = fourTeamKnockOut();
    draw.Owner->Teams[0].Rank = 1;
    layout.AddObject(Object::TypeRankings, {10, 10, 210, 100});
    const auto listsRanks = [&](Draw& d) {
        for (const Written& w : written(build(d))) {
            if (w.text == "Bob Ray (1)" && w.x == 0)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listsRanks(draw));
    Draw& sub = draw.Owner->AddDraw("Plate", 1, draw.DrawID, Draw::KnockOut);
    addMatch(sub, 5, 0, 0);
    // A sub-draw with a match lists no ranks, and neither does a main draw without matches.
    EXPECT_FALSE(listsRanks(sub));
    Draw& empty = draw.Owner->AddDraw("Empty", 0, 0, Draw::KnockOut);
    EXPECT_FALSE(listsRanks(empty));
}

TEST_F(DrawPictureBuilderTest, ZoomSetsTheBoxSizeAndFontForThePictureOnly) {
    struct Case {
        double zoomX, zoomY, fontZoom;
        int32_t drawType;
        int32_t boxWidth, rowHeight, fontSize;
    };
    // At 100 percent the box is 200 wide, the knock-out row 70 high and the font size 10. Zooms of
    // 150 and 50 give 300 and 35, and font zooms of 150 and 19.9 give 15 and 1. A round-robin row
    // is 200 at 100 percent, so 150 gives 300, while the draw's ScaleX and ScaleY stay 100.
    const std::vector<Case> cases = {
        {100, 100, 100, Draw::KnockOut, 200, 70, 10},
        {150, 50, 150, Draw::KnockOut, 300, 35, 15},
        {99.9, 100, 19.9, Draw::KnockOut, 198, 70, 1},
        {50, 150, 100, Draw::RoundRobin, 100, 300, 10},
    };
    Event& e = event();
    for (const Case& c : cases) {
        Draw& draw = e.AddDraw("D", 0, 0, c.drawType);
        draw.NumberOfRounds = 1;
        played(addMatch(draw, 9, 0, 0), 1, 2, 0, "");
        // The point comes first, then the horizontal, vertical and font zooms.
        const DrawPicture picture = build(draw, {{0, 0}, c.zoomX, c.zoomY, c.fontZoom});
        EXPECT_EQ(draw.BoxWidth, c.boxWidth) << c.zoomX;
        EXPECT_EQ(draw.RowHeight, c.rowHeight) << c.zoomY;
        EXPECT_EQ(picture.All<TextPrimitive>().front().Style.Size, c.fontSize) << c.fontZoom;
        EXPECT_EQ(picture.All<TextPrimitive>().front().Style.Face, "Times New Roman");
        EXPECT_EQ(draw.ScaleX, 100);
        EXPECT_EQ(draw.ScaleY, 100);
    }
}

TEST_F(DrawPictureBuilderTest, TitleTextAndImageObjectsArePaintedInTheirRectangles) {
    Draw& draw = fourTeamKnockOut();
    Object& title = layout.AddObject(Object::TypeTitle, {10, 10, 100, 30});
    Object& text = layout.AddObject(Object::TypeText, {10, 40, 110, 70});
    text.Text = "one two three four";
    // Bytes that are no bitmap leave the image at its designed size.
    Object& image = layout.AddObject(Object::TypeImage, {300, 10, 340, 30});
    image.ImageData = {'B', 'M'};
    for (Object* object : {&title, &text, &image}) {
        object->AnchorLeft = 1;
        object->AnchorTop = 1;
    }
    // With the point (5, 5), the image and the title land 5 up and left of their designed
    // rectangles.
    const DrawPicture picture = build(draw, {{5, 5}, 100, 100, 100});

    // Painted from the back of the list: the image first, then the text, then the title.
    const std::vector<ImagePrimitive> images = picture.All<ImagePrimitive>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Target, (Rect{295, 5, 335, 25}));
    const std::vector<TextPrimitive> texts = picture.All<TextPrimitive>();
    ASSERT_GE(texts.size(), 3u);
    // The text wraps between words: "one two" at 41, and "three four" one character height lower,
    // at 57.
    EXPECT_EQ(texts[0].Text, "one two");
    EXPECT_EQ(texts[0].Box, (Rect{11, 41, 99, 57}));
    EXPECT_EQ(texts[1].Text, "three four");
    EXPECT_EQ(texts[1].Box.Top, 57);
    // "Open - Men - Main" does not fit 90 pixels: it is cut, and kept whole for a tooltip.
    EXPECT_EQ(texts[2].Text, "Open - Men - Main");
    EXPECT_EQ(texts[2].Shown, std::string("Open - Men ") + Ellipsis);
    EXPECT_EQ(texts[2].Box, (Rect{5, 5, 95, 21}));
    EXPECT_EQ(draw.OriginX, 115);
    EXPECT_EQ(draw.OriginY, 195);
    EXPECT_EQ(picture.Bounds, (Rect{5, 5, 715, 545}));
}

} // namespace
} // namespace mw::test
