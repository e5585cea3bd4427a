/*
 * Builds matches and reaches up the chain of draw, event and tournament for what a match does not
 * hold itself: its event type, its venue's name and whether any of its players is on a court now.
 * The copy constructor copies the schedule part through the MatchSchedule base plus each match
 * field, and points the copy at the new draw.
 */
#include "model/Match.h"

#include "model/Draw.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"

namespace mw {

Match::Match(Draw& owner) : Owner(&owner) {}

Match::Match(Draw& owner, int32_t matchID, int32_t round, int32_t position)
    : Owner(&owner), MatchID(matchID), Round(round), Position(position) {}

Match::Match(const Match& source, Draw& owner)
    : MatchSchedule(source), Owner(&owner), Version(source.Version), MatchID(source.MatchID),
      Team1ID(source.Team1ID), Team2ID(source.Team2ID), Scores(source.Scores),
      WinnerTeamID(source.WinnerTeamID), FeederMatch1ID(source.FeederMatch1ID),
      FeederMatch2ID(source.FeederMatch2ID), FeedRank(source.FeedRank), SlotEntryRound(source.SlotEntryRound),
      Round(source.Round), Position(source.Position), ThirdPlaceMatch(source.ThirdPlaceMatch),
      Display(source.Display) {}

void Match::Empty() {
    Team1ID = 0;
    Team2ID = 0;
    WinnerTeamID = 0;
    FeederMatch1ID = 0;
    FeederMatch2ID = 0;
    // Scores, round, position and the other schedule fields stay as they are. The start time goes
    // back to the default, which HasScheduledStart reads as no start.
    StartTime = DateTime();
}

int32_t Match::GetEventType() const {
    return Owner->Owner->EventType;
}

std::string Match::GetVenueName() const {
    const Venue* venue = Owner->Owner->Owner->FindVenue(VenueID);
    return venue ? venue->Name : std::string();
}

Player* Match::FindBusyPlayer() const {
    const Event& event = *Owner->Owner;
    Tournament& tournament = *event.Owner;
    // Teams are checked in slot order and players in order within each team, so when two players
    // are busy, the first player of team 1 is returned.
    for (const int32_t teamID : {Team1ID, Team2ID}) {
        const Team* team = event.FindTeam(teamID);
        if (!team)
            continue;
        for (const int32_t playerID : {team->Player1ID, team->Player2ID}) {
            Player* player = tournament.FindPlayer(playerID);
            if (player && tournament.FindPlayerMatchOnCourt(*player))
                return player;
        }
    }
    return nullptr;
}

} // namespace mw
