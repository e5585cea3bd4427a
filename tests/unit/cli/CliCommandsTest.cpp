/*
 * Tests the command-line tool by running it as a separate process through the fixture's Cli, which
 * returns its exit code, standard output and standard error. Test files come from the tool's own
 * new command, from the model saved with SaveToFile, or from raw bytes built by SampleFile. The
 * dump command's JSON is then compared field by field, by key order, or as whole records. The
 * password reaches the tool through the environment variable PasswordVariable names, so each test
 * sets or removes it before running.
 */
#include "CliFileTest.h"
#include "cli/JsonDump.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/ByteBuilder.h"
#include "support/SampleFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

using CliTest = CliFileTest;

// Pointer is JSON Pointer text such as "/Security/Version"; Value is an ordered_json, so plain
// ints, bools, strings and brace lists convert into it.
struct FieldValue {
    const char* Pointer;
    Json Value;
};

void ExpectFields(const Json& dump, const std::vector<FieldValue>& fields) {
    for (const FieldValue& field : fields) {
        SCOPED_TRACE(field.Pointer);
        // ASSERT_TRUE returns only from ExpectFields, so after the first missing pointer the rest
        // of that list goes unchecked, but the test itself continues.
        ASSERT_TRUE(dump.contains(Pointer(field.Pointer)));
        EXPECT_EQ(dump.at(Pointer(field.Pointer)), field.Value);
    }
}

// ordered_json keeps keys in insertion order, and parsing keeps document order, so the list
// follows the order the dump printed.
std::vector<std::string> KeysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

