#pragma once

#include "model/DateTime.h"
#include "publishing/TablePrintout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Tournament;

// One match as the order of play lists it.
struct OrderOfPlayMatch {
    int32_t MatchID = 0;
    // "10:00 am" for a court's first match of the day, "Not before 11:30 am" for the ones that follow
    // it; empty for a match without a scheduled start.
    std::string Time;
    // Event and draw, then the round ("Mens Singles - Main Draw", "Quater-Finals").
    std::string Event;
    std::string Round;
    // "A vs B"; a side still to be decided reads "From (n)". A decided match marks its winner with "*".
    std::string Teams;
    std::string Court;
    // The score of a decided match.
    std::string Result;
};

struct OrderOfPlayCourt {
    std::string Venue;
    std::string Court;
    std::vector<OrderOfPlayMatch> Matches;
};

struct OrderOfPlayDay {
    DateTime Day;
    // "Saturday 5 June 2027"
    std::string Title;
    // By venue, then court, in the tournament's order.
    std::vector<OrderOfPlayCourt> Courts;
};

// The matches of the generated draws by day, venue and court in time order, with the matches still to
// play that have no scheduled start listed apart.
struct OrderOfPlay {
    std::vector<OrderOfPlayDay> Days;
    std::vector<OrderOfPlayMatch> Unscheduled;

    bool Empty() const { return Days.empty() && Unscheduled.empty(); }
};

// Every match in play; with a day, only that day's scheduled matches and no unscheduled list.
OrderOfPlay BuildOrderOfPlay(const Tournament& tournament, std::optional<DateTime> day = std::nullopt);

// Printed: a heading per day and per court, then its matches: number, time, event, round, teams, result.
PrintedTable PrintedOrderOfPlay(const OrderOfPlay& order);

// The rows of the site's "Order of Play" page, as HTML (tournament texts escaped).
std::string OrderOfPlayHTML(const OrderOfPlay& order);

} // namespace mw
