#pragma once

#include "support/ByteBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw::test {

// The record versions written in the headers of a sample file. Files older than version 5 carry
// header values that the reader must ignore, so the table gives them values that differ from the
// versions that apply.
struct SampleVersions {
    int32_t File = 9;
    int32_t Player = 4;
    int32_t Match = 3;
    int32_t Cost = 2;
    int32_t Security = 3;
};

struct SampleFileOptions {
    SampleVersions Versions{};
    int32_t Deep = 1;
    // Exactly the bytes the current writer produces for the loaded tournament (file version 9 only):
    // minute times without seconds, booleans as 1, player costs already clean.
    bool Canonical = false;
    // Amounts written with a decimal comma, as files from a comma locale hold them.
    bool DecimalComma = false;
    std::string Password{};
    std::vector<int32_t> TournamentTimes = {20, 25, 30, 35, 40, 45};
    std::vector<int32_t> EventTimes = {21, 22, 23, 24, 25, 26};
};

// A small tournament file built field by field for any file version: one event (a draw with a match
// and date ranges, a generated draw, two teams, an exception), two players (costs, availability), two
// venues with courts, two costs and, from version 5, the security record. The values it holds are
// listed where the tests check them.
//
// Marks: "name", "start" (StartDate), "times" (TimePerMatch), "events.count", "draw.rounds",
// "match", "players.count", "player.2", "venues.count", "costs.count".
class SampleFile {
public:
    // The record versions used for file versions 1 to 9.
    static SampleVersions VersionsFor(int32_t fileVersion);
    static ByteBuilder Build(const SampleFileOptions& options);
};

} // namespace mw::test
