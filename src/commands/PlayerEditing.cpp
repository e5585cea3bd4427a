/*
 * Implements the Players page's edit commands as free functions over the tournament model, talking
 * to the user only through EditPrompts. Most commands first check a right or ask a confirmation,
 * then push an undo step, and only then change the model, refresh player costs and send change
 * notices. Private helpers check an event's age bounds and rank conflicts and take a player out of
 * one event's teams. SetSex, EnterEvent, LeaveEvent and ChangeEntry share these helpers.
 */
#include "commands/PlayerEditing.h"

#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"

#include <algorithm>

namespace mw::PlayerEditing {

namespace {

const char* const SexQuestion =
    "Changing the sex will remove this player from all events.\r\nDo you want to proceed?";
const char* const DeleteQuestion =
    "If this user is part of a team in a event you will have to manually adjust the draw or re-generate "
    "after removing this player.\r\nAre you sure you want to delete this user?";
const char* const LeaveQuestion =
    "If you remove this player you will have to manual adjust the draw for this "
    "event or re-generate it.\r\nAre you sure you want to remove this player "
    "from the event?";
const char* const AlreadyEntered = "This player is already in the selected event.";

bool isLeapYear(int year) {
    // Gregorian rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isDoubles(const Event& event) {
    // Counts every event type from MensDoubles to MixedDoubles inclusive as doubles, so it depends
    // on the order of those values in Event.
    return event.EventType >= Event::MensDoubles && event.EventType <= Event::MixedDoubles;
}

void notifyEvent(const Event& event, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true));
}

// The age question of one bound, asked only when the bound is set and the player is outside it.
bool ageAccepted(int32_t bound, int32_t age, bool minimum, EditPrompts& prompts) {
    // A bound of 0 means no limit, and both bounds are inclusive: MinAge 18 with age 16 asks,
    // while MaxAge 12 with age 12 passes without a question.
    if (bound == 0 || (minimum ? age >= bound : age <= bound))
        return true;
    // A new player's birth date is the day they were added: an age of 0 is almost always a date never
    // entered, which the organiser should know before answering.
    const std::string unknown =
        age == 0 ? "\r\nNo birth date seems to have been entered for this player: the age counts from the "
                   "day the player was added."
                 : "";
    // The answer is returned, so a No refuses the entry.
    return prompts.AskYesNo("The event you are trying to add this person too requires a age of " +
                            std::to_string(bound) + (minimum ? " or more." : " or less.") +
                            "\r\nThe players current age is " + std::to_string(age) + "." + unknown +
                            "\r\nAre you sure you would like to continue?");
}

// Another team of the event already holding the rank (0 is no rank and never conflicts).
bool rankFree(const Event& event, int32_t rank, int32_t ownTeamID, EditPrompts& prompts) {
    if (rank == 0)
        return true;
    const Team* holder =
        event.Teams.FindFirst([&](const Team& t) { return t.Rank == rank && t.TeamID != ownTeamID; });
    if (!holder)
        return true;
    prompts.ShowMessage("That ranking is already used by team: " + event.TeamDisplayName(holder, false));
    return false;
}

// Takes the player out of one event: the player's own team goes (and out of every match not yet
// decided); as a partner, the player only leaves the team.
void removeFromEvent(Tournament& tournament, Event& event, int32_t playerID) {
    // Walks backwards so that deleting index i does not shift the teams still to be visited.
    for (size_t i = event.Teams.size(); i-- > 0;) {
        Team& team = event.Teams[i];
        // As second player, only the slot is cleared; the team keeps its place and its matches.
        if (team.Player2ID == playerID && team.Player1ID != playerID) {
            team.Player2ID = 0;
            continue;
        }
        if (team.Player1ID != playerID)
            continue;
        // Matches are cleaned while the team still exists; after Delete the team reference is no
        // longer used.
        tournament.RemoveTeamFromUnplayedMatches(team.TeamID);
        event.Teams.Delete(i);
    }
}

} // namespace

