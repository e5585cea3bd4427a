/*
 * Checks the import-players and import-registration commands against a saved tournament with two
 * players and two events. The fixture writes the tournament and a CSV with one full row and one
 * short row. Each test writes further sheets or registration files, runs its cases in order
 * against the same tournament file, and then reads the saved result back with Dump. Because the
 * cases share that file, the refused runs come before the one that succeeds. The final player and
 * team counts then show that only the successful run changed anything.
 */
#include "CliFileTest.h"

#include "model/Event.h"
#include "model/Tournament.h"
#include "persistence/RegistrationFile.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

// Bob Ray (a man) and Ann Lee (a woman); events 1 Singles and 2 Mixed.
class ImportCommandsTest : public CliFileTest {
protected:
    // Bob Ray becomes player 1 and Ann Lee player 2, with Singles as event 1 and Mixed as event 2;
    // the tests refer to these identifiers.
    ImportCommandsTest() {
        Tournament t;
        t.AddPlayer("Bob", "Ray");
        t.AddPlayer("Ann", "Lee").Sex = Player::Female;
        t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
        t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        SaveToFile(t, file_);
        // A header row with CRLF endings. Kim's birth date is valid only month first, and Ode's
        // row has just two fields, so the rest of that player's columns stay empty.
        WriteFileBytes(File("players.csv"), "LastName,FirstName,Sex,Club,Membership,Address,City,Province,"
                                            "Country,Postal,Birthdate,Email,Phone,Notes\r\n"
                                            "Kim,Dee,female,North,,12 High Street,New York,,,,03/15/1990\r\n"
                                            "Ode,Carl\r\n");
    }

    const std::string file_ = File("club.kvt");
};

TEST_F(ImportCommandsTest, ImportsPlayersOrShowsWhatItWouldImport) {
    const std::string& f = file_;
    // The dry runs and the DMY run must leave the file as it was; only the last case imports,
    // bringing the total to 2 + 2 players.
    RunCases(
        f,
        {
            {{"import-players", f, File("players.csv"), "--date-order", "MDY", "--dry-run"},
             0,
             "Line  LastName  FirstName  Sex     Club   Membership  Address         City      Province  "
             "Country  Postal  Birthdate   Email  Phone  Notes\n"
             "2     Kim       Dee        Female  North              12 High Street  New York                 "
             "            "
             "1990-03-15\n"
             "3     Ode       Carl\n"
             "2 players would be imported.\n"},
            {{"import-players", f, File("players.csv"), "--date-order", "DMY", "--dry-run"},
             1,
             "",
             "The import would stop at Line 2: the birth date \"03/15/1990\" is not a date written "
             "YYYY-MM-DD or DD/MM/YYYY.\n",
             true},
            {{"import-players", f, File("players.csv"), "--date-order", "DMY"},
             1,
             "",
             "Error importing players files:\nLine 2: the birth date \"03/15/1990\" is not a date "
             "written YYYY-MM-DD or DD/MM/YYYY.\n"},
            {{"import-players", f, File("missing.csv")}, 1, "", "Cannot open file", true},
            {{"import-players", f, File("players.csv"), "--date-order", "MDY"}, 0, "Imported 2 players.\n"},
        });
    // The imported players follow the fixture's two in sheet order, as identifiers 3 and 4, and
    // the month-first date is stored as midnight of that day.
    const Json players = Dump(f)["Players"];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]["LastName"], "Kim");
    EXPECT_EQ(players[2]["City"], "New York");
    EXPECT_EQ(players[2]["BirthDate"], "1990-03-15T00:00:00.000");
    EXPECT_EQ(players[3]["PlayerID"], 4);
}