TEST_F(CliTest, NewTournamentDumpsEveryDefaultThatTheFileSaves) {
    const ProcessResult created = Cli({"new", File("new.kvt")});
    ASSERT_EQ(created.ExitCode, 0) << created.Err;
    EXPECT_EQ(created.Out, "");
    EXPECT_EQ(created.Err, "");

    const ProcessResult dumped = Cli({"dump", File("new.kvt")});
    ASSERT_EQ(dumped.ExitCode, 0) << dumped.Err;
    // The 48-character prefix pins the two-space indent and the first two keys, which parsing
    // would hide: 1+1+2+13+1+1+1+1+1+2+6+1+1+16 characters.
    EXPECT_EQ(dumped.Out.substr(0, 48), "{\n  \"FileVersion\": 9,\n  \"Name\": \"New Tournament\"");
    const Json dump = Json::parse(dumped.Out);

    // Exactly the saved fields, in the record's order: no file name, save counter, load errors or
    // draw generation template.
    EXPECT_EQ(KeysOf(dump), (std::vector<std::string>{"FileVersion",
                                                      "Name",
                                                      "Description",
                                                      "StartDate",
                                                      "EntryDeadline",
                                                      "LastEventID",
                                                      "LastPlayerID",
                                                      "LastVenueID",
                                                      "LastCostID",
                                                      "AutoSaveInterval",
                                                      "IncrementFilename",
                                                      "ShowClub",
                                                      "ShowVenue",
                                                      "ShowAutoRank",
                                                      "ShowMatchTimesOnDraws",
                                                      "Generate34Match",
                                                      "UndoLevels",
                                                      "RestPeriod",
                                                      "WebSaveDirectory",
                                                      "WebUpdateInterval",
                                                      "RoundAtATime",
                                                      "TimePerMatch",
                                                      "FTPAddress",
                                                      "FTPPort",
                                                      "FTPUsername",
                                                      "FTPPassword",
                                                      "FTPDirectory",
                                                      "FTPPassive",
                                                      "WebDeleteOldFiles",
                                                      "WebShowOnlineRegistration",
                                                      "WebShowCosts",
                                                      "WebShowVenues",
                                                      "WebShowDraws",
                                                      "WebReports",
                                                      "RegistrationEmail",
                                                      "SharingVerifier",
                                                      "IncludeRestInScheduling",
                                                      "ShowFullNames",
                                                      "OverrideManual",
                                                      "DrawPlacementTemplate",
                                                      "WebTemplate",
                                                      "Security",
                                                      "Events",
                                                      "Players",
                                                      "Venues",
                                                      "Costs"}));

    // StartDate and EntryDeadline depend on the clock and are checked by pattern below; Security
    // is checked on its own afterwards.
    ExpectFields(dump, {{"/FileVersion", 9},
                        {"/Name", "New Tournament"},
                        {"/Description", ""},
                        {"/LastEventID", 0},
                        {"/LastPlayerID", 0},
                        {"/LastVenueID", 0},
                        {"/LastCostID", 0},
                        {"/AutoSaveInterval", 300000},
                        {"/IncrementFilename", false},
                        {"/ShowClub", true},
                        {"/ShowVenue", true},
                        {"/ShowAutoRank", false},
                        {"/ShowMatchTimesOnDraws", true},
                        {"/Generate34Match", false},
                        {"/UndoLevels", 10},
                        {"/RestPeriod", 5},
                        {"/WebSaveDirectory", ""},
                        {"/WebUpdateInterval", 0},
                        {"/RoundAtATime", true},
                        {"/TimePerMatch", {30, 30, 30, 30, 30, 30}},
                        {"/FTPAddress", ""},
                        {"/FTPPort", 21},
                        {"/FTPUsername", ""},
                        {"/FTPPassword", ""},
                        {"/FTPDirectory", ""},
                        {"/FTPPassive", false},
                        {"/WebDeleteOldFiles", true},
                        {"/WebShowOnlineRegistration", true},
                        {"/WebShowCosts", true},
                        {"/WebShowVenues", true},
                        {"/WebShowDraws", true},
                        {"/WebReports", Json::array()},
                        {"/RegistrationEmail", ""},
                        {"/SharingVerifier", ""},
                        {"/IncludeRestInScheduling", false},
                        {"/ShowFullNames", true},
                        {"/OverrideManual", true},
                        {"/DrawPlacementTemplate", "kvt.TDT"},
                        {"/WebTemplate", "VadiriZuda"},
                        {"/Events", Json::array()},
                        {"/Players", Json::array()},
                        {"/Venues", Json::array()},
                        {"/Costs", Json::array()}});

    // regex_match must match the whole string: a local date and time with milliseconds and no time
    // zone.
    const std::regex isoDateTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})");
    EXPECT_TRUE(std::regex_match(dump.at("StartDate").get<std::string>(), isoDateTime))
        << dump.at("StartDate");
    // A new tournament's entry deadline is the same instant as its start.
    EXPECT_EQ(dump.at("EntryDeadline"), dump.at("StartDate"));

    const Json& security = dump.at("Security");
    const std::vector<std::string> securityKeys = KeysOf(security);
    // Six header fields followed by 36 others, 42 keys in all.
    ASSERT_EQ(securityKeys.size(), 6u + 36u);
    // The first seven keys are the six header fields plus the first of the 36 others.
    EXPECT_EQ(std::vector<std::string>(securityKeys.begin(), securityKeys.begin() + 7),
              (std::vector<std::string>{"Version", "Password", "SecurityOn", "TimeOut",
                                        "PassRequiredOnTimeOut", "PassOnLoad", "TournamentTab"}));
    EXPECT_EQ(securityKeys.back(), "WebPageRemote");
    // Password is dumped as a flag, false when no password is set, never as the password itself.
    ExpectFields(dump, {{"/Security/Version", 3},
                        {"/Security/Password", false},
                        {"/Security/SecurityOn", 1},
                        {"/Security/TimeOut", 0},
                        {"/Security/PassRequiredOnTimeOut", 0},
                        {"/Security/PassOnLoad", 1}});
    // Starting at index 6 covers each of the 36 non-header entries, all of which are 0 in a new
    // tournament.
    for (size_t i = 6; i < securityKeys.size(); ++i)
        EXPECT_EQ(security.at(securityKeys[i]), 0) << securityKeys[i];
}

