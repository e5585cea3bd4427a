/*
 * Checks the images command end to end through the command-line tool. A fixture saves a two-event
 * tournament and generates only the singles draw, and the tests then run the tool on that file. In
 * picture builds, the PNG and BMP written for the one generated draw are checked by their
 * signatures and by the width and height read from their headers, which are compared across zoom
 * levels. In other builds the command must refuse and create no folder. Refused formats, zooms, a
 * missing folder and targets that are tournament files are checked in both builds, and no refused
 * run may leave its target behind.
 */
#include "CliFileTest.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace mw {
namespace {

// Every test calls GeneratedTournament first, because each command below reads the file it writes
// to file_.
class ImagesCommandTest : public CliFileTest {
protected:
    // An event whose draw is still empty and a singles event of four players, generated.
    std::string GeneratedTournament() {
        {
            // The clock and its scope live only inside this block, so the tournament is built and
            // saved under the fixed time and both are gone before the CLI runs.
            const FixedClock clock(DateTime::FromCalendar(2027, 6, 5, 9));
            const ScopedClock scoped(clock);
            Tournament t;
            t.Name = "Cup";
            // Event 1 gets a knock-out draw but no teams, so the picture test expects no picture
            // for it.
            t.AddEvent("Pairs", t.StartDate, 0, 0, Event::MensDoubles).AddDraw("Main", 0, 0, Draw::KnockOut);
            Event& singles = t.AddEvent("Singles", t.StartDate, 0, 0, Event::MensSingles);
            for (const char* name : {"Bob", "Cal", "Dan", "Eve"})
                singles.AddTeam(0, t.AddPlayer(name, "Ray").PlayerID, 0);
            singles.AddDraw("Main", 0, 0, Draw::KnockOut);
            SaveToFile(t, file_);
        }
        // Only event 2 is generated, with a fixed seed so that the draw comes out the same on
        // every run.
        const ProcessResult generated = Cli({"generate", file_, "--event", "2", "--random-seed", "3"});
        EXPECT_EQ(generated.ExitCode, 0) << generated.Err;
        return file_;
    }

    // Every command in these tests reads or writes this one path in the fixture's folder.
    const std::string file_ = dir_.File("cup.kvt");
};

#if MW_CLI_PICTURES

// A big-endian (PNG) or little-endian (BMP) 32-bit number of the file's header.
uint32_t headerNumber(const std::string& bytes, size_t at, bool bigEndian) {
    // Builds the value one byte at a time, most significant first: in order from at for
    // big-endian, from at+3 down to at for little-endian. For example, bytes 00 00 01 2C read
    // big-endian give (1 << 8) | 0x2C = 300.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<uint8_t>(bytes.at(bigEndian ? at + i : at + 3 - i));
        value = (value << 8) | byte;
    }
    return value;
}

TEST_F(ImagesCommandTest, OnePictureForEachDrawWithMatchesNamedAsItsPage) {
    const std::string file = GeneratedTournament();
    // The folder is two levels deep and does not exist yet, so the command must create both
    // levels.
    const std::string folder = dir_.File("pictures/new");

    const ProcessResult png = Cli({"images", file, folder});
    ASSERT_EQ(png.ExitCode, 0) << png.Err;
    EXPECT_EQ(png.Err, "");
    const std::string pngFile = folder + "/Cup-Singles-Main.png";
    EXPECT_EQ(png.Out, pngFile + "\n");
    // Only the singles draw has matches, so the folder must hold exactly one entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "the empty draw has none";
    const std::string pngBytes = ReadFileBytes(pngFile);
    // The header must reach past offset 24 so that both four-byte reads, at 16 and 20, stay
    // inside; bytes.at would throw otherwise.
    ASSERT_GT(pngBytes.size(), 24u);
    EXPECT_EQ(pngBytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // In a PNG, the first chunk's width and height follow the signature and chunk header, at
    // offsets 16 and 20, big-endian.
    const uint32_t width = headerNumber(pngBytes, 16, true);
    const uint32_t height = headerNumber(pngBytes, 20, true);
    EXPECT_GE(width, 200u);
    EXPECT_GE(height, 70u);

    // Same folder at zoom 200; the BMP gets its own extension, so the earlier PNG is not
    // overwritten.
    const ProcessResult bmp = Cli({"images", file, folder, "--format", "bmp", "--zoom", "200"});
    ASSERT_EQ(bmp.ExitCode, 0) << bmp.Err;
    const std::string bmpBytes = ReadFileBytes(folder + "/Cup-Singles-Main.bmp");
    ASSERT_GT(bmpBytes.size(), 26u);
    EXPECT_EQ(bmpBytes.substr(0, 2), "BM");
    // The draw area doubles; the layout's other objects keep their size.
    EXPECT_GT(headerNumber(bmpBytes, 18, false), width + 100);
    // A BMP keeps its width at offset 18 and its height at 22, little-endian; each must exceed the
    // PNG's by more than 100 pixels.
    EXPECT_GT(headerNumber(bmpBytes, 22, false), height + 100);
}

#else

// Without picture support the command exits 1 with only this message and must not create the
// target folder.
TEST_F(ImagesCommandTest, BuildWithoutQtRefuses) {
    const std::string file = GeneratedTournament();
    RunCases(file, {{{"images", file, dir_.File("pictures")},
                     1,
                     "",
                     "This build of matchwright-cli has no picture support (built without Qt).\n"}});
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "pictures"));
}

#endif

// The first three refusals exit with 2 in both builds; the tournament-file targets exit with 1 and
// are checked only where pictures are built.
TEST_F(ImagesCommandTest, RefusedTargetsAndOptions) {
    const std::string file = GeneratedTournament();
    const std::string folder = dir_.File("pictures");
    std::vector<CommandCase> cases = {
        {{"images", file, folder, "--format", "gif"}, 2, "", "--format", true},
        {{"images", file, folder, "--zoom", "5"}, 2, "", "--zoom", true},
        {{"images", file}, 2, "", "DIR", true},
    };
#if MW_CLI_PICTURES
    // A target named like a tournament file is refused even though no such file exists, and so is
    // the tournament's own path.
    cases.push_back({{"images", file, dir_.File("other.kvt")},
                     1,
                     "",
                     dir_.File("other.kvt") + " is a tournament file; give another name to write to.\n"});
    cases.push_back(
        {{"images", file, file}, 1, "", file + " is a tournament file; give another name to write to.\n"});
#endif
    RunCases(file, cases);
    // No refused run may leave the folder or the other.kvt target behind.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "other.kvt"));
}

} // namespace
} // namespace mw
