#pragma once

#include "model/Cost.h"
#include "model/DateTime.h"
#include "model/Event.h"
#include "model/IdIndex.h"
#include "model/Player.h"
#include "model/RecordVersions.h"
#include "model/Security.h"
#include "model/Venue.h"
#include "model/classDrawTemplate.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mw {

// The root of the one open tournament: it owns every record below it.
class Tournament {
public:
    Tournament();
    // A deep copy that shares nothing with its source; its records point to the copy as owner.
    Tournament(const Tournament& source);
    Tournament& operator=(const Tournament&) = delete;
    virtual ~Tournament() = default;

    int32_t FileVersion = CurrentFileVersion;
    std::string Name = "New Tournament";
    std::string Description;
    DateTime StartDate;
    DateTime EntryDeadline;
    std::string FileName;
    EventVector Events;
    PlayerVector Players;
    VenueVector Venues;
    CostVector Costs;
    int32_t LastEventID = 0;
    int32_t LastPlayerID = 0;
    int32_t LastVenueID = 0;
    int32_t LastCostID = 0;
    int32_t AutoSaveInterval = 300000;
    bool IncrementFilename = false;
    int32_t SaveCounter = 0;
    bool ShowClub = true;
    bool ShowVenue = true;
    bool ShowAutoRank = false;
    bool ShowMatchTimesOnDraws = true;
    bool Generate34Match = false;
    int32_t UndoLevels = 10;
    int32_t RestPeriod = 5;
    std::string WebSaveDirectory;
    int32_t WebUpdateInterval = 0;
    std::vector<std::string> LoadErrors;
    bool RoundAtATime = true;
    std::array<int32_t, 6> TimePerMatch = {30, 30, 30, 30, 30, 30};
    std::string FTPAddress;
    int32_t FTPPort = 21;
    std::string FTPUsername;
    // Needed in the clear to log in to the FTP server; never logged or printed.
    std::string FTPPassword;
    std::string FTPDirectory;
    bool FTPPassive = false;
    bool WebDeleteOldFiles = true;
    bool WebShowOnlineRegistration = true;
    bool WebShowCosts = true;
    bool WebShowVenues = true;
    bool WebShowDraws = true;
    std::vector<int32_t> WebReports;
    std::string RegistrationEmail;
    // The key derived from the sharing passphrase, with its salt ("mws1:..."); empty when the tournament
    // is shared with this machine only. It takes the place of the record's reserved text.
    std::string SharingVerifier;
    bool IncludeRestInScheduling = false;
    bool ShowFullNames = true;
    bool OverrideManual = true;
    mw::Security Security;
    std::string DrawGenerateTemplate = "Default.kvd";
    std::map<int32_t, std::vector<int32_t>> TemplateTable;
    std::string DrawPlacementTemplate = "kvt.TDT";
    classDrawTemplate DrawTemplate;
    std::string WebTemplate = "VadiriZuda";

    int32_t NextEventID() { return ++LastEventID; }
    int32_t NextPlayerID() { return ++LastPlayerID; }
    int32_t NextVenueID() { return ++LastVenueID; }
    int32_t NextCostID() { return ++LastCostID; }
    // The largest match number in the events' draws plus one (the generated snapshots do not count).
    int32_t NextMatchID() const;

    Event* FindEvent(int32_t eventID) const;
    Player* FindPlayer(int32_t playerID) const;
    // The match of that number in any event's draws; null for none (0 included).
    Match* FindMatch(int32_t matchID) const;
    Venue* FindVenue(int32_t venueID) const;
    Cost* FindCost(int32_t costID) const;
    Player* FindPlayerByName(const std::string& text, bool lastNameFirst) const;
    // A player as lists show people: first and last name, or "F. Last" without ShowFullNames; the last
    // name alone for a player without a first name.
    std::string PlayerDisplayName(const Player& player) const;
    // The match on a court of the board in which the player is playing, or null.
    Match* FindPlayerMatchOnCourt(const Player& player) const;
    // The match on each court of the board, keyed by venue and court, in one walk of the matches: what
    // Court::GetMatchOnCourt answers for one court (the first such match), for every court at once.
    std::map<std::pair<int32_t, int32_t>, Match*> MatchesOnCourts() const;

    Event& AddEvent(const std::string& name, DateTime startDate, int32_t minAge, int32_t maxAge,
                    int32_t eventType);
    void DeleteEvent(int32_t eventID);
    // Appends a new player with the next player identifier.
    Player& AddPlayer(const std::string& firstName, const std::string& lastName);
    Venue& AddVenue(const std::string& name, const std::string& information);
    // Removes the venue and moves the draws' date ranges that used it to the first venue left.
    void DeleteVenue(int32_t venueID);
    Cost& AddCost(const std::string& name, double amount, int32_t eventNumber, bool multiple, bool required);
    void DeleteCost(int32_t costID);
    void RefreshAllPlayerCosts();
    // Takes the team out of every match that has no winner yet.
    void RemoveTeamFromUnplayedMatches(int32_t teamID);

    // Every match of every event's draws, event by event in list order.
    template <typename Visit> void ForEachMatch(Visit&& visit) {
        for (Event& event : Events)
            event.ForEachMatch(visit);
    }
    template <typename Visit> void ForEachMatch(Visit&& visit) const {
        for (const Event& event : Events)
            event.ForEachMatch(visit);
    }

private:
    // Team names, reports and pages look players up by number constantly: a walk per look-up made them
    // grow with the square of the tournament.
    IdIndex<Player, &Player::PlayerID> playerIndex_;
};

} // namespace mw