TEST_F(CliTest, NameOptionNamesTheNewTournament) {
    struct Case {
        std::vector<std::string> Options;
        std::string Name;
    };
    // Three cases: a separate value, the --name=value form with non-ASCII letters, and an empty
    // name that must stay empty instead of falling back to the default.
    const std::vector<Case> cases = {
        {{"--name", "Spring Open 2027"}, "Spring Open 2027"},
        {{"--name=Coupe d'Été"}, "Coupe d'Été"},
        {{"--name", ""}, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        // The file is named by index because a case name may be empty or non-ASCII.
        const std::string file = File("named" + std::to_string(i) + ".kvt");
        std::vector<std::string> args = {"new", file};
        args.insert(args.end(), cases[i].Options.begin(), cases[i].Options.end());
        const ProcessResult created = Cli(args);
        ASSERT_EQ(created.ExitCode, 0) << created.Err;
        EXPECT_EQ(Dump(file).at("Name"), cases[i].Name);
    }
}

TEST_F(CliTest, NewWithForceReplacesAnExistingFileWithAFreshTournament) {
    ASSERT_EQ(Cli({"new", File("again.kvt"), "--name", "First"}).ExitCode, 0);
    const ProcessResult result = Cli({"new", File("again.kvt"), "--force"});
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // The second new gives no --name, so the default name shows that the file was replaced, not
    // merged.
    EXPECT_EQ(Dump(File("again.kvt")).at("Name"), "New Tournament");
}

TEST_F(CliTest, FileProtectedAtOpeningNeedsItsPassword) {
    // Written through the model, not the tool; both files have a password, but only a PassOnLoad
    // of 1 demands it when the file is opened.
    const auto saveProtected = [&](const std::string& name, int32_t passOnLoad) {
        Tournament t;
        t.Security.SetPassword("court-7");
        t.Security.PassOnLoad = passOnLoad;
        SaveToFile(t, File(name));
    };
    saveProtected("locked.kvt", 1);
    saveProtected("open.kvt", 0);
    const std::string missing = "This tournament is protected: give its password in MATCHWRIGHT_PASSWORD\n";
    const std::string wrong = "Sorry that password is incorrect\n";
    struct Case {
        const char* File;
        const char* Password;
        int ExitCode;
        std::string Err;
    };
    // A locked file without a password, with the wrong one, and with the right one, and an
    // unlocked file without any.
    for (const Case& c : {Case{"locked.kvt", nullptr, 1, missing}, Case{"locked.kvt", "court-8", 1, wrong},
                          Case{"locked.kvt", "court-7", 0, ""}, Case{"open.kvt", nullptr, 0, ""}}) {
        SCOPED_TRACE(std::string(c.File) + " " + (c.Password ? c.Password : "(none)"));
        // The variable is set or removed in this process before each case, so no case sees the
        // password of the case before it.
        if (c.Password)
            setenv(PasswordVariable, c.Password, 1);
        else
            unsetenv(PasswordVariable);
        for (const char* command : {"dump", "summary"}) {
            const ProcessResult result = Cli({command, File(c.File)});
            EXPECT_EQ(result.ExitCode, c.ExitCode) << command;
            EXPECT_EQ(result.Err, c.Err) << command;
            // A refused file prints nothing on standard output.
            if (c.ExitCode != 0) {
                EXPECT_EQ(result.Out, "");
            }
        }
        // All cases share copy.kvt, so --force lets a later successful case replace an earlier
        // case's output.
        const ProcessResult converted = Cli({"convert", File(c.File), File("copy.kvt"), "--force"});
        EXPECT_EQ(converted.ExitCode, c.ExitCode);
        EXPECT_EQ(converted.Err, c.Err);
    }
}

// A tournament in which every record kind is present and every field holds a value of its own, so
// that a field written under another's key or left out shows.
void SaveEveryRecordKind(const std::string& fileName) {
    // The fixed clock makes clock-stamped values predictable: the player's availability starts at
    // 2027-01-02T03:04:00.000, with the clock's seconds and milliseconds dropped.
    const FixedClock clock(DateTime::FromCalendar(2027, 1, 2, 3, 4, 5, 6));
    const ScopedClock scopedClock(clock);
    Tournament t;
    // Both secrets contain "hunter2", so a single substring search in the dump covers them both.
    t.FTPPassword = "ftp-hunter2";
    t.Security.SetPassword("board-hunter2");

    Venue& venue = t.AddVenue("Hall", "Upstairs");
    // The unnamed second court is dumped with the name "2", its CourtID; SinglesOnly and
    // NextAvailable dump as court types 1 and 3.
    venue.AddCourt(Court::SinglesOnly).Name = "A";
    venue.AddCourt(Court::NextAvailable);

    Player& ann = t.AddPlayer("Ann", "Lee");
    ann.Club = "North";
    ann.MemberNumber = "M-17";
    ann.Address = "1 High St";
    ann.City = "Galewood";
    ann.Province = "Kent";
    ann.Country = "UK";
    ann.Postal = "GW1 2AB";
    ann.Email = "ann@example.org";
    ann.Notes = "Left-handed";
    ann.Phone = "555-0100";
    ann.RegistrationIP = "127.0.0.1";
    ann.BirthDate = DateTime::FromCalendar(1990, 4, 5);
    ann.Sex = Player::Female;
    ann.CheckedIn = true;
    ann.ReceivedPrize = true;
    ann.PaymentType = "Cash";
    // 7.25 and 12.5 are exact binary fractions, so the JSON comparisons of the amounts are exact.
    ann.AmountPaid = 7.25;
    ann.RestStart = DateTime::FromCalendar(2027, 2, 1, 11, 15);
    ann.PaidDate = DateTime::FromCalendar(2027, 1, 20);
    ann.RestMinutes = 20;
    const Player& bob = t.AddPlayer("Bob", "Ray");
    // The arguments appear in the dump as Amount 12.5, EventNumber 0, Multiple true and Required
    // false.
    const Cost& dinner = t.AddCost("Dinner", 12.5, 0, true, false);
    ann.AddCost(dinner.CostID, 3);

    // The dump shows ages 16 to 40 and EventType 5 for MixedDoubles.
    Event& event =
        t.AddEvent("Mixed Open", DateTime::FromCalendar(2027, 2, 1, 10, 0), 16, 40, Event::MixedDoubles);
    event.Priority = 3;
    event.TimePerMatch = {10, 20, 30, 40, 50, 60};
    Team& team = event.AddTeam(2, ann.PlayerID, bob.PlayerID);
    team.AutoRank = 6;
    team.EntryRound = 3;
    team.SavedEntryRound = 4;

    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    draw.NumberOfRounds = 8;
    draw.WinnerTeamID = 1;
    draw.PrintSettings = {1, 2, 3, 4, 5, 6, 7, false};
    // Match(draw, 7, 2, 9) appears in the dump as MatchID 7, Round 2 and Position 9.
    Match& match = draw.Matches.Add(std::make_unique<Match>(draw, 7, 2, 9));
    match.Team1ID = 1;
    match.Team2ID = 2;
    match.StartTime = DateTime::FromCalendar(2027, 2, 1, 10, 30);
    match.CourtStartTime = DateTime::FromCalendar(2027, 2, 1, 10, 35);
    match.Scores = "6-4 6-3";
    match.PlayedMinutes = 55;
    match.WinnerTeamID = 1;
    // The IDs are arbitrary distinct numbers with no records behind them; because they are
    // distinct, a value written under another field's key changes the dump.
    match.FeederMatch1ID = 3;
    match.FeederMatch2ID = 4;
    match.FeedRank = 5;
    match.SlotEntryRound = 6;
    match.BoardVenueID = 11;
    match.VenueID = 12;
    match.BoardCourtID = 13;
    match.CourtID = 14;
    match.Scheduled = true;
    match.ManuallyScheduled = false;
    match.WaitingForScore = true;
    match.ThirdPlaceMatch = false;
    match.SchedulerNotes = {"Placed on A", "Rest honoured"};
    match.Notes = "Umpire: J. Cole";
    // The copy is made after the match is added, so the dump expects the same draw JSON in Draws
    // and in GeneratedDraws.
    event.GeneratedDraws.Add(std::make_unique<Draw>(draw, event));
    event.SetDrawException(7, 1, "6-4 6-3");

    SaveToFile(t, fileName);
}

// Written record by record, the dump is the very text of the whole tree's dump: every kind of record,
// text that is not UTF-8, and a tournament with empty lists.
TEST_F(CliTest, TheStreamedDumpIsTheWholeTreesText) {
    SaveEveryRecordKind(File("full.kvt"));
    Tournament full;
    LoadFromFile(full, File("full.kvt"));
    // A lone 0xC3 byte followed by a space makes the notes invalid UTF-8; both writers must handle
    // it the same way.
    full.Players[0].Notes = "broken \xC3 text";
    Tournament empty;
    // The empty tournament covers empty lists at every level.
    for (const Tournament* t : {&full, &empty}) {
        std::ostringstream streamed;
        WriteTournamentJson(*t, streamed);
        EXPECT_EQ(streamed.str(),
                  TournamentToJson(*t).dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    }
}

TEST_F(CliTest, DumpShowsEveryRecordNestedAndNoSecret) {
    SaveEveryRecordKind(File("full.kvt"));
    // The password opens the protected file; the checks below show that none of the secrets reach
    // the output.
    setenv(PasswordVariable, "board-hunter2", 1);
    const ProcessResult dumped = Cli({"dump", File("full.kvt")});
    ASSERT_EQ(dumped.ExitCode, 0) << dumped.Err;
    EXPECT_EQ(dumped.Out.find("hunter2"), std::string::npos);
    EXPECT_EQ(dumped.Out.find("argon2"), std::string::npos);
    const Json dump = Json::parse(dumped.Out);
    // The FTP password is masked as "***", and the security password is reduced to a set flag.
    ExpectFields(dump, {{"/FTPPassword", "***"}, {"/Security/Password", true}});

    // SaveEveryRecordKind sets no date range, so this one holds what the model fills in by itself:
    // the event start, an end in 2150, venue 1 and court 1.
    const Json draw = Json::parse(R"({
        "Version": 1, "Name": "Main", "DrawID": 1, "RoundDrop": 0, "ParentDrawID": 0, "DrawType": 1,
        "NumberOfRounds": 8, "WinnerTeamID": 1,
        "PrintSettings": {"Orientation": 1, "PagesAcross": 2, "PagesDown": 3, "StartX": 4, "StartY": 5,
                          "ScaleX": 6, "ScaleY": 7, "AutoScale": false},
        "Matches": [{
            "Version": 3, "MatchID": 7, "Team1ID": 1, "Team2ID": 2,
            "StartTime": "2027-02-01T10:30:00.000", "CourtStartTime": "2027-02-01T10:35:00.000",
            "Scores": "6-4 6-3", "PlayedMinutes": 55, "WinnerTeamID": 1, "FeederMatch1ID": 3,
            "FeederMatch2ID": 4, "FeedRank": 5, "SlotEntryRound": 6, "BoardVenueID": 11, "VenueID": 12,
            "BoardCourtID": 13, "CourtID": 14, "Round": 2, "Position": 9, "Scheduled": true,
            "ManuallyScheduled": false, "WaitingForScore": true, "ThirdPlaceMatch": false,
            "SchedulerNotes": ["Placed on A", "Rest honoured"], "Notes": "Umpire: J. Cole"}],
        "DateRanges": [{"Start": "2027-02-01T10:00:00.000", "End": "2150-01-01T00:00:00.000", "VenueID": 1,
                        "RoundLevel": 0, "Courts": [1]}]})");
    // Draws and GeneratedDraws start empty and then receive the same draw JSON.
    Json event = Json::parse(R"({
        "Version": 1, "Name": "Mixed Open", "StartDate": "2027-02-01T10:00:00.000", "EventID": 1, "MinAge": 16,
        "MaxAge": 40, "EventType": 5, "Priority": 3, "LastTeamID": 1, "LastDrawID": 1,
        "TimePerMatch": [10, 20, 30, 40, 50, 60],
        "Teams": [{"Version": 1, "Rank": 2, "AutoRank": 6, "TeamID": 1, "Player1ID": 1, "Player2ID": 2,
                   "EntryRound": 3, "SavedEntryRound": 4}],
        "Draws": [], "GeneratedDraws": [],
        "Exceptions": [{"MatchID": 7, "TeamID": 1, "Score": "6-4 6-3"}]})");
    event["Draws"].push_back(draw);
    event["GeneratedDraws"].push_back(draw);
    EXPECT_EQ(dump.at("Events"), Json::array({event}));

    // Only Ann's record is compared; Paid stays false even though AmountPaid is 7.25, because the
    // test never sets it.
    EXPECT_EQ(dump.at("/Players/0"_json_pointer), Json::parse(R"({
        "Version": 4, "PlayerID": 1, "FirstName": "Ann", "LastName": "Lee", "Club": "North", "MemberNumber": "M-17",
        "Address": "1 High St", "City": "Galewood", "Province": "Kent", "Country": "UK", "Postal": "GW1 2AB",
        "Email": "ann@example.org", "Notes": "Left-handed", "Phone": "555-0100", "RegistrationIP": "127.0.0.1",
        "BirthDate": "1990-04-05T00:00:00.000", "Sex": 0, "CheckedIn": true, "Paid": false, "ReceivedPrize": true,
        "PaymentType": "Cash", "AmountPaid": 7.25, "RestStart": "2027-02-01T11:15:00.000",
        "PaidDate": "2027-01-20T00:00:00.000", "RestMinutes": 20,
        "Costs": [{"Version": 1, "CostID": 1, "Quantity": 3}],
        "Availability": [{"Version": 1, "Start": "2027-01-02T03:04:00.000", "End": "2150-01-01T00:00:00.000",
                          "Available": true}]})"));
    // Venue and cost lists are compared whole, so an extra or reordered field fails.
    EXPECT_EQ(dump.at("Venues"), Json::parse(R"([{
        "Version": 1, "VenueID": 1, "Name": "Hall", "Information": "Upstairs", "LastCourtID": 2,
        "Courts": [{"Version": 1, "CourtID": 1, "Name": "A", "CourtType": 1},
                   {"Version": 1, "CourtID": 2, "Name": "2", "CourtType": 3}]}])"));
    EXPECT_EQ(dump.at("Costs"), Json::parse(R"([{
        "Version": 2, "CostID": 1, "Amount": 12.5, "EventNumber": 0, "Multiple": true, "Required": false,
        "Name": "Dinner"}])"));
}

