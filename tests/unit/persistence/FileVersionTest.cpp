/*
 * Checks the tournament reader against sample files for every file version from 1 to 9, and the
 * writer against the current version. SampleExpectations holds, for one file version, the value
 * each field must load as. It chooses between the sample's value and a new record's default by the
 * file version, or by the record versions the sample wrote. The parameterized tests load each
 * version whole, with decimal commas, and cut at every length. The other tests check that saving
 * reproduces the hand-built file byte for byte, that match-length lists of any length fill six
 * values, and that a header-only file leaves the lists alone.
 */
#include "support/SampleFile.h"
#include "unit/persistence/PersistenceTest.h"

#include <array>
#include <string>
#include <vector>

namespace mw::test {
namespace {

using Times = std::array<int32_t, 6>;

// The rights of the security record in file order, spelled out here rather than taken from the model.
const std::array<int32_t Security::*, 36> rightsInFileOrder = {
    &Security::TournamentTab,
    &Security::CostsTab,
    &Security::CostAdd,
    &Security::CostDelete,
    &Security::CostWizard,
    &Security::VenueTab,
    &Security::VenueNew,
    &Security::VenueDelete,
    &Security::CourtNew,
    &Security::CourtDelete,
    &Security::EventsTab,
    &Security::EventNew,
    &Security::EventDelete,
    &Security::DrawNew,
    &Security::DrawDelete,
    &Security::PlayersTab,
    &Security::PlayerNew,
    &Security::PlayerDelete,
    &Security::AvailabilityTab,
    &Security::TeamsTab,
    &Security::DrawTab,
    &Security::GenerateDraws,
    &Security::DrawSetWinner,
    &Security::AutoScheduleTab,
    &Security::GenerateSchedule,
    &Security::SchedulerTab,
    &Security::SchedulerSetWinner,
    &Security::SchedulerAssignMatch,
    &Security::SchedulerRemoveMatch,
    &Security::CheckInTab,
    &Security::CheckInCheckedIn,
    &Security::CheckInPaid,
    &Security::CheckInPrize,
    &Security::WebPageTab,
    &Security::WebPageLocal,
    &Security::WebPageRemote,
};

// What the sample file of one file version must load into; fields the version lacks keep the
// defaults of a new record.
class SampleExpectations {
public:
    // Below file version 5 the player version is 1, and match and cost use the current record
    // versions; from version 5 on they are the versions the sample wrote. For example, file
    // version 4 gives player 1, so the phone, registration address and payment fields are expected
    // to be empty.
    explicit SampleExpectations(int32_t fileVersion)
        : v(fileVersion), written(SampleFile::VersionsFor(fileVersion)), player(v >= 5 ? written.Player : 1),
          match(v >= 5 ? written.Match : MatchRecordVersion),
          cost(v >= 5 ? written.Cost : CostRecordVersion) {}

