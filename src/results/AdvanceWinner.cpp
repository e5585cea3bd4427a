#include "results/AdvanceWinner.h"

#include "model/Draw.h"
#include "model/Match.h"

namespace mw {

Match* AdvanceWinnerQuietly(Draw& draw, Match& match, int32_t winnerTeamID, const std::string& score) {
    if (match.WinnerTeamID != 0)
        return nullptr;
    match.Scores = score;
    match.WinnerTeamID = winnerTeamID;
    Match* next = draw.FindNextMatch(match.MatchID);
    if (!next) {
        if (draw.DrawType == Draw::KnockOut && !match.ThirdPlaceMatch)
            draw.WinnerTeamID = winnerTeamID;
    } else if (next->FeederMatch1ID == match.MatchID) {
        next->Team1ID = winnerTeamID;
        if (next->Team2ID == 0 && next->FeederMatch2ID == 0)
            AdvanceWinnerQuietly(draw, *next, winnerTeamID, "bye");
    } else {
        next->Team2ID = winnerTeamID;
        if (next->Team1ID == 0 && next->FeederMatch1ID == 0)
            AdvanceWinnerQuietly(draw, *next, winnerTeamID, "bye");
    }
    match.BoardVenueID = 0;
    match.BoardCourtID = 0;
    return next;
}

} // namespace mw
