/*
 * Guards operations with the tournament password, stored as a libsodium Argon2 string. CheckRight
 * skips rights whose flag is clear; otherwise CheckPassword asks through the prompts only when
 * PasswordNeeded says so, and AskForPassword checks the text with PasswordMatches. EnteredPassword
 * is the shared state: set on acceptance, cleared by SetPassword and PasswordTimedOut. Rights
 * copies flags through a table of member pointers.
 */
#include "model/Security.h"

#include "model/Error.h"
#include "model/LockDown.h"
#include "model/Prompts.h"

#include <sodium.h>

#include <charconv>
#include <cstdint>
#include <string_view>

namespace mw {

Security::Security(const Security& source, Tournament& owner)
    : Owner(&owner), Version(source.Version), Password(source.Password),
      EnteredPassword(source.EnteredPassword), SecurityOn(source.SecurityOn), TimeOut(source.TimeOut),
      PassRequiredOnTimeOut(source.PassRequiredOnTimeOut), PassOnLoad(source.PassOnLoad),
      DiscardWithoutPrompt(source.DiscardWithoutPrompt) {
    // Copies each right flag through the table's member pointers, so a right with a table entry is
    // copied without its own initializer.
    for (const Right& right : Rights())
        this->*right.Field = source.*right.Field;
}

// Built once on first call; the 36 entries are in the header's file order, and each Field must
// name the matching member.
const std::array<Security::Right, 36>& Security::Rights() {
    static const std::array<Right, 36> rights = {{
        {"TournamentTab", "Password is required to switch to the tournament tab", &Security::TournamentTab},
        {"CostsTab", "Password is required to switch to the costs tab", &Security::CostsTab},
        {"CostAdd", "Password is required to add a new cost", &Security::CostAdd},
        {"CostDelete", "Password is required to delete a cost", &Security::CostDelete},
        {"CostWizard", "Password is required to run the cost wizard", &Security::CostWizard},
        {"VenueTab", "Password is required to switch to the venues tab", &Security::VenueTab},
        {"VenueNew", "Password is required to add a new venue", &Security::VenueNew},
        {"VenueDelete", "Password is required to delete a venue", &Security::VenueDelete},
        {"CourtNew", "Password is required to add a new court", &Security::CourtNew},
        {"CourtDelete", "Password is required to delete a court", &Security::CourtDelete},
        {"EventsTab", "Password is required to switch to the events tab", &Security::EventsTab},
        {"EventNew", "Password is required to add a new event", &Security::EventNew},
        {"EventDelete", "Password is required to delete a event", &Security::EventDelete},
        {"DrawNew", "Password is required to add a new draw", &Security::DrawNew},
        {"DrawDelete", "Password is required to delete a draw", &Security::DrawDelete},
        {"PlayersTab", "Password is required to switch to the players tab", &Security::PlayersTab},
        {"PlayerNew", "Password is required to add a new player", &Security::PlayerNew},
        {"PlayerDelete", "Password is required to delete a player", &Security::PlayerDelete},
        {"AvailabilityTab", "Password is required to switch to the availability tab",
         &Security::AvailabilityTab},
        {"TeamsTab", "Password is required to switch to the teams tab", &Security::TeamsTab},
        {"DrawTab", "Password is required to switch to the draw tab", &Security::DrawTab},
        {"GenerateDraws", "Password is required to generate an event or tournament draws",
         &Security::GenerateDraws},
        {"DrawSetWinner", "Password is required to set a winner on the draws tab", &Security::DrawSetWinner},
        {"AutoScheduleTab", "Password is required to switch to the auto schedule tab",
         &Security::AutoScheduleTab},
        {"GenerateSchedule", "Password is required to generate the tournament schedule",
         &Security::GenerateSchedule},
        {"SchedulerTab", "Password is required to switch to the scheduler tab", &Security::SchedulerTab},
        {"SchedulerSetWinner", "Password is required to set a winner in the scheduler tab",
         &Security::SchedulerSetWinner},
        {"SchedulerAssignMatch", "Password is required to assign a match to a court",
         &Security::SchedulerAssignMatch},
        {"SchedulerRemoveMatch", "Password is required to remove a match from a court",
         &Security::SchedulerRemoveMatch},
        {"CheckInTab", "Password is required to switch to the check-in tab", &Security::CheckInTab},
        {"CheckInCheckedIn", "Password is required to set a player as checked in",
         &Security::CheckInCheckedIn},
        {"CheckInPaid", "Password is required to set a player as paid", &Security::CheckInPaid},
        {"CheckInPrize", "Password is required to set a player has recieved his/her prize",
         &Security::CheckInPrize},
        {"WebPageTab", "Password is required to switch to the web page tab", &Security::WebPageTab},
        {"WebPageLocal", "Password is required to force a web page update to the local system",
         &Security::WebPageLocal},
        {"WebPageRemote", "Password is required to force a web page update to the remote system",
         &Security::WebPageRemote},
    }};
    return rights;
}

namespace {

// sodium_init is safe to call repeatedly (it returns 1 once initialised); only a negative result
// is failure.
void ensureSodium() {
    if (sodium_init() < 0)
        throw Error("The password library could not be initialised");
}

// Reads one "name=number" of a hash's cost, followed by the separator; false when it is not there.
bool ReadCost(std::string_view& rest, std::string_view name, char separator, uint64_t& value) {
    // Example: rest "m=65536,t=2,$…" with name "m=" and ',' yields 65536 and leaves "t=2,$…".
    // Missing digits, overflow, end of text or a wrong separator return false.
    if (rest.substr(0, name.size()) != name)
        return false;
    rest.remove_prefix(name.size());
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end == rest.data() + rest.size() || *end != separator)
        return false;
    // The extra 1 consumes the separator too.
    rest.remove_prefix(static_cast<size_t>(end - rest.data()) + 1);
    return true;
}

} // namespace

