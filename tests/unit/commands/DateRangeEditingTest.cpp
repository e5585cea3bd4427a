/*
 * Tests the date-range commands behind the schedule setup and availability charts: the validity
 * rule, whole-hour moves, time pickers, splitting, deleting, venue and court choice, round level
 * and row pasting. ChartFixture builds a tournament with two venues and installs a fixed clock
 * before the tournament is constructed. ChartRangeTest runs the shared operations once on a draw's
 * DateRanges and once on a player's Availability. Each command gets the fixture's
 * ScriptedEditPrompts, and the tests read its recorded Messages and UndoLabels alongside the range
 * fields to see whether a command ran or refused.
 */
#include "commands/DateRangeEditing.h"

#include "model/Clock.h"
#include "model/Error.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "scheduling/ScheduleLookups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace mw::test {
namespace {

using namespace DateRangeEditing;

// The exact text a refused split must leave as the only message in the prompts.
const char* const splitRefused = "This date range cannot be split.\r\nThe split sections would not be valid "
                                 "date ranges, they both must be at least an hour in length.";

// 5 June 2027 at the given time: the tournament's first day.
DateTime at(int hour, int minute = 0) {
    // Every test time falls on the same calendar day, so times compare by hour; at(0) is midnight,
    // the charts' display start.
    return DateTime::FromCalendar(2027, 6, 5, hour, minute);
}
// The End value of an open-ended range; no move or picker in these tests ever changes it.
const DateTime forever = DateTime::Forever();

// Courts are added in a fixed order: Hall gets a plain court, then a NextAvailable court at index
// 1, then a SinglesOnly court at index 2, and Annex gets one plain court. The venue tests index
// into Courts by those positions.
class ChartFixture : public ::testing::Test {
protected:
    ChartFixture() {
        Venue& hall = t.AddVenue("Hall", "");
        hall.AddCourt();
        hall.AddCourt(Court::NextAvailable);
        hall.AddCourt(Court::SinglesOnly);
        Venue& annex = t.AddVenue("Annex", "");
        annex.AddCourt();
    }

    // Each call adds a separate men's singles event holding one knock-out draw named Main. The
    // tests expect that draw to start with exactly one date range.
    Draw& newDraw(const std::string& name) {
        return t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles).AddDraw("Main", 0, 0, Draw::KnockOut);
    }

    // clock and scoped are declared before t, so members are constructed in that order and the
    // fixed 9:00 clock is in place before the Tournament is built.
    FixedClock clock{at(9)};
    ScopedClock scoped{clock};
    Tournament t;
    // Records the questions, messages and undo labels the commands produce; tests assign it {} to
    // start a clean record.
    ScriptedEditPrompts prompts;
    // The charts show the tournament's first day from midnight.
    const DateTime displayStart = at(0);
};

// The operations both charts share, run on draw ranges and on player ranges alike.
template <typename Range> class ChartRangeTest : public ChartFixture {
protected:
    // if constexpr picks the draw's DateRanges or the player's Availability at compile time, and
    // auto& lets each branch return its own container type.
    auto& ranges() {
        if constexpr (std::is_same_v<Range, DateRange>)
            return draw.DateRanges;
        else
            return player.Availability;
    }

    // The row's only range.
    Range& only(DateTime start, DateTime end) {
        // Clearing first means no range left over from an earlier case in the same test affects
        // the next one.
        ranges().Clear();
        Range& range = ranges().Add(std::make_unique<Range>(owner()));
        range.Start = start;
        range.End = end;
        return range;
    }

    // The row that owns the ranges, used to check that a split or new range points back at the
    // right owner.
    auto& owner() {
        if constexpr (std::is_same_v<Range, DateRange>)
            return draw;
        else
            return player;
    }

    // Initialised after the base fixture, so t already exists; each typed test builds both rows
    // but uses only the one matching Range.
    Draw& draw = newDraw("Open");
    Player& player = t.AddPlayer("Ann", "Smith");
};

using RangeTypes = ::testing::Types<DateRange, PlayerDateRange>;
// Every TYPED_TEST below runs twice, once with DateRange and once with PlayerDateRange.
TYPED_TEST_SUITE(ChartRangeTest, RangeTypes);

