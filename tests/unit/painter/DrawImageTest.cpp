#include "painter/DrawImage.h"

#include "model/Tournament.h"
#include "model/classDrawTemplate.h"

#include <gtest/gtest.h>

#include <memory>

namespace mw {
namespace {

// Two semi-finals of four players and the final between their winners, still to be played.
class DrawImageTest : public ::testing::Test {
protected:
    DrawImageTest() {
        Event& event = t.AddEvent("Men", t.StartDate, 0, 0, Event::MensSingles);
        for (const char* name : {"Bob", "Ann", "Cy", "Dee"})
            event.AddTeam(0, t.AddPlayer(name, "Ray").PlayerID, 0);
        Draw& main = event.AddDraw("Main", 0, 0, Draw::KnockOut);
        main.NumberOfRounds = 2;
        addMatch(main, 1, 0, 0, 1, 2);
        addMatch(main, 2, 0, 1, 3, 4);
        Match& final = addMatch(main, 3, 1, 0, 0, 0);
        final.FeederMatch1ID = 1;
        final.FeederMatch2ID = 2;
        draw = &main;
    }

    static Match& addMatch(Draw& draw, int32_t matchID, int32_t round, int32_t position, int32_t team1,
                           int32_t team2) {
        Match& match = draw.Matches.Add(std::make_unique<Match>(draw, matchID, round, position));
        match.Team1ID = team1;
        match.Team2ID = team2;
        return match;
    }

    Tournament t;
    Draw* draw = nullptr;
    classDrawTemplate layout;
};

// The default layout holds the draw area alone: three rounds of boxes 200 wide and rows 70 high, with
// the first semi-final's upper line at y = 35 from x = 0 to 200.
TEST_F(DrawImageTest, KnockOutIsPaintedOnWhiteAtItsBounds) {
    const QImage image = DrawImage(*draw, layout);
    ASSERT_EQ(image.size(), QSize(600, 280));
    EXPECT_LT(qGray(image.pixel(100, 35)), 100) << "the bracket line";
    EXPECT_LT(qGray(image.pixel(200, 70)), 100) << "the bracket's upright";
    EXPECT_EQ(image.pixel(100, 60), qRgb(255, 255, 255)) << "inside the bracket";
    // Right of the final, below the winner's line, nothing is drawn.
    for (int y = 150; y < 280; ++y) {
        for (int x = 410; x < 600; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
}

TEST_F(DrawImageTest, ZoomGrowsThePicture) {
    EXPECT_EQ(DrawImage(*draw, layout, 200).size(), QSize(1200, 560));
    EXPECT_EQ(DrawImage(*draw, layout, 50).size(), QSize(300, 140));
}

} // namespace
} // namespace mw
