/*
 * Works out which match each free court should take next. It chooses the courts from the options,
 * asks the court queue for one proposal per chosen court, and prints the proposals as a table or
 * as JSON. Both forms take their match texts from a MatchList over the same tournament, so they
 * read as the matches command shows them. An identifier that names no venue or court stops the
 * command before anything is printed.
 */
#include "cli/NextCommand.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/MatchesJson.h"
#include "cli/RecordLookup.h"
#include "cli/TextTable.h"
#include "model/Tournament.h"
#include "scheduling/CourtQueue.h"
#include "scheduling/MatchList.h"

#include <array>
#include <ostream>

namespace mw {

namespace {

constexpr std::array<MatchColumn, 5> MatchColumns = {MatchColumn::ID, MatchColumn::Event, MatchColumn::Draw,
                                                     MatchColumn::Round, MatchColumn::StartDateTime};

// Gives one row in the order of NextText's headings: venue, court, the five match columns, then
// the teams. A proposal without a match gets five empty cells, so the row still has as many cells
// as the heading.
std::vector<std::string> proposalCells(const MatchList& list, const CourtProposal& proposal) {
    const Court& court = *proposal.FreeCourt;
    std::vector<std::string> cells = {court.Owner->Name, court.Name};
    for (const MatchColumn column : MatchColumns)
        cells.push_back(proposal.Next ? list.Text(*proposal.Next, column) : std::string());
    cells.push_back(proposal.Next ? list.Text(*proposal.Next, MatchColumn::Team1) + " vs. " +
                                        list.Text(*proposal.Next, MatchColumn::Team2)
                                  : "No match is ready");
    return cells;
}

// The courts the options name, in the venues' and courts' order; null when an identifier names
// nothing (told on err).
std::optional<std::vector<const Court*>> chosenCourts(const Tournament& tournament,
                                                      const NextOptions& options, std::ostream& err) {
    std::vector<const Court*> courts;
    // With no venue given, every court of every venue is chosen, in the venues' order and then the
    // courts' order.
    if (!options.VenueID) {
        for (const Venue& venue : tournament.Venues) {
            for (const Court& court : venue.Courts)
                courts.push_back(&court);
        }
        return courts;
    }
    const Venue* venue = LookUpVenue(tournament, *options.VenueID, err);
    if (!venue)
        return std::nullopt;
    // The court identifier is looked up only among the named venue's courts.
    if (options.CourtID) {
        const Court* court = LookUpCourt(*venue, *options.CourtID, err);
        if (!court)
            return std::nullopt;
        return std::vector<const Court*>{court};
    }
    for (const Court& court : venue->Courts)
        courts.push_back(&court);
    return courts;
}

} // namespace

std::string NextText(const Tournament& tournament, const std::vector<CourtProposal>& proposals) {
    // An empty proposal list gives this one line instead of a heading with no rows. NextJson gives
    // an empty array in that case.
    if (proposals.empty())
        return "No court is free.\n";
    // The list is used only to turn matches into cell text and captions; Build is never called on
    // it, so no filter is needed.
    const MatchList list(tournament);
    TextTable table;
    std::vector<std::string> headings = {"Venue", "Court"};
    for (const MatchColumn column : MatchColumns)
        headings.push_back(MatchList::Caption(column));
    headings.push_back("Teams");
    table.Add(headings);
    for (const CourtProposal& proposal : proposals)
        table.Add(proposalCells(list, proposal));
    return table.Text();
}

nlohmann::ordered_json NextJson(const Tournament& tournament, const std::vector<CourtProposal>& proposals) {
    const MatchList list(tournament);
    nlohmann::ordered_json courts = nlohmann::ordered_json::array();
    for (const CourtProposal& proposal : proposals) {
        const Court& court = *proposal.FreeCourt;
        // Each entry carries both the identifiers and the names of the court and its venue. Match
        // is the matches command's object for the proposal, or null when none is ready.
        courts.push_back({{"VenueID", court.Owner->VenueID},
                          {"Venue", court.Owner->Name},
                          {"CourtID", court.CourtID},
                          {"Court", court.Name},
                          {"Match", proposal.Next ? MatchJson(list, *proposal.Next) : nullptr}});
    }
    return courts;
}

int NextCommand(const std::string& fileName, const NextOptions& options, std::ostream& out,
                std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    const Tournament& tournament = run.Current();
    const auto courts = chosenCourts(tournament, options, err);
    if (!courts)
        return ExitFailure;
    // The proposals come back for exactly the courts chosen above; which of them count as free is
    // decided by CourtQueue.
    const std::vector<CourtProposal> proposals = CourtQueue(tournament).Proposals(*courts);
    out << (options.Json ? JsonText(NextJson(tournament, proposals)) : NextText(tournament, proposals));
    return ExitSuccess;
}

} // namespace mw
