/*
 * Builds a tournament's order of play from its match list and renders it either as a printed table
 * or as HTML table rows. BuildOrderOfPlay walks the list once and files each timed match with a
 * known venue under a day, venue and court key in a sorted map. Untimed, unplayed matches go into
 * a separate list. It then turns the map into days of courts and sets each court's times.
 * PrintedOrderOfPlay and OrderOfPlayHTML both read the result in one order: each day's courts,
 * then the unscheduled matches.
 */
#include "publishing/OrderOfPlay.h"

#include "model/Tournament.h"
#include "presentation/HtmlText.h"
#include "scheduling/MatchList.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace mw {

namespace {

// The indices order the map key; the pointers point into tournament.Venues and stay valid only
// while that list is unchanged.
struct Place {
    const Venue* venue = nullptr;
    const Court* court = nullptr;
    size_t venueIndex = 0;
    size_t courtIndex = 0;
};

// The venue and court a match was scheduled on, with their places in the tournament's lists so that
// courts come in the order the organiser set them up.
std::optional<Place> placeOf(const Tournament& tournament, const Match& match) {
    for (size_t v = 0; v < tournament.Venues.size(); ++v) {
        const Venue& venue = tournament.Venues[v];
        if (venue.VenueID != match.VenueID)
            continue;
        for (size_t c = 0; c < venue.Courts.size(); ++c) {
            if (venue.Courts[c].CourtID == match.CourtID)
                return Place{&venue, &venue.Courts[c], v, c};
        }
        // When the venue matches but the court does not, court is null and courtIndex is one past
        // the last court. Those matches therefore sort after the venue's real courts and appear
        // under an empty court name.
        return Place{&venue, nullptr, v, venue.Courts.size()};
    }
    // No venue carries the match's VenueID, so the caller treats the match as unscheduled.
    return std::nullopt;
}

std::string teamsText(const MatchList& list, const Match& match) {
    const auto side = [&](MatchColumn slot, int32_t teamID) {
        const std::string text = list.SlotText(match, slot);
        // The teamID != 0 test keeps an empty slot from getting a star when WinnerTeamID is also
        // 0; with team 2 as winner the text reads "A vs B*".
        return teamID != 0 && teamID == match.WinnerTeamID ? text + "*" : text;
    };
    return side(MatchColumn::Team1, match.Team1ID) + " vs " + side(MatchColumn::Team2, match.Team2ID);
}

OrderOfPlayMatch entry(const MatchList& list, const Match& match, const std::string& court) {
    OrderOfPlayMatch row;
    row.MatchID = match.MatchID;
    // The name two owners up, a dash, then the direct owner's name.
    row.Event = match.Owner->Owner->Name + " - " + match.Owner->Name;
    row.Round = MatchList::RoundName(match);
    row.Teams = teamsText(list, match);
    row.Court = court;
    // Scores are shown only once a winner is recorded.
    row.Result = match.WinnerTeamID != 0 ? match.Scores : std::string();
    return row;
}

// A court's first match starts at its time; the ones after it wait for the court, so clubs print them
// as "Not before".
void setTimes(OrderOfPlayCourt& court, const std::vector<DateTime>& starts) {
    for (size_t i = 0; i < court.Matches.size(); ++i) {
        // starts runs parallel to court.Matches, because BuildOrderOfPlay pushes to both together,
        // so index i gives each match its own start.
        const std::string time = starts[i].Format("h:nn am/pm");
        court.Matches[i].Time = i == 0 ? time : "Not before " + time;
    }
}

} // namespace

