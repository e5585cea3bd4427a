/*
 * Builds the organisers' summary from four sections in a fixed order: header, venues, costs and
 * events, each written by its own helper into one stream. The venue and event sections each use a
 * single TextTable. Their nested rows therefore align across all groups, while the group headings
 * go in as lines outside the columns. MoneyText and CourtTypeName are also declared for use
 * outside this file.
 */
#include "cli/SummaryText.h"

#include "cli/TextTable.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace mw {

namespace {

const char* const DateFormat = "mmm dd, yyyy";

// counted(1, "court", "courts") gives "1 court"; 0 gives "0 courts".
std::string counted(size_t count, const std::string& singular, const std::string& plural) {
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// A type the program does not know still shows its number rather than nothing.
std::string typeText(const std::string& name, int32_t value) {
    // Pairs with CourtTypeName and EventTypeName, which give "" for an unknown value.
    return name.empty() ? "type " + std::to_string(value) : name;
}

void writeHeader(std::ostream& out, const Tournament& t) {
    TextTable table;
    table.Add({"Tournament", t.Name});
    table.Add({"Start date", t.StartDate.Format(DateFormat)});
    table.Add({"Entry deadline", t.EntryDeadline.Format(DateFormat)});
    table.Add({"Players", std::to_string(t.Players.size())});
    table.Write(out);
}

void writeVenues(std::ostream& out, const Tournament& t) {
    out << "\nVenues: " << t.Venues.size() << '\n';
    // Courts line up across all venues.
    TextTable courts("    ");
    for (const Venue& venue : t.Venues) {
        courts.AddLine("  " + venue.Name + " (" + counted(venue.Courts.size(), "court", "courts") + ")");
        for (const Court& court : venue.Courts)
            courts.Add({court.Name, typeText(CourtTypeName(court.CourtType), court.CourtType)});
    }
    courts.Write(out);
}

// Checked in order: Required wins over an event number, and an event number wins over Multiple.
std::string costKind(const Cost& cost) {
    if (cost.Required)
        return "required";
    if (cost.EventNumber != 0)
        return "event " + std::to_string(cost.EventNumber);
    return cost.Multiple ? "multiple" : "optional";
}

void writeCosts(std::ostream& out, const Tournament& t) {
    out << "\nCosts: " << t.Costs.size() << '\n';
    // A first pass finds the widest amount. With "5.00" and "120.00" the width is 6, so "5.00"
    // gets two leading spaces. Both passes use MoneyText, so the subtraction cannot go below zero.
    size_t amountWidth = 0;
    for (const Cost& cost : t.Costs)
        amountWidth = std::max(amountWidth, MoneyText(cost.Amount).size());
    // Amounts are right-aligned so that their decimal points line up.
    TextTable table("  ");
    for (const Cost& cost : t.Costs) {
        const std::string text = MoneyText(cost.Amount);
        table.Add({cost.Name, std::string(amountWidth - text.size(), ' ') + text, costKind(cost)});
    }
    table.Write(out);
}

std::string drawKind(const Draw& draw) {
    // Every type other than KnockOut is shown as round robin.
    return draw.DrawType == Draw::KnockOut ? "knock-out" : "round robin";
}

std::string drawOrigin(const Event& event, const Draw& draw) {
    // A ParentDrawID of 0 marks a main draw. A parent that cannot be found is named by its number,
    // as in "losers of draw 7 round 2".
    if (draw.ParentDrawID == 0)
        return "main draw";
    const Draw* parent = event.FindDraw(draw.ParentDrawID);
    const std::string parentName = parent ? parent->Name : "draw " + std::to_string(draw.ParentDrawID);
    return "losers of " + parentName + " round " + std::to_string(draw.RoundDrop);
}

std::string eventLine(const Event& event) {
    // Only teams with a Rank above zero count as ranked.
    const auto ranked =
        std::count_if(event.Teams.begin(), event.Teams.end(), [](const Team& t) { return t.Rank > 0; });
    return "  " + event.Name + " (" + typeText(EventTypeName(event.EventType), event.EventType) +
           "): " + counted(event.Teams.size(), "team", "teams") + ", " + std::to_string(ranked) + " ranked";
}

void writeEvents(std::ostream& out, const Tournament& t) {
    out << "\nEvents: " << t.Events.size() << '\n';
    // Draws line up across all events.
    TextTable draws("    ");
    for (const Event& event : t.Events) {
        draws.AddLine(eventLine(event));
        for (const Draw& draw : event.Draws)
            draws.Add({draw.Name, drawKind(draw), drawOrigin(event, draw),
                       counted(draw.Matches.size(), "match", "matches")});
    }
    draws.Write(out);
}

} // namespace

std::string MoneyText(double amount) {
    char buffer[64];
    // Rounds to two decimals; snprintf truncates rather than overflowing the buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", amount);
    return buffer;
}

std::string CourtTypeName(int32_t courtType) {
    switch (courtType) {
    case Court::SinglesOnly:
        return "Singles Only Court";
    case Court::SinglesAndDoubles:
        return "Singles And Doubles Court";
    case Court::NextAvailable:
        return "Next Available";
    default:
        return "";
    }
}

std::string SummaryText(const Tournament& tournament) {
    std::ostringstream out;
    writeHeader(out, tournament);
    writeVenues(out, tournament);
    writeCosts(out, tournament);
    writeEvents(out, tournament);
    return out.str();
}

} // namespace mw
