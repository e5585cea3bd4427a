/*
 * Tests importing players from CSV text. `PlayerCsvFile::Parse` splits the file into records.
 * `ImportCsv` checks the `PlayerNew` right, then adds players under one undo point until a record
 * fails. It keeps those already added and reports the failing line. `PreviewCsv` runs the same
 * conversion to show what each record would give, without touching the tournament.
 */
#include "commands/PlayerImport.h"

#include "model/Clock.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "support/NoticePrinting.h"

#include <gtest/gtest.h>

namespace mw::test {
namespace {

using namespace PlayerImport;

const std::string Lines = std::string(PlayerCsvFile::Header) +
                          "\n"
                          "Lee,Ann,Female,North,,\"12 High Street\",New York,,,,15/03/1990\n"
                          "Ray,Bob\n"
                          "Ode,Carl,male,,,,,,,,31/31/1990\n"
                          "Kim,Dee\n";

// A tournament with one player already, and an entry fee every player pays.
class PlayerImportTest : public ::testing::Test {
protected:
    PlayerImportTest() { t.AddCost("Entry", 10, 0, false, true); }

    FixedClock clock{DateTime::FromCalendar(2026, 12, 13)};
    ScopedClock scoped{clock};
    Tournament t;
    Player& existing = t.AddPlayer("Eve", "Old");
    ScriptedEditPrompts edit;
};

TEST_F(PlayerImportTest, ImportsUntilARecordFailsAndKeepsThePlayersBeforeIt) {
    const auto result = ImportCsv(t, PlayerCsvFile::Parse(Lines), DateOrder::DayMonthYear, edit);
    ASSERT_TRUE(result);
    // Ann and Bob are imported. Carl stops the import.
    EXPECT_EQ(result->Imported, 2);
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Import Players CSV File"});
    EXPECT_EQ(edit.Messages,
              std::vector<std::string>{"Error importing players files:\r\nLine 4: the birth date "
                                       "\"31/31/1990\" is not a date written YYYY-MM-DD or DD/MM/YYYY."});
    ASSERT_EQ(t.Players.size(), 3u);
    const Player& ann = t.Players[1];
    EXPECT_EQ(ann.PlayerID, 2);
    EXPECT_EQ(ann.LastFirstName(), "Lee, Ann");
    EXPECT_EQ(ann.City, "New York");
    EXPECT_EQ(ann.BirthDate, DateTime::FromCalendar(1990, 3, 15));
    EXPECT_EQ(t.Players[2].PlayerID, 3);
    // The record that failed took no number.
    EXPECT_EQ(t.NextPlayerID(), 4);
    // Imported players pay the entry cost like any other player.
    EXPECT_DOUBLE_EQ(ann.TotalCost(), 10);
    EXPECT_EQ(edit.Notices, (std::vector{ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, 2, true),
                                         ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, 3, true)}));
}

TEST_F(PlayerImportTest, WithoutTheRightNothingChanges) {
    edit.RightGranted = false;
    EXPECT_FALSE(ImportCsv(t, PlayerCsvFile::Parse(Lines), DateOrder::DayMonthYear, edit));
    // The right is checked once, before any player is made.
    EXPECT_EQ(edit.RightsChecked, std::vector<int32_t Security::*>{&Security::PlayerNew});
    EXPECT_TRUE(edit.UndoLabels.empty());
    EXPECT_EQ(t.Players.size(), 1u);
}

TEST_F(PlayerImportTest, ThePreviewShowsWhatTheRecordsWillGive) {
    const CsvPreview preview = PreviewCsv(PlayerCsvFile::Parse(Lines), DateOrder::DayMonthYear);
    // Every record gets a row, even after the failure. `Count` counts only those that would
    // import.
    ASSERT_EQ(preview.Rows.size(), 4u);
    EXPECT_EQ(preview.Count, 2);
    EXPECT_EQ(preview.Failure,
              "Line 4: the birth date \"31/31/1990\" is not a date written YYYY-MM-DD or DD/MM/YYYY.");
    const CsvPreview::Row& ann = preview.Rows[0];
    EXPECT_EQ(ann.Line, 2);
    EXPECT_EQ(ann.Columns[0], "Lee");
    EXPECT_EQ(ann.Columns[5], "12 High Street");
    EXPECT_EQ(ann.Columns[6], "New York");
    // Converted columns show what they became; a short record shows nothing for what it lacks.
    EXPECT_EQ(ann.Columns[2], "Female");
    // A converted birth date is shown in year-month-day form.
    EXPECT_EQ(ann.Columns[10], "1990-03-15");
    EXPECT_EQ(preview.Rows[1].Columns[2], "");
    // A date that fails to convert is shown as written.
    EXPECT_EQ(preview.Rows[2].Columns[10], "31/31/1990");
    EXPECT_EQ(t.Players.size(), 1u);
}

} // namespace
} // namespace mw::test
