#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mw {

struct CourtProposal;
class Tournament;

// Which free courts to propose matches for: every court, a venue's, or one court of a venue. An
// identifier that is given must name a record of the tournament.
struct NextOptions {
    std::optional<int32_t> VenueID;
    std::optional<int32_t> CourtID;
    bool Json = false;
};

// One line per free court: its venue and name, then the proposed match's number, event, draw, round,
// start and teams, or "No match is ready"; "No court is free." when every court has a match.
std::string NextText(const Tournament& tournament, const std::vector<CourtProposal>& proposals);

// The same as a JSON array: per free court its VenueID, Venue, CourtID and Court, and the proposed Match
// as the matches command prints it (null when none is ready).
nlohmann::ordered_json NextJson(const Tournament& tournament, const std::vector<CourtProposal>& proposals);

// Prints, for each free court chosen, the match the court queue proposes now.
int NextCommand(const std::string& fileName, const NextOptions& options, std::ostream& out,
                std::ostream& err);

} // namespace mw
