/*
 * Tests the report catalogue and its outputs. BuildReport gives a ReportTable of shown rows, and
 * ReportInfoHTML renders those rows under a title row. ReportHTML wraps that HTML in a fixed page
 * template, and ReportCSV writes the same data as CRLF-ended CSV, with cells built by CsvLine and
 * CsvField. The fixture builds a single tournament, and each test reads a different report of it.
 * Expected strings pin the sort order, HTML escaping, multi-line cells, the CSV quoting rules and
 * the guard against spreadsheet formulas.
 */
#include "publishing/Reports.h"

#include "model/Error.h"
#include "unit/results/ResultFixture.h"

#include <set>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// A plain substring search, used where only part of a long report is pinned.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A club tournament: two venues, four players, three costs, a singles and a mixed doubles event with
// generated knock-out draws (the doubles one all byes so far), and a doubles entry still without partner.
class ReportsTest : public ResultFixture {
protected:
    // One player's first name is "<script>" to check escaping, and since '<' sorts before letters
    // that player is listed first. Another's last name holds a comma to force CSV quoting. The
    // venue information holds a CRLF and an '&' to check line breaks and escaping.
    ReportsTest() {
        t.Name = "Spring Open";
        Venue& centre = t.AddVenue("Centre", "Main hall\r\nParking & more");
        centre.AddCourt();
        centre.AddCourt();
        t.AddVenue("Annex", "");

        // Ann alone gets check-in, payment, birth date and multi-line notes, which the check-in,
        // details and costs reports show.
        Player& ann = t.AddPlayer("Ann", "Lee");
        ann.Sex = Player::Female;
        ann.Club = "North";
        ann.Notes = "Left-handed\r\nLate Friday\nVegetarian";
        ann.BirthDate = DateTime::FromCalendar(1990, 3, 4);
        ann.CheckedIn = true;
        ann.Paid = true;
        ann.PaidDate = DateTime::FromCalendar(2027, 6, 1);
        ann.PaymentType = "Cash";
        ann.AmountPaid = 12.5;
        Player& bob = t.AddPlayer("Bob", "Ray, Jr.");
        Player& cy = t.AddPlayer("Cy", "Dunn");
        cy.Sex = Player::Unisex;
        Player& zed = t.AddPlayer("<script>", "Zed");

        // The 18 and 99 appear in the Event Details row as "99" then "18", and the six
        // TimePerMatch values fill its columns 1 to 6.
        Event& singles = t.AddEvent("Singles", t.StartDate, 18, 99, Event::MensSingles);
        singles.TimePerMatch = {45, 40, 35, 30, 25, 20};
        int32_t seed = 0;
        // Only Ann's team gets 1 as its first value. In the teams report it shows as "(1)" after
        // her name and as her Rank, and the other singles teams leave Rank empty.
        for (const Player* player : {&ann, &bob, &cy, &zed})
            singles.AddTeam(player == &ann ? 1 : 0, player->PlayerID, 0).AutoRank = ++seed;
        singles.AddDraw("Main", 0, 0, Draw::KnockOut);
        Event& doubles = t.AddEvent("Doubles", t.StartDate, 0, 0, Event::MixedDoubles);
        doubles.AddTeam(0, ann.PlayerID, bob.PlayerID).AutoRank = 1;
        doubles.AddTeam(0, cy.PlayerID, zed.PlayerID).AutoRank = 2;
        doubles.AddDraw("Main", 0, 0, Draw::KnockOut);
        // A doubles entry of one player with no partner, which Player Events reports as needing a
        // partner.
        t.AddEvent("Mixed Later", t.StartDate, 0, 0, Event::MixedDoubles).AddTeam(0, zed.PlayerID, 0);
        generate(singles);
        generate(doubles);
        // Filled after Main, listed before it.
        doubles.AddDraw("Back", 1, 1, Draw::KnockOut);

        // Entry appears for every player in Player Costs although no player adds it. Dinner is
        // added to Ann with multiple 2, and Shirt is added with 0 yet is still listed.
        t.AddCost("Entry", 20, 1, false, false);
        const int32_t dinner = t.AddCost("Dinner", 10, 0, true, false).CostID;
        const int32_t shirt = t.AddCost("Shirt", 12.5, 0, false, false).CostID;
        ann.AddCost(dinner, 2);
        ann.AddCost(shirt, 0);
        bob.AddCost(shirt, 0);
        // Player Costs leaves this entry out, so Bob's total stays 20 + 12.5 = 32.5.
        bob.AddCost(99, 1); // a cost that no longer exists

        const Draw& main = singles.Draws[0];
        // Both semis are on court 1 on 5 June, at 14:00 for 40 minutes and 10:00 for 50 minutes,
        // so Singles Main averages (40 + 50) / 2 = 45.00 minutes. The fourth value picks which
        // side wins.
        playSemi(at(main, 0, 0), 14, 40, 1, "6-4 6-4");
        playSemi(at(main, 0, 1), 10, 50, 2, "7-5 6-3");
    }

