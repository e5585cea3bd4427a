/*
 * Keeps a lowered, sorted copy of every player's name and club, and from it the rows the current
 * search lets through. Refresh rebuilds the copy from the tournament and SetSearch stores new
 * text; both re-run the filter, so Rows and RowOf reflect the latest of these calls. EventsOf
 * stands apart and lists one row per event with the player's entry, if there is one.
 */
#include "commands/PlayerList.h"

#include "model/Event.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace mw {

namespace {

// ASCII letters fold; other characters (accented letters in UTF-8) are compared as they are.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(lower(text));
    // Extraction with >> splits on whitespace, so "  ann   smith " gives two words, and blank text
    // gives none, which lets every player through.
    for (std::string word; in >> word;)
        result.push_back(word);
    return result;
}

} // namespace

void PlayerList::Refresh() {
    all_.clear();
    all_.reserve(tournament_.Players.size());
    for (const Player& player : tournament_.Players) {
        Entry& entry = all_.emplace_back();
        entry.Shown = {player.PlayerID, player.LastFirstName(), player.Club};
        entry.SortKey = lower(entry.Shown.Name);
        // Key holds the shown name, then the first name and club, so a search on the first name
        // alone still finds the player; the spaces keep one search word from matching across two
        // parts.
        entry.Key = entry.SortKey + " " + lower(player.FirstName + " " + player.Club);
    }
    // stable_sort keeps tournament order among players whose lowered names are equal.
    std::stable_sort(all_.begin(), all_.end(),
                     [](const Entry& a, const Entry& b) { return a.SortKey < b.SortKey; });
    applySearch();
}

void PlayerList::SetSearch(const std::string& text) {
    search_ = text;
    applySearch();
}

void PlayerList::applySearch() {
    const std::vector<std::string> wanted = words(search_);
    shown_.clear();
    for (const Entry& entry : all_) {
        // Every word must appear in Key as a substring, in any order: "sm ann" finds "Smith, Ann".
        const bool found = std::all_of(wanted.begin(), wanted.end(), [&](const std::string& word) {
            return entry.Key.find(word) != std::string::npos;
        });
        if (found)
            shown_.push_back(entry.Shown);
    }
}

std::string PlayerList::Caption() const {
    return "All Players (" + std::to_string(tournament_.Players.size()) + ")";
}

int PlayerList::RowOf(int32_t playerID) const {
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].PlayerID == playerID)
            return static_cast<int>(i);
    }
    return -1;
}

std::vector<PlayerList::EventRow> PlayerList::EventsOf(const Tournament& tournament, const Player& player) {
    std::vector<EventRow> rows;
    for (const Event& event : tournament.Events) {
        EventRow& row = rows.emplace_back();
        row.EventID = event.EventID;
        row.Name = event.Name;
        row.Doubles = !event.IsSingles();
        if (const Team* team = event.FindTeamWithPlayer(player.PlayerID)) {
            row.Entered = true;
            row.TeamID = team->TeamID;
            row.Rank = team->Rank;
            // The partner is whichever slot is not the player, so it is 0 when the team has no
            // second player.
            row.PartnerID = team->Player1ID == player.PlayerID ? team->Player2ID : team->Player1ID;
        }
    }
    return rows;
}

} // namespace mw