OrderOfPlay BuildOrderOfPlay(const Tournament& tournament, std::optional<DateTime> day) {
    MatchList list(tournament);
    // Completed matches are kept so that played ones still show with their result.
    list.Filter.ShowCompleted = true;
    // Day, venue, court: the list is already by start, then number, so each court's matches keep it.
    using Key = std::tuple<int64_t, size_t, size_t>;
    std::map<Key, std::pair<OrderOfPlayCourt, std::vector<DateTime>>> courts;
    OrderOfPlay order;
    for (const Match* match : list.Build()) {
        const std::optional<Place> place =
            match->HasScheduledStart() ? placeOf(tournament, *match) : std::nullopt;
        if (!place) {
            // A match played without a time (its time cleared by a new schedule) is not still to come.
            if (!day && match->WinnerTeamID == 0)
                order.Unscheduled.push_back(entry(list, *match, std::string()));
            continue;
        }
        const DateTime date = match->StartTime.Date();
        // Only the dates are compared, so any time of the chosen day matches.
        if (day && date != day->Date())
            continue;
        const std::string courtName = place->court ? place->court->Name : std::string();
        // operator[] creates an empty court on first use; the venue and court names are set again
        // on each later match, with the same values.
        auto& [court, starts] = courts[{date.Ms(), place->venueIndex, place->courtIndex}];
        court.Venue = place->venue->Name;
        court.Court = courtName;
        court.Matches.push_back(entry(list, *match, courtName));
        starts.push_back(match->StartTime);
    }
    for (auto& [key, court] : courts) {
        const DateTime date = DateTime::FromMs(std::get<0>(key));
        // The map sorts by date first, so a day's courts are consecutive and a new day starts only
        // when the date changes.
        if (order.Days.empty() || order.Days.back().Day != date)
            order.Days.push_back({date, date.Format("dddd d mmmm yyyy"), {}});
        setTimes(court.first, court.second);
        order.Days.back().Courts.push_back(std::move(court.first));
    }
    return order;
}

PrintedTable PrintedOrderOfPlay(const OrderOfPlay& order) {
    PrintedTable printed;
    printed.Title = "Order of Play";
    printed.Captions = {"Match", "Time", "Event", "Round", "Teams", "Result"};
    const auto heading = [&](const std::string& text) {
        printed.Rows.push_back({text, "", "", "", "", ""});
        // Headings is kept the same length as Rows, and only heading rows are true.
        printed.Headings.resize(printed.Rows.size(), false);
        printed.Headings.back() = true;
    };
    const auto row = [&](const OrderOfPlayMatch& match) {
        printed.Rows.push_back(
            {std::to_string(match.MatchID), match.Time, match.Event, match.Round, match.Teams, match.Result});
        printed.Headings.resize(printed.Rows.size(), false);
    };
    for (const OrderOfPlayDay& day : order.Days) {
        for (const OrderOfPlayCourt& court : day.Courts) {
            heading(day.Title + " - " + court.Venue + " - " + court.Court);
            std::for_each(court.Matches.begin(), court.Matches.end(), row);
        }
    }
    if (!order.Unscheduled.empty()) {
        heading("Not yet scheduled");
        std::for_each(order.Unscheduled.begin(), order.Unscheduled.end(), row);
    }
    return printed;
}

// Returns table rows without a table element, with every text escaped.
std::string OrderOfPlayHTML(const OrderOfPlay& order) {
    std::string html;
    const auto cell = [](const std::string& text) { return "<td>" + EscapeHtml(text) + "</td>"; };
    const auto rows = [&](const std::vector<OrderOfPlayMatch>& matches) {
        for (const OrderOfPlayMatch& match : matches) {
            html += "<tr>" + cell(std::to_string(match.MatchID)) + cell(match.Time) + cell(match.Event) +
                    cell(match.Round) + cell(match.Teams) + cell(match.Result) + "</tr>\r\n";
        }
    };
    const std::string captions = "<tr><th>Match</th><th>Time</th><th>Event</th><th>Round</th><th>Teams</th>"
                                 "<th>Result</th></tr>\r\n";
    for (const OrderOfPlayDay& day : order.Days) {
        html += "<tr><td colspan=\"6\"><h3>" + EscapeHtml(day.Title) + "</h3></td></tr>\r\n";
        for (const OrderOfPlayCourt& court : day.Courts) {
            html += "<tr><td colspan=\"6\"><b>" + EscapeHtml(court.Venue + " - " + court.Court) +
                    "</b></td></tr>\r\n" + captions;
            rows(court.Matches);
        }
    }
    if (!order.Unscheduled.empty()) {
        html += "<tr><td colspan=\"6\"><h3>Not yet scheduled</h3></td></tr>\r\n" + captions;
        rows(order.Unscheduled);
    }
    // With no days and no unscheduled matches, a single placeholder row stands in for the table.
    if (html.empty())
        html = "<tr><td>No matches have been scheduled yet.</td></tr>\r\n";
    return html;
}

} // namespace mw