    static void playSemi(Match& match, int hour, int32_t minutes, int slot, const std::string& score) {
        match.StartTime = DateTime::FromCalendar(2027, 6, 5, hour);
        match.CourtID = 1;
        match.PlayedMinutes = minutes;
        play(match, slot == 1 ? match.Team1ID : match.Team2ID, score);
    }

    // Finds the first event with exactly this name.
    Event& event(const std::string& name) {
        return *t.Events.FindFirst([&](const Event& e) { return e.Name == name; });
    }

    // The row of a report whose first shown value is `key`.
    static std::vector<std::string> row(const ReportTable& table, const std::string& key) {
        for (const auto& r : table.Rows) {
            if (r[0] == key)
                return r;
        }
        // ADD_FAILURE marks the test failed but lets it go on, so the caller gets an empty row.
        ADD_FAILURE() << "no row " << key;
        return {};
    }

    // Collects one column over all rows in report order, which lets tests check sorting.
    static std::vector<std::string> column(const ReportTable& table, size_t index) {
        std::vector<std::string> values;
        for (const auto& r : table.Rows)
            values.push_back(r[index]);
        return values;
    }
};

TEST_F(ReportsTest, ReportsAreNumberedAsTheWebSiteListsThem) {
    // Each report's Kind equals its number, so ReportByNumber(n) and the kind enum cast from n
    // refer to the same report.
    ASSERT_EQ(Reports().size(), static_cast<size_t>(ReportCount));
    for (int32_t number = 0; number < ReportCount; ++number)
        EXPECT_EQ(static_cast<int32_t>(ReportByNumber(number).Kind), number);
    EXPECT_STREQ(ReportByNumber(7).SiteFile, "Report_Player_CheckIn.html");
    // Numbers outside 0 to ReportCount - 1 throw Error at both ends instead of indexing past the
    // list.
    EXPECT_THROW(ReportByNumber(ReportCount), Error);
    EXPECT_THROW(ReportByNumber(-1), Error);
}

