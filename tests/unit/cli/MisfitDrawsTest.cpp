#include "CliFileTest.h"

#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/MisfitDraws.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mw {
namespace {

// A file whose matches do not fit their draws loads; every output made from it is whole: the match is
// shown as it is, or left out of the standings with a word saying so.
class MisfitDrawsTest : public CliFileTest {};

TEST_F(MisfitDrawsTest, EveryOutputOfAFileWhoseMatchesDoNotFitTheirDrawsIsWhole) {
    for (const test::Misfit& misfit : test::MisfitDraws()) {
        Tournament t;
        LoadFromFile(t, MW_SAMPLE_FILE);
        misfit.Apply(t);
        const std::string file = File("misfit.kvt");
        SaveToFile(t, file);
        const std::string folder = File("out");
        std::filesystem::remove_all(folder);
        std::vector<std::vector<std::string>> commands = {
            {"standings", file},
            {"standings", file, "--json"},
            {"draws", file},
            {"summary", file},
            {"matches", file},
            {"next", file},
            {"site", file, folder + "/site"},
        };
        // Pictures and PDFs are drawn with Qt, which a build without the window leaves out.
        if (MW_CLI_PICTURES)
            commands.insert(commands.end(), {{"images", file, folder + "/images"},
                                             {"pdf", file, folder + "/draws.pdf", "--draws"},
                                             {"pdf", file, folder + "/cards.pdf", "--score-cards"}});
        for (const std::vector<std::string>& command : commands) {
            const ProcessResult result = Cli(command);
            EXPECT_EQ(result.ExitCode, 0) << misfit.Name << ": " << command[0] << "\n" << result.Err;
        }
        EXPECT_TRUE(std::filesystem::exists(folder + "/site/index.html")) << misfit.Name;
        if (MW_CLI_PICTURES) {
            EXPECT_GT(std::filesystem::file_size(folder + "/draws.pdf"), 1000u) << misfit.Name;
        }
    }
}

TEST_F(MisfitDrawsTest, AStandingsCellWonByATeamNotOfItsRowIsNamedAndNotCounted) {
    Tournament t;
    LoadFromFile(t, MW_SAMPLE_FILE);
    test::MisfitDraws()[0].Apply(t);
    const std::string file = File("misfit.kvt");
    SaveToFile(t, file);
    const ProcessResult text = Cli({"standings", file});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_NE(text.Out.find("is left out: its teams are not its row's and column's."), std::string::npos)
        << text.Out;
    const Json json = Json::parse(Cli({"standings", file, "--json"}).Out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0].at("LeftOut").size(), 1u);
}

} // namespace
} // namespace mw
