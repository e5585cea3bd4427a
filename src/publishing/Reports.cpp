/*
 * Builds the tournament's reports as tables of text and renders each as an HTML page, a printed
 * table or CSV. Every report kind has a builder that fills a ReportTable whose columns can include
 * hidden sort keys (any name containing "sort", in any case); BuildReport sorts the rows by those
 * keys, and ExportedColumns leaves them out of every output. The event-teams and player-events
 * kinds are grouped: flatten orders the groups and their rows itself and marks each group's first
 * row, so only that row names the event or player. Reports() holds each kind's titles and file
 * names, indexed by the kind's number.
 */
#include "publishing/Reports.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "presentation/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <functional>
#include <map>

namespace mw {

namespace {

// Ends each line of a multi-line cell (courts, costs) and each line of the HTML page.
constexpr const char* crlf = "\r\n";
// Shown for a doubles team whose other player slot is 0 or names a player that is not found.
constexpr const char* needsPartner = "Needs partner (or partner has not registered)";

using Row = std::vector<std::string>;

// ---- Value texts ----

std::string numberText(double value, std::chars_format format, int precision) {
    // Also true for -0.0; assigning 0 stores +0, so fixed with two places prints "0.00".
    if (value == 0)
        value = 0; // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// A zero date-time is a moment that was never set: it shows as nothing rather than 30-12-1899.
std::string dateTimeText(DateTime moment, const char* pattern) {
    // A zero moment is an unset moment, as the comment above says.
    return moment.Ms() == 0 ? std::string() : moment.Format(pattern);
}

std::string startText(DateTime moment) {
    return dateTimeText(moment, "dd-mm-yyyy hh:mm am/pm");
}

// A match that nobody scheduled only stands at its event's start, which is not its time.
std::string matchStartText(const Match& match) {
    return match.HasScheduledStart() ? startText(match.StartTime) : std::string();
}

// ShowFullNames chooses the full first-and-last name over the short name.
std::string personName(const Tournament& tournament, const Player& player) {
    return tournament.ShowFullNames ? player.FirstLastName() : player.ShortName();
}

std::string teamName(const Event& event, int32_t teamID) {
    // Team 0 means no team yet and shows as nothing.
    return teamID == 0 ? std::string() : event.TeamDisplayNameByID(teamID, false);
}

// Any value other than the three known ones shows as nothing.
std::string sexName(int32_t sex) {
    switch (sex) {
    case Player::Female:
        return "Female";
    case Player::Male:
        return "Male";
    case Player::Unisex:
        return "UniSex";
    default:
        return {};
    }
}

std::string yesNo(bool value) {
    return value ? "Yes" : "No";
}

// Notes fit one cell of the player details: each CR LF pair and each lone LF becomes a blank.
std::string notesOnOneLine(const std::string& notes) {
    std::string out;
    out.reserve(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) {
        if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else {
            out += notes[i] == '\n' ? ' ' : notes[i];
        }
    }
    return out;
}

std::string matchEventName(const Match& match) {
    // The event's name, a blank, then the name of the match's owner, whose own owner is the event:
    // "Mens Singles" and "Main Draw" give "Mens Singles Main Draw".
    return match.Owner->Owner->Name + " " + match.Owner->Name;
}

// ---- Sorting ----

// Sort keys compare without regard to ASCII case; equal keys keep the order of filling.
bool lessNoCase(const std::string& a, const std::string& b) {
    // Compares the lower-case forms byte by byte: "apple" sorts before "Banana", and "abc" before
    // "abcd".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// Any column whose name holds "sort" in any case is a key: "NameSort" and "EventSORT" both count.
bool containsSort(const std::string& column) {
    std::string upper = column;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("SORT") != std::string::npos;
}

// Sorts by every sort column, in the order of the table's columns.
void sortBySortColumns(ReportTable& table) {
    // Keys are taken left to right; a later key only breaks ties on the earlier ones.
    std::vector<size_t> keys;
    for (size_t i = 0; i < table.Columns.size(); ++i) {
        if (containsSort(table.Columns[i]))
            keys.push_back(i);
    }
    // Stable, so rows equal on every key keep the order the builder filled them in.
    std::stable_sort(table.Rows.begin(), table.Rows.end(), [&](const Row& a, const Row& b) {
        for (const size_t key : keys) {
            if (lessNoCase(a[key], b[key]))
                return true;
            if (lessNoCase(b[key], a[key]))
                return false;
        }
        return false;
    });
}

// ---- The two-level reports (event teams, player events) ----

// The rows of one event or one player. Groups are ordered by name; a row is {second value, third value,
// its sort key inside the group}.
struct Group {
    std::string name;
    std::vector<Row> rows;
};

struct GroupedReport {
    ReportTable table;
    // Set on the first row of each group: only that row names the event or the player in HTML.
    std::vector<bool> opensGroup;
};

// The table's row is {group name, second value, third value, group name, sort key}.
GroupedReport flatten(std::vector<std::string> columns, std::vector<Group> groups) {
    // Stable, so groups with equal names keep the tournament's order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return lessNoCase(a.name, b.name); });
    GroupedReport report;
    report.table.Columns = std::move(columns);
    for (Group& group : groups) {
        std::stable_sort(group.rows.begin(), group.rows.end(),
                         [](const Row& a, const Row& b) { return lessNoCase(a[2], b[2]); });
        for (size_t i = 0; i < group.rows.size(); ++i) {
            const Row& row = group.rows[i];
            report.table.Rows.push_back({group.name, row[0], row[1], group.name, row[2]});
            report.opensGroup.push_back(i == 0);
        }
    }
    return report;
}

// Rank 0 shows as nothing; the team's displayed name is also its sort key.
GroupedReport eventTeams(const Tournament& tournament) {
    std::vector<Group> groups;
    for (const Event& event : tournament.Events) {
        Group group{event.Name, {}};
        for (const Team& team : event.Teams) {
            const std::string name = event.TeamDisplayName(&team, false);
            group.rows.push_back({name, team.Rank == 0 ? std::string() : std::to_string(team.Rank), name});
        }
        groups.push_back(std::move(group));
    }
    return flatten({"Event", "Team", "Rank", "EventSort", "TeamSort"}, std::move(groups));
}

// Empty for singles; otherwise the partner is whichever slot does not hold this player.
std::string partnerText(const Tournament& tournament, const Event& event, const Team& team,
                        int32_t playerID) {
    if (event.IsSingles())
        return {};
    const int32_t partnerID = team.Player1ID == playerID ? team.Player2ID : team.Player1ID;
    const Player* partner = partnerID == 0 ? nullptr : tournament.FindPlayer(partnerID);
    return partner ? personName(tournament, *partner) : needsPartner;
}

// One group per player, with a row for each event where the player has a team, keyed by event
// name.
GroupedReport playerEvents(const Tournament& tournament) {
    std::vector<Group> groups;
    for (const Player& player : tournament.Players) {
        Group group{personName(tournament, player), {}};
        for (const Event& event : tournament.Events) {
            const Team* team = event.FindTeamWithPlayer(player.PlayerID);
            if (team)
                group.rows.push_back(
                    {event.Name, partnerText(tournament, event, *team, player.PlayerID), event.Name});
        }
        groups.push_back(std::move(group));
    }
    return flatten({"Name", "Event", "Partner", "NameSort", "EventSort"}, std::move(groups));
}

// ---- The one-level reports ----

ReportTable venueDetails(const Tournament& tournament) {
    // Courts are listed one per line, each ending with CR LF; the CSV export trims the final
    // break.
    ReportTable table{{"Name", "Information", "Courts", "NameSort"}, {}};
    for (const Venue& venue : tournament.Venues) {
        std::string courts;
        for (const Court& court : venue.Courts)
            courts += court.Name + crlf;
        table.Rows.push_back({venue.Name, venue.Information, courts, venue.Name});
    }
    return table;
}

ReportTable eventDetails(const Tournament& tournament) {
    // One value per TimePerMatch entry follows the name, in order, under the TPM columns.
    ReportTable table{{"Description", "TPM64", "TPM32", "TPM16", "TPM8", "TPM4", "TPM2", "MaximumAge",
                       "MinimumAge", "Type", "StartDateTime", "DescriptionSort"},
                      {}};
    for (const Event& event : tournament.Events) {
        Row row{event.Name};
        for (const int32_t minutes : event.TimePerMatch)
            row.push_back(std::to_string(minutes));
        row.push_back(std::to_string(event.MaxAge));
        row.push_back(std::to_string(event.MinAge));
        row.push_back(EventTypeName(event.EventType));
        row.push_back(startText(event.StartDate));
        row.push_back(event.Name);
        table.Rows.push_back(std::move(row));
    }
    return table;
}

// An undecided draw has winner 0, which shows as an empty cell.
ReportTable eventWinners(const Tournament& tournament) {
    ReportTable table{{"Event", "Draw", "Winner", "EventSort", "DrawSort"}, {}};
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws)
            table.Rows.push_back(
                {event.Name, draw.Name, teamName(event, draw.WinnerTeamID), event.Name, draw.Name});
    }
    return table;
}

ReportTable playerDetails(const Tournament& tournament) {
    ReportTable table{{"LastName", "FirstName", "Sex", "Club", "Membership", "Address", "City", "Province",
                       "Country", "Postal", "Birthdate", "Email", "Phone", "Notes", "NameSort"},
                      {}};
    for (const Player& p : tournament.Players) {
        table.Rows.push_back({p.LastName, p.FirstName, sexName(p.Sex), p.Club, p.MemberNumber, p.Address,
                              p.City, p.Province, p.Country, p.Postal, dateTimeText(p.BirthDate, "ddddd"),
                              p.Email, p.Phone, notesOnOneLine(p.Notes), personName(tournament, p)});
    }
    return table;
}

// A cost no longer in the tournament is skipped; a quantity of 0 shows no count. Each description
// and its amount end with CR LF, so the two cells line up line by line; the amount is the cost's
// own Amount, and the total comes from TotalCost.
ReportTable playerCosts(const Tournament& tournament) {
    ReportTable table{{"Name", "CostDescription", "Cost", "Total", "NameSort"}, {}};
    for (const Player& player : tournament.Players) {
        std::string descriptions;
        std::string amounts;
        for (const PlayerCost& playerCost : player.Costs) {
            const Cost* cost = tournament.FindCost(playerCost.CostID);
            if (!cost)
                continue;
            descriptions += cost->Name;
            if (playerCost.Quantity != 0)
                descriptions += " (" + std::to_string(playerCost.Quantity) + ")";
            descriptions += crlf;
            amounts += CurrencySymbol() + " " + AmountText(cost->Amount) + crlf;
        }
        const std::string name = personName(tournament, player);
        table.Rows.push_back(
            {name, descriptions, amounts, CurrencySymbol() + " " + AmountText(player.TotalCost()), name});
    }
    return table;
}

// A Multiple cost counts Quantity times (Amount 20, Quantity 3 gives 60), any other once; the
// result goes below zero when the player paid more. Player costs whose identifier is not in the
// tournament's costs add nothing.
double totalOwing(const Tournament& tournament, const Player& player) {
    double total = 0;
    for (const Cost& cost : tournament.Costs) {
        const PlayerCost* held = player.FindCost(cost.CostID);
        if (held)
            total += cost.Multiple ? held->Quantity * cost.Amount : cost.Amount;
    }
    return total - player.AmountPaid;
}

ReportTable playerCheckIn(const Tournament& tournament) {
    ReportTable table{{"Name", "CheckedIn", "Paid", "PaidDate", "PaymentType", "TotalPaid", "TotalOwing",
                       "Prize", "NameSort"},
                      {}};
    for (const Player& player : tournament.Players) {
        const std::string name = personName(tournament, player);
        // The paid date shows only for a player marked as paid.
        table.Rows.push_back({name, yesNo(player.CheckedIn), yesNo(player.Paid),
                              player.Paid ? dateTimeText(player.PaidDate, "dd-mm-yyyy") : std::string(),
                              player.PaymentType, AmountText(player.AmountPaid),
                              AmountText(totalOwing(tournament, player)), yesNo(player.ReceivedPrize), name});
    }
    return table;
}

// Only the decided match's winner gets the "*", as in "A*"; an absent team (0) is never marked.
std::string teamWithWinnerMark(const Match& match, int32_t teamID) {
    const std::string name = teamName(*match.Owner->Owner, teamID);
    return teamID != 0 && teamID == match.WinnerTeamID ? name + "*" : name;
}

ReportTable matches(const Tournament& tournament, ReportKind kind) {
    ReportTable table{{"ID", "Event", "Start", "Score", "Team1", "Team2"}, {}};
    // No column here holds "sort", so BuildReport keeps the order in which ForEachMatch visits the
    // matches.
    tournament.ForEachMatch([&](const Match& match) {
        // A match counts as decided once it has any winner.
        const bool decided = match.WinnerTeamID != 0;
        if ((kind == ReportKind::MatchesCompleted && !decided) ||
            (kind == ReportKind::MatchesUncompleted && decided))
            return;
        table.Rows.push_back({std::to_string(match.MatchID), matchEventName(match), matchStartText(match),
                              match.Scores, teamWithWinnerMark(match, match.Team1ID),
                              teamWithWinnerMark(match, match.Team2ID)});
    });
    return table;
}

ReportTable matchStartTimes(const Tournament& tournament) {
    ReportTable table{{"Player", "Event", "Start", "PlayerSort", "StartSort"}, {}};
    tournament.ForEachMatch([&](const Match& match) {
        const Event& event = *match.Owner->Owner;
        // One row per player of each team in the match; a missing team or a player slot of 0 adds
        // no row.
        for (const int32_t teamID : {match.Team1ID, match.Team2ID}) {
            const Team* team = event.FindTeam(teamID);
            if (!team)
                continue;
            for (const int32_t playerID : {team->Player1ID, team->Player2ID}) {
                const Player* player = playerID == 0 ? nullptr : tournament.FindPlayer(playerID);
                if (!player)
                    continue;
                const std::string name = personName(tournament, *player);
                // The ISO text sorts as the moment does.
                table.Rows.push_back(
                    {name, matchEventName(match), matchStartText(match), name, match.StartTime.ToIso()});
            }
        }
    });
    return table;
}

// Only matches with a winner and two real teams count. Example: 40, 50 and 61 minutes give 151 /
// 3, shown as "50.33 mins"; with none counted it shows "0.00 mins".
std::string averageText(const Draw& draw) {
    int64_t minutes = 0;
    int64_t counted = 0;
    for (const Match& match : draw.Matches) {
        if (match.WinnerTeamID >= 1 && match.Team1ID >= 1 && match.Team2ID >= 1) {
            minutes += match.PlayedMinutes;
            ++counted;
        }
    }
    const double average = counted == 0 ? 0.0 : static_cast<double>(minutes) / static_cast<double>(counted);
    return numberText(average, std::chars_format::fixed, 2) + " mins";
}

ReportTable averageMatchTime(const Tournament& tournament) {
    ReportTable table{{"Event", "Draw", "Average", "EventSort", "DrawSort"}, {}};
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws)
            table.Rows.push_back({event.Name, draw.Name, averageText(draw), event.Name, draw.Name});
    }
    return table;
}