    void Header(const Tournament& t) const {
        EXPECT_EQ(t.FileVersion, v);
        EXPECT_EQ(t.Name, "Spring Open");
        EXPECT_EQ(t.Description, "Club championship\r\nSecond line");
        EXPECT_EQ(t.LastEventID, 3);
        EXPECT_EQ(t.LastVenueID, 2);
        EXPECT_EQ(t.LastCostID, 5);
        EXPECT_EQ(t.LastPlayerID, 12);
        EXPECT_EQ(t.AutoSaveInterval, 600000);
        // IncrementFilename is in the file from version 8 on; below that the default false stays.
        EXPECT_EQ(t.IncrementFilename, v >= 8);
        EXPECT_EQ(t.UndoLevels, 7);
        EXPECT_EQ(t.RestPeriod, 12);
        EXPECT_EQ(t.WebSaveDirectory, "/srv/web");
        EXPECT_EQ(t.WebUpdateInterval, 120000);
        EXPECT_FALSE(t.RoundAtATime);
        EXPECT_EQ(t.FTPAddress, "ftp.example.org");
        EXPECT_EQ(t.FTPPort, 2121);
        EXPECT_EQ(t.FTPUsername, "club");
        EXPECT_EQ(t.FTPPassword, "ftp-pass");
        EXPECT_EQ(t.FTPDirectory, "/htdocs");
        EXPECT_TRUE(t.FTPPassive);
        EXPECT_EQ(t.WebDeleteOldFiles, v < 6);
        EXPECT_FALSE(t.WebShowOnlineRegistration);
        EXPECT_FALSE(t.WebShowCosts);
        EXPECT_FALSE(t.WebShowVenues);
        EXPECT_FALSE(t.WebShowDraws);
        // Report numbers exist only from version 7; earlier files leave the list empty.
        EXPECT_EQ(t.WebReports, (v >= 7 ? std::vector<int32_t>{2, 5, 7} : std::vector<int32_t>{}));
        EXPECT_EQ(t.RegistrationEmail, "entries@example.org");
        EXPECT_EQ(t.SharingVerifier, "reserved text");
        EXPECT_TRUE(t.ShowAutoRank);
        EXPECT_FALSE(t.ShowClub);
        EXPECT_FALSE(t.ShowVenue);
        // For WebDeleteOldFiles, ShowMatchTimesOnDraws, OverrideManual and ShowFullNames the
        // default is true and the sample writes false, so the expectation flips at the version
        // that brought the field in; IncludeRestInScheduling flips the other way.
        EXPECT_EQ(t.ShowMatchTimesOnDraws, v < 8);
        EXPECT_TRUE(t.Generate34Match);
        // This start date is also where a player without ranges of their own becomes available.
        EXPECT_EQ(t.StartDate, At(2005, 3, 5, 9, 0));
        EXPECT_EQ(t.EntryDeadline, At(2005, 3, 1, 18, 30, 45, 125));
        EXPECT_EQ(t.OverrideManual, v < 3);
        EXPECT_EQ(t.IncludeRestInScheduling, v >= 4);
        EXPECT_EQ(t.ShowFullNames, v < 4);
        // Match lengths are in the file from version 3; older files keep 30 for all six round
        // levels.
        EXPECT_EQ(t.TimePerMatch, (v >= 3 ? Times{20, 25, 30, 35, 40, 45} : Times{30, 30, 30, 30, 30, 30}));
        EXPECT_EQ(t.DrawPlacementTemplate, v >= 9 ? "club.TDT" : "kvt.TDT");
        EXPECT_EQ(t.WebTemplate, v >= 9 ? "Plain" : "VadiriZuda");
        EXPECT_EQ(t.DrawGenerateTemplate, "Default.kvd");
        EXPECT_TRUE(t.LoadErrors.empty());
    }

    void SecurityRecord(const Security& s) const {
        // Below file version 5 the security record keeps a new record's values: security on, a
        // password asked on load, no time-out, and every right 0.
        if (v < 5) {
            EXPECT_EQ(s.Version, SecurityRecordVersion);
            EXPECT_EQ(s.Password, "");
            EXPECT_EQ(s.SecurityOn, 1);
            EXPECT_EQ(s.TimeOut, 0);
            EXPECT_EQ(s.PassRequiredOnTimeOut, 0);
            EXPECT_EQ(s.PassOnLoad, 1);
            for (const auto right : rightsInFileOrder)
                EXPECT_EQ(s.*right, 0);
            return;
        }
        EXPECT_EQ(s.Version, written.Security);
        EXPECT_EQ(s.SecurityOn, 0);
        EXPECT_EQ(s.TimeOut, 15);
        EXPECT_EQ(s.PassRequiredOnTimeOut, 1);
        EXPECT_EQ(s.PassOnLoad, 0);
        // The sample writes 100 + i for the right at index i, so TournamentTab is 100 and
        // WebPageRemote is 135. AvailabilityTab, at index 18, is missing from security records
        // before version 3, and TeamsTab, at index 19, before version 2; a missing right stays 0.
        for (size_t i = 0; i < rightsInFileOrder.size(); ++i) {
            const auto right = rightsInFileOrder[i];
            const bool absent = (right == &Security::AvailabilityTab && written.Security < 3) ||
                                (right == &Security::TeamsTab && written.Security < 2);
            EXPECT_EQ(s.*right, absent ? 0 : 100 + static_cast<int32_t>(i)) << "right " << i;
        }
    }

