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
    ImportCommandsTest() {
        Tournament t;
        t.AddPlayer("Bob", "Ray");
        t.AddPlayer("Ann", "Lee").Sex = Player::Female;
        t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
        t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        SaveToFile(t, file_);
        WriteFileBytes(File("players.csv"), "LastName,FirstName,Sex,Club,Membership,Address,City,Province,"
                                            "Country,Postal,Birthdate,Email,Phone,Notes\r\n"
                                            "Kim,Dee,female,North,,12 High Street,New York,,,,03/15/1990\r\n"
                                            "Ode,Carl\r\n");
    }

    const std::string file_ = File("club.kvt");
};

TEST_F(ImportCommandsTest, ImportsPlayersOrShowsWhatItWouldImport) {
    const std::string& f = file_;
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
    const Json players = Dump(f)["Players"];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]["LastName"], "Kim");
    EXPECT_EQ(players[2]["City"], "New York");
    EXPECT_EQ(players[2]["BirthDate"], "1990-03-15T00:00:00.000");
    EXPECT_EQ(players[3]["PlayerID"], 4);
}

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
    WriteFileBytes(File("ann.kvi"), RegistrationFile::Bytes(ann, {}));
    const std::string& f = file_;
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
    const Json events = Dump(f)["Events"];
    ASSERT_EQ(events[1]["Teams"].size(), 1u);
    EXPECT_EQ(events[1]["Teams"][0]["Player1ID"], 3);
    EXPECT_EQ(events[1]["Teams"][0]["Player2ID"], 1);
    EXPECT_EQ(events[0]["Teams"][0]["Player1ID"], 3);
}

} // namespace
} // namespace mw
