/*
 * Saves tournaments to bytes, loads them back and saves again, expecting identical bytes and
 * intact fields, including text with line breaks, non-ASCII names and times kept only to the
 * minute. Other tests load sample files in an old layout and expect every record to be written
 * back at its current version. They also expect a plain stored password to leave the file only as
 * a hash, and progress to be reported in a fixed order. LoadFailure returns an empty string when
 * the load succeeds. Any exception thrown from a progress callback during a save must come out as
 * the one save error.
 */
#include "support/LargeTournament.h"
#include "support/RecordingProgress.h"
#include "support/SampleFile.h"
#include "unit/persistence/PersistenceTest.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace mw::test {
namespace {

class RoundTripTest : public PersistenceTest {
protected:
    // Every record kind with non-default values, UTF-8 names, notes with line breaks, and times with
    // seconds where the file keeps only minutes.
    static std::unique_ptr<Tournament> Rich() {
        // The generated tournament supplies the bulk of the records, and the edits below add the
        // hard cases on top.
        auto t = LargeTournament::Build({.Players = 24, .Events = 5, .Matches = 40, .CourtsPerVenue = 4});
        Player& player = t->Players[0];
        player.FirstName = "Zo\xC3\xAB";
        player.LastName = "\xC5\x81ukasiewicz-M\xC3\xBCller \xE6\x97\xA5\xE6\x9C\xAC";
        player.Notes = "Needs a late start\r\nLeft-handed\r\n";
        // RestStart and StartTime get the same instant, but the checks below show that only
        // StartTime is cut to the minute.
        player.RestStart = At(2024, 6, 14, 10, 15, 42, 500);
        Match& match = t->Events[0].Draws[0].Matches[0];
        match.StartTime = At(2024, 6, 14, 10, 15, 42, 500);
        match.CourtStartTime = At(2024, 6, 14, 10, 20, 59, 999);
        match.Notes = "Umpire: Ng\r\nNew balls";
        t->Description = "Line one\r\nLine two\r\n";
        return t;
    }
};

TEST_F(RoundTripTest, ARichTournamentSavedAndLoadedSavesToTheSameBytes) {
    const auto source = Rich();
    const std::string saved = SaveBytes(*source);

    Tournament loaded;
    ASSERT_EQ(LoadFailure(loaded, saved), "");
    // Saving the loaded copy must give the very same bytes, which shows that no saved field is
    // lost or changed on the way back.
    EXPECT_TRUE(SameBytes(SaveBytes(loaded), saved));

    EXPECT_EQ(loaded.FileVersion, CurrentFileVersion);
    EXPECT_EQ(loaded.Name, source->Name);
    EXPECT_EQ(loaded.Description, "Line one\r\nLine two\r\n");
    EXPECT_EQ(loaded.WebReports, source->WebReports);
    EXPECT_EQ(loaded.TimePerMatch, source->TimePerMatch);
    EXPECT_TRUE(loaded.Security.PasswordMatches(LargeTournament::Password));
    ASSERT_EQ(loaded.Events.size(), source->Events.size());
    ASSERT_EQ(loaded.Players.size(), source->Players.size());
    ASSERT_EQ(loaded.Venues.size(), source->Venues.size());
    ASSERT_EQ(loaded.Costs.size(), source->Costs.size());

    const Player& player = loaded.Players[0];
    EXPECT_EQ(player.FirstName, "Zo\xC3\xAB");
    EXPECT_EQ(player.LastName, source->Players[0].LastName);
    EXPECT_EQ(player.Notes, "Needs a late start\r\nLeft-handed\r\n");
    EXPECT_EQ(player.RestStart, At(2024, 6, 14, 10, 15, 42, 500))
        << "a plain date-time keeps its milliseconds";
    EXPECT_EQ(player.Availability.size(), source->Players[0].Availability.size());
    EXPECT_EQ(player.Costs.size(), source->Players[0].Costs.size());
    for (size_t i = 0; i < loaded.Players.size(); ++i)
        EXPECT_DOUBLE_EQ(loaded.Players[i].AmountPaid, source->Players[i].AmountPaid) << "player " << i;
    for (size_t i = 0; i < loaded.Costs.size(); ++i)
        EXPECT_DOUBLE_EQ(loaded.Costs[i].Amount, source->Costs[i].Amount) << "cost " << i;

    const Event& event = loaded.Events[0];
    const Event& sourceEvent = source->Events[0];
    EXPECT_EQ(event.Teams.size(), sourceEvent.Teams.size());
    EXPECT_EQ(event.Exceptions.size(), sourceEvent.Exceptions.size());
    ASSERT_EQ(event.Draws.size(), sourceEvent.Draws.size());
    ASSERT_EQ(event.GeneratedDraws.size(), sourceEvent.GeneratedDraws.size());
    const Draw& draw = event.Draws[0];
    EXPECT_EQ(draw.Matches.size(), sourceEvent.Draws[0].Matches.size());
    EXPECT_EQ(draw.PrintSettings, sourceEvent.Draws[0].PrintSettings);
    // Without this check the comparison above could pass by matching two default print settings.
    EXPECT_NE(draw.PrintSettings, DrawPrintSettings{}) << "the rich tournament prints its draws its own way";
    ASSERT_EQ(draw.DateRanges.size(), sourceEvent.Draws[0].DateRanges.size());
    // The second range is checked so that its court list, and not only the number of ranges,
    // survives.
    EXPECT_EQ(draw.DateRanges[1].Courts, sourceEvent.Draws[0].DateRanges[1].Courts);
    const Match& match = draw.Matches[0];
    EXPECT_EQ(match.StartTime, At(2024, 6, 14, 10, 15)) << "start times are kept to the minute";
    EXPECT_EQ(match.CourtStartTime, At(2024, 6, 14, 10, 20));
    EXPECT_EQ(match.Notes, "Umpire: Ng\r\nNew balls");
    EXPECT_EQ(match.SchedulerNotes, sourceEvent.Draws[0].Matches[0].SchedulerNotes);
    EXPECT_EQ(match.Scores, sourceEvent.Draws[0].Matches[0].Scores);
}

TEST_F(RoundTripTest, ADeepCopySavesToTheSameBytesAsItsSource) {
    const auto source = Rich();
    // The copy constructor must carry everything that is saved, so the two saves come out
    // identical.
    Tournament copy(*source);
    EXPECT_TRUE(SameBytes(SaveBytes(copy), SaveBytes(*source)));
}

TEST_F(RoundTripTest, AnOldFileIsSavedWithEveryRecordAtItsCurrentVersion) {
    // A version 5 file holds version 1 of the player, match, cost and security records.
    Tournament t;
    // Values set after this load must survive a save and reload in which each of those records is
    // written at its current version.
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({.Versions = SampleFile::VersionsFor(5)}).Bytes()), "");
    t.Players[0].Phone = "555-0199";
    t.Players[0].PaymentType = "Cash";
    t.Players[0].AmountPaid = 7.25;
    t.Events[0].Draws[0].Matches[0].Notes = "added after the upgrade";
    t.Costs[0].Amount = 12.75;
    t.Security.TeamsTab = 1;
    t.Security.AvailabilityTab = 1;

    Tournament reloaded;
    ASSERT_EQ(LoadFailure(reloaded, SaveBytes(t)), "");

    EXPECT_EQ(reloaded.FileVersion, CurrentFileVersion);
    EXPECT_EQ(reloaded.Players[0].Version, PlayerRecordVersion);
    EXPECT_EQ(reloaded.Players[0].Phone, "555-0199");
    EXPECT_EQ(reloaded.Players[0].PaymentType, "Cash");
    EXPECT_DOUBLE_EQ(reloaded.Players[0].AmountPaid, 7.25);
    EXPECT_EQ(reloaded.Events[0].Draws[0].Matches[0].Version, MatchRecordVersion);
    EXPECT_EQ(reloaded.Events[0].Draws[0].Matches[0].Notes, "added after the upgrade");
    EXPECT_EQ(reloaded.Costs[0].Version, CostRecordVersion);
    EXPECT_DOUBLE_EQ(reloaded.Costs[0].Amount, 12.75);
    EXPECT_EQ(reloaded.Security.Version, SecurityRecordVersion);
    EXPECT_EQ(reloaded.Security.TeamsTab, 1);
    EXPECT_EQ(reloaded.Security.AvailabilityTab, 1);
}