    void EventRecord(const Tournament& t) const {
        ASSERT_EQ(t.Events.size(), 1u);
        const Event& e = t.Events[0];
        // Each loaded record's Owner points back to the object that holds it, here the tournament.
        EXPECT_EQ(e.Owner, &t);
        EXPECT_EQ(e.Version, 1);
        EXPECT_EQ(e.EventID, 3);
        EXPECT_EQ(e.Name, "Mixed Doubles A");
        EXPECT_EQ(e.MinAge, 16);
        EXPECT_EQ(e.MaxAge, 45);
        EXPECT_EQ(e.EventType, 5);
        EXPECT_EQ(e.Priority, 2);
        EXPECT_EQ(e.LastTeamID, 2);
        EXPECT_EQ(e.LastDrawID, 2);
        EXPECT_EQ(e.StartDate, At(2005, 3, 6, 10, 0));
        // Like the tournament's, the event's own match lengths arrive with file version 3.
        EXPECT_EQ(e.TimePerMatch, (v >= 3 ? Times{21, 22, 23, 24, 25, 26} : Times{30, 30, 30, 30, 30, 30}));
        ASSERT_EQ(e.Draws.size(), 1u);
        ASSERT_EQ(e.GeneratedDraws.size(), 1u);
        MainDraw(e, e.Draws[0]);
        GeneratedDraw(e, e.GeneratedDraws[0]);

        ASSERT_EQ(e.Teams.size(), 2u);
        const Team& first = e.Teams[0];
        EXPECT_EQ(first.Owner, &e);
        EXPECT_EQ(first.Version, 1);
        EXPECT_EQ(first.TeamID, 1);
        EXPECT_EQ(first.Rank, 1);
        EXPECT_EQ(first.AutoRank, 1);
        EXPECT_EQ(first.Player1ID, 7);
        EXPECT_EQ(first.Player2ID, 8);
        const Team& second = e.Teams[1];
        EXPECT_EQ(second.TeamID, 2);
        EXPECT_EQ(second.Rank, 0);
        // The second team has rank 0 but auto rank 3, so each value must come from its own field.
        EXPECT_EQ(second.AutoRank, 3);
        EXPECT_EQ(second.Player1ID, 9);
        EXPECT_EQ(second.Player2ID, 10);
        EXPECT_EQ(second.EntryRound, 1);
        EXPECT_EQ(second.SavedEntryRound, 1);

        ASSERT_EQ(e.Exceptions.size(), 1u);
        EXPECT_EQ(e.Exceptions[0].MatchID, 41);
        EXPECT_EQ(e.Exceptions[0].TeamID, 2);
        EXPECT_EQ(e.Exceptions[0].Score, "w/o");
    }