// ---- HTML ----

// Escaped first, so the line breaks added here stay markup.
std::string htmlValue(const std::string& value) {
    std::string out;
    for (const char c : EscapeHtml(value)) {
        if (c == '\r')
            out += "\r\n<BR>";
        else if (c != '\n')
            out += c;
    }
    return out;
}

std::string cell(const std::string& value) {
    return "<td>" + htmlValue(value) + "</td>\r\n";
}

// The title row spans the given number of columns.
std::string titleRows(size_t columns, const std::string& title) {
    return "<tr>\r\n<td colspan=" + std::to_string(columns) + "><h4>" + EscapeHtml(title) +
           "</h4></td>\r\n</tr>\r\n";
}

std::string genericHTML(const ReportTable& table, const std::string& title) {
    const std::vector<size_t> shown = table.ExportedColumns();
    // The span counts every column of the table, hidden sort columns included.
    std::string out = titleRows(table.Columns.size(), title) + "<tr>\r\n";
    for (const size_t column : shown)
        out += "<td><b><u>" + EscapeHtml(table.Columns[column]) + "</u></b></td>\r\n";
    out += "</tr>\r\n";
    for (const Row& row : table.Rows) {
        out += "<tr>\r\n";
        for (const size_t column : shown)
            out += cell(row[column]);
        out += "</tr>\r\n";
    }
    return out;
}

