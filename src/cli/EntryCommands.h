#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace mw {

// Entries in events (the Players page's events list) and the Teams page's random pairing, for scripts;
// they run as the other editing commands do (see PlayerCommands.h).

struct EntryRequest {
    int32_t EventID = 0;
    int32_t PlayerID = 0;
    // Only in a doubles event, and only a player who may partner the player by sex.
    std::optional<int32_t> PartnerID;
    int32_t Rank = 0;
    // Answers Yes to the age questions.
    bool Yes = false;
};
// Enters the player, with the age questions against today (the model's clock).
int EntryAddCommand(const std::string& fileName, const EntryRequest& request, std::ostream& out,
                    std::ostream& err);
// Changes an entry's rank or partner (partner 0: none), as the Players page's events list does; what is
// not given stays.
struct EntryChange {
    int32_t EventID = 0;
    int32_t PlayerID = 0;
    std::optional<int32_t> PartnerID;
    std::optional<int32_t> Rank;
};
int EntryEditCommand(const std::string& fileName, const EntryChange& change, std::ostream& out,
                     std::ostream& err);
int EntryRemoveCommand(const std::string& fileName, int32_t eventID, int32_t playerID, bool yes,
                       std::ostream& out, std::ostream& err);
int EntryListCommand(const std::string& fileName, int32_t eventID, bool json, std::ostream& out,
                     std::ostream& err);

// Pairs the doubles event's players without a partner at random and prints the number of teams made.
int TeamRandomCommand(const std::string& fileName, int32_t eventID, std::optional<uint32_t> randomSeed,
                      std::ostream& out, std::ostream& err);

} // namespace mw