    void MainDraw(const Event& e, const Draw& d) const {
        EXPECT_EQ(d.Owner, &e);
        EXPECT_EQ(d.Version, 1);
        EXPECT_EQ(d.DrawID, 1);
        EXPECT_EQ(d.Name, "Main Draw");
        EXPECT_EQ(d.WinnerTeamID, 2);
        EXPECT_EQ(d.RoundDrop, 0);
        EXPECT_EQ(d.ParentDrawID, 0);
        EXPECT_EQ(d.DrawType, Draw::RoundRobin);
        EXPECT_EQ(d.NumberOfRounds, 2);
        // Version 1 holds six values: ignored, value 2, value 3, ignored, ignored, value 1.
        EXPECT_EQ(d.PrintSettings, (v == 1 ? DrawPrintSettings{4, 2, 3, 0, 0, 100, 100, true}
                                           : DrawPrintSettings{5, 6, 7, 8, 9, 10, 11, false}));
        ASSERT_EQ(d.Matches.size(), 1u);
        MatchRecord(d, d.Matches[0]);

        if (v < 3) {
            // The file has no ranges: the draw keeps the one a new draw gets.
            ASSERT_EQ(d.DateRanges.size(), 1u);
            // The default range starts at the event's start date and ends never.
            EXPECT_EQ(d.DateRanges[0].Start, At(2005, 3, 6, 10, 0));
            EXPECT_EQ(d.DateRanges[0].End, DateTime::Forever());
            return;
        }
        ASSERT_EQ(d.DateRanges.size(), 2u);
        const DateRange& first = d.DateRanges[0];
        EXPECT_EQ(first.Owner, &d);
        EXPECT_EQ(first.Start, At(2005, 3, 6, 9, 0)) << "seconds are cleared on reading";
        EXPECT_EQ(first.End, At(2005, 3, 6, 18, 0));
        EXPECT_EQ(first.VenueID, 1);
        EXPECT_EQ(first.RoundLevel, 0);
        // Court lists arrive with file version 4; before that each range holds none.
        EXPECT_EQ(first.Courts, (v >= 4 ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{}));
        const DateRange& second = d.DateRanges[1];
        EXPECT_EQ(second.Start, At(2005, 3, 7, 9, 0));
        EXPECT_EQ(second.End, DateTime::Forever());
        EXPECT_EQ(second.VenueID, 2);
        EXPECT_EQ(second.RoundLevel, 4);
        EXPECT_EQ(second.Courts, (v >= 4 ? std::vector<int32_t>{1} : std::vector<int32_t>{}));
    }

    void GeneratedDraw(const Event& e, const Draw& d) const {
        EXPECT_EQ(d.Owner, &e);
        EXPECT_EQ(d.Name, "Main Draw (as generated)");
        // The generated copy differs from the main draw in every field checked here, so a reader
        // that mixed up the two lists would fail.
        EXPECT_EQ(d.WinnerTeamID, 0);
        EXPECT_EQ(d.RoundDrop, 1);
        EXPECT_EQ(d.ParentDrawID, 3);
        EXPECT_EQ(d.DrawType, Draw::KnockOut);
        EXPECT_EQ(d.PrintSettings, DrawPrintSettings{});
        EXPECT_EQ(d.NumberOfRounds, 0);
        EXPECT_TRUE(d.Matches.empty());
        // An empty list in the file empties the range a new draw starts with.
        EXPECT_EQ(d.DateRanges.size(), v >= 3 ? 0u : 1u);
    }

    void MatchRecord(const Draw& d, const Match& m) const {
        EXPECT_EQ(m.Owner, &d);
        // Compared with the record version in force, which below file version 5 is the current one
        // rather than the one written.
        EXPECT_EQ(m.Version, match);
        EXPECT_EQ(m.MatchID, 41);
        EXPECT_EQ(m.Team1ID, 1);
        EXPECT_EQ(m.Team2ID, 2);
        EXPECT_EQ(m.PlayedMinutes, 47);
        EXPECT_EQ(m.WinnerTeamID, 2);
        EXPECT_EQ(m.FeederMatch1ID, 38);
        EXPECT_EQ(m.FeederMatch2ID, 39);
        EXPECT_EQ(m.FeedRank, 3);
        EXPECT_EQ(m.SlotEntryRound, 1);
        EXPECT_EQ(m.BoardVenueID, 1);
        EXPECT_EQ(m.BoardCourtID, 2);
        EXPECT_EQ(m.VenueID, 1);
        EXPECT_EQ(m.CourtID, 3);
        EXPECT_EQ(m.Round, 1);
        EXPECT_EQ(m.Position, 4);
        EXPECT_TRUE(m.Scheduled);
        EXPECT_FALSE(m.ManuallyScheduled);
        EXPECT_TRUE(m.WaitingForScore);
        EXPECT_TRUE(m.ThirdPlaceMatch);
        EXPECT_EQ(m.StartTime, At(2005, 3, 6, 14, 30)) << "seconds are cleared on reading";
        EXPECT_EQ(m.CourtStartTime, At(2005, 3, 6, 14, 32));
        EXPECT_EQ(m.Scores, "6-4 3-6 7-5");
        // Scheduler notes need match record version 2 and notes need version 3; lower versions
        // leave both empty.
        EXPECT_EQ(m.SchedulerNotes,
                  (match >= 2 ? std::vector<std::string>{"Court 3 free at 14:30", "Rest period kept"}
                              : std::vector<std::string>{}));
        EXPECT_EQ(m.Notes, match >= 3 ? "Umpire: Kim\r\nBalls: new" : "");
    }

