/*
 * Turns a registration file from the web site into a player and event entries that are held aside
 * until Finish adds them. The constructor resets the ID, trims and cuts the texts, and records in
 * events_ and partners_ each known event the file names, guessing the partner from the typed name.
 * The caller can then read Refusal, list and change partners per event, and check PartnerRefusal.
 * Finish repeats that check, moves the registrant into the tournament, which leaves this object
 * without one, and enters each event.
 */
#include "commands/PlayerRegistration.h"

#include "commands/PlayerEditing.h"
#include "model/ChangeNotice.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"
#include "persistence/LoadedValues.h"

#include <algorithm>
#include <cctype>

namespace mw {

namespace {

std::string trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // For all-blank text first reaches end and last reaches begin, so first < last fails and an
    // empty string is returned.
    return first < last ? std::string(first, last) : std::string();
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string withoutLineBreaks(std::string text) {
    // Each partner name becomes one line of Notes, so its own line breaks are removed.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// The player's team of two in the event, which a new partner cannot join.
bool inFullTeam(const Event& event, int32_t playerID) {
    const Team* team = event.FindTeamWithPlayer(playerID);
    return team && team->Player1ID != 0 && team->Player2ID != 0;
}

} // namespace

PlayerRegistration::PlayerRegistration(Tournament& tournament, RegistrationFile file)
    : tournament_(tournament), registrant_(std::move(file.Registrant)) {
    // The number the web site gave is not this tournament's; the player gets one when added.
    registrant_->PlayerID = 0;
    registrant_->FirstName = trimmed(registrant_->FirstName);
    registrant_->LastName = trimmed(registrant_->LastName);
    // What the web site's form sent is kept to what a file's player is read with, so that the player
    // saves and loads back as added; its texts first, so that their cuts are told as the registration's.
    corrections_ = CutLongTexts(*registrant_, "The registration's");
    // The load corrections are appended after the cuts, so corrections_ lists the cuts first.
    for (std::string& line : CorrectLoadedValues(*registrant_))
        corrections_.push_back(std::move(line));
    // Entries are read after the name and the corrections are settled, so partner matching and the
    // notes use the corrected registrant.
    takeEntries(file.Entries);
}

PlayerRegistration::PlayerRegistration(Tournament& tournament, const std::string& fileName)
    : PlayerRegistration(tournament, RegistrationFile::Read(fileName, tournament)) {}

PlayerRegistration::~PlayerRegistration() = default;
PlayerRegistration::PlayerRegistration(PlayerRegistration&&) noexcept = default;

std::string PlayerRegistration::Refusal() const {
    const std::string name = registrant_->FirstLastName();
    // The comparison is on the exact first-and-last name, so a difference in case or spacing is
    // not caught here, unlike in playerNamed.
    if (!tournament_.Players.FindFirst([&](const Player& p) { return p.FirstLastName() == name; }))
        return {};
    return "Player (" + tournament_.PlayerDisplayName(*registrant_) + ") is already in the system.";
}

void PlayerRegistration::takeEntries(const std::vector<RegistrationFile::Entry>& entries) {
    // The heading is added even when no entry follows.
    registrant_->Notes += "\r\nRegistraiton Partner Info From Web Page:\r\n";
    for (const RegistrationFile::Entry& entry : entries) {
        const Event* event = tournament_.FindEvent(entry.EventID);
        // Unknown events and repeats of an event are skipped, so the first entry for an event
        // wins.
        if (!event || std::find(events_.begin(), events_.end(), event->EventID) != events_.end())
            continue;
        events_.push_back(event->EventID);
        std::string partnerName = withoutLineBreaks(entry.PartnerName);
        CutToCharacters(partnerName, MaxNameCharacters);
        registrant_->Notes += event->Name + " - Partner: " + partnerName + "\r\n";
        const Player* partner = playerNamed(partnerName);
        // A partner found by name is kept only if the sexes fit; otherwise the event starts with
        // no partner.
        if (partner && PlayerEditing::FitsAsPartner(*event, *registrant_, *partner))
            partners_[event->EventID] = partner->PlayerID;
    }
    // Notes are cut once, after every line has been added.
    CutToCharacters(registrant_->Notes, MaxTextCharacters);
    // Events end in name order, with the file's order kept for equal names; FindEvent finds each
    // one here because only found events were added.
    std::stable_sort(events_.begin(), events_.end(), [&](int32_t a, int32_t b) {
        return tournament_.FindEvent(a)->Name < tournament_.FindEvent(b)->Name;
    });
}

// The name as a person types it: first and last or "last, first", in any case and spacing at the ends.
const Player* PlayerRegistration::playerNamed(const std::string& name) const {
    // Example: "  SMITH, Ann " becomes "smith, ann" and matches a player whose LastFirstName
    // lowers to the same text.
    const std::string wanted = lowered(trimmed(name));
    if (wanted.empty())
        return nullptr;
    return tournament_.Players.FindFirst([&](const Player& p) {
        return lowered(p.FirstLastName()) == wanted || lowered(p.LastFirstName()) == wanted;
    });
}

std::vector<PlayerRegistration::PartnerChoice> PlayerRegistration::PartnerChoices(int32_t eventID) const {
    const Event* event = tournament_.FindEvent(eventID);
    if (!event || event->IsSingles())
        return {};
    std::vector<PartnerChoice> choices;
    for (const Player& player : tournament_.Players) {
        if (!PlayerEditing::FitsAsPartner(*event, *registrant_, player))
            continue;
        choices.push_back({player.PlayerID, tournament_.PlayerDisplayName(player) +
                                                (inFullTeam(*event, player.PlayerID) ? "*" : "")});
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const PartnerChoice& a, const PartnerChoice& b) { return a.Text < b.Text; });
    // Sorted by the shown text, then the no-partner choice with ID 0 is put first.
    choices.insert(choices.begin(), {0, NoPartner});
    return choices;
}

int32_t PlayerRegistration::Partner(int32_t eventID) const {
    const auto found = partners_.find(eventID);
    return found == partners_.end() ? 0 : found->second;
}

void PlayerRegistration::SetPartner(int32_t eventID, int32_t playerID) {
    // 0 means no partner, so the entry is dropped and Partner returns 0 again.
    if (playerID == 0)
        partners_.erase(eventID);
    else
        partners_[eventID] = playerID;
}

std::string PlayerRegistration::PartnerRefusal() const {
    for (const int32_t eventID : events_) {
        const Event& event = *tournament_.FindEvent(eventID);
        const Player* partner = tournament_.FindPlayer(Partner(eventID));
        if (!event.IsSingles() && partner && inFullTeam(event, partner->PlayerID))
            return tournament_.PlayerDisplayName(*partner) + " already has a partner in " + event.Name +
                   ". Choose another partner or No Partner.";
    }
    return {};
}

int32_t PlayerRegistration::Finish(EditPrompts& prompts) {
    // After a first Finish registrant_ is empty, so a second call returns 0.
    if (!registrant_ || !prompts.CheckRight(&Security::PlayerNew))
        return 0;
    if (const std::string refusal = PartnerRefusal(); !refusal.empty()) {
        prompts.ShowMessage(refusal);
        return 0;
    }
    prompts.PushUndo(UndoLabel);
    // From here the registrant belongs to the tournament.
    Player& player = tournament_.Players.Add(std::move(registrant_));
    player.PlayerID = tournament_.NextPlayerID();
    for (const int32_t eventID : events_) {
        Event& event = *tournament_.FindEvent(eventID);
        const int32_t partnerID = event.IsSingles() ? 0 : Partner(eventID);
        Team* partnersTeam = partnerID != 0 ? event.FindTeamWithPlayer(partnerID) : nullptr;
        // A partner who entered alone is waiting for this player.
        if (partnersTeam && partnersTeam->Player2ID == 0)
            partnersTeam->Player2ID = player.PlayerID;
        else
            event.AddTeam(0, player.PlayerID, partnerID);
    }
    player.CleanCosts();
    tournament_.RefreshAllPlayerCosts();
    prompts.Notify(ChangeNotice::TournamentChanged(true));
    // The new player's ID; the earlier returns of 0 mean nothing was added.
    return player.PlayerID;
}

} // namespace mw
