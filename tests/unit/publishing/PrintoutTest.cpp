/*
 * Tests the printed-output layer. LayoutTablePages splits a PrintedTable into DrawPicture pages,
 * PageFor picks the page orientation, and PlaceScoreCards and LayoutScoreCards place and draw
 * score cards. BuildOrderOfPlay, PrintedOrderOfPlay, OrderOfPlayHTML, ScoreCardsFor and
 * PrintedReport turn a tournament into schedule and report tables. Pages are checked only through
 * their text primitives, which textsOf gathers and has searches, and FixedFontMetrics keeps the
 * measured sizes predictable. The order-of-play tests share a fixture that schedules two
 * first-round matches on one court on one day and leaves the final unplaced unless a test places
 * it.
 */
#include "publishing/OrderOfPlay.h"
#include "publishing/Reports.h"
#include "publishing/ScoreCards.h"
#include "publishing/TablePrintout.h"

#include "unit/presentation/FixedFontMetrics.h"
#include "unit/results/ResultFixture.h"

#include <map>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// Keeps the order in which All returns the primitives, and the first test relies on that order to
// check that rows run 1 to 40.
std::vector<std::string> textsOf(const DrawPicture& page) {
    std::vector<std::string> texts;
    for (const TextPrimitive& text : page.All<TextPrimitive>())
        texts.push_back(text.Shown);
    return texts;
}

// Matches whole strings only, so looking for "Page: 1" does not also match "Page: 12".
bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Rows are numbered from 1. With rows = 40, rows 5, 10, ..., 40 hold a CRLF-split note; row 10,
// for example, holds "first 10" and "second 10".
PrintedTable numberedTable(int rows) {
    PrintedTable table;
    table.Title = "Player Details";
    table.Captions = {"Name", "Notes"};
    for (int row = 1; row <= rows; ++row) {
        // Every fifth row holds two lines, which must stay on one page.
        const std::string notes =
            row % 5 == 0 ? "first " + std::to_string(row) + "\r\nsecond " + std::to_string(row) : "note";
        table.Rows.push_back({"Row " + std::to_string(row), notes});
    }
    return table;
}

// Pages short enough that the table breaks several times.
const PageGeometry shortPage{400, 300, 20};

// Checks on every page that the title band is on the first page only, that the captions, print
// date and page number are there, that each "second N" line shares a page with its "first N", and
// that no text box passes the bottom margin (300 - 20 = 280). It then checks that all 40 rows
// appear once, in order, across the pages.
TEST(TablePrintoutTest, EveryPageRepeatsTheCaptionsAndNumbersItselfWhileRowsStayWhole) {
    const FixedFontMetrics metrics;
    const PrintedTable table = numberedTable(40);
    const std::vector<DrawPicture> pages = LayoutTablePages(table, shortPage, metrics, "13-12-2026");
    // Needs at least three pages, so that a page which neither starts nor ends the table is also
    // checked.
    ASSERT_GT(pages.size(), 2u);

    std::vector<std::string> rowsInOrder;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::vector<std::string> texts = textsOf(pages[i]);
        EXPECT_EQ(has(texts, "Player Details"), i == 0)
            << "title band on the first page only, page " << i + 1;
        EXPECT_TRUE(has(texts, "Name") && has(texts, "Notes")) << "page " << i + 1;
        EXPECT_TRUE(has(texts, "Printed: 13-12-2026")) << "page " << i + 1;
        EXPECT_TRUE(has(texts, "Page: " + std::to_string(i + 1)));
        for (const std::string& text : texts) {
            if (text.rfind("Row ", 0) == 0)
                rowsInOrder.push_back(text);
            // The second line of a two-line cell is on the page of its first.
            if (text.rfind("second ", 0) == 0) {
                // "second " is 7 characters, so substr(7) of "second 15" is "15" and the partner
                // looked for is "first 15".
                EXPECT_TRUE(has(texts, "first " + text.substr(7))) << text;
            }
        }
        for (const TextPrimitive& text : pages[i].All<TextPrimitive>())
            EXPECT_LE(text.Box.Bottom, shortPage.Height - shortPage.Margin) << text.Text;
    }
    // Expecting exactly 40 also catches a row repeated at the top of the next page.
    ASSERT_EQ(rowsInOrder.size(), 40u);
    for (int row = 1; row <= 40; ++row)
        EXPECT_EQ(rowsInOrder[static_cast<size_t>(row - 1)], "Row " + std::to_string(row));
}