TEST_F(ReportsTest, GenericHtmlSpansTheTitleOverAllColumnsAndBreaksMultiLineValues) {
    // Venues come sorted by name, Annex before Centre. Each CRLF inside a value is followed by
    // "<BR>", and '&' becomes "&amp;". The court list puts "<BR>" after every court, including the
    // last.
    EXPECT_EQ(ReportInfoHTML(t, ReportKind::VenueDetails, "Venue Details Report"),
              "<tr>\r\n<td colspan=4><h4>Venue Details Report</h4></td>\r\n</tr>\r\n"
              "<tr>\r\n<td><b><u>Name</u></b></td>\r\n<td><b><u>Information</u></b></td>\r\n"
              "<td><b><u>Courts</u></b></td>\r\n</tr>\r\n"
              "<tr>\r\n<td>Annex</td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n"
              "<tr>\r\n<td>Centre</td>\r\n<td>Main hall\r\n<BR>Parking &amp; more</td>\r\n"
              "<td>1\r\n<BR>2\r\n<BR></td>\r\n</tr>\r\n");
    // Singles Main shows 45.00 mins, the mean of 40 and 50; draws with no played time show 0.00.
    EXPECT_EQ(ReportInfoHTML(t, ReportKind::AverageMatchTime, "Average Time Per Match Report"),
              "<tr>\r\n<td colspan=5><h4>Average Time Per Match Report</h4></td>\r\n</tr>\r\n"
              "<tr>\r\n<td><b><u>Event</u></b></td>\r\n<td><b><u>Draw</u></b></td>\r\n"
              "<td><b><u>Average</u></b></td>\r\n</tr>\r\n"
              "<tr>\r\n<td>Doubles</td>\r\n<td>Back</td>\r\n<td>0.00 mins</td>\r\n</tr>\r\n"
              "<tr>\r\n<td>Doubles</td>\r\n<td>Main</td>\r\n<td>0.00 mins</td>\r\n</tr>\r\n"
              "<tr>\r\n<td>Singles</td>\r\n<td>Main</td>\r\n<td>45.00 mins</td>\r\n</tr>\r\n");
}

TEST_F(ReportsTest, PageIsTheTemplateAroundTheRows) {
    const std::string rows = ReportInfoHTML(t, ReportKind::EventWinners, "Event Winners Report");
    // The template takes the report title in both TITLE and the description, and inserts the rows
    // from ReportInfoHTML after two spaces and before a CRLF.
    EXPECT_EQ(
        ReportHTML(t, ReportKind::EventWinners),
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "  <TITLE>Event Winners Report</TITLE>\r\n"
        "\r\n"
        "<!-- Create by KVT Matchwright -->\r\n"
        "\r\n"
        "<META name=\"description\" content=\"Event Winners Report\">\r\n"
        "<META name=\"robots\" content=\"index, follow\">\r\n"
        "<META name=\"revisit\" content=\"7 days\">\r\n"
        "\r\n"
        "</head>\r\n"
        "<body bottommargin=\"0\" leftmargin=\"0\" marginheight=\"0\" marginwidth=\"0\" rightmargin=\"0\" "
        "topmargin=\"0\" text=\"#000000\">\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpading=\"0\">\r\n"
        "  " +
            rows +
            "\r\n"
            "</table>\r\n"
            "\r\n"
            "</body>\r\n"
            "</html>\r\n");
}

TEST_F(ReportsTest, EventTeamsNameEachEventOnceInTheirFixedColumns) {
    // Here the caption cells share one line, with no CRLF between them. Events come by name, and
    // each is named only on its first team row. The Rank column is empty except for Ann's value 1.
    EXPECT_EQ(
        ReportInfoHTML(t, ReportKind::EventTeams, "Events Teams Report"),
        "<tr>\r\n<td colspan=3><h4>Events Teams Report</h4></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><b><u>Event</u></b></td><td><b><u>Team</u></b></td><td><b><u>Rank</u></b></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n<td>Doubles</td>\r\n<td>Bob Ray, Jr. &amp; Ann Lee (North)</td>\r\n<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td></td>\r\n<td>Cy Dunn &amp; &lt;script&gt; Zed</td>\r\n<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td>Mixed Later</td>\r\n<td>&lt;script&gt; Zed</td>\r\n<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td>Singles</td>\r\n<td>&lt;script&gt; Zed</td>\r\n<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td></td>\r\n<td>Ann Lee (North) (1)</td>\r\n<td>1</td>\r\n</tr>\r\n"
        "<tr>\r\n<td></td>\r\n<td>Bob Ray, Jr.</td>\r\n<td></td>\r\n</tr>\r\n"
        "<tr>\r\n<td></td>\r\n<td>Cy Dunn</td>\r\n<td></td>\r\n</tr>\r\n");
    // The CSV repeats the event on every row and keeps '&' and '<' raw. Cutting at the first
    // quoted "Mixed" keeps just the header and the two Doubles rows.
    const std::string csv = ReportCSV(t, ReportKind::EventTeams);
    EXPECT_EQ(csv.substr(0, csv.find("\"Mixed")), "Event,Team,Rank\r\n"
                                                  "Doubles,\"Bob Ray, Jr. & Ann Lee (North)\",\r\n"
                                                  "Doubles,\"Cy Dunn & <script> Zed\",\r\n");
}

