/*
 * Writes draws and an events index as pages of absolutely placed DIV blocks. DrawHTML places a
 * title, then one group of blocks per match through MatchHTML: a bracket box for a knockout or a
 * grid cell for a round robin. It then adds the winner, the ranked teams and, for a group, a
 * standings table, all inside a wrapper as tall as the picture. In a knockout a box's height
 * doubles each round, so each box spans the two boxes of the round before it. DrawPageFileNames
 * gives each draw a page name that does not clash with the others, and EventsIndexHTML links to
 * those names, so it needs a name for every draw.
 */
#include "presentation/DrawHTML.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Tournament.h"
#include "presentation/HtmlText.h"
#include "presentation/MatchTexts.h"
#include "results/Standings.h"

#include <algorithm>

namespace mw {

namespace {

constexpr const char* crlf = "\r\n";

// The rest-of-style texts of the blocks.
constexpr const char* frameOpenLeft = " border:thin solid; border-width: 2px;border-left-width: 0px;";
constexpr const char* frameOpenRight = " border:thin solid; border-width: 2px;border-right-width: 0px;";
constexpr const char* frameClosed = " border:thin solid; border-width: 2px;";
constexpr const char* boldLine = " font-size:12; font-weight:700; text-align:left;white-space: nowrap";
constexpr const char* plainLine = " font-size:12; text-align:left;white-space: nowrap";
constexpr const char* plainText = " font-size:12; text-align:left;";
constexpr const char* boldText = " font-size:12; font-weight:700; text-align:left;";
constexpr const char* boldWrapping = " font-size:12; font-weight:700; text-align:left;white-space: wrap";
constexpr const char* plainWrapping = " font-size:12; text-align:left;white-space: wrap";
constexpr const char* underlinedBold =
    " font-size:12; font-weight:700; text-align:left; border:thin solid; "
    "border-top-width: 0px; border-right-width: 0px; border-left-width: 0px;";
constexpr const char* heading = " font-size:14; font-weight:700; text-align:left; border-bottom-width: 2px;";
constexpr const char* winnerLine = " font-size:12; font-weight:700; text-align:left;white-space: nowrap; "
                                   "border:thin solid; border-width: 0px;";
constexpr const char* winnerScore = " font-size:12; font-weight:700; text-align:left;white-space: nowrap; "
                                    "border:thin solid; border-width: 0px; border-top-width: 2px;";

constexpr const char* height10 = "height:10px;";
constexpr const char* height20 = "height:20px;";

// block adds no escaping of its own; callers pass model text through EscapeHtml where they need
// it.
std::string block(const std::string& style, const std::string& content) {
    return "<DIV STYLE=\"" + style + "\">" + content + "</DIV>";
}

// Geometry is computed in 64 bits: a large round-robin group doubles the picture's height once per
// round, far beyond 32 bits.
using Pixels = int64_t;

// value x 2^times; the exponent is bounded so that a damaged round number cannot overflow.
Pixels doubled(Pixels value, int32_t times) {
    // For rowHeight 70 and round 3 the result is 70·8 = 560. A negative round shifts by 0, and a
    // shift of at most 40 keeps pixel values of this size well inside 64 bits.
    return value << std::clamp(times, 0, 40);
}

std::string heightPart(Pixels height) {
    return "height:" + std::to_string(height) + "px;";
}

// A block placed in pixels; `sizing` is the height part followed by the rest of the style.
std::string placed(Pixels top, Pixels left, Pixels width, const std::string& sizing,
                   const std::string& content) {
    return block("position:absolute;top:" + std::to_string(top) + "px;left:" + std::to_string(left) +
                     "px;width:" + std::to_string(width) + "px;" + sizing,
                 content);
}

// The page wrapper: a block as tall as its content needs, so the page scrolls over the picture.
std::string wrapper(Pixels height, const std::string& body) {
    // The body is preceded by a CRLF inside the block and followed by one after it.
    return block("height=" + std::to_string(height) + ";", crlf + body) + crlf;
}

// The standings of a round robin as a table: place, team, played, won, lost, sets and games.
std::string standingsTable(const Event& event, const Draw& draw) {
    // A header row comes first, then one row per Standings entry. Places are numbered from 1 in
    // the order Standings returns.
    std::string rows = "<tr><th>#</th><th>Team</th><th>Played</th><th>Won</th><th>Lost</th><th>Sets</th>"
                       "<th>Games</th></tr>" +
                       std::string(crlf);
    int place = 0;
    for (const StandingRow& row : Standings(draw)) {
        const std::string cells[] = {std::to_string(++place),
                                     EscapeHtml(event.TeamDisplayNameByID(row.TeamID, false)),
                                     std::to_string(row.Played),
                                     std::to_string(row.Won),
                                     std::to_string(row.Lost),
                                     std::to_string(row.SetsFor) + "-" + std::to_string(row.SetsAgainst),
                                     std::to_string(row.GamesFor) + "-" + std::to_string(row.GamesAgainst)};
        rows += "<tr>";
        for (const std::string& cell : cells)
            rows += "<td>" + cell + "</td>";
        rows += "</tr>" + std::string(crlf);
    }
    return "<table class=\"standings\">" + std::string(crlf) + rows + "</table>";
}

// Follows the owner pointers from match to draw to event, and then to tournament; these must be
// set.
const Event& eventOf(const Match& match) {
    return *match.Owner->Owner;
}

const Tournament& tournamentOf(const Match& match) {
    return *eventOf(match).Owner;
}

// The match's texts as the picture shows them, escaped for the page.
std::string teamText(const Match& match, int32_t teamID, int32_t feederID) {
    return EscapeHtml(MatchTeamText(match, teamID, feederID, false));
}

std::string scoreText(const Match& match) {
    return EscapeHtml(MatchScoreText(match));
}

std::string resultLine(const Match& match, int32_t teamID, int32_t feederID) {
    return EscapeHtml(MatchResultLine(match, teamID, feederID));
}

std::string knockOutBox(const Match& match, int32_t x0, int32_t y0, int32_t rowHeight, int32_t boxWidth) {
    const bool third = match.ThirdPlaceMatch;
    // The height h is rowHeight·2^round, and the top is y0 + 2h·Position + h/2. With rowHeight 70,
    // the round-0 boxes at positions 0 and 1 have middles at y0+70 and y0+210. The round-1 box at
    // position 0 runs from y0+70 to y0+210, so its edges meet those middles.
    const Pixels h = doubled(rowHeight, third ? 0 : match.Round);
    // Each round takes one box width to the right. A third place match keeps the height of round 0
    // and sits one further column right.
    const Pixels left = x0 + Pixels{boxWidth} * match.Round + (third ? boxWidth : 0);
    const Pixels top = y0 + h * 2 * match.Position + h / 2;
    const Pixels innerLeft = left + 3;
    const Pixels innerWidth = boxWidth - 6;
    const auto nameStyle = [&](int32_t teamID) {
        return std::string(height10) + (WonBy(match, teamID) ? boldLine : plainLine);
    };
    const std::string fixedBoldLine = std::string(height10) + boldLine;

    std::string out;
    // A bracket box is framed without its left border, and a third place box without its right
    // border.
    out += placed(top, left, boxWidth, heightPart(h) + (third ? frameOpenRight : frameOpenLeft), "") + crlf;
    // Team 1's name sits 20 pixels above the top edge with its result line just below that edge.
    // Team 2 is placed the same way around the bottom edge at top + h.
    out += placed(top - 20, innerLeft, innerWidth, nameStyle(match.Team1ID),
                  teamText(match, match.Team1ID, match.FeederMatch1ID)) +
           crlf;
    out += placed(top, innerLeft, innerWidth, fixedBoldLine,
                  resultLine(match, match.Team1ID, match.FeederMatch1ID)) +
           crlf;
    out += placed(top + h - 20, innerLeft, innerWidth, nameStyle(match.Team2ID),
                  teamText(match, match.Team2ID, match.FeederMatch2ID)) +
           crlf;
    out += placed(top + h, innerLeft, innerWidth, fixedBoldLine,
                  resultLine(match, match.Team2ID, match.FeederMatch2ID)) +
           crlf;
    // The information line goes above the box's middle, 34 pixels up, or 22 for a third place
    // match. The venue follows below it when the tournament's ShowVenue is set.
    out += placed(top + h / 2 - (third ? 22 : 34), innerLeft, innerWidth, std::string(height10) + plainText,
                  MatchInformationLine(match)) +
           crlf;
    if (tournamentOf(match).ShowVenue)
        out += placed(top + h / 2 - (third ? 0 : 20), innerLeft, innerWidth,
                      std::string(height10) + plainLine, EscapeHtml(match.GetVenueName()));
    // The third place winner and score go one column left of the box. Both stay empty until the
    // match has scores.
    if (third) {
        const bool played = !match.Scores.empty();
        const std::string winner =
            played ? EscapeHtml(eventOf(match).TeamDisplayNameByID(match.WinnerTeamID, false))
                   : std::string();
        out +=
            placed(top + h / 2 - 20, left - boxWidth, boxWidth, heightPart(rowHeight) + winnerLine, winner);
        out += placed(top + h / 2, left - boxWidth, boxWidth, heightPart(rowHeight) + winnerScore,
                      played ? EscapeHtml(match.Scores) : std::string());
    }
    return out + crlf;
}

std::string roundRobinCell(const Match& match, int32_t x0, int32_t y0, int32_t side) {
    // A cell is a square of side `side` in column Position and row Round.
    const Pixels left = x0 + Pixels{side} * match.Position;
    const Pixels top = y0 + Pixels{side} * match.Round;
    std::string out = placed(top, left, side, heightPart(side) + frameClosed, "") + crlf;
    // A match without a start time shows only its empty frame.
    if (!HasStartTime(match))
        return out;

    const Pixels innerLeft = left + 20;
    const Pixels innerWidth = side - 40;
    const std::string informationStyle = std::string(height10) + plainText;
    const std::string fixedBoldWrapping = std::string(height20) + boldWrapping;
    const auto nameStyle = [&](int32_t teamID) {
        return std::string(height20) + (WonBy(match, teamID) ? boldWrapping : plainWrapping);
    };

    out += placed(top + side / 2 - 20, innerLeft, innerWidth, informationStyle, MatchInformationLine(match));
    if (tournamentOf(match).ShowVenue)
        out +=
            placed(top + side / 2, innerLeft, innerWidth, informationStyle, EscapeHtml(match.GetVenueName()));
    out += crlf;

    // Team 1 sits near the top and team 2 near the bottom. The score is placed next to whichever
    // team won, and is left out when neither did.
    out += placed(top + 20, innerLeft, innerWidth, nameStyle(match.Team1ID),
                  teamText(match, match.Team1ID, match.FeederMatch1ID));
    if (WonBy(match, match.Team1ID))
        out += placed(top + 45, innerLeft, innerWidth, fixedBoldWrapping, scoreText(match));
    out += crlf;

    out += placed(top + side - 40, innerLeft, innerWidth, nameStyle(match.Team2ID),
                  teamText(match, match.Team2ID, match.FeederMatch2ID));
    if (WonBy(match, match.Team2ID))
        out += placed(top + side - 65, innerLeft, innerWidth, fixedBoldWrapping, scoreText(match));
    out += crlf;
    return out;
}

} // namespace

// Drops both single and double quotes, keeping all other characters in order.
std::string RemoveQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\'' && c != '"')
            out += c;
    }
    return out;
}

