/*
 * Renders the listing commands' text tables. Each function fills a TextTable with a heading row
 * and one row per record, turning fields into display text with helpers such as MoneyText,
 * DateText and EventTypeName. Rows come in the same order as in ListsJson, so text and JSON list
 * the same records.
 */
#include "cli/ListsText.h"

#include "cli/FieldValues.h"
#include "cli/SummaryText.h"
#include "cli/TextTable.h"
#include "commands/EventEditing.h"
#include "commands/PlayerEditing.h"
#include "commands/PlayerList.h"
#include "model/Tournament.h"

#include <algorithm>
#include <array>
#include <vector>

namespace mw {

namespace {

// Joins the six minute values with commas and no spaces, e.g. 20, 25, 25, 30, 30, 30 gives
// "20,25,25,30,30,30".
std::string timesText(const std::array<int32_t, 6>& times) {
    std::string text;
    for (const int32_t minutes : times)
        text += (text.empty() ? "" : ",") + std::to_string(minutes);
    return text;
}

// "2 Plate (round robin, losers of 1 round 2)": what draw edit takes, in words.
std::string drawText(const Draw& draw) {
    std::string text = std::to_string(draw.DrawID) + " " + draw.Name;
    // Each detail is added only when it applies, with a comma between details. A draw that is
    // neither round robin nor fed by a parent is just its ID and name, without parentheses.
    std::string details = draw.DrawType == Draw::RoundRobin ? "round robin" : "";
    if (draw.ParentDrawID != 0)
        details += (details.empty() ? "" : ", ") + std::string("losers of ") +
                   std::to_string(draw.ParentDrawID) + " round " + std::to_string(draw.RoundDrop);
    return details.empty() ? text : text + " (" + details + ")";
}

std::string drawsText(const Event& event) {
    std::string text;
    for (const Draw& draw : event.Draws)
        text += (text.empty() ? "" : "; ") + drawText(draw);
    return text;
}

// A team may still name a player who was deleted since.
std::string playerText(const Tournament& tournament, int32_t playerID) {
    const Player* player = tournament.FindPlayer(playerID);
    return std::to_string(playerID) + " " + (player ? player->FirstLastName() : "(deleted)");
}

std::string yesNo(bool value) {
    return value ? "Yes" : "No";
}

} // namespace

std::string PlayersText(const Tournament& tournament, const std::string& search) {
    PlayerList list(tournament);
    // Refresh and then SetSearch, the same steps PlayersJson takes, so both list the same rows.
    list.Refresh();
    list.SetSearch(search);
    TextTable table;
    table.Add({"ID", "Name", "Club"});
    for (const PlayerList::Row& row : list.Rows())
        table.Add({std::to_string(row.PlayerID), row.Name, row.Club});
    return table.Text();
}

std::string EventsText(const Tournament& tournament) {
    TextTable table;
    table.Add({"ID", "Name", "Type", "Min Age", "Max Age", "Start", "Minutes per match", "Draws"});
    for (const Event* event : EventEditing::EventsByName(tournament))
        table.Add({std::to_string(event->EventID), event->Name, EventTypeName(event->EventType),
                   std::to_string(event->MinAge), std::to_string(event->MaxAge), DateText(event->StartDate),
                   timesText(event->TimePerMatch), drawsText(*event)});
    return table.Text();
}

std::string EntriesText(const Event& event) {
    // Player names are looked up in the event's owning tournament, so the event must have an
    // Owner.
    const Tournament& tournament = *event.Owner;
    TextTable table;
    std::vector<std::string> headings = {"Team", "Rank", "Player"};
    // Singles events get no Partner heading and no partner cells, so each row matches the
    // headings.
    if (!event.IsSingles())
        headings.push_back("Partner");
    table.Add(headings);
    for (const Team& team : event.Teams) {
        std::vector<std::string> cells = {std::to_string(team.TeamID), PlayerEditing::RankText(team.Rank),
                                          playerText(tournament, team.Player1ID)};
        if (!event.IsSingles())
            cells.push_back(team.Player2ID == 0 ? "Needs Partner" : playerText(tournament, team.Player2ID));
        table.Add(cells);
    }
    return table.Text();
}

std::string VenuesText(const Tournament& tournament) {
    TextTable table;
    table.Add({"ID", "Name", "Court", "Court Name", "Court Type"});
    for (const Venue& venue : tournament.Venues) {
        std::vector<std::string> cells = {std::to_string(venue.VenueID), venue.Name};
        // A venue without courts still gets one row, with only its ID and name.
        if (venue.Courts.empty())
            table.Add(cells);
        // The venue is named on its first court's line only.
        for (const Court& court : venue.Courts) {
            cells.insert(cells.end(),
                         {std::to_string(court.CourtID), court.Name, CourtTypeName(court.CourtType)});
            table.Add(cells);
            // Two empty cells take the place of ID and Name, keeping the court columns under their
            // headings.
            cells = {"", ""};
        }
    }
    return table.Text();
}

std::string CostsText(const Tournament& tournament) {
    // The column is at least as wide as its heading. E.g. if MoneyText gives "5.00" and "12.50",
    // the width stays 6, so they print with two and one leading spaces.
    size_t amountWidth = std::string("Amount").size();
    for (const Cost& cost : tournament.Costs)
        amountWidth = std::max(amountWidth, MoneyText(cost.Amount).size());
    // Amounts are right-aligned so that their decimal points line up.
    const auto rightAligned = [&](const std::string& text) {
        // The width is the maximum over every text passed in, so the subtraction never goes below
        // zero.
        return std::string(amountWidth - text.size(), ' ') + text;
    };
    TextTable table;
    // The heading goes through the same padding so that it lines up with the amounts.
    table.Add({"ID", "Name", rightAligned("Amount"), "Event Number", "Multiple", "Required"});
    for (const Cost& cost : tournament.Costs)
        table.Add({std::to_string(cost.CostID), cost.Name, rightAligned(MoneyText(cost.Amount)),
                   std::to_string(cost.EventNumber), yesNo(cost.Multiple), yesNo(cost.Required)});
    return table.Text();
}

} // namespace mw
