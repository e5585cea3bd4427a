/*
 * Implements the tournament root: deep copying, look-ups by number, and adding and removing
 * events, players, venues and costs. Events, players, venues and costs take numbers from the
 * Last...ID counters through the Next...ID helpers. Match numbers are instead found by scanning
 * every event's draws. Look-ups walk the owned lists, except players, which go through the private
 * index. Removals carry their effects along: a deleted venue's date ranges move to the first venue
 * left, and a deleted cost is taken off each player. Adding a cost refreshes every player's costs.
 */
#include "model/Tournament.h"

namespace mw {

Tournament::Tournament() : StartDate(DateTime::Now()), EntryDeadline(StartDate), Security(*this) {}

// The counters are copied, so the copy hands out the same next numbers the source would. Security
// is built from the source's with *this passed in, as each record below is.
Tournament::Tournament(const Tournament& source)
    : FileVersion(source.FileVersion), Name(source.Name), Description(source.Description),
      StartDate(source.StartDate), EntryDeadline(source.EntryDeadline), FileName(source.FileName),
      LastEventID(source.LastEventID), LastPlayerID(source.LastPlayerID), LastVenueID(source.LastVenueID),
      LastCostID(source.LastCostID), AutoSaveInterval(source.AutoSaveInterval),
      IncrementFilename(source.IncrementFilename), SaveCounter(source.SaveCounter), ShowClub(source.ShowClub),
      ShowVenue(source.ShowVenue), ShowAutoRank(source.ShowAutoRank),
      ShowMatchTimesOnDraws(source.ShowMatchTimesOnDraws), Generate34Match(source.Generate34Match),
      UndoLevels(source.UndoLevels), RestPeriod(source.RestPeriod), WebSaveDirectory(source.WebSaveDirectory),
      WebUpdateInterval(source.WebUpdateInterval), LoadErrors(source.LoadErrors),
      RoundAtATime(source.RoundAtATime), TimePerMatch(source.TimePerMatch), FTPAddress(source.FTPAddress),
      FTPPort(source.FTPPort), FTPUsername(source.FTPUsername), FTPPassword(source.FTPPassword),
      FTPDirectory(source.FTPDirectory), FTPPassive(source.FTPPassive),
      WebDeleteOldFiles(source.WebDeleteOldFiles),
      WebShowOnlineRegistration(source.WebShowOnlineRegistration), WebShowCosts(source.WebShowCosts),
      WebShowVenues(source.WebShowVenues), WebShowDraws(source.WebShowDraws), WebReports(source.WebReports),
      RegistrationEmail(source.RegistrationEmail), SharingVerifier(source.SharingVerifier),
      IncludeRestInScheduling(source.IncludeRestInScheduling), ShowFullNames(source.ShowFullNames),
      OverrideManual(source.OverrideManual), Security(source.Security, *this),
      DrawGenerateTemplate(source.DrawGenerateTemplate), TemplateTable(source.TemplateTable),
      DrawPlacementTemplate(source.DrawPlacementTemplate), DrawTemplate(source.DrawTemplate),
      WebTemplate(source.WebTemplate) {
    // Records are re-created in source order with *this as owner, so first-match look-ups find the
    // same records in the copy.
    for (const Event& event : source.Events)
        Events.Add(std::make_unique<Event>(event, *this));
    for (const Player& player : source.Players)
        Players.Add(std::make_unique<Player>(player, *this));
    for (const Venue& venue : source.Venues)
        Venues.Add(std::make_unique<Venue>(venue, *this));
    for (const Cost& cost : source.Costs)
        Costs.Add(std::make_unique<Cost>(cost, *this));
}

// Recomputed by a full walk on every call: with no matches it gives 1, and with numbers 3, 7 and 5
// it gives 8. Two calls with no match added between them return the same number.
int32_t Tournament::NextMatchID() const {
    int32_t largest = 0;
    ForEachMatch([&largest](const Match& match) { largest = std::max(largest, match.MatchID); });
    return largest + 1;
}

Event* Tournament::FindEvent(int32_t eventID) const {
    return Events.FindFirst([&](const Event& e) { return e.EventID == eventID; });
}

Player* Tournament::FindPlayer(int32_t playerID) const {
    return playerIndex_.Find(Players, playerID);
}

// Numbers below 1 are refused before the walk, so a 0 never matches a match whose number is still
// 0. Otherwise the first event in list order whose draws hold the number wins.
Match* Tournament::FindMatch(int32_t matchID) const {
    if (matchID <= 0)
        return nullptr;
    for (const Event& event : Events) {
        if (Match* match = event.FindMatch(matchID))
            return match;
    }
    return nullptr;
}

Venue* Tournament::FindVenue(int32_t venueID) const {
    return Venues.FindFirst([&](const Venue& v) { return v.VenueID == venueID; });
}

Cost* Tournament::FindCost(int32_t costID) const {
    return Costs.FindFirst([&](const Cost& c) { return c.CostID == costID; });
}

// The whole formatted name must equal the text exactly. When two players match, the first in list
// order wins.
Player* Tournament::FindPlayerByName(const std::string& text, bool lastNameFirst) const {
    return Players.FindFirst(
        [&](const Player& p) { return (lastNameFirst ? p.LastFirstName() : p.FirstLastName()) == text; });
}

std::string Tournament::PlayerDisplayName(const Player& player) const {
    // A missing first name gives the last name alone, whatever ShowFullNames says.
    if (player.FirstName.empty())
        return player.LastName;
    return ShowFullNames ? player.FirstLastName() : player.ShortName();
}

Match* Tournament::FindPlayerMatchOnCourt(const Player& player) const {
    for (const Event& event : Events) {
        for (const Draw& draw : event.Draws) {
            // Only matches on court are tested. Each side's team is looked up in the match's own
            // event, and a side whose team is not found is skipped. The first hit in event, draw
            // and match order is returned.
            Match* found = draw.Matches.FindFirst([&](const Match& match) {
                if (!match.IsOnCourt())
                    return false;
                const Team* team1 = event.FindTeam(match.Team1ID);
                const Team* team2 = event.FindTeam(match.Team2ID);
                return (team1 && team1->HasPlayer(player.PlayerID)) ||
                       (team2 && team2->HasPlayer(player.PlayerID));
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

std::map<std::pair<int32_t, int32_t>, Match*> Tournament::MatchesOnCourts() const {
    std::map<std::pair<int32_t, int32_t>, Match*> onCourts;
    // ForEachMatch hands out const matches here; the map hands them on as the look-ups do.
    for (const Event& event : Events) {
        for (const Draw& draw : event.Draws) {
            for (size_t i = 0; i < draw.Matches.size(); ++i) {
                Match* match = draw.Matches.At(i);
                // A court number of 0 means the match is on no court of the board. emplace leaves
                // an existing key alone, so when two matches claim venue 2, court 3, the one met
                // first in event and draw order stays.
                if (match->BoardCourtID != 0)
                    onCourts.emplace(std::pair{match->BoardVenueID, match->BoardCourtID}, match);
            }
        }
    }
    return onCourts;
}

Event& Tournament::AddEvent(const std::string& name, DateTime startDate, int32_t minAge, int32_t maxAge,
                            int32_t eventType) {
    // NextEventID bumps the counter before the event is built, so a number is never 0 and is not
    // reused after a deletion.
    return Events.Add(
        std::make_unique<Event>(*this, name, startDate, minAge, maxAge, eventType, NextEventID()));
}

void Tournament::DeleteEvent(int32_t eventID) {
    // Walks from the end and deletes at most one event, the last with that number. An unknown
    // number changes nothing.
    for (size_t i = Events.size(); i-- > 0;) {
        if (Events[i].EventID == eventID) {
            Events.Delete(i);
            return;
        }
    }
}

Player& Tournament::AddPlayer(const std::string& firstName, const std::string& lastName) {
    Player& player = Players.Add(std::make_unique<Player>(*this));
    player.PlayerID = NextPlayerID();
    player.FirstName = firstName;
    player.LastName = lastName;
    return player;
}

Venue& Tournament::AddVenue(const std::string& name, const std::string& information) {
    return Venues.Add(std::make_unique<Venue>(*this, NextVenueID(), name, information));
}

void Tournament::DeleteVenue(int32_t venueID) {
    const Venue* venue = FindVenue(venueID);
    if (!venue)
        return;
    // The venue leaves the list before the replacement is picked, so the replacement is never the
    // deleted venue. With no venue left, the ranges are given null.
    Venues.Remove(venue);
    const Venue* replacement = Venues.empty() ? nullptr : &Venues[0];
    for (Event& event : Events) {
        for (size_t d = event.Draws.size(); d-- > 0;) {
            for (DateRange& range : event.Draws[d].DateRanges) {
                if (range.VenueID == venueID)
                    range.SelectVenue(replacement);
            }
        }
    }
}

Cost& Tournament::AddCost(const std::string& name, double amount, int32_t eventNumber, bool multiple,
                          bool required) {
    Cost& cost =
        Costs.Add(std::make_unique<Cost>(*this, NextCostID(), name, amount, eventNumber, multiple, required));
    // Each player's costs are recomputed with the new cost in the list.
    RefreshAllPlayerCosts();
    return cost;
}

void Tournament::DeleteCost(int32_t costID) {
    for (size_t i = Costs.size(); i-- > 0;) {
        if (Costs[i].CostID == costID) {
            Costs.Delete(i);
            break;
        }
    }
    // Players lose the cost even when no cost of that number was in the list.
    for (Player& player : Players)
        player.RemoveCost(costID);
}

void Tournament::RefreshAllPlayerCosts() {
    for (Player& player : Players)
        player.RefreshCosts();
}

void Tournament::RemoveTeamFromUnplayedMatches(int32_t teamID) {
    ForEachMatch([teamID](Match& match) {
        // Matches with a winner keep their teams. A team in both slots is cleared from both, and
        // cleared slots hold 0.
        if (match.WinnerTeamID != 0)
            return;
        if (match.Team1ID == teamID)
            match.Team1ID = 0;
        if (match.Team2ID == teamID)
            match.Team2ID = 0;
    });
}

} // namespace mw