// A range is valid when it lasts at least 59 minutes 59 seconds and does not start before the
// display start. For example, 9:00 to 9:59:59 passes and one millisecond less fails. A forever end
// counts as valid.
TEST(DateRangeValidityTest, LastsAnHourLessASecondAndStartsInView) {
    const DateTime display = at(8);
    struct Case {
        const char* name;
        DateTime start, end;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"exactly 59:59 long", at(9), at(9, 59).AddSeconds(59), true},
        {"a millisecond shorter", at(9), at(9, 59).AddSeconds(59).AddMs(-1), false},
        {"an hour long", at(9), at(10), true},
        {"ends before it starts", at(10), at(9), false},
        {"starts at the display start", display, display.AddHours(1), true},
        {"starts a second before the display start", display.AddSeconds(-1), at(10), false},
        {"goes forever", at(9), forever, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display start here is 8:00, so a start of 7:59:59 fails even though the range is
        // long.
        EXPECT_EQ(IsValid(c.start, c.end, display), c.valid);
    }
}

// Each move shifts by whole hours and returns false, leaving the range untouched, when the result
// would fail IsValid. For example, moving the body of 2:00–5:00 left by 3 hours would start it at
// 23:00 the day before, which is before the midnight display start. Moving a start of 9:00 right
// by 2 hours onto an 11:00 end leaves zero length.
TYPED_TEST(ChartRangeTest, MovesByWholeHoursAndTakesBackInvalidSteps) {
    // Which edge of the bar is dragged; Body shifts both ends together.
    enum class Part { Start, End, Body };
    struct Case {
        const char* name;
        Part part;
        DateTime start, end;
        int32_t hours;
        DateTime startAfter, endAfter;
        bool moved;
    };
    // A forever range keeps its End through any body move, and its end handle never moves in
    // either direction.
    const std::vector<Case> cases = {
        {"body right", Part::Body, at(9), at(12), 2, at(11), at(14), true},
        {"body left", Part::Body, at(9), at(12), -3, at(6), at(9), true},
        {"body left of the display start", Part::Body, at(2), at(5), -3, at(2), at(5), false},
        {"body of a forever range moves its start only", Part::Body, at(9), forever, 2, at(11), forever,
         true},
        {"start to an hour before the end", Part::Start, at(9), at(11), 1, at(10), at(11), true},
        {"start onto the end", Part::Start, at(9), at(11), 2, at(9), at(11), false},
        {"start left of the display start", Part::Start, at(1), at(11), -2, at(1), at(11), false},
        {"start left", Part::Start, at(9), forever, -9, at(0), forever, true},
        {"end left to an hour after the start", Part::End, at(9), at(12), -2, at(9), at(10), true},
        {"end before the start", Part::End, at(9), at(12), -4, at(9), at(12), false},
        {"end right", Part::End, at(9), at(12), 5, at(9), at(17), true},
        {"forever end stays", Part::End, at(9), forever, 3, at(9), forever, false},
        {"forever end stays going left", Part::End, at(9), forever, -3, at(9), forever, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the row to one range with the case's own start and end.
        auto& range = this->only(c.start, c.end);
        bool moved = false;
        switch (c.part) {
        case Part::Start:
            moved = MoveStart(range, c.hours, this->displayStart, this->prompts);
            break;
        case Part::End:
            moved = MoveEnd(range, c.hours, this->displayStart, this->prompts);
            break;
        case Part::Body:
            moved = MoveBody(range, c.hours, this->displayStart, this->prompts);
            break;
        }
        EXPECT_EQ(moved, c.moved);
        EXPECT_EQ(range.Start, c.startAfter);
        EXPECT_EQ(range.End, c.endAfter);
    }
}

// The pickers set an absolute time and apply it only if the range stays valid. A start of 11:30
// before a 12:00 end leaves 30 minutes and is refused. An end of 9:30 after a 9:00 start is
// refused the same way, as is a start one minute before the display start.
TYPED_TEST(ChartRangeTest, PickersApplyOnlyValidTimesAndKeepTheForeverEnd) {
    auto& range = this->only(at(9), at(12));
    EXPECT_FALSE(SetStart(range, at(11, 30), this->displayStart, this->prompts));
    EXPECT_FALSE(SetEnd(range, at(9, 30), this->displayStart, this->prompts));
    EXPECT_FALSE(SetStart(range, this->displayStart.AddMinutes(-1), this->displayStart, this->prompts));
    EXPECT_EQ(range.Start, at(9));
    EXPECT_EQ(range.End, at(12));

    EXPECT_TRUE(SetStart(range, at(10), this->displayStart, this->prompts));
    EXPECT_TRUE(SetEnd(range, at(15), this->displayStart, this->prompts));
    EXPECT_EQ(range.Start, at(10));
    EXPECT_EQ(range.End, at(15));

    // On a forever range a new start is accepted, but any end is refused and the range keeps going
    // forever.
    auto& lasting = this->only(at(9), forever);
    EXPECT_TRUE(SetStart(lasting, at(13), this->displayStart, this->prompts));
    EXPECT_FALSE(SetEnd(lasting, at(18), this->displayStart, this->prompts));
    EXPECT_EQ(lasting.Start, at(13));
    EXPECT_EQ(lasting.End, forever);
}

// Split cuts one hour after the start and SplitAt cuts at a given time. The first part ends at the
// cut and the second starts one minute later, keeping the old end. For example, 9:00–11:01 becomes
// 9:00–10:00 and 10:01–11:01, exactly an hour long. The new part is appended to the row with the
// same owner, under a single undo label.
TYPED_TEST(ChartRangeTest, SplitLeavesAMinuteBetweenPartsOrRefusesShortParts) {
    struct Case {
        const char* name;
        DateTime start, end;
        // No pointer: the button's one-hour offset.
        std::optional<DateTime> pointer;
        DateTime firstEnd, secondStart;
    };
    const std::vector<Case> split = {
        {"button on a forever range", at(9), forever, {}, at(10), at(10, 1)},
        {"button leaves a second part of exactly an hour", at(9), at(11, 1), {}, at(10), at(10, 1)},
        {"pointer", at(9), forever, at(12, 30), at(12, 30), at(12, 31)},
    };
    for (const Case& c : split) {
        SCOPED_TRACE(c.name);
        // Reset per case so the undo-label and message checks see only this split.
        this->prompts = {};
        auto& range = this->only(c.start, c.end);
        auto* second = c.pointer ? SplitAt(range, *c.pointer, this->displayStart, this->prompts)
                                 : Split(range, this->displayStart, this->prompts);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(range.Start, c.start);
        EXPECT_EQ(range.End, c.firstEnd);
        EXPECT_EQ(second->Start, c.secondStart);
        EXPECT_EQ(second->End, c.end);
        EXPECT_EQ(second->Owner, &this->owner());
        // The second part is the row's last element, not inserted after the first by position.
        ASSERT_EQ(this->ranges().size(), 2u);
        EXPECT_EQ(&this->ranges().back(), second);
        EXPECT_EQ(this->prompts.UndoLabels, std::vector<std::string>{"Split Date/Time Range"});
        EXPECT_TRUE(this->prompts.Messages.empty());
    }

    struct Refusal {
        const char* name;
        DateTime start, end;
        std::optional<DateTime> pointer;
        DateTime display;
    };
    // Two hours splits into 9:00–10:00 and 10:01–11:00; the second part is 59 minutes, below the
    // minimum. A 9:30 pointer leaves a 30-minute first part, and an 8:00 pointer is before the
    // start. In the last case the display start of 9:30 makes the 9:00 first part invalid.
    const std::vector<Refusal> refused = {
        {"two hours: a 59-minute second part", at(9), at(11), {}, at(0)},
        {"pointer less than an hour after the start", at(9), forever, at(9, 30), at(0)},
        {"pointer before the start", at(9), forever, at(8), at(0)},
        {"first part starts before the display start", at(9), forever, {}, at(9, 30)},
    };
    for (const Refusal& c : refused) {
        SCOPED_TRACE(c.name);
        this->prompts = {};
        auto& range = this->only(c.start, c.end);
        auto* second = c.pointer ? SplitAt(range, *c.pointer, c.display, this->prompts)
                                 : Split(range, c.display, this->prompts);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(range.Start, c.start);
        EXPECT_EQ(range.End, c.end);
        EXPECT_EQ(this->ranges().size(), 1u);
        // A refused split records no undo label and shows exactly one message.
        EXPECT_TRUE(this->prompts.UndoLabels.empty());
        EXPECT_EQ(this->prompts.Messages, std::vector<std::string>{splitRefused});
    }
}

// Builds three ranges. Splitting 5 hours in gives 9:00–14:00 and 14:01–forever. Splitting the
// first again at its default hour gives 9:00–10:00 and 10:01–14:00. Deleting the middle range
// leaves the gap from 10:00 to 14:01 as it is.
TYPED_TEST(ChartRangeTest, DeleteLeavesAGapButNeverTheForeverRange) {
    auto& first = this->only(at(9), forever);
    // The optional last argument is the cut's offset from the start in milliseconds; five hours
    // instead of the default one.
    auto* lasting = Split(first, this->displayStart, this->prompts, 5 * DateTime::MsPerHour);
    ASSERT_NE(lasting, nullptr);
    auto* middle = Split(first, this->displayStart, this->prompts);
    ASSERT_NE(middle, nullptr);
    // Cleared so the checks below see only the delete's effects.
    this->prompts = {};

    EXPECT_TRUE(DeleteRange(*middle, Chart::Setup, this->prompts));
    ASSERT_EQ(this->ranges().size(), 2u);
    EXPECT_EQ(&this->ranges()[0], &first);
    EXPECT_EQ(first.End, at(10));
    EXPECT_EQ(this->ranges()[1].Start, at(14, 1));
    EXPECT_TRUE(this->prompts.Messages.empty());

    struct Case {
        Chart chart;
        const char* message;
    };
    // Each chart refuses to delete the forever range with its own wording.
    const std::vector<Case> cases = {
        {Chart::Setup, "You cannot delete the last date range.\r\nYou must have at least one date range "
                       "after generating a draw."},
        {Chart::Availability, "You cannot delete the last date range.\r\nThere must be at least one date "
                              "range that goes forever."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        this->prompts = {};
        EXPECT_FALSE(DeleteRange(*lasting, c.chart, this->prompts));
        EXPECT_EQ(this->ranges().size(), 2u);
        EXPECT_EQ(this->prompts.Messages, std::vector<std::string>{c.message});
        // The undo point is taken before the refusal.
        EXPECT_EQ(this->prompts.UndoLabels, std::vector<std::string>{"Delete Date/Time Range"});
    }
}

// The second part of a split draw range carries the same venue, court list and round level as the
// first.
TEST_F(ChartFixture, SplitDrawRangeCopiesVenueCourtsAndLevel) {
    Draw& draw = newDraw("Open");
    DateRange& range = draw.DateRanges[0];
    // Venues[1] is the Annex, so the range's court list becomes the Annex's one court.
    SelectVenue(range, t, t.Venues[1].VenueID, prompts);
    range.RoundLevel = 4;
    const DateRange* second = Split(range, displayStart, prompts);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->VenueID, t.Venues[1].VenueID);
    EXPECT_EQ(second->Courts, range.Courts);
    EXPECT_EQ(second->RoundLevel, 4);
}

// An unavailable range stays unavailable in both parts after a split. With no available range
// left, FitPlayerAvailability throws an Error whose text names the player.
TEST_F(ChartFixture, UnavailableRangeSurvivesSplitAndBlocksTheScheduler) {
    Player& player = t.AddPlayer("Ann", "Smith");
    PlayerDateRange& range = player.Availability[0];
    SetAvailable(range, false, prompts);
    const PlayerDateRange* second = SplitAt(range, at(15), displayStart, prompts);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Available);

    DateTime start = at(10);
    // Reaching the line after the call means no exception was thrown, which fails the test.
    try {
        FitPlayerAvailability(player, 30, start);
        FAIL() << "a player with no available range was fitted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Error trying to find next date range for player Ann Smith");
    }
}

