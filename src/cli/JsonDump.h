#pragma once

#include <nlohmann/json.hpp>

namespace mw {

class Tournament;

// The tournament as JSON: one object per record, nested as the ownership tree, keyed by the
// records' field names, with every field that the tournament file saves. Passwords never appear:
// the tournament password shows only whether one is set, the FTP password is masked.
nlohmann::ordered_json TournamentToJson(const Tournament& tournament);

} // namespace mw
