#include "commands/PlayerEditing.h"
#include "commands/PlayerRegistration.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveAndReload.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Tournament.h"
#include "persistence/RegistrationFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;

// The tournament a registration comes to, as the seeds name it: men Bob, Carl and Dan, women Ann and Eve,
// and Uma (unisex); events 1 to 4 are the men's singles, men's, women's and mixed doubles, where Bob and
// Carl are a pair and Dan waits alone for a partner; a cost for a second event.
void MakeTournament(mw::Tournament& t) {
    const int32_t bob = t.AddPlayer("Bob", "Ray").PlayerID;
    const int32_t carl = t.AddPlayer("Carl", "Ode").PlayerID;
    const int32_t dan = t.AddPlayer("Dan", "Fry").PlayerID;
    t.AddPlayer("Ann", "Lee").Sex = mw::Player::Female;
    t.AddPlayer("Eve", "Kim").Sex = mw::Player::Female;
    t.AddPlayer("Uma", "Sol").Sex = mw::Player::Unisex;
    t.AddEvent("Men's Singles", t.StartDate, 0, 0, mw::Event::MensSingles);
    mw::Event& mens = t.AddEvent("Men's Doubles", t.StartDate, 0, 0, mw::Event::MensDoubles);
    t.AddEvent("Women's Doubles", t.StartDate, 0, 0, mw::Event::WomansDoubles);
    t.AddEvent("Mixed Doubles", t.StartDate, 0, 0, mw::Event::MixedDoubles);
    mens.AddTeam(0, bob, carl);
    mens.AddTeam(0, dan, 0);
    t.AddCost("Second event", 5, 2, false, false);
}

std::optional<mw::RegistrationFile> ReadFile(std::string_view bytes, mw::Tournament& t) {
    try {
        return mw::RegistrationFile::FromBytes(bytes, t);
    } catch (const mw::Error&) {
        // A damaged file is told to the organiser.
        return std::nullopt;
    }
}

// What was read is written as the web site writes it, and that reads back to the same bytes.
void RequireWrittenBack(const mw::RegistrationFile& file) {
    Require(file.Registrant != nullptr, "a registration read has its player");
    const std::string bytes = mw::RegistrationFile::Bytes(*file.Registrant, file.Entries);
    mw::Tournament other;
    MakeTournament(other);
    const std::optional<mw::RegistrationFile> again = ReadFile(bytes, other);
    Require(again.has_value(), "a registration written back reads");
    Require(mw::RegistrationFile::Bytes(*again->Registrant, again->Entries) == bytes,
            "a registration written back reads as it was");
}

// The organiser's choice of partner for each doubles event, from the choices offered, as the input
// decides; the partner found by name stays when the choice falls on it.
void ChoosePartners(mw::PlayerRegistration& registration, const mw::Tournament& t, uint64_t& choice) {
    std::set<int32_t> events;
    for (const int32_t eventID : registration.Events()) {
        const mw::Event* event = t.FindEvent(eventID);
        Require(event != nullptr, "an event taken is one of the tournament's");
        Require(events.insert(eventID).second, "an event is taken once");
        const auto choices = registration.PartnerChoices(eventID);
        if (event->IsSingles()) {
            Require(choices.empty(), "a singles event offers no partner");
            continue;
        }
        Require(!choices.empty() && choices.front().PlayerID == 0, "No Partner is offered first");
        for (const auto& offered : choices) {
            const mw::Player* partner = t.FindPlayer(offered.PlayerID);
            Require(offered.PlayerID == 0 || (partner && mw::PlayerEditing::FitsAsPartner(
                                                             *event, registration.Registrant(), *partner)),
                    "a partner offered fits the event");
        }
        const size_t chosen = static_cast<size_t>(choice % (choices.size() + 1));
        choice /= choices.size() + 1;
        if (chosen < choices.size())
            registration.SetPartner(eventID, choices[chosen].PlayerID);
    }
}

// The new player is in a team of every event taken, once, with the partner chosen when there is one.
void RequireEntered(const mw::Tournament& t, int32_t playerID, const std::vector<int32_t>& events,
                    const std::vector<int32_t>& partners) {
    Require(t.FindPlayer(playerID) != nullptr, "the registered player is in the tournament");
    for (size_t i = 0; i < events.size(); ++i) {
        const mw::Event& event = *t.FindEvent(events[i]);
        const size_t teams = std::count_if(event.Teams.begin(), event.Teams.end(), [&](const mw::Team& team) {
            return team.Player1ID == playerID || team.Player2ID == playerID;
        });
        Require(teams == 1, "the registered player is in one team of each event taken");
        const mw::Team& team = *event.FindTeamWithPlayer(playerID);
        Require(team.Player1ID != team.Player2ID, "a team is two players");
        if (partners[i] != 0)
            Require(team.Player1ID == partners[i] || team.Player2ID == partners[i],
                    "the registered player plays with the partner chosen");
    }
}

// Takes the registration in as the import wizard does: refused for a player already there, partners
// chosen, finished unless a partner already has one.
void Register(mw::Tournament& t, mw::RegistrationFile file, uint64_t& choice) {
    mw::PlayerRegistration registration(t, std::move(file));
    if (!registration.Refusal().empty())
        return;
    ChoosePartners(registration, t, choice);
    const std::vector<int32_t> events = registration.Events();
    std::vector<int32_t> partners;
    for (const int32_t eventID : events)
        partners.push_back(t.FindEvent(eventID)->IsSingles() ? 0 : registration.Partner(eventID));
    const bool refused = !registration.PartnerRefusal().empty();
    const size_t before = t.Players.size();
    mw::ScriptedEditPrompts prompts;
    const int32_t playerID = registration.Finish(prompts);
    Require((playerID == 0) == refused, "a registration is refused only for a partner who has one");
    Require(t.Players.size() == before + (refused ? 0 : 1), "a registration adds one player");
    if (!refused)
        RequireEntered(t, playerID, events, partners);
}

} // namespace

// Any bytes are a player's registration from the web site: read for a tournament with players, events
// and teams, written back as the web site writes it, then taken in with partners chosen as the input
// decides; the tournament then saves and loads back as it was. Only mw::Error may be raised; another
// exception, a crash, a sanitizer report, a registration that does not write back or a tournament that
// does not reload as it was saved is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2026, 12, 13, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    mw::Tournament t;
    MakeTournament(t);
    std::optional<mw::RegistrationFile> file =
        ReadFile(std::string_view(reinterpret_cast<const char*>(data), size), t);
    if (!file)
        return 0;
    RequireWrittenBack(*file);
    uint64_t choice = mw::fuzz::InputHash(data, size);
    Register(t, std::move(*file), choice);
    mw::fuzz::RequireSaveAndReload(t);
    return 0;
}