std::string DrawPageFileName(const Tournament& tournament, const Event& event, const Draw& draw) {
    return SafeFileName(RemoveQuotes(tournament.Name + "-" + event.Name + "-" + draw.Name + ".html"));
}

DrawPageNames DrawPageFileNames(const Tournament& tournament, const std::set<std::string>& taken) {
    constexpr std::string_view extension = ".html";
    // Names are compared by FileNameKey, so two names with the same key count as a clash. Names
    // handed out to earlier draws join this set too.
    std::set<std::wstring> used;
    for (const std::string& name : taken)
        used.insert(FileNameKey(name));
    DrawPageNames names;
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            std::string stem = DrawPageFileName(tournament, event, draw);
            // Strips ".html" to get the stem. Suffixes ~2, ~3 and so on are tried until the key is
            // unused, and each try cuts the stem at a UTF-8 boundary to fit MaxPageNameBytes. Two
            // draws both named "T-E-Main" get "T-E-Main.html" and "T-E-Main~2.html".
            stem.resize(stem.size() - extension.size());
            for (int number = 1;; ++number) {
                const std::string suffix = number == 1 ? "" : "~" + std::to_string(number);
                const size_t room = MaxPageNameBytes - extension.size() - suffix.size();
                const std::string name =
                    std::string(Utf8Prefix(stem, room)) + suffix + std::string(extension);
                if (used.insert(FileNameKey(name)).second) {
                    names.emplace(&draw, name);
                    break;
                }
            }
        }
    }
    return names;
}

