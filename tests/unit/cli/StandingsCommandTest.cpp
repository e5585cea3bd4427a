/*
 * Builds a round-robin group of four players through CLI commands and checks the standings
 * command's text table, its JSON form and its error for an unknown event. The fixture's run helper
 * requires each command to succeed and returns its standard output, which is how a new player's id
 * is read back. The results entered give the stated record: Cid 2-1, Ann and Bob 1-1, and Dan 0-1.
 */
#include "CliFileTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace mw {
namespace {

// A group of four played through the tool: Cid wins twice; Ann and Bob win once each and Ann beat Bob;
// Dan has lost his only match.
class StandingsCommandTest : public CliFileTest {
protected:
    StandingsCommandTest() {
        run({"new", file_});
        run({"event", "add", file_, "--field", "Name=Group"});
        run({"draw", "add", file_, "--event", "1", "--field", "Name=A", "--field", "DrawType=0"});
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) {
            const std::string id = run({"player", "add", file_, "--field", std::string("FirstName=") + name,
                                        "--field", "LastName=Lee"});
            // player add prints the new id followed by one trailing character, which is cut off
            // before the id is passed on.
            run({"entry", "add", file_, "--event", "1", "--player", id.substr(0, id.size() - 1)});
        }
        // A fixed seed keeps generation repeatable, so the match numbers used below stay valid.
        run({"generate", file_, "--random-seed", "1"});
        // The grid's cells in order: Ann-Bob 2, Ann-Cid 3, Ann-Dan 4, Bob-Cid 7, Bob-Dan 8, Cid-Dan 12.
        for (const std::vector<std::string>& result :
             std::vector<std::vector<std::string>>{{"2", "1", "6-4 6-4"},
                                                   {"3", "3", "7-6(5) 6-7(3) 10-8"},
                                                   {"7", "2", "w/o"},
                                                   {"12", "3", "6-1 2-0 ret."}})
            run({"result", file_, "--match", result[0], "--winner", result[1], "--score", result[2]});
    }

    std::string run(const std::vector<std::string>& args) {
        const ProcessResult result = Cli(args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        return result.Out;
    }

    const std::string file_ = File("group.kvt");
};

TEST_F(StandingsCommandTest, PrintsEachRoundRobinInStandingOrder) {
    // Cid's games come out as 31-22 from 23-21 against Ann, 0-0 from the walkover against Bob, and
    // 8-1 from the retirement against Dan. Ann and Bob both have one win; Ann is placed above Bob.
    EXPECT_EQ(run({"standings", file_}), "Group - A\n"
                                         "  #  Team     Played  Won  Lost  Sets      Games\n"
                                         "  1  Cid Lee  3       2    1     4-1 (+3)  31-22 (+9)\n"
                                         "  2  Ann Lee  2       1    1     3-2 (+1)  33-31 (+2)\n"
                                         "  3  Bob Lee  2       1    1     0-2 (-2)  8-12 (-4)\n"
                                         "  4  Dan Lee  1       0    1     0-2 (-2)  1-8 (-7)\n"
                                         "\n");
    const Json json = Json::parse(run({"standings", file_, "--event", "1", "--json"}));
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].at("EventID"), 1);
    EXPECT_EQ(json[0].at("DrawID"), 1);
    std::vector<int> order;
    for (const Json& row : json[0].at("Rows"))
        order.push_back(row.at("TeamID"));
    // Team ids follow the order the players were added (Ann 1, Bob 2, Cid 3, Dan 4), so this is
    // Cid, Ann, Bob, Dan.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
    EXPECT_EQ(json[0].at("Rows")[0].dump(), R"({"TeamID":3,"Played":3,"Won":2,"Lost":1,"SetsFor":4,)"
                                            R"("SetsAgainst":1,"GamesFor":31,"GamesAgainst":22})");

    // The group is event 1, so event 9 does not exist and must be named in the error.
    const ProcessResult unknown = Cli({"standings", file_, "--event", "9"});
    EXPECT_EQ(unknown.ExitCode, 1);
    EXPECT_NE(unknown.Err.find("9"), std::string::npos) << unknown.Err;
}

} // namespace
} // namespace mw