// Three fixed columns; the event (or player) is named only in the first row of its group.
std::string groupedHTML(const GroupedReport& report, const std::string& title) {
    const auto& columns = report.table.Columns;
    std::string out = titleRows(3, title) + "<tr>\r\n";
    for (size_t column = 0; column < 3; ++column)
        out += "<td><b><u>" + columns[column] + "</u></b></td>";
    out += "\r\n</tr>\r\n";
    for (size_t i = 0; i < report.table.Rows.size(); ++i) {
        const Row& row = report.table.Rows[i];
        out += "<tr>\r\n" + cell(report.opensGroup[i] ? row[0] : std::string()) + cell(row[1]) +
               cell(row[2]) + "</tr>\r\n";
    }
    return out;
}

// Lines of the page; "<#TITLE>" and "<#INFO>" are the places fillTemplate fills.
constexpr const char* pageTemplate[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    "",
    "<html>",
    "<head>",
    "  <TITLE><#TITLE></TITLE>",
    "",
    "<!-- Create by KVT Matchwright -->",
    "",
    "<META name=\"description\" content=\"<#TITLE>\">",
    "<META name=\"robots\" content=\"index, follow\">",
    "<META name=\"revisit\" content=\"7 days\">",
    "",
    "</head>",
    // One line of the page in two pieces; the parentheses tell clang the joining is meant.
    ("<body bottommargin=\"0\" leftmargin=\"0\" marginheight=\"0\" marginwidth=\"0\" rightmargin=\"0\" "
     "topmargin=\"0\" text=\"#000000\">"),
    "<table border=\"1\" cellspacing=\"0\" cellpading=\"0\">",
    "  <#INFO>",
    "</table>",
    "",
    "</body>",
    "</html>",
};

