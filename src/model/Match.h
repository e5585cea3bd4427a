#pragma once

#include "model/DateTime.h"
#include "model/OwningList.h"
#include "model/RecordVersions.h"
#include "model/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Draw;
class Player;

// What scheduling and the court board write on a match. A change of result rebuilds the event's
// matches and gives each its schedule back by match number, so these fields travel together.
struct MatchSchedule {
    DateTime StartTime;
    DateTime CourtStartTime;
    int32_t PlayedMinutes = 0;
    int32_t BoardVenueID = 0;
    int32_t VenueID = 0;
    int32_t BoardCourtID = 0;
    int32_t CourtID = 0;
    bool Scheduled = false;
    bool ManuallyScheduled = false;
    bool WaitingForScore = false;
    std::vector<std::string> SchedulerNotes;
    std::string Notes;
};

// One game between two teams inside a draw.
class Match : public MatchSchedule {
public:
    explicit Match(Draw& owner);
    Match(Draw& owner, int32_t matchID, int32_t round, int32_t position);
    Match(const Match& source, Draw& owner);
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;
    virtual ~Match() = default;

    Draw* Owner;
    int32_t Version = MatchRecordVersion;
    int32_t MatchID = 0;
    int32_t Team1ID = 0;
    int32_t Team2ID = 0;
    std::string Scores;
    int32_t WinnerTeamID = 0;
    int32_t FeederMatch1ID = 0;
    int32_t FeederMatch2ID = 0;
    int32_t FeedRank = 0;
    int32_t SlotEntryRound = 0;
    int32_t Round = 0;
    int32_t Position = 0;
    bool ThirdPlaceMatch = false;
    // Where the draw view last painted the match; not saved.
    Rect Display;

    bool IsReady() const { return Team1ID >= 1 && Team2ID >= 1; }
    // Takes the match out of play: no teams, feeders, winner or start time.
    void Empty();
    bool IsOnCourt() const { return BoardCourtID > 0; }
    // Whether the scheduler (which always gives a court) or a person set the start. Any other match
    // carries its event's start only as a stand-in, which is never shown as its time.
    bool HasScheduledStart() const { return StartTime > DateTime() && (CourtID != 0 || ManuallyScheduled); }
    int32_t GetEventType() const;
    std::string GetVenueName() const;
    // The first player of this match who is playing on a court of the board right now, or null.
    Player* FindBusyPlayer() const;
};

using MatchVector = OwningList<Match>;

} // namespace mw