// A single cell of three 30-letter words cannot fit across a 400-wide page. Every text box must
// end by 400 - 20 = 380, and at least two drawn lines must start with x, y or z, which shows the
// cell was wrapped at its spaces.
TEST(TablePrintoutTest, ATooWideTableShrinksItsColumnsAndWrapsTheirText) {
    const FixedFontMetrics metrics;
    PrintedTable table;
    table.Title = "Venue Details";
    table.Captions = {"Name", "Information"};
    table.Rows.push_back(
        {"Centre", std::string(30, 'x') + " " + std::string(30, 'y') + " " + std::string(30, 'z')});
    const std::vector<DrawPicture> pages = LayoutTablePages(table, shortPage, metrics, "today");
    ASSERT_EQ(pages.size(), 1u);
    int wrapped = 0;
    for (const TextPrimitive& text : pages[0].All<TextPrimitive>()) {
        EXPECT_LE(text.Box.Right, shortPage.Width - shortPage.Margin) << text.Text;
        // A position of 0 means the line begins with one of the three letters. The title and
        // caption texts all begin with other letters, so they are not counted.
        wrapped += text.Text.find_first_of("xyz") == 0 ? 1 : 0;
    }
    EXPECT_GE(wrapped, 2);
}

// A table with no rows still gives one page carrying its captions and "Page: 1". Three short
// captions fit in portrait, while fourteen copies of "A long caption" make PageFor choose
// landscape.
TEST(TablePrintoutTest, AnEmptyTableStillPrintsItsPageAndWideOnesTurnToLandscape) {
    const FixedFontMetrics metrics;
    PrintedTable empty;
    empty.Title = "Event Winners";
    empty.Captions = {"Event", "Draw", "Winner"};
    const std::vector<DrawPicture> pages =
        LayoutTablePages(empty, PageGeometry::A4Portrait(), metrics, "today");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(textsOf(pages[0]), "Winner"));
    EXPECT_TRUE(has(textsOf(pages[0]), "Page: 1"));
    EXPECT_FALSE(PageFor(empty, metrics).Landscape());

    // The copy keeps the title and the empty rows, so only the caption width differs.
    PrintedTable wide = empty;
    wide.Captions.assign(14, "A long caption");
    EXPECT_TRUE(PageFor(wide, metrics).Landscape());
}

// PlaceScoreCards gives (page, top) pairs. Cards start at 20 and step 320 (20, 340, 660), so a
// card plus its gap takes 320. A third card at 660 fits a page 960 high but not one 959 high,
// where it goes to page 1 at 20. In blank mode the count is ignored: the first page is filled,
// three cards on A4. On a 40000-high page, 124 cards would fit by the step, yet placement stops at
// 100, the last at 20 + 99 * 320 = 31700.
TEST(ScoreCardsTest, CardsFollow20ApartAndANewPageStartsWhenTheNextWouldNotFit) {
    struct Case {
        const char* name;
        size_t cards;
        bool blank;
        // The page height handed to PlaceScoreCards as the second geometry value; the width is 794
        // and the margin 0.
        int32_t height;
        std::vector<std::pair<size_t, int32_t>> places;
    };
    std::vector<std::pair<size_t, int32_t>> hundred;
    for (int32_t card = 0; card < 100; ++card)
        hundred.emplace_back(0, 20 + card * 320);
    const std::vector<Case> cases = {
        {"one card", 1, false, 1123, {{0, 20}}},
        {"an A4 page holds three", 4, false, 1123, {{0, 20}, {0, 340}, {0, 660}, {1, 20}}},
        {"a third card that just fits", 3, false, 960, {{0, 20}, {0, 340}, {0, 660}}},
        {"a pixel short of the third", 3, false, 959, {{0, 20}, {0, 340}, {1, 20}}},
        {"a page shorter than a card still takes one", 2, false, 200, {{0, 20}, {1, 20}}},
        {"blank cards fill the first page", 7, true, 1123, {{0, 20}, {0, 340}, {0, 660}}},
        {"blank cards stop at a hundred", 0, true, 40000, hundred},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<size_t, int32_t>> places;
        // Only Page and Top are compared, so the case list checks where cards go and not their
        // size.
        for (const CardPlace& place : PlaceScoreCards(c.cards, {3, c.blank}, {794, c.height, 0}))
            places.emplace_back(place.Page, place.Top);
        EXPECT_EQ(places, c.places) << c.name;
    }
}