TEST_F(ReportsTest, PlayerEventsNamePartnersOrSayOneIsMissing) {
    // Players come by shown name, and each is named on the first of their rows only. A singles
    // entry leaves Partner empty, and the one-player Mixed Later team gets the "Needs partner"
    // text.
    const std::string html = ReportInfoHTML(t, ReportKind::PlayerEvents, "Player Events Report");
    EXPECT_TRUE(
        contains(html, "<tr>\r\n<td><b><u>Name</u></b></td><td><b><u>Event</u></b></td>"
                       "<td><b><u>Partner</u></b></td>\r\n</tr>\r\n"
                       "<tr>\r\n<td>&lt;script&gt; Zed</td>\r\n<td>Doubles</td>\r\n<td>Cy Dunn</td>\r\n"
                       "</tr>\r\n"
                       "<tr>\r\n<td></td>\r\n<td>Mixed Later</td>\r\n"
                       "<td>Needs partner (or partner has not registered)</td>\r\n</tr>\r\n"
                       "<tr>\r\n<td></td>\r\n<td>Singles</td>\r\n<td></td>\r\n</tr>\r\n"
                       "<tr>\r\n<td>Ann Lee</td>\r\n<td>Doubles</td>\r\n<td>Bob Ray, Jr.</td>\r\n</tr>\r\n"))
        << html;
    // The CSV repeats the player's name on each row and quotes every value that holds a space.
    const std::string csv = ReportCSV(t, ReportKind::PlayerEvents);
    EXPECT_TRUE(contains(
        csv, "Name,Event,Partner\r\n\"<script> Zed\",Doubles,\"Cy Dunn\"\r\n"
             "\"<script> Zed\",\"Mixed Later\",\"Needs partner (or partner has not registered)\"\r\n"))
        << csv;
}

// Cells of several lines keep their breaks between lines, never after the last.
TEST_F(ReportsTest, CsvCellsOfSeveralLinesEndWithTheirText) {
    // The two courts give "1\r\n2" in CSV, while the HTML form adds "<BR>" after each line.
    EXPECT_TRUE(contains(ReportCSV(t, ReportKind::VenueDetails), "\"1\r\n2\""));
    for (int32_t kind = 0; kind < ReportCount; ++kind) {
        const std::string csv = ReportCSV(t, static_cast<ReportKind>(kind));
        // A line break right before a closing quote, at a field end or at a line end, would mean a
        // trailing break was written; every report kind is checked.
        EXPECT_FALSE(contains(csv, "\n\",") || contains(csv, "\n\"\r\n")) << kind << "\n" << csv;
    }
}

