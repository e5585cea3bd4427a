#pragma once

#include <cstdint>
#include <string>

namespace mw {

class Draw;
class Match;

// What a change did to which object of the tournament: the action, the object's type and ids, and
// whether the object goes with everything it contains. It is exactly what a sharing peer needs to send
// the changed object on, and what a window needs to refresh.
struct ChangeNotice {
    // The values are those of the sharing header.
    enum class Action : int32_t { Add = 1, Update = 2, Delete = 3 };
    enum class Object : int32_t {
        None = 0,
        Tournament = 1,
        Cost = 2,
        Venue = 3,
        Player = 4,
        Event = 5,
        Draw = 6,
        Match = 7
    };

    Action What = Action::Update;
    Object Type = Object::Tournament;
    // The cost, venue, player or event; for a draw or a match, its event; 0 for the tournament.
    int32_t ObjectID = 0;
    // For a draw or a match: the draw; else 0.
    int32_t DrawID = 0;
    // For a match: the match; else 0.
    int32_t MatchID = 0;
    // True: the object with the objects it contains; false: only its own fields.
    bool Deep = true;

    bool operator==(const ChangeNotice&) const = default;

    static ChangeNotice TournamentChanged(bool deep);
    static ChangeNotice EventChanged(Action action, int32_t eventID, bool deep);
    static ChangeNotice DrawChanged(const Draw& draw, bool deep);
    static ChangeNotice MatchChanged(const Match& match, bool deep);
    static ChangeNotice PlayerChanged(Action action, int32_t playerID, bool deep);
    static ChangeNotice VenueChanged(Action action, int32_t venueID, bool deep);
    static ChangeNotice CostChanged(Action action, int32_t costID, bool deep);

    // "update event 3 deep", for messages and test failures.
    std::string Text() const;
};

} // namespace mw
