/*
 * Each entry command looks up the event, then the player, then any partner, and each lookup tells
 * on err when it fails. It then runs the PlayerEditing or TeamEditing step inside
 * CommandSession::Change, under the Players or Teams tab's security. A false from the lambda makes
 * Change return a failing status, and new data is printed only after a success. Listing an event's
 * entries opens the file without changing it.
 */
#include "cli/EntryCommands.h"

#include "cli/CliCommands.h"
#include "cli/CommandSession.h"
#include "cli/ListsJson.h"
#include "cli/ListsText.h"
#include "cli/RecordLookup.h"
#include "cli/TerminalSafeOutput.h"
#include "commands/PlayerEditing.h"
#include "commands/TeamEditing.h"
#include "model/Clock.h"
#include "model/Tournament.h"

#include <ostream>
#include <random>

namespace mw {

namespace {

bool doublesOrTell(const Event& event, std::ostream& err) {
    // A singles event is refused, so no partner is ever set on its entries.
    if (!event.IsSingles())
        return true;
    err << OneLine(event.Name) << " is a singles event: its entries have no partner.\n";
    return false;
}

// The window offers partners only in doubles events, and only those who fit by sex.
bool partnerFits(const Event& event, const Player& player, const Player* partner, std::ostream& err) {
    // With no partner named there is nothing to check, so entering alone passes in any event.
    if (!partner)
        return true;
    if (!doublesOrTell(event, err))
        return false;
    if (PlayerEditing::FitsAsPartner(event, player, *partner))
        return true;
    err << OneLine(partner->FirstLastName()) << " cannot partner " << OneLine(player.FirstLastName())
        << " in " << OneLine(event.Name) << ".\n";
    return false;
}

bool enter(Tournament& tournament, const EntryRequest& request, EditPrompts& prompts, std::ostream& err) {
    Event* event = LookUpEvent(tournament, request.EventID, err);
    // The player is looked up only when the event exists, so one unknown identifier gives one
    // message.
    Player* player = event ? LookUpPlayer(tournament, request.PlayerID, err) : nullptr;
    if (!player)
        return false;
    const Player* partner = nullptr;
    if (request.PartnerID && !(partner = LookUpPlayer(tournament, *request.PartnerID, err)))
        return false;
    // 0 is passed as the partner when none was named.
    return partnerFits(*event, *player, partner, err) &&
           PlayerEditing::EnterEvent(*player, *event, request.Rank, partner ? partner->PlayerID : 0,
                                     Clock::Current().Now(), prompts);
}

bool change(Tournament& tournament, const EntryChange& change, EditPrompts& prompts, std::ostream& err) {
    Event* event = LookUpEvent(tournament, change.EventID, err);
    Player* player = event ? LookUpPlayer(tournament, change.PlayerID, err) : nullptr;
    if (!player)
        return false;
    const Team* team = event->FindTeamWithPlayer(player->PlayerID);
    if (!team) {
        err << OneLine(player->FirstLastName()) << " is not entered in " << OneLine(event->Name) << ".\n";
        return false;
    }
    // A partner that is not given keeps the team's present one; a partner of 0 removes it.
    const int32_t partnerID = change.PartnerID.value_or(team->Player2ID);
    // The entry is its first player's: the partner is the team's second player.
    if (team->Player1ID != player->PlayerID && partnerID != team->Player2ID) {
        err << "The entry is " << OneLine(tournament.FindPlayer(team->Player1ID)->FirstLastName())
            << "'s: change the partner with --player " << team->Player1ID << ".\n";
        return false;
    }
    const Player* partner = nullptr;
    // The partner is looked up only when it changes to someone. A kept or removed partner leaves
    // partner null, and partnerFits then passes without a sex check.
    if (partnerID != 0 && partnerID != team->Player2ID &&
        !(partner = LookUpPlayer(tournament, partnerID, err)))
        return false;
    return partnerFits(*event, *player, partner, err) &&
           PlayerEditing::ChangeEntry(*event, team->TeamID, change.Rank.value_or(team->Rank), partnerID,
                                      prompts);
}

bool leave(Tournament& tournament, int32_t eventID, int32_t playerID, EditPrompts& prompts,
           std::ostream& err) {
    Event* event = LookUpEvent(tournament, eventID, err);
    Player* player = event ? LookUpPlayer(tournament, playerID, err) : nullptr;
    if (!player)
        return false;
    // Checked here so a player with no entry gets this message before LeaveEvent runs.
    if (!event->FindTeamWithPlayer(playerID)) {
        err << OneLine(player->FirstLastName()) << " is not entered in " << OneLine(event->Name) << ".\n";
        return false;
    }
    return PlayerEditing::LeaveEvent(*player, *event, prompts);
}

} // namespace

int EntryAddCommand(const std::string& fileName, const EntryRequest& request, std::ostream& out,
                    std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(request.Yes));
    return run.Change(fileName, &Security::PlayersTab,
                      [&] { return enter(run.Current(), request, run.Edits(), err); });
}

int EntryEditCommand(const std::string& fileName, const EntryChange& entryChange, std::ostream& out,
                     std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(false));
    return run.Change(fileName, &Security::PlayersTab,
                      [&] { return change(run.Current(), entryChange, run.Edits(), err); });
}

int EntryRemoveCommand(const std::string& fileName, int32_t eventID, int32_t playerID, bool yes,
                       std::ostream& out, std::ostream& err) {
    CommandSession run(out, err, EditingAnswers(yes));
    return run.Change(fileName, &Security::PlayersTab,
                      [&] { return leave(run.Current(), eventID, playerID, run.Edits(), err); });
}

int EntryListCommand(const std::string& fileName, int32_t eventID, bool json, std::ostream& out,
                     std::ostream& err) {
    CommandSession run(out, err);
    // Only reads: the file is opened, never changed.
    if (!run.Open(fileName))
        return ExitFailure;
    const Event* event = LookUpEvent(run.Current(), eventID, err);
    if (!event)
        return ExitFailure;
    out << (json ? JsonText(EntriesJson(*event)) : EntriesText(*event));
    return ExitSuccess;
}

int TeamRandomCommand(const std::string& fileName, int32_t eventID, std::optional<uint32_t> randomSeed,
                      std::ostream& out, std::ostream& err) {
    // A given seed makes the pairing the same from run to run; without one, the seed is drawn from
    // std::random_device.
    std::mt19937 generator(randomSeed ? *randomSeed : std::random_device()());
    const TeamEditing::RandomSource random = [&generator] { return static_cast<uint32_t>(generator()); };
    CommandSession run(out, err, EditingAnswers(false));
    int32_t made = 0;
    // made is set inside the change and printed only when the change succeeded.
    const int status = run.Change(fileName, &Security::TeamsTab, [&] {
        Event* event = LookUpEvent(run.Current(), eventID, err);
        if (!event || !doublesOrTell(*event, err))
            return false;
        made = TeamEditing::CreateRandomTeams(*event, random, run.Edits());
        return true;
    });
    if (status == ExitSuccess)
        out << made << '\n';
    return status;
}

} // namespace mw