// The field values without the version numbers, which a conversion is meant to change.
Json WithoutVersions(Json json) {
    // Erasing a key that is missing does nothing, so records without a version pass through
    // unchanged.
    if (json.is_object()) {
        json.erase("Version");
        json.erase("FileVersion");
    }
    // is_structured covers arrays as well, so lists of records are cleaned at every depth; json is
    // a by-value copy, so the caller's value stays unchanged.
    if (json.is_structured()) {
        for (auto& child : json)
            child = WithoutVersions(child);
    }
    return json;
}

TEST_F(CliTest, ConvertWritesEveryOlderVersionAsTheCurrentOne) {
    // From version 5 on, the sample carries this password in its security record; older versions
    // have none to check.
    setenv(PasswordVariable, "old-plain-secret", 1);
    for (int32_t version = 1; version <= 9; ++version) {
        SCOPED_TRACE("file version " + std::to_string(version));
        test::SampleFileOptions options;
        options.Versions = test::SampleFile::VersionsFor(version);
        options.Password = "old-plain-secret";
        const std::string oldFile = File("v" + std::to_string(version) + ".kvt");
        const std::string newFile = File("v" + std::to_string(version) + "-converted.kvt");
        // The sample's raw bytes go straight to disk, so the tool reads a file that no current
        // writer produced.
        WriteFileBytes(oldFile, test::SampleFile::Build(options).Bytes());

        const ProcessResult oldDump = Cli({"dump", oldFile});
        ASSERT_EQ(oldDump.ExitCode, 0) << oldDump.Err;
        const ProcessResult converted = Cli({"convert", oldFile, newFile});
        ASSERT_EQ(converted.ExitCode, 0) << converted.Err;
        EXPECT_EQ(converted.Out, "");
        // The newest version names a placement template this machine lacks: opening warns, and goes on.
        EXPECT_EQ(converted.Err, version >= 9 ? "Draw placement template file does not exists.\n" : "");
        // The converted file begins with file version 9, stored as a four-byte little-endian
        // int32.
        EXPECT_EQ(ReadFileBytes(newFile).substr(0, 4), std::string("\x09\x00\x00\x00", 4));
        const ProcessResult newDump = Cli({"dump", newFile});
        ASSERT_EQ(newDump.ExitCode, 0) << newDump.Err;

        const Json before = Json::parse(oldDump.Out);
        const Json after = Json::parse(newDump.Out);
        EXPECT_EQ(before.at("FileVersion"), version);
        EXPECT_EQ(after.at("FileVersion"), 9);
        // Apart from version numbers, converting must keep every field the old dump showed.
        EXPECT_EQ(WithoutVersions(after), WithoutVersions(before));
        // Fields the old file lacks come out with their defaults.
        ExpectFields(after, {{"/IncrementFilename", version >= 8},
                             {"/ShowMatchTimesOnDraws", version < 8},
                             {"/WebDeleteOldFiles", version < 6},
                             {"/WebReports", version >= 7 ? Json{2, 5, 7} : Json::array()},
                             {"/DrawPlacementTemplate", version >= 9 ? "club.TDT" : "kvt.TDT"},
                             {"/WebTemplate", version >= 9 ? "Plain" : "VadiriZuda"},
                             {"/FTPPassword", "***"},
                             {"/Security/Password", version >= 5}});
        // Neither secret text may appear in the old dump or in the new one.
        for (const std::string& text : {oldDump.Out, newDump.Out}) {
            EXPECT_EQ(text.find("old-plain-secret"), std::string::npos);
            EXPECT_EQ(text.find("ftp-pass"), std::string::npos);
        }
    }
}