// PasteRow replaces the target row with fresh copies of every source range, owned by the target.
// It leaves the source as it was and records one undo label.
TEST_F(ChartFixture, PasteReplacesEveryRangeOfTheTargetRow) {
    Draw& source = newDraw("Open");
    Draw& target = newDraw("Veterans");
    DateRange& sourceRange = source.DateRanges[0];
    SelectVenue(sourceRange, t, t.Venues[1].VenueID, prompts);
    sourceRange.RoundLevel = 2;
    // The source row now holds two ranges, so the paste must copy more than one.
    ASSERT_NE(Split(sourceRange, displayStart, prompts), nullptr);
    prompts = {};

    ASSERT_TRUE(PasteRow(&source, target, prompts));
    EXPECT_EQ(prompts.UndoLabels, std::vector<std::string>{"Paste Schedule Row"});
    ASSERT_EQ(target.DateRanges.size(), 2u);
    // Compared index by index, so the copies must keep the source's order.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DateRange& copy = target.DateRanges[i];
        const DateRange& original = source.DateRanges[i];
        EXPECT_NE(&copy, &original);
        EXPECT_EQ(copy.Owner, &target);
        EXPECT_EQ(copy.Start, original.Start);
        EXPECT_EQ(copy.End, original.End);
        EXPECT_EQ(copy.VenueID, original.VenueID);
        EXPECT_EQ(copy.Courts, original.Courts);
        EXPECT_EQ(copy.RoundLevel, 2);
    }
    EXPECT_EQ(source.DateRanges.size(), 2u);

    prompts = {};
    // Pasting a row onto itself or from a null source returns false, changes nothing and records
    // no undo label.
    EXPECT_FALSE(PasteRow(&target, target, prompts));
    EXPECT_FALSE(PasteRow(static_cast<const Draw*>(nullptr), target, prompts));
    EXPECT_EQ(target.DateRanges.size(), 2u);
    EXPECT_TRUE(prompts.UndoLabels.empty());
}

