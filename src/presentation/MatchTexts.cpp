/*
 * Builds the plain UTF-8 texts that a match shows in a draw's picture, reading the match, its
 * owner (the draw, which gives the round count) and that owner's owner (the event, which names
 * teams and finds matches). All texts except the team text come out empty for a match whose start
 * time is zero.
 */
#include "presentation/MatchTexts.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Match.h"
#include "model/Tournament.h"

namespace mw {

namespace {

// The match's owner's owner; every text below that needs team names, matches or tournament
// settings goes through it.
const Event& eventOf(const Match& match) {
    return *match.Owner->Owner;
}

} // namespace

bool HasStartTime(const Match& match) {
    // Zero milliseconds marks a match with no start time.
    return match.StartTime.Ms() != 0;
}

bool WonBy(const Match& match, int32_t teamID) {
    // A winner ID of 0 means no winner yet, so a team ID of 0 never counts as the winner.
    return match.WinnerTeamID != 0 && match.WinnerTeamID == teamID;
}

std::string MatchTeamText(const Match& match, int32_t teamID, int32_t feederID, bool lineBreak) {
    // Only positive IDs are known teams; zero or negative falls through to the feeder text.
    if (teamID > 0)
        return eventOf(match).TeamDisplayNameByID(teamID, lineBreak);
    if (feederID != 0)
        return "From (" + std::to_string(feederID) + ")";
    return {};
}

std::string MatchScoreText(const Match& match) {
    if (!HasStartTime(match) || match.WinnerTeamID < 1)
        return {};
    return match.Scores;
}

std::string MatchInformationLine(const Match& match) {
    if (!HasStartTime(match))
        return {};
    std::string line = "(" + std::to_string(match.MatchID) + ") ";
    if (eventOf(match).Owner->ShowMatchTimesOnDraws && match.HasScheduledStart())
        line += match.StartTime.Format("mmm dd, yyyy") + " " + match.StartTime.Format("t");
    return line;
}

std::string MatchResultLine(const Match& match, int32_t teamID, int32_t feederID) {
    if (!HasStartTime(match) || feederID == 0)
        return {};
    // With NumberOfRounds 3, rounds below 2 show the feeding match's score, and round 2 or later
    // shows this match's score under its winner only.
    if (match.Round < match.Owner->NumberOfRounds - 1) {
        const Match* feeder = eventOf(match).FindMatch(feederID);
        return feeder && feeder->WinnerTeamID != 0 ? MatchScoreText(*feeder) : std::string();
    }
    return WonBy(match, teamID) ? MatchScoreText(match) : std::string();
}

} // namespace mw
