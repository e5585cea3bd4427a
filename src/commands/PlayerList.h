#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Event;
class Player;
class Tournament;

// The Players page's list: every player as "Last, First" with the club, in that order (ignoring case),
// narrowed as the user types to those whose name or club holds the text (ignoring case; several words
// must all be found).
class PlayerList {
public:
    struct Row {
        int32_t PlayerID = 0;
        std::string Name;
        std::string Club;
    };

    explicit PlayerList(const Tournament& tournament) : tournament_(tournament) {}

    // Re-reads the tournament (after a change) and applies the search.
    void Refresh();
    void SetSearch(const std::string& text);
    const std::string& Search() const { return search_; }

    const std::vector<Row>& Rows() const { return shown_; }
    // "All Players (" + every player of the tournament + ")"
    std::string Caption() const;
    // The row of the player, or -1 when the search hides it.
    int RowOf(int32_t playerID) const;

    // One line of the player's events list: ticked when the player is entered, with the entry's rank and
    // partner.
    struct EventRow {
        int32_t EventID = 0;
        std::string Name;
        bool Entered = false;
        int32_t TeamID = 0;
        int32_t Rank = 0;
        int32_t PartnerID = 0;
        bool Doubles = false;
    };
    static std::vector<EventRow> EventsOf(const Tournament& tournament, const Player& player);

private:
    struct Entry {
        Row Shown;
        // Name and club in lower case, for the search; the name alone, for the order.
        std::string Key;
        std::string SortKey;
    };
    void applySearch();

    const Tournament& tournament_;
    std::vector<Entry> all_;
    std::vector<Row> shown_;
    std::string search_;
};

} // namespace mw
