/*
 * Unit tests for the venue and court editing commands, run against a tournament built in the
 * fixture while a fixed clock is in force. Each command gets a scripted prompt object. That object
 * supplies the confirmation answers and the edit right, and it records the questions, messages,
 * undo labels and change notices the command produces. The tests then compare those records and
 * the tournament's venues, courts and draw ranges with the expected outcome.
 */
#include "commands/VenueEditing.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

using namespace VenueEditing;

// Two venues (the second with a court the scheduler does not use) and a draw whose range uses the first.
class VenueEditingTest : public ::testing::Test {
protected:
    // Hall gets two plain courts. Annex gets a singles-only court, a Next Available court and a
    // plain one. The first test expects these as court numbers 1, 2 and 3, with 2 left out when a
    // range moves to Annex.
    VenueEditingTest() {
        hall.AddCourt();
        hall.AddCourt();
        annex.AddCourt(Court::SinglesOnly);
        annex.AddCourt(Court::NextAvailable);
        annex.AddCourt();
        draw.DateRanges.Add(std::make_unique<DateRange>(draw, t.StartDate, DateTime::Forever(), &hall));
    }

    // Members initialise in declaration order, so the fixed clock and its scoped override exist
    // before the tournament is constructed.
    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    Venue& hall = t.AddVenue("Hall", "");
    Venue& annex = t.AddVenue("Annex", "");
    Draw& draw =
        t.AddEvent("Open", t.StartDate, 0, 0, Event::MensSingles).AddDraw("Main", 0, 0, Draw::KnockOut);
    ScriptedEditPrompts edit;
};

TEST_F(VenueEditingTest, DeletingAVenueInUseMovesItsRangesToTheFirstVenueLeft) {
    // Answering No leaves both venues in place, and the confirmation is the only question asked.
    edit.Answers = {false};
    EXPECT_FALSE(DeleteVenue(t, hall.VenueID, edit));
    EXPECT_EQ(t.Venues.size(), 2u);
    EXPECT_EQ(edit.Questions, std::vector<std::string>{"Are you sure you want to delete this venue?"});

    edit.Answers = {true};
    // Read before the delete so the later checks do not depend on the annex reference while the
    // venue list changes.
    const int32_t annexID = annex.VenueID;
    ASSERT_TRUE(DeleteVenue(t, hall.VenueID, edit));
    ASSERT_EQ(t.Venues.size(), 1u);
    const DateRange& range = draw.DateRanges[0];
    EXPECT_EQ(range.VenueID, annexID);
    // The courts of the venue the scheduler may use: not the "Next Available" one.
    EXPECT_EQ(range.Courts, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Delete Venue Hall"});
    EXPECT_EQ(edit.Notices, std::vector{ChangeNotice::TournamentChanged(true)});

    // The last venue goes: the range keeps no venue and no courts; a venue nobody used is told alone.
    edit.Notices.clear();
    ASSERT_TRUE(DeleteVenue(t, annexID, edit));
    EXPECT_EQ(range.VenueID, 0);
    EXPECT_TRUE(range.Courts.empty());
    // A new venue that no draw range uses: deleting it sends a delete notice for its own ID. That
    // ID is 3, so IDs keep counting even after both earlier venues are gone.
    Venue& spare = *NewVenue(t, edit);
    ASSERT_TRUE(DeleteVenue(t, spare.VenueID, edit));
    EXPECT_EQ(edit.Notices.back(), ChangeNotice::VenueChanged(ChangeNotice::Action::Delete, 3, true));
}

TEST_F(VenueEditingTest, CourtsNeedAVenueAndKeepCountingTheirIdentifiers) {
    EXPECT_EQ(NewCourt(nullptr, edit), nullptr);
    EXPECT_FALSE(DeleteCourt(nullptr, 1, edit));
    EXPECT_EQ(edit.Messages, std::vector<std::string>(2, "Please add a venue first"));

    // Court 2 goes and court 1 stays. The new court still gets ID 3, counting past the deleted
    // one, while its name "2" follows Hall's court count after the add.
    ASSERT_TRUE(DeleteCourt(&hall, 2, edit));
    Court* added = NewCourt(&hall, edit);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->CourtID, 3);
    EXPECT_EQ(added->Name, "2");
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Delete Court (2)"});
    // The delete, the add and the field change each send one update notice for Hall. Only the
    // delete records an undo label.
    SetField(*added, &Court::CourtType, Court::SinglesOnly, edit);
    EXPECT_EQ(edit.Notices,
              std::vector(3, ChangeNotice::VenueChanged(ChangeNotice::Action::Update, hall.VenueID, true)));

    // Without the edit right the command returns null and adds nothing, so Hall keeps its two
    // courts.
    edit.RightGranted = false;
    EXPECT_EQ(NewCourt(&hall, edit), nullptr);
    EXPECT_EQ(hall.Courts.size(), 2u);
}

} // namespace
} // namespace mw::test
