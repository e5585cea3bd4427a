#pragma once

#include "model/RecordVersions.h"

#include <array>
#include <cstdint>
#include <string>

namespace mw {

class LockDown;
class Prompts;
class Tournament;

// The tournament's password protection: which operations need the password, and how often it is
// asked. The password itself is kept as a salted Argon2id hash; a value that is not such a hash is a
// plain password from an older file, accepted as it is and hashed before it is saved again.
class Security {
public:
    struct Right {
        const char* Name;
        const char* Caption;
        int32_t Security::*Field;
    };

    explicit Security(Tournament& owner) : Owner(&owner) {}
    Security(const Security& source, Tournament& owner);
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;
    virtual ~Security() = default;

    Tournament* Owner;
    int32_t Version = SecurityRecordVersion;
    std::string Password;
    // Set once the password was accepted, emptied by a password change and by the time-out; not saved.
    std::string EnteredPassword;
    int32_t SecurityOn = 1;
    int32_t TimeOut = 0;
    int32_t PassRequiredOnTimeOut = 0;
    int32_t PassOnLoad = 1;
    // Set when a file was refused at opening, so that it is replaced without a save prompt; not saved.
    int32_t DiscardWithoutPrompt = 0;

    int32_t TournamentTab = 0;
    int32_t CostsTab = 0;
    int32_t CostAdd = 0;
    int32_t CostDelete = 0;
    int32_t CostWizard = 0;
    int32_t VenueTab = 0;
    int32_t VenueNew = 0;
    int32_t VenueDelete = 0;
    int32_t CourtNew = 0;
    int32_t CourtDelete = 0;
    int32_t EventsTab = 0;
    int32_t EventNew = 0;
    int32_t EventDelete = 0;
    int32_t DrawNew = 0;
    int32_t DrawDelete = 0;
    int32_t PlayersTab = 0;
    int32_t PlayerNew = 0;
    int32_t PlayerDelete = 0;
    int32_t AvailabilityTab = 0;
    int32_t TeamsTab = 0;
    int32_t DrawTab = 0;
    int32_t GenerateDraws = 0;
    int32_t DrawSetWinner = 0;
    int32_t AutoScheduleTab = 0;
    int32_t GenerateSchedule = 0;
    int32_t SchedulerTab = 0;
    int32_t SchedulerSetWinner = 0;
    int32_t SchedulerAssignMatch = 0;
    int32_t SchedulerRemoveMatch = 0;
    int32_t CheckInTab = 0;
    int32_t CheckInCheckedIn = 0;
    int32_t CheckInPaid = 0;
    int32_t CheckInPrize = 0;
    int32_t WebPageTab = 0;
    int32_t WebPageLocal = 0;
    int32_t WebPageRemote = 0;

    // The 36 rights in file order, with the captions of the options dialog.
    static const std::array<Right, 36>& Rights();

    static constexpr const char* UnusableHashMessage =
        "The password of this tournament is stored with a cost this program does not accept, so it cannot "
        "be checked.";

    static bool IsPasswordHash(const std::string& value);
    // Whether the hash is one this program could have written: Argon2 version 19 with no more memory
    // and passes than it uses itself and one lane. Any other hash is refused, never verified.
    static bool HashCostAccepted(const std::string& hash);
    static std::string HashPassword(const std::string& plain);

    bool HasPassword() const { return !Password.empty(); }
    // Stores a new password (hashed; empty removes it) and forgets that it was entered.
    void SetPassword(const std::string& plain);
    // True when the typed text is the password; with no password only the empty text matches.
    bool PasswordMatches(const std::string& text) const;
    // Replaces a plain password from an older file by its hash.
    void UpgradeLegacyPassword();

    enum class PasswordAnswer { Given, Wrong, Cancelled, Unusable };
    // Asks once for the tournament's password; a wrong one is told "Sorry that password is incorrect".
    // A stored hash that is not accepted is told instead, without asking.
    PasswordAnswer AskForPassword(Prompts& prompts) const;
    // Whether a guarded operation has to ask now: while locked down always, otherwise when security is
    // on with a password that was not given yet (or is asked every time).
    bool PasswordNeeded(const LockDown& lockDown) const;
    // Whether the guarded operation may go on; asks for the password through the prompts when needed.
    bool CheckPassword(const LockDown& lockDown, Prompts& prompts);
    // Checks one right: operations whose flag is clear never ask.
    bool CheckRight(int32_t Security::*right, const LockDown& lockDown, Prompts& prompts);
    // The time-out timer fired: the next guarded operation asks again (not while locked down).
    void PasswordTimedOut(const LockDown& lockDown);
    int32_t TimeOutMilliseconds() const { return TimeOut * 60000; }
};

} // namespace mw
