#include "CliFileTest.h"

#include "cli/TerminalSafeOutput.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

// Filtering applies only while safe exists, so the text is written inside the inner scope and the
// stream is read after that scope ends.
std::string Filtered(const std::string& text) {
    std::ostringstream out;
    {
        const TerminalSafeOutput safe(out);
        out << text;
    }
    return out.str();
}

TEST(TerminalSafeOutputTest, ControlCharactersAreShownEscaped) {
    struct Case {
        std::string In;
        std::string Out;
    };
    const std::vector<Case> cases = {
        {"plain line\n", "plain line\n"},
        {"\x1b]0;owned\x07", "\\u001b]0;owned\\u0007"},
        {"clear\x1b[2J\r", "clear\\u001b[2J\\u000d"},
        {"tab\there", "tab\\u0009here"},
        {"del\x7f", "del\\u007f"},
        // C1 controls as UTF-8 (a single-byte CSI in some terminals), next to real two-byte letters.
        {"csi\xc2\x9b"
         "31m",
         "csi\\u009b31m"},
        {"\xc2\xa0nbsp \xc3\xa9t\xc3\xa9 \xd0\x96", "\xc2\xa0nbsp \xc3\xa9t\xc3\xa9 \xd0\x96"},
        {"ends on a lead byte \xc2", "ends on a lead byte \xc2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In);
        EXPECT_EQ(Filtered(c.In), c.Out);
    }
}

// Names come from files anyone can write: what the text commands print never drives the terminal.
TEST_F(CliFileTest, TextCommandsPrintHostileNamesEscaped) {
    const std::string file = dir_.File("hostile.kvt");
    {
        Tournament t;
        t.Name = "Cup\x1b]0;owned\x07";
        // The event, the players and the draw all carry control bytes, so every text command meets
        // some of them.
        Event& event = t.AddEvent("Open\x1b[2J", t.StartDate, 0, 0, Event::MensSingles);
        for (int i = 0; i < 4; ++i) {
            const Player& player = t.AddPlayer("P\r" + std::to_string(i), "Smith\xc2\x9b"
                                                                          "1m");
            event.AddTeam(0, player.PlayerID, 0);
        }
        event.AddDraw("Main\x1b", 0, 0, Draw::KnockOut);
        SaveToFile(t, file);
    }
    // generate has to succeed with these names so that draws and matches have content to print.
    ASSERT_EQ(Cli({"generate", file, "--random-seed", "1"}).ExitCode, 0);
    for (const char* command : {"summary", "draws", "matches"}) {
        SCOPED_TRACE(command);
        const ProcessResult result = Cli({command, file});
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        const std::string both = result.Out + result.Err;
        // No raw ESC, BEL or CR may reach either stream, and the escaped form must appear.
        EXPECT_EQ(both.find_first_of("\x1b\x07\r"), std::string::npos);
        EXPECT_EQ(both.find("\xc2\x9b"), std::string::npos);
        EXPECT_NE(both.find("\\u001b"), std::string::npos);
    }
}

// A line feed in a name is shown escaped: no name starts a line of its own that reads as the tool's.
TEST_F(CliFileTest, TextCommandsKeepEachNameOnItsLine) {
    // Appended to every kind of name, so an unescaped line feed would start a line reading
    // X-Injected.
    const std::string injected = "\nX-Injected: yes";
    Tournament t;
    LoadFromFile(t, MW_SAMPLE_FILE);
    t.Name += injected;
    for (Player& player : t.Players) {
        player.FirstName += injected;
        player.LastName += injected;
        player.Club += injected;
    }
    for (Event& event : t.Events) {
        event.Name += injected;
        for (Draw& draw : event.Draws)
            draw.Name += injected;
    }
    for (Venue& venue : t.Venues) {
        venue.Name += injected;
        for (Court& court : venue.Courts)
            court.Name += injected;
    }
    for (Cost& cost : t.Costs)
        cost.Name += injected;
    const std::string file = File("names.kvt");
    SaveToFile(t, file);
    // entry list needs an event id, taken from the first event of the loaded sample.
    const std::string event = std::to_string(t.Events[0].EventID);
    const std::vector<std::vector<std::string>> commands = {
        {"summary", file},       {"draws", file},
        {"standings", file},     {"matches", file},
        {"next", file},          {"player", "list", file},
        {"event", "list", file}, {"entry", "list", file, "--event", event},
        {"venue", "list", file}, {"cost", "list", file},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const ProcessResult result = Cli(command);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        // The leading line feed lets a name at the very start of Out or Err also match
        // "\nX-Injected".
        const std::string both = "\n" + result.Out + "\n" + result.Err;
        EXPECT_EQ(both.find("\nX-Injected"), std::string::npos) << result.Out;
        // The escaped form must appear, which shows the command printed at least one of these
        // names.
        EXPECT_NE(both.find("\\u000aX-Injected"), std::string::npos) << result.Out;
    }
}

} // namespace
} // namespace mw