std::string EventsIndexHTML(const Tournament& tournament, const DrawPageNames& pageNames) {
    // Links start at 150 pixels and sit 20 apart, with 20 more between events. The final top
    // becomes the wrapper's height.
    int32_t top = 150;
    std::string body;
    for (const Event& event : tournament.Events) {
        for (const Draw& draw : event.Draws) {
            // at throws when a draw has no page name in the map.
            const std::string link = "<a href=\"" + EscapeHtml(pageNames.at(&draw)) + "\">" +
                                     EscapeHtml(event.Name) + " " + EscapeHtml(draw.Name) + "</a>";
            body += block("position: absolute; top: " + std::to_string(top) +
                              "; left: 25%; width: 100%; text-align: center; align:center;",
                          link) +
                    crlf;
            top += 20;
        }
        top += 20;
    }
    return wrapper(top, body);
}

std::string MatchHTML(const Match& match, int32_t x0, int32_t y0, bool knockOut, int32_t rowHeight,
                      int32_t boxWidth) {
    return knockOut ? knockOutBox(match, x0, y0, rowHeight, boxWidth)
                    : roundRobinCell(match, x0, y0, boxWidth);
}

std::string DrawHTML(Draw& draw) {
    constexpr int32_t left = 200;
    constexpr int32_t matchesTop = 200;
    constexpr int32_t rowHeight = 70;
    constexpr int32_t boxWidth = 200;
    const Event& event = *draw.Owner;
    const Tournament& tournament = *event.Owner;
    // Every draw type other than RoundRobin is laid out as a knockout.
    const bool knockOut = draw.DrawType != Draw::RoundRobin;
    draw.OriginX = left;
    draw.OriginY = 150;

    std::string body =
        placed(150, left, 500, std::string(height10) + heading,
               EscapeHtml(tournament.Name) + " - " + EscapeHtml(event.Name) + " - " + EscapeHtml(draw.Name)) +
        crlf;
    // The draw keeps OriginX 200 and OriginY 200, the corner the matches are laid out from.
    draw.OriginY = matchesTop;
    for (const Match& match : draw.Matches)
        body += MatchHTML(match, left, matchesTop, knockOut, rowHeight, boxWidth);

    const int32_t rounds = draw.NumberOfRounds;
    // For rowHeight 70 and 3 rounds the full height is 560.
    const Pixels fullHeight = doubled(rowHeight, rounds);
    // The column right of the picture, for the winner and the ranked teams.
    const Pixels winnerColumn =
        knockOut ? left + Pixels{boxWidth} * rounds : left + Pixels{draw.BoxWidth} * (rounds + 1);
    if (knockOut) {
        // This height meets the final's middle. The final, at round 2 and position 0, has h = 280
        // and top 200 + 140, so its middle is 480, which equals 200 + 560/2.
        const Pixels winnerTop = matchesTop + fullHeight / 2;
        const bool decided = draw.WinnerTeamID != 0;
        const std::string winner =
            decided ? EscapeHtml(event.TeamDisplayNameByID(draw.WinnerTeamID, false)) : "";
        // The score comes from the match at the last round's position 0, and only once a winner is
        // set. When no such match is found, the score text stays empty.
        const Match* lastMatch = decided ? draw.FindMatchAt(rounds - 1, 0) : nullptr;
        body += crlf +
                placed(winnerTop, winnerColumn + 1, 400, std::string(height10) + underlinedBold, winner) +
                crlf;
        body += crlf +
                placed(winnerTop + 20, winnerColumn + 1, 400, std::string(height10) + boldText,
                       lastMatch ? scoreText(*lastMatch) : std::string()) +
                crlf;
    }

    int32_t top = 150;
    // Only a draw with no parent lists the ranked teams. It lists every team with a nonzero Rank
    // in the event's order, 35 pixels apart from a top of 150.
    if (draw.ParentDrawID == 0) {
        for (const Team& team : event.Teams) {
            if (team.Rank == 0)
                continue;
            body += crlf +
                    placed(top, winnerColumn, 400, std::string(height10) + underlinedBold,
                           EscapeHtml(event.TeamDisplayName(&team, false))) +
                    crlf;
            top += 35;
        }
    }
    // A group's standings go in the same column, below the ranked teams.
    if (!knockOut)
        body += crlf + placed(top, winnerColumn, 400, "", standingsTable(event, draw)) + crlf;

    // A knockout page is the full doubled height and a round robin half of it, each with 250
    // pixels more.
    const Pixels pageHeight = knockOut ? fullHeight : fullHeight / 2;
    return wrapper(pageHeight + 250, body);
}

} // namespace mw
