/*
 * Reports the standings of round-robin draws, as text tables or as JSON. Both forms walk the same
 * draws through forEachRoundRobin and take rows from Standings(draw) and stray matches from
 * CellsOutsideGrid. StandingsCommand opens the file and, when an event ID is given, narrows the
 * output to that event.
 */
#include "cli/StandingsCommand.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/RecordLookup.h"
#include "cli/TerminalSafeOutput.h"
#include "cli/TextTable.h"
#include "model/Tournament.h"
#include "results/Standings.h"

#include <functional>
#include <ostream>
#include <sstream>

namespace mw {

namespace {

// only is compared by address, so it must point into tournament.Events; null visits every event.
// Draws of any other type are skipped.
void forEachRoundRobin(const Tournament& tournament, const Event* only,
                       const std::function<void(const Event&, const Draw&)>& visit) {
    for (const Event& event : tournament.Events) {
        if (only && &event != only)
            continue;
        for (const Draw& draw : event.Draws) {
            if (draw.DrawType == Draw::RoundRobin)
                visit(event, draw);
        }
    }
}

// 3 gives "+3", 0 gives "0" and -2 gives "-2".
std::string signedText(int value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

} // namespace

std::string StandingsText(const Tournament& tournament, const Event* only) {
    std::ostringstream out;
    forEachRoundRobin(tournament, only, [&](const Event& event, const Draw& draw) {
        out << OneLine(event.Name) << " - " << OneLine(draw.Name) << "\n";
        TextTable table("  ");
        table.Add({"#", "Team", "Played", "Won", "Lost", "Sets", "Games"});
        // The place is the row's position in Standings order, so tied rows still get different
        // numbers.
        int place = 0;
        for (const StandingRow& row : Standings(draw)) {
            // For example, SetsFor 5 and SetsAgainst 2 give the cell "5-2 (+3)".
            const std::string sets = std::to_string(row.SetsFor) + "-" + std::to_string(row.SetsAgainst);
            const std::string games = std::to_string(row.GamesFor) + "-" + std::to_string(row.GamesAgainst);
            table.Add({std::to_string(++place), event.TeamDisplayNameByID(row.TeamID, false),
                       std::to_string(row.Played), std::to_string(row.Won), std::to_string(row.Lost),
                       sets + " (" + signedText(row.SetsFor - row.SetsAgainst) + ")",
                       games + " (" + signedText(row.GamesFor - row.GamesAgainst) + ")"});
        }
        table.Write(out);
        // A damaged file's cell that is not its row's and column's match is named, not counted.
        for (const int32_t match : CellsOutsideGrid(draw))
            out << "  Match #" << match << " is left out: its teams are not its row's and column's.\n";
        out << "\n";
    });
    return out.str();
}

nlohmann::ordered_json StandingsJson(const Tournament& tournament, const Event* only) {
    nlohmann::ordered_json draws = nlohmann::ordered_json::array();
    forEachRoundRobin(tournament, only, [&](const Event& event, const Draw& draw) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const StandingRow& row : Standings(draw))
            rows.push_back({{"TeamID", row.TeamID},
                            {"Played", row.Played},
                            {"Won", row.Won},
                            {"Lost", row.Lost},
                            {"SetsFor", row.SetsFor},
                            {"SetsAgainst", row.SetsAgainst},
                            {"GamesFor", row.GamesFor},
                            {"GamesAgainst", row.GamesAgainst}});
        // LeftOut lists the match numbers the text form names below its table.
        draws.push_back({{"EventID", event.EventID},
                         {"DrawID", draw.DrawID},
                         {"Rows", std::move(rows)},
                         {"LeftOut", CellsOutsideGrid(draw)}});
    });
    return draws;
}

int StandingsCommand(const std::string& fileName, std::optional<int32_t> eventID, bool json,
                     std::ostream& out, std::ostream& err) {
    CommandSession run(out, err);
    if (!run.Open(fileName))
        return ExitFailure;
    Event* only = nullptr;
    // The lookup result is assigned inside the condition; a null result ends with ExitFailure.
    if (eventID && !(only = LookUpEvent(run.Current(), *eventID, err)))
        return ExitFailure;
    // The dump indents by two and keeps non-ASCII characters as they are; invalid UTF-8 is
    // replaced rather than throwing.
    if (json)
        out << StandingsJson(run.Current(), only)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
    else
        out << StandingsText(run.Current(), only);
    return ExitSuccess;
}

} // namespace mw