    void Players(const Tournament& t) const {
        ASSERT_EQ(t.Players.size(), 2u);
        const Player& p = t.Players[0];
        EXPECT_EQ(p.Owner, &t);
        EXPECT_EQ(p.Version, player);
        EXPECT_EQ(p.PlayerID, 7);
        EXPECT_EQ(p.FirstName, "Ren\xC3\xA9");
        EXPECT_EQ(p.LastName, "Dupont");
        EXPECT_EQ(p.Club, "North");
        EXPECT_EQ(p.MemberNumber, "M-17");
        EXPECT_EQ(p.Address, "1 Main St");
        EXPECT_EQ(p.City, "Lyon");
        EXPECT_EQ(p.Province, "RH");
        EXPECT_EQ(p.Country, "France");
        EXPECT_EQ(p.Postal, "69001");
        EXPECT_EQ(p.Email, "rene@example.org");
        EXPECT_EQ(p.Sex, Player::Female);
        EXPECT_TRUE(p.CheckedIn);
        EXPECT_EQ(p.RestStart, At(2005, 3, 6, 15, 0, 20)) << "a plain date-time keeps its seconds";
        EXPECT_EQ(p.RestMinutes, 10);
        EXPECT_TRUE(p.Paid);
        EXPECT_TRUE(p.ReceivedPrize);
        EXPECT_EQ(p.PaidDate, At(2005, 3, 1, 12, 0));
        EXPECT_EQ(p.BirthDate, At(1980, 7, 12));
        EXPECT_EQ(p.Notes, v >= 4 ? "Left-handed\r\nPrefers mornings" : "");
        // Phone and registration address need player record version 2, and the payment type and
        // amount need version 4; notes come with file version 4 whatever the player record
        // version.
        EXPECT_EQ(p.Phone, player >= 2 ? "555-0100" : "");
        EXPECT_EQ(p.RegistrationIP, player >= 2 ? "192.0.2.7" : "");
        EXPECT_EQ(p.PaymentType, player >= 4 ? "Cheque" : "");
        EXPECT_DOUBLE_EQ(p.AmountPaid, player >= 4 ? 52.5 : 0);

        // The duplicate, the deleted cost and cost 0 are cleaned away after the costs are read.
        ASSERT_EQ(p.Costs.size(), 2u);
        // Each cost entry of a player points back to that player.
        EXPECT_EQ(p.Costs[0].Owner, &p);
        EXPECT_EQ(p.Costs[0].Version, 1);
        EXPECT_EQ(p.Costs[0].CostID, 1);
        EXPECT_EQ(p.Costs[0].Quantity, 2);
        EXPECT_EQ(p.Costs[1].CostID, 2);
        EXPECT_EQ(p.Costs[1].Quantity, 1);

        // Availability ranges need player record version 3.
        if (player >= 3) {
            ASSERT_EQ(p.Availability.size(), 2u);
            EXPECT_EQ(p.Availability[0].Owner, &p);
            // The first range ends at 12:00, exactly where the second starts, and marks the
            // morning as unavailable.
            EXPECT_EQ(p.Availability[0].Start, At(2005, 3, 6, 8, 0));
            EXPECT_EQ(p.Availability[0].End, At(2005, 3, 6, 12, 0));
            EXPECT_FALSE(p.Availability[0].Available);
            EXPECT_EQ(p.Availability[1].Start, At(2005, 3, 6, 12, 0));
            EXPECT_TRUE(p.Availability[1].GoesForever());
            EXPECT_TRUE(p.Availability[1].Available);
        } else {
            // The range of a new player: from the tournament's start, for ever.
            ASSERT_EQ(p.Availability.size(), 1u);
            EXPECT_EQ(p.Availability[0].Start, At(2005, 3, 5, 9, 0));
            EXPECT_TRUE(p.Availability[0].GoesForever());
            EXPECT_TRUE(p.Availability[0].Available);
        }

        const Player& q = t.Players[1];
        EXPECT_EQ(q.PlayerID, 8);
        EXPECT_EQ(q.FirstName, "Ann");
        EXPECT_EQ(q.LastName, "Lee");
        EXPECT_EQ(q.Club, "");
        EXPECT_EQ(q.Sex, Player::Male);
        EXPECT_FALSE(q.CheckedIn);
        EXPECT_EQ(q.RestStart, DateTime());
        EXPECT_EQ(q.BirthDate, At(1990, 2, 2));
        EXPECT_TRUE(q.Costs.empty());
        ASSERT_EQ(q.Availability.size(), 1u);
        // In every file version the second player ends with the single range that starts at the
        // tournament's start.
        EXPECT_EQ(q.Availability[0].Start, At(2005, 3, 5, 9, 0));
    }