// Replaces each "<#NAME>": TITLE by the title, any other tag by the report's rows.
std::string fillTemplate(const std::string& title, const std::string& info) {
    // Example: "  <TITLE><#TITLE></TITLE>" gets the escaped title between the tags. A "<#" with no
    // later '>' ends the filling of that line, whose rest is copied as it stands; every line ends
    // with CR LF.
    std::string out;
    for (const std::string line : pageTemplate) {
        size_t from = 0;
        for (size_t tag = line.find("<#"); tag != std::string::npos; tag = line.find("<#", from)) {
            const size_t end = line.find('>', tag);
            if (end == std::string::npos)
                break;
            out += line.substr(from, tag - from);
            out += line.substr(tag + 2, end - tag - 2) == "TITLE" ? EscapeHtml(title) : info;
            from = end + 1;
        }
        out += line.substr(from) + crlf;
    }
    return out;
}

bool isGrouped(ReportKind kind) {
    return kind == ReportKind::EventTeams || kind == ReportKind::PlayerEvents;
}

GroupedReport buildGrouped(const Tournament& tournament, ReportKind kind) {
    // Any kind other than EventTeams gives the player events, so callers check isGrouped first.
    return kind == ReportKind::EventTeams ? eventTeams(tournament) : playerEvents(tournament);
}

