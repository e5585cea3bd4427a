#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "support/LargeTournament.h"
#include "support/SampleFile.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using mw::test::ByteBuilder;
using mw::test::SampleFile;
using mw::test::SampleFileOptions;

void write(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out << bytes;
}

SampleFileOptions version(int32_t fileVersion) {
    return {.Versions = SampleFile::VersionsFor(fileVersion)};
}

ByteBuilder patched(const char* mark, size_t index, int32_t value) {
    ByteBuilder file = SampleFile::Build({});
    file.PatchInt32(mark, index, value);
    return file;
}

} // namespace

// Writes the seed corpus of the load fuzzer: a file of every version, a header-only file, a small real
// tournament, and damaged files. Run it again when the sample files change:
// `cmake --build BUILD --target mw_make_load_corpus && BUILD/fuzz/mw_make_load_corpus fuzz/corpus`.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mw_make_load_corpus FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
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
    return 0;
}