TEST_F(RoundTripTest, APlainPasswordFromAnOldFileIsAcceptedAndSavedOnlyAsAHash) {
    Tournament t;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({.Password = "secret"}).Bytes()), "");
    EXPECT_TRUE(t.Security.PasswordMatches("secret"));
    EXPECT_FALSE(t.Security.PasswordMatches("Secret"));

    const std::string saved = SaveBytes(t);

    // The plain text must not appear anywhere in the saved bytes, and the stored value must be an
    // Argon2id hash string. The reloaded hash is compared as stored, so loading a hash must not
    // hash it again.
    EXPECT_EQ(saved.find("secret"), std::string::npos) << "the plain password reached the file";
    EXPECT_EQ(t.Security.Password.rfind("$argon2id$", 0), 0u);
    Tournament reloaded;
    ASSERT_EQ(LoadFailure(reloaded, saved), "");
    EXPECT_EQ(reloaded.Security.Password, t.Security.Password);
    EXPECT_TRUE(reloaded.Security.PasswordMatches("secret"));
    // A trailing space must not match, so the password check is exact.
    EXPECT_FALSE(reloaded.Security.PasswordMatches("secret "));
}

TEST_F(RoundTripTest, SavingReportsEachListAndAStepPerRecord) {
    Tournament t;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({}).Bytes()), "");
    // Seven records: one event, plus two players, two venues and two costs.
    const int records = 1 + 2 + 2 + 2; // events, players, venues, costs
    RecordingProgress progress;

    SaveBytes(t, true, &progress);

    // With 7 records the maximum is 13, and 12 steps are taken: 4 lists, 7 records and 1 at the
    // end.
    EXPECT_EQ(progress.Maximum, records + 6);
    EXPECT_EQ(progress.Steps, records + 5) << "a step per list, per record and one at the end";
    EXPECT_EQ(progress.Statuses,
              (std::vector<std::string>{"Saving Tournament Data", "Saving Events", "Saving Players",
                                        "Saving Venues", "Saving Costs", "Done Saving"}));
    EXPECT_GE(progress.EventRounds, 5);
}