// The first option value sets the number of game boxes: 5 gives "Game 1" to "Game 5" and no "Game
// 6". On A4 no label may be elided. Blank mode with one card passed still draws the three cards a
// page holds, with empty fields and no participant names.
TEST(ScoreCardsTest, ACardNamesItsMatchAndHasABoxPerGame) {
    const FixedFontMetrics metrics;
    const std::vector<ScoreCard> cards = {{"Open", "12", "Centre", "Ann Lee", "Bob Ray"}};
    const std::vector<DrawPicture> pages =
        LayoutScoreCards(cards, {5, false}, PageGeometry::A4Portrait(), metrics);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> texts = textsOf(pages[0]);
    for (const char* text : {"Event: Open", "Match#: 12", "Court: Centre", "Ann Lee", "Bob Ray", " VS. ",
                             "Game 1", "Game 5", "Participant (Circle"})
        EXPECT_TRUE(has(texts, text)) << text;
    EXPECT_FALSE(has(texts, "Game 6"));
    for (const TextPrimitive& text : pages[0].All<TextPrimitive>())
        EXPECT_FALSE(text.Elided()) << text.Text;

    const std::vector<DrawPicture> blank =
        LayoutScoreCards(cards, {3, true}, PageGeometry::A4Portrait(), metrics);
    ASSERT_EQ(blank.size(), 1u);
    const std::vector<std::string> blankTexts = textsOf(blank[0]);
    // Three "Event:" labels with nothing after them means three blank cards, matching the three
    // per A4 page in the placement test.
    EXPECT_EQ(std::count(blankTexts.begin(), blankTexts.end(), "Event:"), 3);
    EXPECT_FALSE(has(blankTexts, "Ann Lee"));
}

// Two singles events on two courts over two days; one match left unscheduled.
class OrderOfPlayTest : public ResultFixture {
protected:
    // Builds a venue "Club" whose two courts are renamed "Centre" and "Two", and generates a
    // four-team main draw. semi1 and semi2 are round 0 and the final is round 1. Both semis go on
    // court Two on 5 June, semi2 at 9:00 and semi1 at 10:30, and semi1 is played with team 1
    // winning. The final keeps no court or time here.
    OrderOfPlayTest() {
        Venue& club = t.AddVenue("Club", "");
        court1 = club.AddCourt().CourtID;
        court2 = club.AddCourt().CourtID;
        club.Courts[0].Name = "Centre";
        club.Courts[1].Name = "Two";
        Event& event = eventWithMain(4);
        generate(event);
        Draw& draw = event.Draws[0];
        semi1 = &at(draw, 0, 0);
        semi2 = &at(draw, 0, 1);
        final = &at(draw, 1, 0);
        // semi2 is placed before semi1 in the day, so the expected listing order (semi2 first)
        // follows the start time and not the draw position.
        place(*semi2, court2, DateTime::FromCalendar(2027, 6, 5, 9, 0));
        place(*semi1, court2, DateTime::FromCalendar(2027, 6, 5, 10, 30));
        // The score later appears as the listed Result, and the winning side is starred in the
        // Teams text.
        play(*semi1, semi1->Team1ID, "6-1 6-2");
    }

    // Sets venue, court and start together, always on the first venue, because the order of play
    // groups its entries by day, venue and court.
    void place(Match& match, int32_t court, DateTime start) {
        match.VenueID = t.Venues[0].VenueID;
        match.CourtID = court;
        match.StartTime = start;
    }

    int32_t court1 = 0, court2 = 0;
    Match* semi1 = nullptr;
    Match* semi2 = nullptr;
    Match* final = nullptr;
};

// With the final on Centre on 6 June, there are two days. On day one only court Two has matches,
// and Centre is left out. The first match shows its time plainly; the next is "Not before" its
// time and carries its result, with the winner marked by "*" just before " vs ".
TEST_F(OrderOfPlayTest, ListsEachCourtsDayInTimeOrderWithTheUnscheduledApart) {
    place(*final, court1, DateTime::FromCalendar(2027, 6, 6, 14, 0));
    const OrderOfPlay order = BuildOrderOfPlay(t);
    ASSERT_EQ(order.Days.size(), 2u);
    EXPECT_EQ(order.Days[0].Title, "Saturday 5 June 2027");
    ASSERT_EQ(order.Days[0].Courts.size(), 1u);
    const OrderOfPlayCourt& two = order.Days[0].Courts[0];
    EXPECT_EQ(two.Court, "Two");
    ASSERT_EQ(two.Matches.size(), 2u);
    EXPECT_EQ(two.Matches[0].MatchID, semi2->MatchID);
    EXPECT_EQ(two.Matches[0].Time, "9:00 am");
    EXPECT_EQ(two.Matches[1].Time, "Not before 10:30 am");
    EXPECT_EQ(two.Matches[1].Result, "6-1 6-2");
    EXPECT_NE(two.Matches[1].Teams.find("* vs "), std::string::npos) << two.Matches[1].Teams;
    EXPECT_EQ(order.Days[1].Courts[0].Court, "Centre");
    EXPECT_TRUE(order.Unscheduled.empty());

    // A day asked for keeps only that day.
    const OrderOfPlay sunday = BuildOrderOfPlay(t, DateTime::FromCalendar(2027, 6, 6, 18, 0));
    ASSERT_EQ(sunday.Days.size(), 1u);
    EXPECT_EQ(sunday.Days[0].Courts[0].Matches[0].MatchID, final->MatchID);
}

