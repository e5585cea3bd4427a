/*
 * Builds events and answers questions about their teams, draws, matches and result log. Teams and
 * draws take their identifiers from the event's own counters, which only count up. The copy
 * constructor re-parents every team, draw, generated draw and result entry to the new event.
 * Look-ups walk lists in index order and return the first record that fits. Display names are
 * built from the tournament's players and its name, club and rank settings.
 */
#include "model/Event.h"

#include "model/Player.h"
#include "model/Tournament.h"

namespace mw {

// The tournament's match times are copied as an array, so later changes to the tournament's times
// do not reach this event.
Event::Event(Tournament& owner)
    : Owner(&owner), StartDate(DateTime::Now()), TimePerMatch(owner.TimePerMatch) {}

Event::Event(Tournament& owner, std::string name, DateTime startDate, int32_t minAge, int32_t maxAge,
             int32_t eventType, int32_t eventID)
    : Owner(&owner), Name(std::move(name)), StartDate(startDate), EventID(eventID), MinAge(minAge),
      MaxAge(maxAge), EventType(eventType), TimePerMatch(owner.TimePerMatch) {}

// The identifier counters are copied too, so teams and draws added to the copy carry on the
// source's numbering.
Event::Event(const Event& source, Tournament& owner)
    : Owner(&owner), Version(source.Version), Name(source.Name), StartDate(source.StartDate),
      EventID(source.EventID), MinAge(source.MinAge), MaxAge(source.MaxAge), EventType(source.EventType),
      Priority(source.Priority), LastTeamID(source.LastTeamID), LastDrawID(source.LastDrawID),
      TimePerMatch(source.TimePerMatch), MatchNumberCounter(source.MatchNumberCounter),
      UseMatchNumberCounter(source.UseMatchNumberCounter) {
    for (const Team& team : source.Teams)
        Teams.Add(std::make_unique<Team>(team, *this));
    for (const Draw& draw : source.Draws)
        Draws.Add(std::make_unique<Draw>(draw, *this));
    for (const Draw& draw : source.GeneratedDraws)
        GeneratedDraws.Add(std::make_unique<Draw>(draw, *this));
    for (const DrawException& exception : source.Exceptions)
        Exceptions.Add(std::make_unique<DrawException>(exception, *this));
}

Team& Event::AddTeam(int32_t rank, int32_t player1ID, int32_t player2ID) {
    // NextTeamID raises LastTeamID before the team is built: with LastTeamID 4, the new team is
    // number 5.
    return Teams.Add(std::make_unique<Team>(*this, rank, NextTeamID(), player1ID, player2ID));
}

Draw& Event::AddDraw(std::string name, int32_t roundDrop, int32_t parentDrawID, int32_t drawType) {
    Draw& draw = Draws.Add(std::make_unique<Draw>(*this, NextDrawID(), roundDrop, parentDrawID, drawType));
    draw.Name = std::move(name);
    return draw;
}

Team* Event::FindTeam(int32_t teamID) const {
    if (teamID == 0)
        return nullptr;
    return Teams.FindFirst([&](const Team& t) { return t.TeamID == teamID; });
}

Team* Event::FindTeamWithPlayer(int32_t playerID) const {
    return Teams.FindFirst([&](const Team& t) { return t.HasPlayer(playerID); });
}

bool Event::IsTeamComplete(const Team* team) const {
    if (!team)
        return false;
    // In singles any team counts as complete, even one with no players; doubles needs both player
    // identifiers set.
    if (IsSingles())
        return true;
    return team->Player1ID != 0 && team->Player2ID != 0;
}

int32_t Event::CompleteTeamCount() const {
    int32_t count = 0;
    for (const Team& team : Teams)
        count += IsTeamComplete(&team) ? 1 : 0;
    return count;
}

Team* Event::FindTeamByAutoRank(int32_t rank) const {
    // An incomplete team with the same AutoRank is passed over, and the first complete one is
    // returned.
    return Teams.FindFirst([&](const Team& t) { return t.AutoRank == rank && IsTeamComplete(&t); });
}

namespace {

std::string playerText(const Tournament& tournament, const Player& player) {
    std::string text = tournament.ShowFullNames ? player.FirstLastName() : player.ShortName();
    if (tournament.ShowClub && !player.Club.empty())
        text += " (" + player.Club + ")";
    return text;
}

} // namespace

std::string Event::TeamDisplayName(const Team* team, bool lineBreak) const {
    if (!team)
        return {};
    const Player* first = Owner->FindPlayer(team->Player1ID);
    const Player* second = Owner->FindPlayer(team->Player2ID);
    // A mixed pair is shown with the man first.
    if (first && second && first->Sex == Player::Female && second->Sex == Player::Male)
        std::swap(first, second);
    // When only the second player exists, it moves to first place, so the text starts with that
    // name and no joining text is added.
    if (!first) {
        first = second;
        second = nullptr;
    }
    std::string text;
    if (first)
        text = playerText(*Owner, *first);
    if (second)
        text += (lineBreak ? "\n" : " & ") + playerText(*Owner, *second);
    // With auto ranks shown, a set rank wins and otherwise the auto rank gets an A: Rank 0 and
    // AutoRank 3 give " (A3)". Without them, only a positive rank is added.
    if (Owner->ShowAutoRank)
        text += " (" + (team->Rank != 0 ? std::to_string(team->Rank) : "A" + std::to_string(team->AutoRank)) +
                ")";
    else if (team->Rank > 0)
        text += " (" + std::to_string(team->Rank) + ")";
    return text;
}

std::string Event::TeamDisplayNameByID(int32_t teamID, bool lineBreak) const {
    const Team* team = Teams.FindFirst([&](const Team& t) { return t.TeamID == teamID; });
    return team ? TeamDisplayName(team, lineBreak) : std::string();
}

Draw* Event::FindDraw(int32_t drawID) const {
    return Draws.FindFirst([&](const Draw& d) { return d.DrawID == drawID; });
}

// A sub draw is recognised by its parent's DrawID and the round it drops from.
Draw* Event::FindSubDraw(const Draw& parent, int32_t round) const {
    return Draws.FindFirst(
        [&](const Draw& d) { return d.ParentDrawID == parent.DrawID && d.RoundDrop == round; });
}

Match* Event::FindMatch(int32_t matchID) const {
    // Only Draws is searched, not GeneratedDraws; the first draw in list order that holds the
    // number wins.
    for (const Draw& draw : Draws) {
        if (Match* match = draw.FindMatch(matchID))
            return match;
    }
    return nullptr;
}

void Event::SetDrawException(int32_t matchID, int32_t teamID, const std::string& score) {
    // A second result for a match overwrites the entry already there instead of adding another.
    if (DrawException* existing =
            Exceptions.FindFirst([&](const DrawException& e) { return e.MatchID == matchID; })) {
        existing->TeamID = teamID;
        existing->Score = score;
        return;
    }
    Exceptions.Add(std::make_unique<DrawException>(*this, matchID, teamID, score));
}

void Event::RemoveDrawException(int32_t matchID) {
    // i-- > 0 tests before it decrements, so the loop visits size-1 down to 0 and does nothing on
    // an empty list.
    for (size_t i = Exceptions.size(); i-- > 0;) {
        if (Exceptions[i].MatchID == matchID) {
            Exceptions.Delete(i);
            return;
        }
    }
}

std::string EventTypeName(int32_t eventType) {
    switch (eventType) {
    case Event::MensSingles:
        return "Mens Singles";
    case Event::WomansSingles:
        return "Womans Singles";
    case Event::MensDoubles:
        return "Mens Doubles";
    case Event::WomansDoubles:
        return "Womans Doubles";
    case Event::MixedDoubles:
        return "Mixed Doubles";
    default:
        return "";
    }
}

} // namespace mw