    void Venues(const Tournament& t) const {
        ASSERT_EQ(t.Venues.size(), 2u);
        const Venue& hall = t.Venues[0];
        EXPECT_EQ(hall.Owner, &t);
        EXPECT_EQ(hall.Version, 1);
        EXPECT_EQ(hall.VenueID, 1);
        EXPECT_EQ(hall.Name, "City Hall");
        // Venue information arrives with file version 4.
        EXPECT_EQ(hall.Information, v >= 4 ? "Entrance B\r\nParking behind" : "");
        EXPECT_EQ(hall.LastCourtID, 3);
        ASSERT_EQ(hall.Courts.size(), 2u);
        // Courts point back to their venue; court IDs 1 and 3, with LastCourtID 3, show that the
        // numbers are read from the file, not counted.
        EXPECT_EQ(hall.Courts[0].Owner, &hall);
        EXPECT_EQ(hall.Courts[0].Version, 1);
        EXPECT_EQ(hall.Courts[0].CourtID, 1);
        EXPECT_EQ(hall.Courts[0].Name, "Centre");
        EXPECT_EQ(hall.Courts[0].CourtType, Court::SinglesOnly);
        EXPECT_EQ(hall.Courts[1].CourtID, 3);
        EXPECT_EQ(hall.Courts[1].Name, "3");
        EXPECT_EQ(hall.Courts[1].CourtType, Court::NextAvailable);
        const Venue& school = t.Venues[1];
        EXPECT_EQ(school.VenueID, 2);
        EXPECT_EQ(school.Name, "School");
        EXPECT_EQ(school.LastCourtID, 1);
        ASSERT_EQ(school.Courts.size(), 1u);
        EXPECT_EQ(school.Courts[0].CourtType, Court::SinglesAndDoubles);
    }