TEST_F(ReportsTest, CsvQuotesCommasBlanksAndQuotesButNotEmptyValues) {
    struct Case {
        std::string value, field;
    };
    // Quoting happens for commas, spaces, tabs, quotes and CR/LF. Inner quotes are doubled, an
    // empty value stays unquoted, and non-ASCII letters alone cause no quoting.
    const Case cases[] = {
        {"Ray, Jr.", "\"Ray, Jr.\""},
        {"Ann Lee", "\"Ann Lee\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"", ""},
        {"Plain", "Plain"},
        {"tab\there", "\"tab\there\""},
        {"Zoë", "Zoë"},
        {"line\r\n", "\"line\r\n\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.value), c.field) << c.value;
    // A line of one empty value is written as two quotes, so it is not an empty line; with two
    // empty values the comma alone is enough.
    EXPECT_EQ(CsvLine({""}), "\"\"");
    EXPECT_EQ(CsvLine({"", ""}), ",");
    EXPECT_EQ(CsvLine({"a", "b c", ""}), "a,\"b c\",");
}

// A spreadsheet would run "=1+1" as a formula; with a leading "'" it shows the text. Plain numbers,
// with or without a sign, stay numbers, and the quoting rule applies on top.
TEST_F(ReportsTest, CsvCellsNeverStartAFormula) {
    struct Case {
        std::string value, field;
    };
    // A leading '=', '@', '+', '-', tab or CR gets a "'" in front, and the result is then quoted
    // if it has spaces, commas or quotes. "-12.5", "+3", "-.5", "-0" and "12" pass as numbers,
    // while "-", "--1", "-1-1", "-1.2.3" and "-1e5" do not. "1=1" is left alone because only the
    // first character counts, and "6-0 6-1" is quoted only for its space.
    const Case cases[] = {
        {"=1+1", "'=1+1"},
        {"@SUM(1,1)", "\"'@SUM(1,1)\""},
        {"+44 20 7946", "\"'+44 20 7946\""},
        {"-Discount", "'-Discount"},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"\t=1", "\"'\t=1\""},
        {"\r=1", "\"'\r=1\""},
        {"-", "'-"},
        {"+", "'+"},
        {"--1", "'--1"},
        {"-1-1", "'-1-1"},
        {"-1.2.3", "'-1.2.3"},
        {"-1e5", "'-1e5"},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-.5", "-.5"},
        {"-0", "-0"},
        {"12", "12"},
        {"1=1", "1=1"},
        {"6-0 6-1", "\"6-0 6-1\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.value), c.field) << c.value;
    // The check-in CSV then holds "'=1+1 Dunn", quoted for its space. The "\n" before it shows it
    // starts a row.
    for (Player& player : t.Players)
        if (player.FirstName == "Cy")
            player.FirstName = "=1+1";
    EXPECT_TRUE(contains(ReportCSV(t, ReportKind::PlayerCheckIn), "\n\"'=1+1 Dunn\","));
}

TEST_F(ReportsTest, PlayerCostsListEachExistingCostWithItsMultipleAndTheTotal) {
    // Player Costs lists each player's costs and amounts as CRLF-joined lines in single cells. The
    // Cost column shows the unit price, "$ 10" for Dinner, while the total counts the multiple:
    // Ann's is 20 + 2 * 10 + 12.5 = 52.5.
    EXPECT_EQ(ReportCSV(t, ReportKind::PlayerCosts),
              "Name,CostDescription,Cost,Total\r\n"
              "\"<script> Zed\",Entry,\"$ 20\",\"$ 20\"\r\n"
              "\"Ann Lee\",\"Entry\r\nDinner (2)\r\nShirt\",\"$ 20\r\n$ 10\r\n$ 12.5\",\"$ 52.5\"\r\n"
              "\"Bob Ray, Jr.\",\"Entry\r\nShirt\",\"$ 20\r\n$ 12.5\",\"$ 32.5\"\r\n"
              "\"Cy Dunn\",Entry,\"$ 20\",\"$ 20\"\r\n");
}

TEST_F(ReportsTest, CheckInShowsFlagsDatesAndAmountsOwing) {
    const ReportTable table = BuildReport(t, ReportKind::PlayerCheckIn);
    // Rows hold nine values but only eight are exported; the ninth repeats the name.
    EXPECT_EQ(table.ExportedColumns().size(), 8u);
    // Ann paid 12.5 of 52.5, so she owes 40; Bob paid nothing and owes his full 32.5. The paid
    // date shows as day-month-year with dashes.
    EXPECT_EQ(row(table, "Ann Lee"), (std::vector<std::string>{"Ann Lee", "Yes", "Yes", "01-06-2027", "Cash",
                                                               "12.5", "40", "No", "Ann Lee"}));
    EXPECT_EQ(row(table, "Bob Ray, Jr."), (std::vector<std::string>{"Bob Ray, Jr.", "No", "No", "", "", "0",
                                                                    "32.5", "No", "Bob Ray, Jr."}));
}

TEST_F(ReportsTest, PlayerDetailsPutNotesOnOneLine) {
    const ReportTable table = BuildReport(t, ReportKind::PlayerDetails);
    // The first column is the last name, while rows stay sorted by full shown name, which puts
    // "Zed" first.
    EXPECT_EQ(column(table, 0), (std::vector<std::string>{"Zed", "Lee", "Ray, Jr.", "Dunn"}))
        << "by shown name";
    const auto ann = row(table, "Lee");
    EXPECT_EQ(ann[1], "Ann");
    EXPECT_EQ(ann[2], "Female");
    EXPECT_EQ(ann[3], "North");
    // Here the birth date uses slashes, day first: 4 March 1990 is "04/03/1990".
    EXPECT_EQ(ann[10], "04/03/1990");
    // Both CRLF and a bare LF in the notes become single spaces, so the HTML form holds no "<BR>"
    // at all.
    EXPECT_EQ(ann[13], "Left-handed Late Friday Vegetarian");
    EXPECT_EQ(row(table, "Dunn")[2], "UniSex");
    EXPECT_FALSE(contains(ReportHTML(t, ReportKind::PlayerDetails), "<BR>"));
}

TEST_F(ReportsTest, EventDetailsGiveTimesAgesTypeAndStart) {
    const ReportTable table = BuildReport(t, ReportKind::EventDetails);
    // Events are sorted by name. The Singles row gives the six match times, the two age values,
    // the type text, the start as day-month-year with a 12-hour time, and then the name again.
    EXPECT_EQ(column(table, 0), (std::vector<std::string>{"Doubles", "Mixed Later", "Singles"}));
    EXPECT_EQ(row(table, "Singles"),
              (std::vector<std::string>{"Singles", "45", "40", "35", "30", "25", "20", "99", "18",
                                        "Mens Singles", "05-06-2027 09:00 am", "Singles"}));
    EXPECT_EQ(row(table, "Doubles")[9], "Mixed Doubles");
}

TEST_F(ReportsTest, CompletedAndUncompletedTogetherListEveryMatchOnce) {
    std::multiset<std::string> listed;
    // Each match ID must be in exactly one of Completed and Uncompleted, and together they must
    // equal All as a multiset.
    for (const ReportKind kind : {ReportKind::MatchesCompleted, ReportKind::MatchesUncompleted}) {
        for (const auto& r : BuildReport(t, kind).Rows)
            listed.insert(r[0]);
    }
    std::multiset<std::string> all;
    for (const auto& r : BuildReport(t, ReportKind::MatchesAll).Rows)
        all.insert(r[0]);
    EXPECT_EQ(listed, all);
    EXPECT_EQ(all.size(),
              event("Singles").Draws[0].Matches.size() + event("Doubles").Draws[0].Matches.size());
    // Turning the IDs into a set loses nothing, so no match is listed twice.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());

    const Match& semi = at(event("Singles").Draws[0], 0, 0);
    const Event& singles = event("Singles");
    // A completed row gives the ID, "event draw", the start with 14:00 as "02:00 pm", the score,
    // and the winner's name with "*" followed by the loser's name.
    EXPECT_EQ(row(BuildReport(t, ReportKind::MatchesCompleted), std::to_string(semi.MatchID)),
              (std::vector<std::string>{std::to_string(semi.MatchID), "Singles Main", "05-06-2027 02:00 pm",
                                        "6-4 6-4", singles.TeamDisplayNameByID(semi.Team1ID, false) + "*",
                                        singles.TeamDisplayNameByID(semi.Team2ID, false)}));

    // The final stands at its event's start until it is scheduled, which is no time of its own.
    const Match& final = at(singles.Draws[0], 1, 0);
    // Makes sure the final does hold a start time, so the empty cell comes from its not being
    // scheduled and not from an unset value.
    ASSERT_GT(final.StartTime, DateTime());
    EXPECT_EQ(row(BuildReport(t, ReportKind::MatchesAll), std::to_string(final.MatchID))[2], "");
}

TEST_F(ReportsTest, StartTimesAreSortedByPlayerThenByStart) {
    // Later matches start earlier, so the sorted order is the reverse of the order of filling.
    int hour = 22;
    // Events are filled in order Singles, Doubles, Mixed Later, so the Doubles matches get earlier
    // hours than the Singles ones.
    for (Event& e : t.Events) {
        for (Draw& draw : e.Draws) {
            for (Match& match : draw.Matches) {
                match.StartTime = DateTime::FromCalendar(2027, 6, 5, hour--);
                match.ManuallyScheduled = true;
            }
        }
    }
    // Rows are grouped by player, and the players come in shown-name order.
    const ReportTable table = BuildReport(t, ReportKind::MatchStartTimes);
    std::vector<std::string> players;
    for (const auto& r : table.Rows) {
        if (players.empty() || players.back() != r[0])
            players.push_back(r[0]);
    }
    EXPECT_EQ(players, (std::vector<std::string>{"<script> Zed", "Ann Lee", "Bob Ray, Jr.", "Cy Dunn"}));
    size_t annRows = 0;
    // Compares each row with the one before only when both belong to the same player.
    for (size_t i = 1; i < table.Rows.size(); ++i) {
        if (table.Rows[i][0] != table.Rows[i - 1][0])
            continue;
        // Same day, all afternoon: the text orders as the moment.
        EXPECT_LT(table.Rows[i - 1][2], table.Rows[i][2]) << table.Rows[i][0];
        // Counts Ann's compared pairs, so the ordering check is shown to have run at least once.
        annRows += table.Rows[i][0] == "Ann Lee" ? 1 : 0;
    }
    EXPECT_GE(annRows, 1u);
    // Ann's earliest match is the doubles one, because Doubles was filled after Singles and so got
    // earlier hours.
    EXPECT_EQ(row(table, "Ann Lee")[1], "Doubles Main");
}

TEST_F(ReportsTest, EventWinnersNameTheWinnerOnceADrawIsDecided) {
    Draw& main = event("Singles").Draws[0];
    // Team 2 wins the singles final, which decides the Main draw.
    play(at(main, 1, 0), at(main, 1, 0).Team2ID, "6-0 6-0");
    const ReportTable table = BuildReport(t, ReportKind::EventWinners);
    // One row per draw. Doubles Back comes first, then Doubles Main with no winner yet, then
    // Singles Main naming the draw's winning team.
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[0][1], "Back");
    EXPECT_EQ(table.Rows[1][2], "");
    EXPECT_EQ(table.Rows[2][2], event("Singles").TeamDisplayNameByID(main.WinnerTeamID, false));
}

TEST_F(ReportsTest, PlayerTextIsEscapedInEveryHtmlReportAndLeftAloneInCsv) {
    // These four reports hold no player text, so their CSV has no raw "<script>"; every other
    // report's CSV has it, and no HTML report has it unescaped.
    const std::set<ReportKind> withoutPlayers = {ReportKind::VenueDetails, ReportKind::EventDetails,
                                                 ReportKind::EventWinners, ReportKind::AverageMatchTime};
    for (const ReportInfo& info : Reports()) {
        EXPECT_FALSE(contains(ReportHTML(t, info.Kind), "<script>")) << info.Title;
        EXPECT_EQ(contains(ReportCSV(t, info.Kind), "<script>"), !withoutPlayers.contains(info.Kind))
            << info.Title;
    }
    EXPECT_TRUE(contains(ReportHTML(t, ReportKind::PlayerCheckIn), "<td>&lt;script&gt; Zed</td>"));
}

TEST_F(ReportsTest, ShortNamesFollowTheTournamentOption) {
    // With full names off, the first name shrinks to its first character and a dot, so "<script>"
    // gives "<.". The sort order by shown name stays the same.
    t.ShowFullNames = false;
    const ReportTable table = BuildReport(t, ReportKind::PlayerCheckIn);
    EXPECT_EQ(column(table, 0), (std::vector<std::string>{"<. Zed", "A. Lee", "B. Ray, Jr.", "C. Dunn"}));
}

} // namespace
} // namespace mw::test