// Cat registers for Mixed with Bob Ray, for Singles with no partner, and for event 9, which the
// tournament lacks. The added output lists only Mixed and Singles, so event 9 yields no team.
TEST_F(ImportCommandsTest, ARegistrationEntersThePlayerWithAPartner) {
    Tournament web;
    Player cat(web);
    cat.FirstName = "Cat";
    cat.LastName = "Fry";
    cat.Sex = Player::Female;
    WriteFileBytes(File("cat.kvi"), RegistrationFile::Bytes(cat, {{2, "Bob Ray"}, {1, ""}, {9, "Nobody"}}));
    Player ann(web);
    ann.FirstName = "Ann";
    ann.LastName = "Lee";
    // Ann Lee, with no events, has the same name as player 2, so her registration is refused.
    WriteFileBytes(File("ann.kvi"), RegistrationFile::Bytes(ann, {}));
    const std::string& f = file_;
    // The refused cases run first, so that Cat is added only by the last case, as player 3.
    RunCases(
        f,
        {
            {{"import-registration", f, File("cat.kvi"), "--event-partner", "2=2"},
             1,
             "",
             "Player 2 cannot partner this player in Mixed.\n"},
            {{"import-registration", f, File("cat.kvi"), "--event-partner", "2"},
             2,
             "",
             "--event-partner wants EVENT=PLAYER, two identifiers (PLAYER 0 for no partner), not \"2\".\n"},
            {{"import-registration", f, File("ann.kvi")},
             1,
             "",
             "Player (Ann Lee) is already in the system.\n"},
            {{"import-registration", f, File("cat.kvi")},
             0,
             "Player 3 (Cat Fry) added.\n  Mixed with Bob Ray\n  Singles\n"},
        });
    // Events are indexed from 0: events[1] is Mixed, whose only team pairs Cat (3) with Bob (1),
    // and events[0] is Singles, where Cat plays alone.
    const Json events = Dump(f)["Events"];
    ASSERT_EQ(events[1]["Teams"].size(), 1u);
    EXPECT_EQ(events[1]["Teams"][0]["Player1ID"], 3);
    EXPECT_EQ(events[1]["Teams"][0]["Player2ID"], 1);
    EXPECT_EQ(events[0]["Teams"][0]["Player1ID"], 3);
}

// A sheet that cannot be split safely imports nothing; one saved with semicolons imports as it is meant.
TEST_F(ImportCommandsTest, ASheetIsSplitAtItsSeparatorOrRefusedWhole) {
    WriteFileBytes(File("open-quote.csv"), "Kim,Dee\nOde,Carl\nRay,\"Bo\nFry,Cat\n");
    // With semicols as the separator, the comma in "North, East" stays inside the club field.
    WriteFileBytes(File("semicolons.csv"), "Kim;Dee;female;North, East\nOde;Carl;male;South\n");
    // Semicolons split the first two lines into 3 and 2 fields, and a tab splits the last, so no
    // single separator splits every line alike.
    WriteFileBytes(File("mixed.csv"), "Kim;Dee;female\nOde;Carl\nRay\tBo\n");
    const std::string& f = file_;
    RunCases(f,
             {
                 {{"import-players", f, File("open-quote.csv")},
                  1,
                  "",
                  "Line 3: a quoted field starts here and is never closed (a quote is missing).\n"},
                 {{"import-players", f, File("mixed.csv")},
                  1,
                  "",
                  "The fields are not separated by commas, and neither semicolons nor tabs split every line "
                  "alike: save the sheet as CSV with one separator.\n"},
                 {{"import-players", f, File("semicolons.csv")},
                  0,
                  "Fields separated by semicolons.\nImported 2 players.\n"},
             });
    // Only the semicolon sheet added players, so the fixture's two plus its two make four.
    const Json players = Dump(f)["Players"];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]["Club"], "North, East");
    EXPECT_EQ(players[3]["FirstName"], "Carl");
}

// A name far longer than any real one is cut at a character and the cut is told; the rest is kept.
TEST_F(ImportCommandsTest, ATextLongerThanAPlayerKeepsIsCutAndTold) {
    // 199 letters and a two-byte one make 200 characters; the next is cut away.
    const std::string kept = std::string(199, 'x') + "\xC3\xA9";
    // The sheet's first field is kept followed by "éyz", 203 characters. The cut after 200 falls
    // after the two-byte letter, not inside it.
    WriteFileBytes(File("long.csv"), kept + "\xC3\xA9yz,Dee\n");
    Tournament web;
    Player zed(web);
    // 200 characters of kept plus 100 more make 300, of which the last 100 are cut.
    zed.FirstName = kept + std::string(100, 'z');
    zed.LastName = "Zed";
    WriteFileBytes(File("zed.kvi"), RegistrationFile::Bytes(zed, {}));
    const std::string& f = file_;
    // Without a header row the first field is the last name, as the message and players[2] show.
    RunCases(f, {
                    {{"import-players", f, File("long.csv")},
                     0,
                     "Line 1, the player's last name: 203 characters long, cut to 200.\n"
                     "Imported 1 player.\n"},
                    {{"import-registration", f, File("zed.kvi")},
                     0,
                     "The registration's first name: 300 characters long, cut to 200.\n"
                     "Player 4 (" +
                         kept + " Zed) added.\n"},
                });
    // The sheet's player is number 3 and the registration's is number 4, and both stored names
    // equal kept exactly.
    const Json players = Dump(f)["Players"];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]["LastName"], kept);
    EXPECT_EQ(players[2]["FirstName"], "Dee");
    EXPECT_EQ(players[3]["FirstName"], kept);
}

} // namespace
} // namespace mw