TEST_F(CliTest, FailuresAndUsageErrorsEndWithTheirStatus) {
    // The second int32 is the deep flag; 3 is beyond anything a file holds.
    WriteFileBytes(File("invalid.kvt"), test::ByteBuilder().Int32(9).Int32(3).Bytes());
    // Two int32 values take 4+4 bytes, so reading stops at byte 8, before events, players, venues
    // or costs.
    const std::string invalidMessage = "Invalid tournament file.\nError loading the tournament: Invalid "
                                       "tournament file.\nReading stopped at byte "
                                       "8.\nRead before the damage: the tournament's own details only; "
                                       "events, players, venues and costs not "
                                       "reached.\n";
    const std::string usageHint = "Run with --help for more information.";

    struct Case {
        std::vector<std::string> Args;
        int ExitCode;
        std::string ExactErr; // when empty, Err must contain ErrPart
        std::string ErrPart;
    };
    const std::string invalidFile = File("invalid.kvt");
    const std::string missingFile = File("missing.kvt");
    const std::string out = File("out.kvt");
    const std::string noFolder = File("no-such-folder/out.kvt");
    const std::string missingMessage =
        "Cannot open file \"" + missingFile + "\". No such file or directory\n";
    // Exit code 1 marks a file that cannot be read or written; exit code 2 marks a usage error.
    const std::vector<Case> cases = {
        {{"dump", invalidFile}, 1, invalidMessage, ""},
        {{"summary", invalidFile}, 1, invalidMessage, ""},
        {{"convert", invalidFile, out}, 1, invalidMessage, ""},
        {{"dump", missingFile}, 1, missingMessage, ""},
        {{"summary", missingFile}, 1, missingMessage, ""},
        {{"convert", missingFile, out}, 1, missingMessage, ""},
        {{"dump", dir_.Path().string()}, 1, "", "Is a directory"},
        {{"new", noFolder}, 1, "", "Error: Error saving the tournament: Cannot create file"},
        {{}, 2, "", "A command is required\n" + usageHint},
        {{"frobnicate", out}, 2, "", "Unknown command frobnicate\nCommands:\n  new "},
        {{"dump"}, 2, "", "FILE is required"},
        {{"convert", invalidFile}, 2, "", "OUT is required"},
        {{"summary", invalidFile, out}, 2, "", usageHint},
        {{"new", out, "--colour"}, 2, "", usageHint},
    };
    for (const Case& c : cases) {
        std::string label;
        // Only the last path segment of each argument enters the trace; for an argument without
        // '/', npos+1 wraps to 0 and the whole argument is kept.
        for (const std::string& arg : c.Args)
            label += arg.substr(arg.find_last_of('/') + 1) + " ";
        SCOPED_TRACE(label);
        const ProcessResult result = Cli(c.Args);
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Out, "");
        if (!c.ExactErr.empty()) {
            EXPECT_EQ(result.Err, c.ExactErr);
        }
        // When ErrPart is empty, find returns 0, so this check passes and only the ExactErr
        // comparison counts.
        EXPECT_NE(result.Err.find(c.ErrPart), std::string::npos) << result.Err;
        EXPECT_FALSE(result.Err.empty());
        // No case may leave out.kvt behind, including failed conversions.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(CliTest, HelpIsPrintedOnStandardOutput) {
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Mentions;
    };
    const std::vector<Case> cases = {
        {{"--help"}, {"new", "convert", "dump", "summary"}},
        {{"new", "--help"}, {"FILE", "--name"}},
        {{"convert", "-h"}, {"IN", "OUT", "--force"}},
        {{"matches", "--help"}, {"--venue", "--event", "--player", "--completed", "--both-teams", "--json"}},
        {{"--version"}, {"matchwright-cli " MW_VERSION "\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.front() + " " + c.Args.back());
        const ProcessResult result = Cli(c.Args);
        // Help and the version are printed on standard output with exit code 0, unlike usage
        // errors, which use standard error and exit code 2.
        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(result.Err, "");
        for (const std::string& mention : c.Mentions)
            EXPECT_NE(result.Out.find(mention), std::string::npos) << mention << " in\n" << result.Out;
    }
}

} // namespace
} // namespace mw