    void Costs(const Tournament& t) const {
        ASSERT_EQ(t.Costs.size(), 2u);
        const Cost& entry = t.Costs[0];
        EXPECT_EQ(entry.Owner, &t);
        EXPECT_EQ(entry.Version, cost);
        EXPECT_EQ(entry.CostID, 1);
        EXPECT_EQ(entry.Name, "Entry fee");
        EXPECT_DOUBLE_EQ(entry.Amount, cost == 1 ? 12.0 : 12.5) << "version 1 holds whole units";
        EXPECT_EQ(entry.EventNumber, 1);
        EXPECT_FALSE(entry.Multiple);
        EXPECT_FALSE(entry.Required);
        const Cost& dinner = t.Costs[1];
        // The second cost is expected at version 2 and 40.0 in every file version, unlike the
        // first, whose version follows cost.
        EXPECT_EQ(dinner.Version, 2);
        EXPECT_EQ(dinner.CostID, 2);
        EXPECT_EQ(dinner.Name, "Dinner");
        EXPECT_DOUBLE_EQ(dinner.Amount, 40.0);
        EXPECT_EQ(dinner.EventNumber, 0);
        EXPECT_TRUE(dinner.Multiple);
        EXPECT_TRUE(dinner.Required);
    }

private:
    const int32_t v;
    // The record versions that the sample file writes for this file version.
    const SampleVersions written;
    // The record versions that apply: headers below file version 5 are not honoured.
    const int32_t player;
    const int32_t match;
    const int32_t cost;
};

// Runs each test once for every file version given by the instantiation below; Options asks
// SampleFile for the record versions that file version writes.
class FileVersionTest : public PersistenceTest, public ::testing::WithParamInterface<int32_t> {
protected:
    SampleFileOptions Options() const { return {.Versions = SampleFile::VersionsFor(GetParam())}; }
};

TEST_P(FileVersionTest, LoadsEveryFieldTheVersionHoldsAndDefaultsTheRest) {
    const SampleExpectations expect(GetParam());
    Tournament t;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build(Options()).Bytes()), "");
    // An ASSERT that fails inside one of these helpers returns from that helper only, so the
    // checks of the later records still run.
    expect.Header(t);
    expect.SecurityRecord(t.Security);
    expect.EventRecord(t);
    expect.Players(t);
    expect.Venues(t);
    expect.Costs(t);
}

TEST_P(FileVersionTest, AmountsWrittenWithACommaReadTheSame) {
    Tournament t;
    SampleFileOptions options = Options();
    // The amounts in costs and players are written with a comma as the decimal separator; the same
    // values must come back, so both checks are reused unchanged.
    options.DecimalComma = true;
    ASSERT_EQ(LoadFailure(t, SampleFile::Build(options).Bytes()), "");
    SampleExpectations(GetParam()).Costs(t);
    SampleExpectations(GetParam()).Players(t);
}

// Every cut of a good file is a load error; none crashes, loads or raises anything but mw::Error.
TEST_P(FileVersionTest, EveryTruncationFailsWithALoadError) {
    const std::string bytes = SampleFile::Build(Options()).Bytes();
    // Every prefix from empty up to one byte short of the whole file; the full length is left out
    // because it loads.
    for (size_t length = 0; length < bytes.size(); ++length) {
        Tournament t;
        // Each cut gets a fresh tournament, so one load's errors do not carry into the next.
        const std::string message = LoadFailure(t, std::string_view(bytes).substr(0, length));
        ASSERT_EQ(message.rfind("Error loading the tournament: ", 0), 0u)
            << "cut at " << length << ": " << message;
        ASSERT_EQ(t.LoadErrors.size(), 3u) << "cut at " << length;
        ASSERT_EQ(t.LoadErrors[0], message);
        // Where reading stopped lies within what there was to read.
        const std::string stoppedAt = "Reading stopped at byte ";
        ASSERT_EQ(t.LoadErrors[1].rfind(stoppedAt, 0), 0u) << t.LoadErrors[1];
        // stoul reads the offset digits after the prefix, and the offset must not pass the bytes
        // given.
        ASSERT_LE(std::stoul(t.LoadErrors[1].substr(stoppedAt.size())), length) << t.LoadErrors[1];
    }
}

// Range(1, 10) stops before 10, giving file versions 1 to 9, named FileVersion1 to FileVersion9.
INSTANTIATE_TEST_SUITE_P(Versions, FileVersionTest, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "FileVersion" + std::to_string(info.param);
                         });

class CurrentVersionTest : public PersistenceTest {};