// rfind from position 0 is a starts-with test.
bool Security::IsPasswordHash(const std::string& value) {
    return value.rfind("$argon2id$", 0) == 0 || value.rfind("$argon2i$", 0) == 0;
}

bool Security::HashCostAccepted(const std::string& hash) {
    std::string_view rest = hash;
    for (const std::string_view prefix : {"$argon2id$", "$argon2i$"}) {
        if (rest.substr(0, prefix.size()) == prefix) {
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    // The fields must come in the encoded string's order v, m, t, p; a string with neither prefix
    // fails at "v=". m is in KiB, hence the library's byte limit divided by 1024.
    uint64_t version = 0, memoryKiB = 0, passes = 0, lanes = 0;
    if (!ReadCost(rest, "v=", '$', version) || !ReadCost(rest, "m=", ',', memoryKiB) ||
        !ReadCost(rest, "t=", ',', passes) || !ReadCost(rest, "p=", '$', lanes))
        return false;
    // The bounds the program writes itself: a file cannot make checking its password cost more.
    return version == 19 && memoryKiB >= 8 && memoryKiB <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
           passes >= 1 && passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE && lanes == 1;
}

// crypto_pwhash_str writes a NUL-terminated string holding its own salt and parameters, so the
// same password hashes differently each call.
std::string Security::HashPassword(const std::string& plain) {
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error("Out of memory while storing the password");
    return hash;
}

// An empty password is stored empty, not hashed, so HasPassword turns false; clearing
// EnteredPassword makes guarded operations ask for the new one.
void Security::SetPassword(const std::string& plain) {
    Password = plain.empty() ? std::string() : HashPassword(plain);
    EnteredPassword.clear();
}

// Cases in order: no password, plain legacy text compared directly, a hash with a refused cost,
// then real verification.
bool Security::PasswordMatches(const std::string& text) const {
    if (Password.empty())
        return text.empty();
    if (!IsPasswordHash(Password))
        return text == Password;
    // A hash whose cost the file chose itself is never verified: it could take gigabytes or days.
    if (!HashCostAccepted(Password))
        return false;
    ensureSodium();
    return crypto_pwhash_str_verify(Password.c_str(), text.data(), text.size()) == 0;
}

// An empty or already hashed password is left alone, so calling this again changes nothing.
void Security::UpgradeLegacyPassword() {
    if (!Password.empty() && !IsPasswordHash(Password))
        Password = HashPassword(Password);
}

// A refused hash is reported before asking, so nobody types a password that cannot be checked.
Security::PasswordAnswer Security::AskForPassword(Prompts& prompts) const {
    if (IsPasswordHash(Password) && !HashCostAccepted(Password)) {
        prompts.ShowMessage(UnusableHashMessage);
        return PasswordAnswer::Unusable;
    }
    const auto typed = prompts.AskPassword("Please enter the password", "Please enter the password");
    // No text means the dialog was cancelled, told apart from a wrong password.
    if (!typed)
        return PasswordAnswer::Cancelled;
    if (PasswordMatches(*typed))
        return PasswordAnswer::Given;
    prompts.ShowMessage("Sorry that password is incorrect");
    return PasswordAnswer::Wrong;
}

bool Security::PasswordNeeded(const LockDown& lockDown) const {
    // Lockdown asks even with no password or security off; with no password only empty text is
    // then accepted.
    if (lockDown.IsLocked())
        return true;
    if (Password.empty() || SecurityOn == 0)
        return false;
    // A non-zero PassRequiredOnTimeOut asks on every guarded operation; otherwise only until the
    // password was given once.
    return PassRequiredOnTimeOut != 0 || EnteredPassword.empty();
}

bool Security::CheckPassword(const LockDown& lockDown, Prompts& prompts) {
    if (!PasswordNeeded(lockDown))
        return true;
    // Wrong, Cancelled and Unusable all refuse the operation.
    if (AskForPassword(prompts) != PasswordAnswer::Given)
        return false;
    // Remembers that the password was given; with no password there is nothing to remember.
    EnteredPassword = Password;
    return true;
}

bool Security::CheckRight(int32_t Security::*right, const LockDown& lockDown, Prompts& prompts) {
    // Reads the flag through the member pointer, e.g. &Security::CostAdd; a clear flag allows
    // without checking lockdown.
    if (this->*right == 0)
        return true;
    return CheckPassword(lockDown, prompts);
}

void Security::PasswordTimedOut(const LockDown& lockDown) {
    // Emptying EnteredPassword makes PasswordNeeded true on the next check when security is on
    // with a password.
    if (!lockDown.IsLocked())
        EnteredPassword.clear();
}

} // namespace mw