// With the final unplaced, it alone is listed apart, with an empty time. Its side from the
// unplayed semi2 reads "From (" plus that match's number.
TEST_F(OrderOfPlayTest, AMatchWithoutAScheduledStartIsListedApartWithNoTime) {
    const OrderOfPlay order = BuildOrderOfPlay(t);
    ASSERT_EQ(order.Unscheduled.size(), 1u);
    EXPECT_EQ(order.Unscheduled[0].MatchID, final->MatchID);
    EXPECT_EQ(order.Unscheduled[0].Time, "");
    EXPECT_NE(order.Unscheduled[0].Teams.find(" vs From ("), std::string::npos) << order.Unscheduled[0].Teams;
    // A played match whose time a new schedule cleared is not still to come.
    t.FindMatch(semi1->MatchID)->CourtID = 0;
    // Still one entry after semi1's court is cleared: a played match is not moved into the
    // unscheduled list.
    EXPECT_EQ(BuildOrderOfPlay(t).Unscheduled.size(), 1u);

    const PrintedTable printed = PrintedOrderOfPlay(order);
    // Headings holds one flag per row, and a flagged row's first cell carries the group title.
    ASSERT_EQ(printed.Rows.size(), printed.Headings.size());
    std::vector<std::string> headings;
    for (size_t row = 0; row < printed.Rows.size(); ++row) {
        if (printed.Headings[row])
            headings.push_back(printed.Rows[row][0]);
    }
    // Group titles are "day - venue - court", with the unscheduled group last under its own title.
    EXPECT_EQ(headings, std::vector<std::string>({"Saturday 5 June 2027 - Club - Two", "Not yet scheduled"}));
    const std::string html = OrderOfPlayHTML(order);
    EXPECT_NE(html.find("Not yet scheduled"), std::string::npos);
    // semi2's row ends its ID cell and opens the time cell with "9:00 am", and it comes before
    // semi1's "Not before" entry in the HTML.
    EXPECT_LT(html.find(std::to_string(semi2->MatchID) + "</td><td>9:00 am"),
              html.find("Not before 10:30 am"));
}

TEST_F(OrderOfPlayTest, ScoreCardsNameTheEventCourtAndSidesOfTheMatchesAsked) {
    // The cards follow the asked order; the unknown number 999 gives no card rather than an empty
    // one.
    const std::vector<ScoreCard> cards = ScoreCardsFor(t, {semi2->MatchID, 999, final->MatchID});
    ASSERT_EQ(cards.size(), 2u) << "an unknown number is left out";
    EXPECT_EQ(cards[0].Event, "Open Singles");
    EXPECT_EQ(cards[0].MatchNumber, std::to_string(semi2->MatchID));
    EXPECT_EQ(cards[0].Court, "Two");
    EXPECT_FALSE(cards[0].Participant1.empty());
    // An unplaced match gets an empty court, and its undecided side reads "From (n)", where n is
    // the number of the match that feeds it.
    EXPECT_EQ(cards[1].Court, "") << "the final is not scheduled";
    EXPECT_EQ(cards[1].Participant2, "From (" + std::to_string(semi2->MatchID) + ")");
}

TEST_F(OrderOfPlayTest, PrintedReportsUseTheirPrintedCaptions) {
    // Printed captions can differ from the on-screen ones. The Teams column is index 2 and joins
    // the sides with upper-case " VS ", unlike the order of play's " vs ".
    const PrintedTable matches = PrintedReport(t, ReportKind::MatchesAll);
    EXPECT_EQ(matches.Title, "Matches");
    EXPECT_EQ(matches.Captions,
              std::vector<std::string>({"ID", "Event", "Teams", "Start Date/Time", "Score"}));
    EXPECT_EQ(matches.Legend, "* is winner");
    ASSERT_FALSE(matches.Rows.empty());
    for (const auto& row : matches.Rows)
        EXPECT_NE(row[2].find(" VS "), std::string::npos) << row[2];

    const PrintedTable events = PrintedReport(t, ReportKind::EventDetails);
    EXPECT_EQ(events.Captions.front(), "Event");
    EXPECT_EQ(events.Captions[4], "Quater Finals");
    EXPECT_EQ(events.Captions.back(), "Start Date/Time");

    // The grouped reports name their event on its first row only.
    const PrintedTable teams = PrintedReport(t, ReportKind::EventTeams);
    ASSERT_GE(teams.Rows.size(), 2u);
    EXPECT_EQ(teams.Rows[0][0], "Open Singles");
    EXPECT_EQ(teams.Rows[1][0], "");
}

} // namespace
} // namespace mw::test