ReportTable buildSorted(const Tournament& tournament, ReportKind kind) {
    switch (kind) {
    case ReportKind::VenueDetails:
        return venueDetails(tournament);
    case ReportKind::EventDetails:
        return eventDetails(tournament);
    case ReportKind::EventWinners:
        return eventWinners(tournament);
    case ReportKind::PlayerDetails:
        return playerDetails(tournament);
    case ReportKind::PlayerCosts:
        return playerCosts(tournament);
    case ReportKind::PlayerCheckIn:
        return playerCheckIn(tournament);
    case ReportKind::MatchesCompleted:
    case ReportKind::MatchesUncompleted:
    case ReportKind::MatchesAll:
        return matches(tournament, kind);
    case ReportKind::MatchStartTimes:
        return matchStartTimes(tournament);
    case ReportKind::AverageMatchTime:
        return averageMatchTime(tournament);
    case ReportKind::EventTeams:
    case ReportKind::PlayerEvents:
        break;
    }
    // Reached only by the two grouped kinds; their table comes back in flatten's order.
    return buildGrouped(tournament, kind).table;
}

// Digits with at most one "." among them after an optional sign: "-12.5", "+3", "-.5".
bool IsPlainNumber(const std::string& value) {
    // "-12.5", "+3" and "-.5" pass; "-" fails for want of a digit, and "1.2.3" for its second dot.
    const size_t start = value.empty() || (value[0] != '+' && value[0] != '-') ? 0 : 1;
    const std::string digits = value.substr(start);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return std::any_of(digits.begin(), digits.end(), isDigit) &&
           std::count(digits.begin(), digits.end(), '.') <= 1 &&
           std::all_of(digits.begin(), digits.end(), [&](char c) { return isDigit(c) || c == '.'; });
}