int32_t AgeOn(DateTime birthDate, DateTime today) {
    // A default DateTime counts as no birth date and gives 0.
    if (birthDate == DateTime())
        return 0;
    const DateTime::Fields born = birthDate.Decode();
    const DateTime::Fields now = today.Decode();
    int32_t age = now.Year - born.Year;
    int birthdayDay = born.Day;
    // Example: born 29 February 2000, on 28 February 2023 the year difference is 23 and the
    // birthday day becomes 28, so the age stays 23; on 27 February 2023 it drops to 22.
    if (born.Month == 2 && born.Day == 29 && !isLeapYear(now.Year))
        birthdayDay = 28;
    if (now.Month < born.Month || (now.Month == born.Month && now.Day < birthdayDay))
        --age;
    // Clamped so that a birth date after today never gives a negative age.
    return std::max(age, 0);
}

bool FitsAsPartner(const Event& event, const Player& player, const Player& partner) {
    // A player never partners themselves, and an event outside the doubles range takes no partner
    // at all.
    if (partner.PlayerID == player.PlayerID || !isDoubles(event))
        return false;
    // A unisex partner fits any doubles type, before the sex checks below.
    if (partner.Sex == Player::Unisex)
        return true;
    switch (event.EventType) {
    case Event::MensDoubles:
        return partner.Sex == Player::Male;
    case Event::WomansDoubles:
        return partner.Sex == Player::Female;
    default:
        // The remaining doubles types accept anyone for a unisex player and otherwise require the
        // two sexes to differ.
        return player.Sex == Player::Unisex || partner.Sex != player.Sex;
    }
}

Player* NewPlayer(Tournament& tournament, EditPrompts& prompts) {
    // A refused right returns null before any undo step, so nothing is recorded.
    if (!prompts.CheckRight(&Security::PlayerNew))
        return nullptr;
    prompts.PushUndo("New Player");
    Player& player = tournament.AddPlayer("", "");
    // Costs are computed before the notice, so whatever the notice triggers sees them already set.
    player.RefreshCosts();
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Add, player.PlayerID, true));
    return &player;
}

bool DeletePlayer(Tournament& tournament, int32_t playerID, EditPrompts& prompts) {
    const Player* player = tournament.FindPlayer(playerID);
    // Short-circuit order: a missing player asks nothing, and a refused right skips the question.
    if (!player || !prompts.CheckRight(&Security::PlayerDelete) || !prompts.AskYesNo(DeleteQuestion))
        return false;
    // The name for the undo label is read before Remove, after which the player pointer is not
    // used.
    prompts.PushUndo("Delete Player " + player->FirstLastName());
    tournament.Players.Remove(player);
    // The event costs of the remaining players do not change; the whole tournament is told, as the
    // teams now name a player that is gone.
    prompts.Notify(ChangeNotice::TournamentChanged(true));
    return true;
}

bool SetSex(Player& player, int32_t sex, EditPrompts& prompts) {
    // An unchanged sex, or a value outside the Female to Unisex range, returns false without
    // asking.
    if (sex == player.Sex || sex < Player::Female || sex > Player::Unisex)
        return false;
    // A player in no event loses nothing: the question would only cost the desk a click.
    Tournament& owner = *player.Owner;
    const bool entered = std::any_of(owner.Events.begin(), owner.Events.end(), [&player](const Event& event) {
        return event.FindTeamWithPlayer(player.PlayerID) != nullptr;
    });
    if (entered && !prompts.AskYesNo(SexQuestion))
        return false;
    prompts.PushUndo("Update player sex");
    // Removal goes event by event, recording which events lost the player so each gets its own
    // notice after the sex is stored.
    Tournament& tournament = *player.Owner;
    std::vector<const Event*> left;
    for (Event& event : tournament.Events) {
        if (!event.FindTeamWithPlayer(player.PlayerID))
            continue;
        removeFromEvent(tournament, event, player.PlayerID);
        left.push_back(&event);
    }
    player.Sex = sex;
    // Costs are refreshed once, after all removals and the new sex.
    tournament.RefreshAllPlayerCosts();
    for (const Event* event : left)
        notifyEvent(*event, prompts);
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, true));
    return true;
}