TEST_F(RoundTripTest, LoadingReportsEachList) {
    Tournament t;
    RecordingProgress progress;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({}).Bytes(), &progress), "");
    EXPECT_EQ(progress.Statuses,
              (std::vector<std::string>{"Loading Tournament Data", "Loading Events", "Loading Players",
                                        "Loading Venues", "Loading Costs"}));
    EXPECT_GE(progress.Steps, 4);
}

// A progress window whose bar breaks at the given step.
class BreakingProgress : public RecordingProgress {
public:
    explicit BreakingProgress(int breakAt) : breakAt_(breakAt) {}
    // Counts steps as RecordingProgress does, then throws on the chosen one.
    void Step() override {
        if (++Steps == breakAt_)
            throw std::runtime_error("the bar broke");
    }

private:
    int breakAt_;
};

TEST_F(RoundTripTest, AnyFailureWhileSavingBecomesTheSaveError) {
    Tournament t;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({}).Bytes()), "");
    // Step 1 is the first, 3 falls in between and 12 is the last of the 12 steps this save takes,
    // so a failure at any point must come out as the save error.
    for (const int breakAt : {1, 3, 12}) {
        SCOPED_TRACE(breakAt);
        BreakingProgress progress(breakAt);
        try {
            SaveBytes(t, true, &progress);
            ADD_FAILURE() << "the save went through";
        } catch (const Error& error) {
            // The runtime_error is not an Error, yet it must arrive as one with this fixed
            // message.
            EXPECT_EQ(std::string(error.what()), "Error saving the tournament");
        }
    }
}

} // namespace
} // namespace mw::test