// A spreadsheet takes a cell that starts like this for a formula, which a player's name must never be.
bool LooksLikeFormula(const std::string& value) {
    // "=SUM(A1)" and "-Jo" look like formulas; "-5" does not, since a plain number is left as it
    // is.
    return !value.empty() && std::string("=+-@\t\r").find(value[0]) != std::string::npos &&
           !IsPlainNumber(value);
}

} // namespace

std::string AmountText(double amount) {
    // Up to 15 significant digits with trailing zeros dropped: 12.5 gives "12.5", 20 gives "20",
    // and 0.1 + 0.2 gives "0.3".
    return numberText(amount, std::chars_format::general, 15);
}

std::string CurrencySymbol() {
    // The current C locale's symbol; where it has none, as in the "C" locale, "$" is used.
    const std::lconv* conventions = std::localeconv();
    if (!conventions || !conventions->currency_symbol || !*conventions->currency_symbol)
        return "$";
    return conventions->currency_symbol;
}

// Indices of the columns that are not sort keys, in table order.
std::vector<size_t> ReportTable::ExportedColumns() const {
    std::vector<size_t> shown;
    for (size_t i = 0; i < Columns.size(); ++i) {
        if (!containsSort(Columns[i]))
            shown.push_back(i);
    }
    return shown;
}

