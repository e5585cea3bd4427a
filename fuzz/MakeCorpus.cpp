#include "fuzz/WebTemplateInput.h"
#include "model/Clock.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "persistence/BinaryWriter.h"
#include "persistence/CompressionStream.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawTemplateFile.h"
#include "support/LargeTournament.h"
#include "support/SampleFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using mw::test::ByteBuilder;
using mw::test::SampleFile;
using mw::test::SampleFileOptions;

const fs::path Source = MW_SOURCE_DIR;

void write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SampleFileOptions version(int32_t fileVersion) {
    return {.Versions = SampleFile::VersionsFor(fileVersion)};
}

ByteBuilder patched(const char* mark, size_t index, int32_t value) {
    ByteBuilder file = SampleFile::Build({});
    file.PatchInt32(mark, index, value);
    return file;
}

// Tournament files of every version, a header-only file, real tournaments and damaged files.
void writeTournamentFiles(const fs::path& folder) {
    for (int32_t v = 1; v <= 9; ++v)
        write(folder, "version-" + std::to_string(v) + ".kvt", SampleFile::Build(version(v)).Bytes());
    write(folder, "header-only.kvt", SampleFile::Build({.Deep = 0, .Canonical = true}).Bytes());
    write(folder, "comma-amounts.kvt",
          SampleFile::Build({.DecimalComma = true, .Password = "secret"}).Bytes());

    const mw::FixedClock clock(mw::test::LargeTournament::BuildTime());
    const mw::ScopedClock scopedClock(clock);
    const auto small =
        mw::test::LargeTournament::Build({.Players = 12, .Events = 3, .Matches = 18, .CourtsPerVenue = 3});
    mw::BinaryWriter writer;
    mw::Save(*small, writer, true);
    write(folder, "small-tournament.kvt", writer.Data());

    const ByteBuilder whole = SampleFile::Build({});
    write(folder, "broken-cut-in-player.kvt", whole.Bytes().substr(0, whole.MarkAt("player.2") + 10));
    write(folder, "broken-deep-flag-3.kvt", SampleFile::Build({.Deep = 3}).Bytes());
    write(folder, "broken-huge-name.kvt", patched("name", 0, 0x7FFFFFF0).Bytes());
    write(folder, "broken-negative-events.kvt", patched("events.count", 0, -1).Bytes());
    write(folder, "broken-31-february.kvt", patched("start", 0, 31).Bytes());
    ByteBuilder rounds = SampleFile::Build(version(2));
    rounds.PatchInt32("draw.rounds", 0, 0x7FFFFFFF);
    write(folder, "broken-old-draw-rounds.kvt", rounds.Bytes());
}

// The shipped template, one of a few familiar sizes, and the forms a hand-edited file takes.
void writeGenerateTemplates(const fs::path& folder) {
    write(folder, "Default.kvd", read(Source / "data/Default.kvd"));
    write(folder, "small.kvd", "4:1,4,3,2\n8:1,8,5,4,3,6,7,2\n");
    write(folder, "crlf-blanks.kvd", "\r\n 4 :1 , 4,\t3 ,2 , \r\n\r\n8:1,8,5,4,3,6,7,2\r\n");
    write(folder, "extra-values.kvd",
          "4:1,4,3,2,9,-1,0\n8:8,7,6,5,4,3,2,1\n16:1,16,9,8,5,12,13,4,3,14,11,6,7,10,15,2\n");
    write(folder, "refused.kvd", "4:1,2,2,3\n8:1,,2\n");
}

// A 1 x 1 Windows bitmap stream: the file header, the information header and one padded pixel row.
std::vector<uint8_t> smallBitmap() {
    ByteBuilder bytes;
    bytes.Raw("BM").Int32(58).Int32(0).Int32(54);
    bytes.Int32(40).Int32(1).Int32(1).Raw(std::string("\x01\x00\x18\x00", 4)).Int32(0).Int32(4);
    bytes.Int32(2835).Int32(2835).Int32(0).Int32(0).Raw(std::string("\x20\x40\x80\x00", 4));
    const std::string text = bytes.Bytes();
    return {text.begin(), text.end()};
}

std::string inflate(const std::string& compressed) {
    std::istringstream input(compressed);
    std::ostringstream output;
    mw::CompressionStream().Decompress(input, output);
    return std::move(output).str();
}

// The shipped layout and one with every object type, each as the file and as the stream's content (the
// fuzzer compresses an input that is no zlib stream).
void writePlacementLayouts(const fs::path& folder) {
    const std::string shipped = read(Source / "data/kvt.TDT");
    write(folder, "kvt.TDT", shipped);
    write(folder, "kvt.inflated", inflate(shipped));
    mw::classDrawTemplate layout;
    layout.AddObject(mw::classDrawTemplateObject::TypeRankings, mw::Rect{10, 10, 210, 100}).AnchorLeft = 1;
    layout.AddObject(mw::classDrawTemplateObject::TypeTitle, mw::Rect{10, 10, 400, 30}).AnchorTop = 1;
    layout.AddObject(mw::classDrawTemplateObject::TypeImage, mw::Rect{-5, 450, 7, 462}).ImageData =
        smallBitmap();
    layout.AddObject(mw::classDrawTemplateObject::TypeText, mw::Rect{300, 20, 500, 60}).Text =
        "Finale – Ürün 決勝\r\nline two";
    const std::string file = mw::LayoutFileBytes(layout);
    write(folder, "every-object.TDT", file);
    write(folder, "every-object.inflated", inflate(file));
}

// The shipped template set with no text, with a text for the names, and with a template missing.
void writeWebTemplates(const fs::path& folder) {
    std::string set;
    for (const char* name : mw::fuzz::WebTemplateNames)
        set += read(Source / "data/HTML/VadiriZuda" / name) + mw::fuzz::WebPartSeparator;
    write(folder, "VadiriZuda", set.substr(0, set.size() - 1));
    write(folder, "VadiriZuda-with-text", set + "Ünïcode <b>bold</b> \"quoted\" ../up\r\nline");
    write(folder, "VadiriZuda-cut", set.substr(0, set.size() / 2));
}

} // namespace

// Writes the seed corpus of every fuzz target into FOLDER/<target>/, from the test builders and the
// shipped files. The corpora in fuzz/corpus/ are these seeds and what fuzzing added, minimised; see
// the README for merging new seeds in:
// `cmake --build BUILD --target mw_make_fuzz_corpus && BUILD/bin/mw_make_fuzz_corpus SEEDS`.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mw_make_fuzz_corpus FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    writeTournamentFiles(folder / "load");
    writeTournamentFiles(folder / "tournament_readers");
    write(folder / "tournament_readers", "ClubChampionship.kvt",
          read(Source / "examples/ClubChampionship.kvt"));
    writeGenerateTemplates(folder / "generate_template");
    writePlacementLayouts(folder / "placement_layout");
    writeWebTemplates(folder / "web_template");
    return 0;
}
