#pragma once

#include "model/DateTime.h"
#include "model/Draw.h"
#include "model/DrawException.h"
#include "model/OwningList.h"
#include "model/RecordVersions.h"
#include "model/Team.h"

#include <array>
#include <cstdint>
#include <string>

namespace mw {

class Tournament;

// One competition category (a men's singles, a mixed doubles) with its entries and draws.
class Event {
public:
    static constexpr int32_t MensSingles = 1;
    static constexpr int32_t WomansSingles = 2;
    static constexpr int32_t MensDoubles = 3;
    static constexpr int32_t WomansDoubles = 4;
    static constexpr int32_t MixedDoubles = 5;

    explicit Event(Tournament& owner);
    Event(Tournament& owner, std::string name, DateTime startDate, int32_t minAge, int32_t maxAge,
          int32_t eventType, int32_t eventID);
    Event(const Event& source, Tournament& owner);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    Tournament* Owner;
    int32_t Version = EventRecordVersion;
    std::string Name;
    DateTime StartDate;
    int32_t EventID = 0;
    int32_t MinAge = 0;
    int32_t MaxAge = 0;
    int32_t EventType = MensSingles;
    int32_t Priority = 1;
    int32_t LastTeamID = 0;
    int32_t LastDrawID = 0;
    TeamVector Teams;
    DrawVector Draws;
    DrawVector GeneratedDraws;
    ExceptionVector Exceptions;
    std::array<int32_t, 6> TimePerMatch{};
    // Working fields of generation; not saved.
    int32_t MatchNumberCounter = 1;
    bool UseMatchNumberCounter = false;

    static bool IsSinglesType(int32_t eventType) {
        return eventType == MensSingles || eventType == WomansSingles;
    }
    bool IsSingles() const { return IsSinglesType(EventType); }

    int32_t NextTeamID() { return ++LastTeamID; }
    int32_t NextDrawID() { return ++LastDrawID; }
    // Appends a new team with the next team identifier.
    Team& AddTeam(int32_t rank, int32_t player1ID, int32_t player2ID);
    // Appends a new draw with the next draw identifier.
    Draw& AddDraw(std::string name, int32_t roundDrop, int32_t parentDrawID, int32_t drawType);

    Team* FindTeam(int32_t teamID) const;
    Team* FindTeamWithPlayer(int32_t playerID) const;
    bool IsTeamComplete(const Team* team) const;
    int32_t CompleteTeamCount() const;
    Team* FindTeamByAutoRank(int32_t rank) const;
    std::string TeamDisplayName(const Team* team, bool lineBreak) const;
    std::string TeamDisplayNameByID(int32_t teamID, bool lineBreak) const;
    Draw* FindDraw(int32_t drawID) const;
    Draw* FindSubDraw(const Draw& parent, int32_t round) const;
    // The match of that number in any of the event's draws (its owner is the draw).
    Match* FindMatch(int32_t matchID) const;
    void SetDrawException(int32_t matchID, int32_t teamID, const std::string& score);
    void RemoveDrawException(int32_t matchID);

    // Every match of the event's draws (not of the generated snapshot), draw by draw in list order.
    template <typename Visit> void ForEachMatch(Visit&& visit) {
        for (Draw& draw : Draws) {
            for (Match& match : draw.Matches)
                visit(match);
        }
    }
    template <typename Visit> void ForEachMatch(Visit&& visit) const {
        for (const Draw& draw : Draws) {
            for (const Match& match : draw.Matches)
                visit(match);
        }
    }
};

using EventVector = OwningList<Event>;

// The name the organiser sees for an event type ("Mens Singles" ... "Mixed Doubles"); "" for a value
// that is no type.
std::string EventTypeName(int32_t eventType);

} // namespace mw