const std::vector<ReportInfo>& Reports() {
    // ReportByNumber indexes this list by the kind's numeric value, so its order must follow
    // ReportKind.
    static const std::vector<ReportInfo> reports = {
        {ReportKind::VenueDetails, "Venue Details Report", "Venue Details", "Report_Venue_Details.html",
         "Venue Details Report", "Venue - Details"},
        {ReportKind::EventDetails, "Event Details Report", "Event Details", "Report_Event_Details.html",
         "Event Details Report", "Event - Details"},
        {ReportKind::EventTeams, "Events Teams Report", "Event Teams", "Report_Event_Teams.html",
         "Event Teams Report", "Event - Teams"},
        {ReportKind::EventWinners, "Event Winners Report", "Event Winners", "Report_Event_Winners.html",
         "Event Winners Report", "Event - Winners"},
        {ReportKind::PlayerDetails, "Player Details Report", "Player Details", "Report_Player_Details.html",
         "Player Details Report", "Player - Details"},
        {ReportKind::PlayerCosts, "Player Costs Report", "Player Costs", "Report_Player_Costs.html",
         "Player Costs Report", "Player - Costs"},
        {ReportKind::PlayerEvents, "Player Events Report", "Player Events", "Report_Player_Events.html",
         "Player Events Report", "Player - Events"},
        {ReportKind::PlayerCheckIn, "Player Check In Report", "Player Check In And Paid",
         "Report_Player_CheckIn.html", "Player Check In And Paid Report", "Player - Check In-Paid"},
        {ReportKind::MatchesCompleted, "Completed Matches Report", "Matches", "Report_Matches_Completed.html",
         "Matches Completed Report", "Matches - Complete"},
        {ReportKind::MatchesUncompleted, "Uncompleted Matches Report", "Matches",
         "Report_Matches_Uncompleted.html", "Matches Uncompleted Report", "Matches - Uncompleted"},
        {ReportKind::MatchesAll, "All Matches Report", "Matches", "Report_Matches_All.html",
         "Matches All Report", "Matches - All"},
        {ReportKind::MatchStartTimes, "Matches For Player Report", "Match Starting Times",
         "Report_Matches_StartTime.html", "Player Start Times Report", "Matches - Player Start Times"},
        {ReportKind::AverageMatchTime, "Average Time Per Match Report", "Average Time Per Match",
         "Report_Matches_Avg_Time.html", "Average Time Per Matche Report", "Matches - Average match time"},
    };
    return reports;
}

const ReportInfo& ReportByNumber(int32_t number) {
    // Numbers outside 0 to ReportCount - 1 raise mw::Error instead of indexing past the list.
    if (number < 0 || number >= ReportCount)
        throw Error("There is no report number " + std::to_string(number) + ".");
    return Reports()[static_cast<size_t>(number)];
}

ReportTable BuildReport(const Tournament& tournament, ReportKind kind) {
    // Grouped kinds are already ordered by flatten and are not sorted again.
    if (isGrouped(kind))
        return buildGrouped(tournament, kind).table;
    ReportTable table = buildSorted(tournament, kind);
    sortBySortColumns(table);
    return table;
}

std::string ReportInfoHTML(const Tournament& tournament, ReportKind kind, const std::string& title) {
    // Grouped kinds go through groupedHTML, which needs the group-opening marks that the plain
    // table does not carry.
    if (isGrouped(kind))
        return groupedHTML(buildGrouped(tournament, kind), title);
    return genericHTML(BuildReport(tournament, kind), title);
}

std::string ReportHTML(const Tournament& tournament, ReportKind kind) {
    // The report list's title serves as both the page title and the title row.
    const std::string title = ReportByNumber(static_cast<int32_t>(kind)).Title;
    return fillTemplate(title, ReportInfoHTML(tournament, kind, title));
}

namespace {

// The printed caption of a column; a column not named here prints its own name.
std::string printedCaption(const std::string& column) {
    // Maps the stored column names to the captions shown on paper.
    static const std::map<std::string, std::string> captions = {
        {"Description", "Event"},
        {"TPM64", "Round of 64 and above"},
        {"TPM32", "Round of 32"},
        {"TPM16", "Round of 16"},
        {"TPM8", "Quater Finals"},
        {"TPM4", "Semi Finals"},
        {"TPM2", "Finals"},
        {"MaximumAge", "Maximum Age"},
        {"MinimumAge", "Minimum Age"},
        {"StartDateTime", "Start Date/Time"},
        {"LastName", "Last Name"},
        {"FirstName", "First Name"},
        {"Club", "Club Affiliation"},
        {"Membership", "Membership #"},
        {"Province", "Provice/State"},
        {"Postal", "Postal/Zip"},
        {"CostDescription", "Cost Description"},
        {"CheckedIn", "Check In"},
        {"PaidDate", "Paid Date"},
        {"PaymentType", "Payment Type"},
        {"TotalPaid", "Total $"},
        {"TotalOwing", "Owing $"},
        {"Start", "Start Date/Time"},
        {"Average", "Average Time"},
    };
    const auto found = captions.find(column);
    return found == captions.end() ? column : found->second;
}

PrintedTable printedMatches(const ReportTable& table, PrintedTable printed) {
    // Rows are rearranged: ID, event, the two teams joined as "A* VS B", start, then score.
    printed.Captions = {"ID", "Event", "Teams", "Start Date/Time", "Score"};
    printed.Legend = "* is winner";
    for (const Row& row : table.Rows)
        printed.Rows.push_back({row[0], row[1], row[4] + " VS " + row[5], row[2], row[3]});
    return printed;
}

} // namespace