bool EnterEvent(Player& player, Event& event, int32_t rank, int32_t partnerID, DateTime today,
                EditPrompts& prompts) {
    const int32_t age = AgeOn(player.BirthDate, today);
    // The minimum is asked before the maximum, and a No to either stops before the draw is looked
    // at.
    if (!ageAccepted(event.MinAge, age, true, prompts) || !ageAccepted(event.MaxAge, age, false, prompts))
        return false;
    // This comes after the age questions, so an already entered player may first be asked about
    // age.
    if (event.FindTeamWithPlayer(player.PlayerID)) {
        prompts.ShowMessage(AlreadyEntered);
        return false;
    }
    // Passing 0 as the own team means any team holding a non-zero rank blocks it.
    if (!rankFree(event, rank, 0, prompts))
        return false;
    Tournament& tournament = *player.Owner;
    // For singles the partnerID is ignored; an ID that FindPlayer does not resolve leaves the
    // entry as needing a partner.
    const Player* partner = isDoubles(event) ? tournament.FindPlayer(partnerID) : nullptr;
    if (partner && event.FindTeamWithPlayer(partner->PlayerID)) {
        prompts.ShowMessage("The partner chosen is already in the selected event.");
        return false;
    }
    prompts.PushUndo("Add player to event");
    // The rank goes in as given, 0 meaning unranked.
    event.AddTeam(rank, player.PlayerID, partner ? partner->PlayerID : 0);
    tournament.RefreshAllPlayerCosts();
    notifyEvent(event, prompts);
    return true;
}

bool LeaveEvent(Player& player, Event& event, EditPrompts& prompts) {
    // A player not in the event returns false without asking.
    if (!event.FindTeamWithPlayer(player.PlayerID) || !prompts.AskYesNo(LeaveQuestion))
        return false;
    prompts.PushUndo("Remove player from event");
    // The same removal as in SetSex: the player's own team goes along with its undecided matches,
    // while a partner slot is only cleared.
    removeFromEvent(*player.Owner, event, player.PlayerID);
    player.Owner->RefreshAllPlayerCosts();
    notifyEvent(event, prompts);
    return true;
}

bool ChangeEntry(Event& event, int32_t teamID, int32_t rank, int32_t partnerID, EditPrompts& prompts) {
    Team* team = event.FindTeam(teamID);
    // The team's own ID is passed so that keeping its current rank is not a conflict.
    if (!team || !rankFree(event, rank, teamID, prompts))
        return false;
    Tournament& tournament = *event.Owner;
    const Player* partner = isDoubles(event) ? tournament.FindPlayer(partnerID) : nullptr;
    // Keeping the current partner skips the check; a partner already on this very team passes,
    // while one entered in any other team is refused.
    if (partner && partner->PlayerID != team->Player2ID) {
        const Team* other = event.FindTeamWithPlayer(partner->PlayerID);
        if (other && other != team) {
            prompts.ShowMessage("The partner chosen is already in the selected event.");
            return false;
        }
    }
    prompts.PushUndo("Player event update");
    team->Rank = rank;
    // The rank a person enters is the seed; an unranked team keeps the place auto ranking gave it.
    if (rank != 0)
        team->AutoRank = rank;
    // A singles event or an unresolved partner ID clears the second player.
    team->Player2ID = partner ? partner->PlayerID : 0;
    tournament.RefreshAllPlayerCosts();
    notifyEvent(event, prompts);
    return true;
}

void SetCost(Player& player, int32_t costID, std::optional<int32_t> quantity, EditPrompts& prompts) {
    // A cost ID the tournament does not know is ignored, with no notice.
    if (!player.Owner->FindCost(costID))
        return;
    if (!quantity) {
        // nullopt removes the cost; a negative quantity is stored as 0, so -2 becomes 0.
        player.RemoveCost(costID);
    } else if (PlayerCost* applied = player.FindCost(costID)) {
        applied->Quantity = std::max(*quantity, 0);
    } else {
        player.AddCost(costID, std::max(*quantity, 0));
    }
    // The notice is sent even when the quantity is unchanged, unlike SetField.
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, true));
}

std::string RankText(int32_t rank) {
    return rank == 0 ? "No Rank" : std::to_string(rank);
}

} // namespace mw::PlayerEditing