// The file built here field by field is exactly what the writer must produce, so a field that the
// writer and the reader both put in the wrong place shows.
TEST_F(CurrentVersionTest, TheWriterProducesTheFileBuiltByHand) {
    for (const int32_t deep : {1, 0}) {
        SCOPED_TRACE(deep == 1 ? "whole file" : "header only");
        // Deep 1 is the whole file and 0 the header alone; the tournament loaded from each is
        // saved the same way and must give identical bytes.
        const std::string expected = SampleFile::Build({.Deep = deep, .Canonical = true}).Bytes();
        Tournament t;
        ASSERT_EQ(LoadFailure(t, expected), "");
        EXPECT_TRUE(SameBytes(SaveBytes(t, deep == 1), expected));
    }
}

struct TimesCase {
    const char* Name;
    std::vector<int32_t> TournamentTimes;
    std::vector<int32_t> EventTimes;
    Times ExpectedTournament;
    Times ExpectedEvent;
};

TEST_F(CurrentVersionTest, MatchLengthListsOfAnyLengthFillTheSixRoundLevels) {
    // Missing values keep the defaults: 30 for the tournament, the tournament's for an event.
    const std::vector<TimesCase> cases = {
        {"four and eight",
         {11, 12, 13, 14},
         {51, 52, 53, 54, 55, 56, 57, 58},
         {11, 12, 13, 14, 30, 30},
         {51, 52, 53, 54, 55, 56}},
        {"eight and two",
         {11, 12, 13, 14, 15, 16, 17, 18},
         {61, 62},
         {11, 12, 13, 14, 15, 16},
         {61, 62, 13, 14, 15, 16}},
        {"none", {}, {}, {30, 30, 30, 30, 30, 30}, {30, 30, 30, 30, 30, 30}},
    };
    // In "eight and two" the tournament keeps its first six values, 11 to 16, and the event's two
    // values 61 and 62 are followed by the tournament's 13 to 16; values beyond the sixth are
    // dropped.
    for (const TimesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Tournament t;
        ASSERT_EQ(LoadFailure(
                      t, SampleFile::Build({.TournamentTimes = c.TournamentTimes, .EventTimes = c.EventTimes})
                             .Bytes()),
                  "");
        EXPECT_EQ(t.TimePerMatch, c.ExpectedTournament);
        ASSERT_EQ(t.Events.size(), 1u);
        EXPECT_EQ(t.Events[0].TimePerMatch, c.ExpectedEvent);
        ASSERT_EQ(t.Players.size(), 2u) << "the records after the lists are read from the right place";
    }
}

TEST_F(CurrentVersionTest, AHeaderOnlyFileKeepsTheListsThatWereThere) {
    Tournament t;
    t.AddEvent("Kept event", TestNow(), 0, 0, Event::MensSingles);
    t.AddPlayer("Kept", "Player");
    t.AddVenue("Kept venue", "");
    t.AddCost("Kept cost", 5, 0, false, false);

    // Deep 0 writes the header, including the security record, and no lists; the load replaces the
    // header fields and keeps the event, player, venue and cost added above.
    ASSERT_EQ(LoadFailure(t, SampleFile::Build({.Deep = 0}).Bytes()), "");

    EXPECT_EQ(t.Name, "Spring Open");
    EXPECT_EQ(t.WebTemplate, "Plain");
    EXPECT_EQ(t.Security.TimeOut, 15) << "the security record belongs to the header";
    ASSERT_EQ(t.Events.size(), 1u);
    EXPECT_EQ(t.Events[0].Name, "Kept event");
    ASSERT_EQ(t.Players.size(), 1u);
    EXPECT_EQ(t.Players[0].FirstName, "Kept");
    ASSERT_EQ(t.Venues.size(), 1u);
    EXPECT_EQ(t.Venues[0].Name, "Kept venue");
    ASSERT_EQ(t.Costs.size(), 1u);
    EXPECT_EQ(t.Costs[0].Name, "Kept cost");
}

} // namespace
} // namespace mw::test
