#pragma once

#include "model/EditPrompts.h"
#include "persistence/RegistrationFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Player;
class Tournament;

// A registration from the web site being taken in: the player it names, the events asked for that the
// tournament holds, and a partner for each doubles event, found from the name the player gave or chosen
// by the organiser. Nothing changes in the tournament until Finish.
class PlayerRegistration {
public:
    static constexpr const char* UndoLabel = "Import Player Registration";
    static constexpr const char* NoPartner = "No Partner";

    struct PartnerChoice {
        // 0 for "No Partner".
        int32_t PlayerID = 0;
        std::string Text;
    };

    // Reads the file for the tournament; the names are trimmed. Raises mw::Error when it cannot be read.
    PlayerRegistration(Tournament& tournament, RegistrationFile file);
    PlayerRegistration(Tournament& tournament, const std::string& fileName);
    ~PlayerRegistration();
    PlayerRegistration(PlayerRegistration&&) noexcept;

    const Player& Registrant() const { return *registrant_; }
    // What was corrected in the player as read: texts cut to what a player keeps, values out of range.
    const std::vector<std::string>& Corrections() const { return corrections_; }
    // "Player (" + name + ") is already in the system." when a player of the same first and last name is
    // in the tournament; empty otherwise.
    std::string Refusal() const;

    // The events asked for that exist, sorted by name.
    const std::vector<int32_t>& Events() const { return events_; }
    // Empty for a singles event; else "No Partner" and the players who fit the event by sex, sorted by
    // their text: the displayed name, with "*" when the player is already in a team of two there.
    std::vector<PartnerChoice> PartnerChoices(int32_t eventID) const;
    // The partner found by name or chosen; 0 for none.
    int32_t Partner(int32_t eventID) const;
    void SetPartner(int32_t eventID, int32_t playerID);

    // Why the partners chosen cannot be: one is already in a team of two in the event; empty when they
    // can.
    std::string PartnerRefusal() const;
    // Adds the player with the next player number and enters every event: with the partner (joining
    // the partner's team when the partner is entered alone) or alone. A partner refusal is shown and
    // nothing changes. The new player's number; 0 when refused.
    int32_t Finish(EditPrompts& prompts);

private:
    void takeEntries(const std::vector<RegistrationFile::Entry>& entries);
    const Player* playerNamed(const std::string& name) const;

    Tournament& tournament_;
    std::unique_ptr<Player> registrant_;
    std::vector<int32_t> events_;
    std::map<int32_t, int32_t> partners_;
    std::vector<std::string> corrections_;
};

} // namespace mw
