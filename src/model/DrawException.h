#pragma once

#include "model/OwningList.h"

#include <cstdint>
#include <string>

namespace mw {

class Event;

// One entry of an event's result log: the outcome of one match, re-applied after a reset.
class DrawException {
public:
    DrawException(Event& owner, int32_t matchID, int32_t teamID, std::string score)
        : Owner(&owner), MatchID(matchID), TeamID(teamID), Score(std::move(score)) {}
    DrawException(const DrawException& source, Event& owner)
        : Owner(&owner), MatchID(source.MatchID), TeamID(source.TeamID), Score(source.Score) {}
    DrawException(const DrawException&) = delete;
    DrawException& operator=(const DrawException&) = delete;
    virtual ~DrawException() = default;

    Event* Owner;
    int32_t MatchID = 0;
    int32_t TeamID = 0;
    std::string Score;
};

using ExceptionVector = OwningList<DrawException>;

} // namespace mw
