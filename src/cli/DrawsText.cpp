/*
 * Builds the plain-text listing of draws. DrawsText walks the events (or only the one asked for),
 * writeDraw prints each draw's heading and passes its matches to the knock-out or round-robin
 * writer, and matchLine turns each match into one line. Every name that comes from the file passes
 * through OneLine before it is written.
 */
#include "cli/DrawsText.h"

#include "cli/TerminalSafeOutput.h"
#include "generation/KnockOutDraw.h"
#include "model/Tournament.h"

#include <sstream>

namespace mw {

namespace {

// A slot shows its team when one is placed, otherwise the feeder match whose result will fill it,
// otherwise nothing; an empty result marks a bye.
std::string sideText(const Event& event, int32_t teamID, int32_t feederID) {
    if (teamID != 0)
        return event.TeamDisplayNameByID(teamID, false);
    if (feederID != 0)
        return "From (" + std::to_string(feederID) + ")";
    return "";
}

std::string matchLine(const Event& event, const Match& match) {
    std::string line = "(" + std::to_string(match.MatchID) + ") ";
    const std::string side1 = sideText(event, match.Team1ID, match.FeederMatch1ID);
    const std::string side2 = sideText(event, match.Team2ID, match.FeederMatch2ID);
    // Example: match 7 with Team1ID 12 and no second team or feeder reads "(7) <name> gets a BYE";
    // with neither side filled it is just "(7) bye".
    if (side1.empty() && side2.empty())
        return line + "bye";
    if (side1.empty() || side2.empty())
        line += (side1.empty() ? side2 : side1) + " gets a BYE";
    else
        line += side1 + " vs. " + side2;
    if (match.WinnerTeamID != 0) {
        line += "  winner: " + event.TeamDisplayNameByID(match.WinnerTeamID, false);
        if (!match.Scores.empty())
            line += " " + match.Scores;
    }
    return line;
}

void writeKnockOut(std::ostream& out, const Event& event, const Draw& draw) {
    // Rounds go in order, and a round gets its heading only when it has a match; third-place
    // matches are held back and written after every round.
    for (int32_t round = 0; round < draw.NumberOfRounds; ++round) {
        bool heading = false;
        for (const Match& match : draw.Matches) {
            if (match.Round != round || match.ThirdPlaceMatch)
                continue;
            if (!heading) {
                out << "    " << OneLine(RoundName(draw, match)) << "\n";
                heading = true;
            }
            out << "      " << OneLine(matchLine(event, match)) << "\n";
        }
    }
    for (const Match& match : draw.Matches) {
        if (match.ThirdPlaceMatch)
            out << "    Third place\n      " << OneLine(matchLine(event, match)) << "\n";
    }
}

void writeRoundRobin(std::ostream& out, const Event& event, const Draw& draw) {
    for (const Match& match : draw.Matches) {
        if (match.Position > match.Round)
            out << "      " << OneLine(matchLine(event, match)) << "\n";
    }
}

void writeDraw(std::ostream& out, const Event& event, const Draw& draw) {
    out << "  Draw: " << OneLine(draw.Name);
    // The losers line needs both a non-zero ParentDrawID and a parent that FindDraw finds in this
    // event; otherwise only the name is printed.
    if (const Draw* parent = event.FindDraw(draw.ParentDrawID); parent && draw.ParentDrawID != 0)
        out << " (losers of " << OneLine(parent->Name) << " round " << draw.RoundDrop << ")";
    out << "\n";
    // A draw without matches gets no rounds and no winner line.
    if (draw.Matches.empty()) {
        out << "    not generated\n";
        return;
    }
    if (draw.DrawType == Draw::RoundRobin) {
        // For a round robin NumberOfRounds is printed as the count of entrants.
        out << "    Round Robin, " << draw.NumberOfRounds << " entrants\n";
        writeRoundRobin(out, event, draw);
    } else {
        writeKnockOut(out, event, draw);
    }
    if (draw.WinnerTeamID != 0)
        out << "    Winner: " << OneLine(event.TeamDisplayNameByID(draw.WinnerTeamID, false)) << "\n";
}

} // namespace

std::string DrawsText(const Tournament& tournament, const Event* onlyEvent) {
    std::ostringstream out;
    bool first = true;
    for (const Event& event : tournament.Events) {
        if (onlyEvent && &event != onlyEvent)
            continue;
        if (!first)
            out << "\n";
        first = false;
        out << "Event: " << OneLine(event.Name) << "\n";
        for (const Draw& draw : event.Draws)
            writeDraw(out, event, draw);
    }
    return out.str();
}

} // namespace mw
