/*
 * Drives the add, edit, delete and list commands for players, events, draws, venues, courts and
 * costs, as well as tournament, checkin and the password guard. Each test starts from a new empty
 * tournament file created with the new command. RunCases runs its cases in order against that one
 * file, so later cases depend on what earlier ones stored. Most tests end by checking the saved
 * records through Dump. Exit code 2 marks a value or usage error, 1 a missing record or an
 * unanswered question, and 0 success.
 */
#include "CliFileTest.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace mw {
namespace {

using Json = nlohmann::ordered_json;

class RecordCommandsTest : public CliFileTest {
protected:
    // The file is made through the command line itself, so the tests start from exactly what new
    // writes.
    RecordCommandsTest() { EXPECT_EQ(Cli({"new", file_}).ExitCode, 0); }

    const std::string file_ = File("cup.kvt");
};

// A destructive command without --yes prints its question followed by this text, exits 1 and
// changes nothing. The repeated cases with --yes then carry out the same change.
const std::string GiveYes = "\nGive --yes to answer Yes.\n";

// Identifiers are given in the order records are added, so Ann is 1 and Bob 2.
TEST_F(RecordCommandsTest, PlayersAreAddedChangedListedAndDeleted) {
    const std::string& f = file_;
    // Fields may be given as --field NAME=VALUE or --field=NAME=VALUE. A value is split only at
    // its first '=', so Notes=a=b stores "a=b". BirthDate must be a real calendar date, which is
    // why 1990-02-30 is refused.
    RunCases(
        f,
        {
            {{"player", "add", f, "--field", "FirstName=Ann", "--field", "LastName=Lee", "--field",
              "Club=Tigers"},
             0,
             "1\n"},
            {{"player", "add", f, "--field=FirstName=Bob", "--field", "LastName=Ray", "--field",
              "BirthDate=1990-07-31", "--field", "Sex=1"},
             0,
             "2\n"},
            {{"player", "add", f, "--field", "BirthDate=1990-02-30"},
             2,
             "",
             "The value \"1990-02-30\" of BirthDate is not a date written YYYY-MM-DD or YYYY-MM-DD HH:MM.\n"},
            {{"player", "add", f, "--field", "Sex=3"},
             2,
             "",
             "The value \"3\" of Sex is not a whole number from 0 to 2.\n"},
            {{"player", "add", f, "--field", "Paid=1"},
             2,
             "",
             "Unknown field \"Paid\": the fields of a player are FirstName, LastName, Club, MemberNumber, "
             "Address, "
             "City, Province, Country, Postal, Email, Notes, Phone, RegistrationIP, BirthDate, Sex.\n"},
            {{"player", "add", f, "--field", "Ann"}, 2, "", "The field \"Ann\" is not written NAME=VALUE.\n"},
            {{"player", "edit", f, "--player", "1", "--field", "Email=ann@example.org", "--field",
              "Notes=a=b"},
             0},
            {{"player", "edit", f, "--player", "1"}, 2, "", "Nothing to change: give --field NAME=VALUE.\n"},
            {{"player", "edit", f, "--player", "9", "--field", "Club=X"},
             1,
             "",
             "There is no player with the identifier 9.\n"},
            // Ann is in no event: her sex changes without the question.
            {{"player", "edit", f, "--player", "1", "--field", "Sex=0"}, 0},
            {{"player", "list", f}, 0, "ID  Name      Club\n1   Lee, Ann  Tigers\n2   Ray, Bob\n"},
            {{"player", "list", f, "--search", "tig"}, 0, "ID  Name      Club\n1   Lee, Ann  Tigers\n"},
            {{"player", "delete", f, "--player", "2"},
             1,
             "",
             "If this user is part of a team in a event you will have to manually adjust the draw or "
             "re-generate "
             "after removing this player.\nAre you sure you want to delete this user?" +
                 GiveYes},
            {{"player", "delete", f, "--player", "2", "--yes"}, 0},
            {{"player", "delete", f, "--player", "2", "--yes"},
             1,
             "",
             "There is no player with the identifier 2.\n"},
            {{"player", "frob", f}, 2, "", "The following arguments were not expected", true},
            {{"player"}, 2, "", "player needs one of: add, edit, delete, list.\n"},
        });
    // Bob was deleted, so only Ann is left, carrying the edits made by the successful edit cases.
    const Json players = Dump(f).at("Players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].at("Email"), "ann@example.org");
    EXPECT_EQ(players[0].at("Notes"), "a=b");
    EXPECT_EQ(players[0].at("Sex"), 0);
}

TEST_F(RecordCommandsTest, EventsAndDrawsFollowTheEventsPageRules) {
    const std::string& f = file_;
    // Changing the type of an existing event asks this question even when other fields change in
    // the same command.
    const std::string typeQuestion =
        "Changing the event type will remove all draws and teams from this event are "
        "you sure you want to do this?" +
        GiveYes;
    // The cases build event 1 with draw 1 "Main" and draw 2 "Plate", whose parent is 1 with
    // RoundDrop 2. Edits then refuse a parent cycle (1 under 2) and a self-parent. DrawType=0
    // turns Plate into the round robin shown by the list. Deleting draw 1 asks first because it
    // has a sub draw. TimePerMatch needs exactly six minutes from 1 to 1435, so two values or a 0
    // are refused. Where the expected text is only part of the message, the case ends with true.
    RunCases(
        f,
        {
            // A new event has nothing for the type question to warn about.
            {{"event", "add", f, "--field", "Name=Open Doubles", "--field", "EventType=3", "--field",
              "MinAge=10", "--field", "StartDate=2030-05-04 09:30", "--field",
              "TimePerMatch=30,30,30,30,45,60"},
             0,
             "1\n"},
            {{"event", "add", f, "--field", "TimePerMatch=30,30"},
             2,
             "",
             "The value \"30,30\" of TimePerMatch is not six minutes from 1 to 1435 separated by commas.\n"},
            {{"event", "add", f, "--field", "TimePerMatch=30,30,30,30,30,0"},
             2,
             "",
             "of TimePerMatch is not",
             true},
            {{"event", "add", f, "--field", "EventType=6"},
             2,
             "",
             "The value \"6\" of EventType is not a whole number from 1 to 5.\n"},
            {{"draw", "add", f, "--event", "1", "--field", "Name=Main"}, 0, "1\n"},
            {{"draw", "add", f, "--event", "1", "--field", "Name=Plate", "--field", "ParentDrawID=1",
              "--field", "RoundDrop=2"},
             0,
             "2\n"},
            {{"draw", "add", f, "--event", "1", "--field", "ParentDrawID=9"},
             1,
             "",
             "There is no draw in event 1 with the identifier 9.\n"},
            {{"draw", "add", f, "--event", "7"}, 1, "", "There is no event with the identifier 7.\n"},
            {{"draw", "edit", f, "--event", "1", "--draw", "1", "--field", "ParentDrawID=2"},
             1,
             "",
             "This draw is already the parent for the draw you are trying to assign.\n"},
            {{"draw", "edit", f, "--event", "1", "--draw", "2", "--field", "ParentDrawID=2"},
             1,
             "",
             "A draw cannot be its own parent.\n"},
            {{"draw", "edit", f, "--event", "1", "--draw", "2", "--field", "DrawType=0"}, 0},
            {{"event", "list", f},
             0,
             "ID  Name          Type          Min Age  Max Age  Start             Minutes per match  Draws\n"
             "1   Open Doubles  Mens Doubles  10       0        2030-05-04 09:30  30,30,30,30,45,60  1 Main; "
             "2 Plate "
             "(round robin, losers of 1 round 2)\n"},
            {{"draw", "delete", f, "--event", "1", "--draw", "1"},
             1,
             "",
             "Deleting the draw will do the following:\nDelete all sub draws\nDelete all matches in the "
             "draw\nAre "
             "you sure you want to continue?" +
                 GiveYes},
            {{"event", "edit", f, "--event", "1", "--field", "Name=Open", "--field", "EventType=1"},
             1,
             "",
             typeQuestion},
            {{"event", "edit", f, "--event", "1", "--field", "Name=Open", "--field", "EventType=1", "--yes"},
             0},
            {{"event", "list", f},
             0,
             "Start             Minutes per match  Draws\n1   Open  Mens Singles",
             "",
             true},
            {{"event", "delete", f, "--event", "1"},
             1,
             "",
             "Are you sure you want to delete this event and all matches and teams related to it?" + GiveYes},
            {{"event", "delete", f, "--event", "1", "--yes"}, 0},
        });
    // After the confirmed delete, the file holds no events at all.
    EXPECT_TRUE(Dump(f).at("Events").empty());
}

TEST_F(RecordCommandsTest, VenuesAndCourts) {
    const std::string& f = file_;
    // Court identifiers are looked up within their venue, so court 1 of venue 1 cannot be deleted
    // through venue 2. The first court, added without CourtType, lists as "Singles And Doubles
    // Court". The one given CourtType=1 lists as "Singles Only Court". CourtType is accepted only
    // from 1 to 3.
    RunCases(f,
             {
                 {{"venue", "add", f, "--field", "Name=Club", "--field", "Information=Behind the station"},
                  0,
                  "1\n"},
                 {{"venue", "add", f, "--field", "Name=Park"}, 0, "2\n"},
                 {{"court", "add", f, "--venue", "1"}, 0, "1\n"},
                 {{"court", "add", f, "--venue", "1", "--field", "Name=Centre", "--field", "CourtType=1"},
                  0,
                  "2\n"},
                 {{"court", "add", f, "--venue", "1", "--field", "CourtType=4"},
                  2,
                  "",
                  "The value \"4\" of CourtType is not a whole number from 1 to 3.\n"},
                 {{"court", "add", f, "--venue", "9"}, 1, "", "There is no venue with the identifier 9.\n"},
                 {{"court", "edit", f, "--venue", "1", "--court", "1", "--field", "Name=Show Court"}, 0},
                 {{"court", "delete", f, "--venue", "2", "--court", "1"},
                  1,
                  "",
                  "There is no court at venue 2 with the identifier 1.\n"},
                 {{"venue", "edit", f, "--venue", "2", "--field", "Name=City Park"}, 0},
                 {{"venue", "list", f},
                  0,
                  "ID  Name       Court  Court Name  Court Type\n"
                  "1   Club       1      Show Court  Singles And Doubles Court\n"
                  "               2      Centre      Singles Only Court\n"
                  "2   City Park\n"},
                 {{"court", "delete", f, "--venue", "1", "--court", "1"}, 0},
                 {{"venue", "delete", f, "--venue", "2"},
                  1,
                  "",
                  "Are you sure you want to delete this venue?" + GiveYes},
                 {{"venue", "delete", f, "--venue", "2", "--yes"}, 0},
             });
    // Venue 2 was deleted and court 1 removed from venue 1, leaving one venue with its Information
    // and one court.
    const Json venues = Dump(f).at("Venues");
    ASSERT_EQ(venues.size(), 1u);
    EXPECT_EQ(venues[0].at("Information"), "Behind the station");
    EXPECT_EQ(venues[0].at("Courts").size(), 1u);
}

TEST_F(RecordCommandsTest, Costs) {
    const std::string& f = file_;
    // Amount needs a dot as its decimal mark, so "12,50" is refused, and Required accepts only 0
    // or 1. The list prints amounts right-aligned with two decimals (15 becomes "15.00") and shows
    // an EventNumber that was never set as 0.
    RunCases(
        f,
        {
            {{"cost", "add", f, "--field", "Name=Entry", "--field", "Amount=15", "--field", "EventNumber=1"},
             0,
             "1\n"},
            {{"cost", "add", f, "--field", "Name=Dinner", "--field", "Amount=12.5", "--field",
              "Multiple=true"},
             0,
             "2\n"},
            {{"cost", "add", f, "--field", "Amount=12,50"},
             2,
             "",
             "The value \"12,50\" of Amount is not a number such as 12.50.\n"},
            {{"cost", "add", f, "--field", "Required=yes"},
             2,
             "",
             "The value \"yes\" of Required is not 0 or 1.\n"},
            {{"cost", "edit", f, "--cost", "2", "--field", "Amount=113.75", "--field", "Required=1"}, 0},
            {{"cost", "edit", f, "--cost", "9", "--field", "Amount=1"},
             1,
             "",
             "There is no cost with the identifier 9.\n"},
            {{"cost", "list", f},
             0,
             "ID  Name    Amount  Event Number  Multiple  Required\n"
             "1   Entry    15.00  1             No        No\n"
             "2   Dinner  113.75  0             Yes       Yes\n"},
            {{"cost", "delete", f, "--cost", "1"},
             1,
             "",
             "Are you sure you want to delete this cost?" + GiveYes},
            {{"cost", "delete", f, "--cost", "1", "--yes"}, 0},
        });
    // Cost 1 was deleted after confirmation, so only Dinner is left.
    EXPECT_EQ(Dump(f).at("Costs").size(), 1u);
}

// The Tournament page's own fields from a script; secrets are only ever shown masked and set in the window.
TEST_F(RecordCommandsTest, TheTournamentsOwnFieldsAreShownAndSet) {
    const std::string& f = file_;
    {
        // The password is set through the model and saved, because the set command refuses
        // FTPPassword; this gives the show command a real secret to mask.
        Tournament t;
        LoadFromFile(t, f);
        t.FTPPassword = "hunter2";
        SaveToFile(t, f);
    }
    RunCases(f,
             {
                 {{"tournament", "set", f, "--field", "Name=Spring Cup", "--field", "StartDate=2027-04-01",
                   "--field", "WebShowCosts=0"},
                  0},
                 {{"tournament", "set", f, "--field", "FTPPassword=x"},
                  2,
                  "",
                  "FTPPassword is not set from the command line, where others can read it: set it on the "
                  "Web Page page of the window.\n"},
                 {{"tournament", "set", f, "--field", "StartDate=soon"},
                  2,
                  "",
                  "The value \"soon\" of StartDate is not a date written YYYY-MM-DD or YYYY-MM-DD HH:MM.\n"},
                 {{"tournament", "set", f}, 2, "", "Nothing to change: give --field NAME=VALUE.\n"},
             });
    // A date given without a time is stored as midnight, and WebShowCosts=0 is shown as false.
    const ProcessResult text = Cli({"tournament", "show", f});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    for (const char* line : {"\nName: Spring Cup\n", "\nStartDate: 2027-04-01T00:00:00.000\n",
                             "\nWebShowCosts: false\n", "\nFTPPassword: ***\n"})
        EXPECT_NE(text.Out.find(line), std::string::npos) << line << text.Out;
    // The stored password must not appear anywhere in the text output, only the mask.
    EXPECT_EQ(text.Out.find("hunter2"), std::string::npos);
    // The JSON form shows the tournament's own fields without the player records.
    const Json json = Json::parse(Cli({"tournament", "show", f, "--json"}).Out);
    EXPECT_EQ(json.at("Name"), "Spring Cup");
    EXPECT_EQ(json.at("FTPPassword"), "***");
    EXPECT_FALSE(json.contains("Players"));
}

TEST_F(RecordCommandsTest, CheckInStoresTheMarksAndThePayment) {
    const std::string& f = file_;
    // Check-in values persist across calls. The second call sets the prize and clears checked-in
    // but keeps the paid flag, amount, payment type and date from the first. Invalid values are
    // refused with exit 2 before anything is saved.
    RunCases(f, {
                    {{"player", "add", f, "--field", "FirstName=Ann"}, 0, "1\n"},
                    {{"checkin", f, "--player", "1", "--checked-in", "1", "--paid", "1", "--amount", "25.5",
                      "--payment-type", "Cheque", "--paid-date", "2030-05-04"},
                     0},
                    {{"checkin", f, "--player", "1", "--prize", "1", "--checked-in", "0"}, 0},
                    {{"checkin", f, "--player", "1", "--paid-date", "2030-02-30"},
                     2,
                     "",
                     "The value \"2030-02-30\" of --paid-date is not a date written YYYY-MM-DD or YYYY-MM-DD "
                     "HH:MM.\n"},
                    {{"checkin", f, "--player", "1", "--paid", "2"},
                     2,
                     "",
                     "The value \"2\" of --paid is not 0 or 1.\n"},
                    {{"checkin", f, "--player", "1", "--amount", "x"},
                     2,
                     "",
                     "The value \"x\" of --amount is not a number"
                     " such as 12.50.\n"},
                    {{"checkin", f, "--player", "1"},
                     2,
                     "",
                     "Nothing to change: give --checked-in, --paid, --prize, --amount, --payment-type or "
                     "--paid-date.\n"},
                    {{"checkin", f, "--player", "2", "--paid", "1"},
                     1,
                     "",
                     "There is no player with the identifier 2.\n"},
                });
    // The final values combine both successful calls; PaidDate is stored as midnight of the given
    // day.
    const Json player = Dump(f).at("Players")[0];
    EXPECT_EQ(player.at("CheckedIn"), false);
    EXPECT_EQ(player.at("Paid"), true);
    EXPECT_EQ(player.at("ReceivedPrize"), true);
    EXPECT_EQ(player.at("AmountPaid"), 25.5);
    EXPECT_EQ(player.at("PaymentType"), "Cheque");
    EXPECT_EQ(player.at("PaidDate"), "2030-05-04T00:00:00.000");
}

// The page's right is asked as the window asks it before the page opens, and each command's own right
// after it.
TEST_F(RecordCommandsTest, GuardedEditsNeedThePassword) {
    {
        // Only the player page and the paid mark are guarded, with no password asked on load. This
        // lets the unguarded cases run without the password.
        Tournament t;
        t.AddPlayer("Ann", "Lee");
        t.Security.SetPassword("umpire");
        t.Security.PassOnLoad = 0;
        t.Security.PlayersTab = 1;
        t.Security.CheckInPaid = 1;
        SaveToFile(t, file_);
    }
    const std::string& f = file_;
    const std::string protectedFile =
        "This tournament is protected: give its password in MATCHWRIGHT_PASSWORD\n";
    // Marking a player checked in and listing players are allowed without the password, while
    // editing a player and setting paid are refused with exit 1.
    RunCases(f, {
                    {{"player", "edit", f, "--player", "1", "--field", "Club=X"}, 1, "", protectedFile},
                    {{"checkin", f, "--player", "1", "--paid", "1"}, 1, "", protectedFile},
                    {{"checkin", f, "--player", "1", "--checked-in", "1"}, 0},
                    {{"player", "list", f}, 0, "ID  Name      Club\n1   Lee, Ann\n"},
                });
    // With the password in the environment variable, the same two guarded commands succeed.
    setenv(PasswordVariable, "umpire", 1);
    RunCases(f, {
                    {{"player", "edit", f, "--player", "1", "--field", "Club=X"}, 0},
                    {{"checkin", f, "--player", "1", "--paid", "1"}, 0},
                });
}

// Every list prints in JSON the records as the dump shows them, less what other lists show.
TEST_F(RecordCommandsTest, JsonListsNameFieldsAsTheDumpDoes) {
    const std::string& f = file_;
    // Players are added as Zoe Young then Al Ames, so the dump holds Zoe first. The entry puts
    // player 2 into event 1's teams.
    RunCases(f, {
                    {{"player", "add", f, "--field", "FirstName=Zoe", "--field", "LastName=Young"}, 0, "1\n"},
                    {{"player", "add", f, "--field", "FirstName=Al", "--field", "LastName=Ames"}, 0, "2\n"},
                    {{"venue", "add", f, "--field", "Name=Club"}, 0, "1\n"},
                    {{"court", "add", f, "--venue", "1"}, 0, "1\n"},
                    {{"cost", "add", f, "--field", "Name=Entry"}, 0, "1\n"},
                    {{"event", "add", f, "--field", "Name=Singles"}, 0, "1\n"},
                    {{"draw", "add", f, "--event", "1", "--field", "Name=Main"}, 0, "1\n"},
                    {{"entry", "add", f, "--event", "1", "--player", "2"}, 0},
                });
    const Json dump = Dump(f);
    const auto list = [&](const std::vector<std::string>& args) {
        const ProcessResult result = Cli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return Json::parse(result.Out);
    };
    // The player list is ordered by name, so Ames comes before Young, the reverse of the dump
    // order. The search "zoe" finds Zoe regardless of case.
    EXPECT_EQ(list({"player", "list", f, "--json"}),
              Json::array({dump.at("/Players/1"_json_pointer), dump.at("/Players/0"_json_pointer)}));
    EXPECT_EQ(list({"player", "list", f, "--json", "--search", "zoe"}),
              Json::array({dump.at("/Players/0"_json_pointer)}));
    EXPECT_EQ(list({"venue", "list", f, "--json"}), dump.at("Venues"));
    EXPECT_EQ(list({"cost", "list", f, "--json"}), dump.at("Costs"));
    EXPECT_EQ(list({"entry", "list", f, "--event", "1", "--json"}), dump.at("/Events/0/Teams"_json_pointer));
    // The event list leaves out what other lists or the dump alone show: teams, generated draws,
    // exceptions, and each draw's matches and date ranges.
    Json event = dump.at("/Events/0"_json_pointer);
    for (const char* owned : {"Teams", "GeneratedDraws", "Exceptions"})
        event.erase(owned);
    event.at("Draws")[0].erase("Matches");
    event.at("Draws")[0].erase("DateRanges");
    EXPECT_EQ(list({"event", "list", f, "--json"}), Json::array({event}));
}

} // namespace
} // namespace mw