PrintedTable PrintedReport(const Tournament& tournament, ReportKind kind) {
    PrintedTable printed;
    // The printed title is the report's Band text.
    printed.Title = ReportByNumber(static_cast<int32_t>(kind)).Band;
    if (kind == ReportKind::MatchesCompleted || kind == ReportKind::MatchesUncompleted ||
        kind == ReportKind::MatchesAll)
        return printedMatches(BuildReport(tournament, kind), std::move(printed));
    if (isGrouped(kind)) {
        const GroupedReport grouped = buildGrouped(tournament, kind);
        printed.Captions = {grouped.table.Columns[0], grouped.table.Columns[1], grouped.table.Columns[2]};
        for (size_t i = 0; i < grouped.table.Rows.size(); ++i) {
            const Row& row = grouped.table.Rows[i];
            // As in HTML, only a group's first row names the event or player.
            printed.Rows.push_back({grouped.opensGroup[i] ? row[0] : std::string(), row[1], row[2]});
        }
        return printed;
    }
    const ReportTable table = BuildReport(tournament, kind);
    const std::vector<size_t> shown = table.ExportedColumns();
    for (const size_t column : shown)
        printed.Captions.push_back(printedCaption(table.Columns[column]));
    for (const Row& row : table.Rows) {
        Row cells;
        for (const size_t column : shown)
            cells.push_back(row[column]);
        printed.Rows.push_back(std::move(cells));
    }
    return printed;
}

std::string CsvField(const std::string& text) {
    // "=1+1" becomes "'=1+1", which a spreadsheet shows as text instead of working out.
    const std::string value = LooksLikeFormula(text) ? "'" + text : text;
    // Any byte up to 32 (blanks, tabs, line breaks), a quote or a comma forces quoting; inner
    // quotes are doubled, so "a \"b\"" is written as "\"a \"\"b\"\"\"". An empty field is written
    // as nothing.
    const bool quoted = std::any_of(value.begin(), value.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 32 || c == '"' || c == ',';
    });
    if (!quoted)
        return value;
    std::string out = "\"";
    for (const char c : value)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    // A single empty field is written as "\"\"", so the line is not blank.
    if (fields.size() == 1 && fields.front().empty())
        return "\"\"";
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ",") + CsvField(fields[i]);
    return line;
}

std::string ReportCSV(const Tournament& tournament, ReportKind kind) {
    const ReportTable table = BuildReport(tournament, kind);
    // The header row is the column names, with the sort columns left out as in the rows.
    const std::vector<size_t> shown = table.ExportedColumns();
    // A cell of several lines ends each with a line break for the HTML reports; a spreadsheet cell holds
    // the text alone.
    const auto exported = [&](const Row& row) {
        Row fields;
        for (const size_t column : shown) {
            std::string field = row[column];
            // Only trailing breaks go; breaks inside a cell stay, within quotes, since CsvField
            // quotes any field holding them.
            while (!field.empty() && (field.back() == '\n' || field.back() == '\r'))
                field.pop_back();
            fields.push_back(std::move(field));
        }
        return fields;
    };
    std::string out = CsvLine(exported(table.Columns)) + crlf;
    for (const Row& row : table.Rows)
        out += CsvLine(exported(row)) + crlf;
    return out;
}

} // namespace mw