// The availability paste copies the single forever range with its unavailable flag and uses its
// own undo label.
TEST_F(ChartFixture, PasteAvailabilityRow) {
    Player& source = t.AddPlayer("Ann", "Smith");
    Player& target = t.AddPlayer("Bob", "Jones");
    SetAvailable(source.Availability[0], false, prompts);

    ASSERT_TRUE(PasteRow(&source, target, prompts));
    EXPECT_EQ(prompts.UndoLabels, std::vector<std::string>{"Paste Availability Row"});
    ASSERT_EQ(target.Availability.size(), 1u);
    EXPECT_EQ(target.Availability[0].Owner, &target);
    EXPECT_FALSE(target.Availability[0].Available);
    EXPECT_TRUE(target.Availability[0].GoesForever());

    prompts = {};
    EXPECT_FALSE(PasteRow(static_cast<const Player*>(nullptr), target, prompts));
    EXPECT_FALSE(PasteRow(&source, source, prompts));
    EXPECT_TRUE(prompts.UndoLabels.empty());
}

// SelectVenue ticks every court of the chosen venue except the NextAvailable one and drops courts
// of the previous venue. An unknown venue id clears both the venue and the courts.
TEST_F(ChartFixture, VenueCourtsAndRoundLevel) {
    const Venue& hall = t.Venues[0];
    const Venue& annex = t.Venues[1];
    // Index 1 is the court the fixture added with Court::NextAvailable.
    const Court& nextAvailable = hall.Courts[1];
    DateRange& range = newDraw("Open").DateRanges[0];

    SelectVenue(range, t, annex.VenueID, prompts);
    EXPECT_EQ(range.VenueID, annex.VenueID);
    EXPECT_EQ(range.Courts, std::vector<int32_t>{annex.Courts[0].CourtID});

    // The "Next Available" court is left out; the annex's court is gone.
    SelectVenue(range, t, hall.VenueID, prompts);
    EXPECT_EQ(range.Courts, (std::vector<int32_t>{hall.Courts[0].CourtID, hall.Courts[2].CourtID}));

    SetCourtTicked(range, hall.Courts[0], false, prompts);
    // Ticking the NextAvailable court leaves the list unchanged.
    SetCourtTicked(range, nextAvailable, true, prompts);
    EXPECT_EQ(range.Courts, std::vector<int32_t>{hall.Courts[2].CourtID});
    SetCourtTicked(range, hall.Courts[0], true, prompts);
    // A second tick of the same court adds nothing, and a re-ticked court goes to the end of the
    // list.
    SetCourtTicked(range, hall.Courts[0], true, prompts);
    EXPECT_EQ(range.Courts, (std::vector<int32_t>{hall.Courts[2].CourtID, hall.Courts[0].CourtID}));

    // No venue in the fixture has id 99, so the venue becomes 0 and the court list empties.
    SelectVenue(range, t, 99, prompts);
    EXPECT_EQ(range.VenueID, 0);
    EXPECT_TRUE(range.Courts.empty());

    // 5 is accepted. 6 and -1 return false and keep the stored level.
    EXPECT_TRUE(SetRoundLevel(range, 5, prompts));
    EXPECT_FALSE(SetRoundLevel(range, 6, prompts));
    EXPECT_FALSE(SetRoundLevel(range, -1, prompts));
    EXPECT_EQ(range.RoundLevel, 5);
}

} // namespace
} // namespace mw::test
