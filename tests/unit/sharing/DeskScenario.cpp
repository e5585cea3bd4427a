/*
 * Drives several Workstation clients, all on one WorkQueue, through random rounds of changes to
 * one shared tournament, then holds the result against a record of what each desk did. Build fills
 * the tournament the server starts with, and Connect must run before Play, since reconnect reuses
 * the port it stores. Each change edits the desk's own session, names the records it touched and
 * notifies; Play counts crossings from those names. added_, deleted_, entered_ and written_ are
 * filled as desks act and read by Check. Converge settles the queue and compares every desk's
 * saved bytes with the server's.
 */
#include "DeskScenario.h"

#include "commands/ResultCommands.h"
#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "persistence/BinaryWriter.h"
#include "persistence/RecordIO.h"
#include "persistence/TournamentFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mw::test {

namespace {

using namespace std::chrono_literals;
using Action = ChangeNotice::Action;

// editPlayer picks player IDs from 1 to this count and skips the change when a desk holds no
// player with that ID.
constexpr int32_t SharedPlayers = 6;
// Check asserts that the events with these IDs exist in the final tournament.
constexpr int32_t SinglesID = 1;
constexpr int32_t WalkInsID = 2;
constexpr int32_t Seeds = 16;
// Must list the fields in the same order as field(): editPlayer turns an index into a name here,
// and Check turns the name back into an index, e.g. "Phone" is index 2, which is player.Phone.
const char* const FieldNames[] = {"City", "Club", "Phone", "Email", "Notes"};

// which must be below 5, the count of FieldNames; nothing checks it.
std::string& field(Player& player, size_t which) {
    std::string* fields[] = {&player.City, &player.Club, &player.Phone, &player.Email, &player.Notes};
    return *fields[which];
}

std::string deskName(size_t k) {
    return "Desk " + std::to_string(k + 1);
}

std::string fullName(const Player& player) {
    return player.FirstName + " " + player.LastName;
}

// The main draw's first round: its results stand whatever else is entered.
std::vector<int32_t> firstRound(const Event& event) {
    std::vector<int32_t> matches;
    for (const Match& match : event.Draws[0].Matches) {
        // Matches with a 0 team ID on either side are skipped, so a result is only entered where
        // both teams are present.
        if (match.Round == 0 && match.Team1ID != 0 && match.Team2ID != 0)
            matches.push_back(match.MatchID);
    }
    return matches;
}

} // namespace

// The same seed gives the same sequence of random choices, though what each desk has heard by then
// still depends on delivery.
DeskScenario::DeskScenario(WorkQueue& queue, uint32_t seed, int desks) : queue_(queue), random_(seed) {
    for (int k = 0; k < desks; ++k)
        desks_.push_back(std::make_unique<Workstation>(queue));
}

void DeskScenario::Build(Tournament& t) {
    // A fixed start date keeps what Build produces the same from run to run.
    t.StartDate = DateTime::FromCalendar(2027, 6, 5, 9);
    LoadGenerateTemplate(t);
    t.AddVenue("Galewood Hall", "");
    t.AddCost("Entry", 10, 0, false, true);
    for (int32_t i = 1; i <= SharedPlayers; ++i)
        t.AddPlayer("Shared", "Player " + std::to_string(i));
    Event& singles = t.AddEvent("Open Singles", t.StartDate, 0, 0, Event::MensSingles);
    for (int32_t i = 1; i <= Seeds; ++i)
        singles.AddTeam(i, t.AddPlayer("Seed", std::to_string(i)).PlayerID, 0);
    // The losers of the first round drop into a consolation draw, so a result changes two draws.
    const Draw& main = singles.AddDraw("Main", 0, 0, Draw::KnockOut);
    singles.AddDraw("Consolation", 1, main.DrawID, Draw::KnockOut);
    t.AddEvent("Walk-ins", t.StartDate, 0, 0, Event::MensSingles);
    ScriptedGenerationPrompts prompts;
    MissingPartnerMemory memory;
    EventGenerator generator(t, prompts, memory);
    // The knock-out draws are generated before the snapshot is taken and player costs are
    // refreshed.
    generator.GenerateEvent(singles, false);
    EventGenerator::TakeGeneratedSnapshot(singles);
    t.RefreshAllPlayerCosts();
}

bool DeskScenario::Connect(int port) {
    port_ = port;
    for (auto& desk : desks_) {
        const size_t before = desk->received.size();
        // A true result from Connect means it failed, as in reconnect's ASSERT_FALSE.
        if (desk->node.Connect("127.0.0.1", port, std::nullopt))
            return false;
        // Joining counts as done once the desk has received something beyond what it held before
        // it connected.
        if (!queue_.RunUntil([&] { return desk->received.size() > before; }, 10s))
            return false;
    }
    return true;
}

void DeskScenario::Play(int rounds) {
    // Twenty entries act as weights: Edit 5 of 20, Add and Result 4 each, Enter 3, Rename 2,
    // Delete and Reconnect 1 each.
    const Change weighted[] = {Change::Add,    Change::Add,    Change::Add,    Change::Add,
                               Change::Edit,   Change::Edit,   Change::Edit,   Change::Edit,
                               Change::Edit,   Change::Rename, Change::Rename, Change::Enter,
                               Change::Enter,  Change::Enter,  Change::Result, Change::Result,
                               Change::Result, Change::Result, Change::Delete, Change::Reconnect};
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, std::set<size_t>> touchedBy;
        // One round in eight, every desk adds a player at once; otherwise 1 to desks_.size()
        // changes are made by randomly chosen desks, and one desk may be chosen twice.
        const bool allAdd = random_() % 8 == 0;
        const size_t count = allAdd ? desks_.size() : 1 + random_() % desks_.size();
        for (size_t i = 0; i < count; ++i) {
            const size_t k = allAdd ? i : random_() % desks_.size();
            const Change what = allAdd ? Change::Add : weighted[random_() % std::size(weighted)];
            std::set<std::string> touched;
            // Only changes that took effect are counted; a Reconnect always returns false.
            if (change(k, what, touched))
                ++figures_.Changes;
            for (const std::string& target : touched)
                touchedBy[target].insert(k);
        }
        if (allAdd)
            ++figures_.SimultaneousAdds;
        for (const auto& [target, by] : touchedBy)
            figures_.Crossings += by.size() > 1 ? 1 : 0;
        // Desks take what has arrived between clicks, sometimes only after several of their own.
        if (random_() % 3 != 0)
            queue_.RunPending();
    }
}

bool DeskScenario::change(size_t k, Change what, std::set<std::string>& touched) {
    switch (what) {
    case Change::Add:
        return addPlayer(k, touched);
    case Change::Edit:
        return editPlayer(k, touched);
    case Change::Rename:
        return renameEvent(k, touched);
    case Change::Enter:
        return enterWalkIn(k, touched);
    case Change::Result:
        return enterResult(k, touched);
    case Change::Delete:
        return deletePlayer(k, touched);
    case Change::Reconnect:
        reconnect(k);
        return false;
    }
    return false;
}

std::string DeskScenario::value(size_t k) {
    // next_ is shared by all desks, so every value is unique and Check can tell which desk gave
    // it, e.g. "Desk 2 change 17".
    return deskName(k) + " change " + std::to_string(++next_);
}

bool DeskScenario::addPlayer(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    // The first name ties the player to its desk for ownPlayer, and next_ keeps full names unique
    // across desks.
    Player& player = session.Current().AddPlayer(deskName(k), "Walk-in " + std::to_string(++next_));
    player.RefreshCosts();
    added_.insert(fullName(player));
    touched.insert("players");
    session.Notify(ChangeNotice::PlayerChanged(Action::Add, player.PlayerID, true));
    return true;
}

bool DeskScenario::editPlayer(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    const int32_t id = 1 + static_cast<int32_t>(random_() % SharedPlayers);
    const size_t which = random_() % std::size(FieldNames);
    Player* player = session.Current().FindPlayer(id);
    if (!player)
        return false;
    const std::string target = "player " + std::to_string(id) + " " + FieldNames[which];
    // Only each desk's latest value is kept for the field; an earlier value from the same desk is
    // overwritten.
    field(*player, which) = written_[target][k] = value(k);
    // The touched target is the player, not the field, so two desks editing different fields of
    // one player still count as a crossing.
    touched.insert("player " + std::to_string(id));
    // Desks send a player with its children or alone, as the players and check-in pages do.
    session.Notify(ChangeNotice::PlayerChanged(Action::Update, id, random_() % 2 == 0));
    return true;
}

bool DeskScenario::renameEvent(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    Event* event = session.Current().FindEvent(WalkInsID);
    if (!event)
        return false;
    event->Name = written_["event name"][k] = value(k);
    touched.insert("event");
    session.Notify(ChangeNotice::EventChanged(Action::Update, WalkInsID, false));
    return true;
}

Player* DeskScenario::ownPlayer(size_t k, bool entered) {
    std::vector<Player*> mine;
    for (Player& player : desks_[k]->session.Current().Players) {
        const std::string name = fullName(player);
        // A candidate must have been added by this desk, not deleted, and be in entered_ exactly
        // when entered is true.
        if (player.FirstName == deskName(k) && added_.count(name) && !deleted_.count(name) &&
            entered_.count(name) == (entered ? 1u : 0u))
            mine.push_back(&player);
    }
    // random_ is drawn only when there is a candidate.
    return mine.empty() ? nullptr : mine[random_() % mine.size()];
}

bool DeskScenario::enterWalkIn(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    Event* event = session.Current().FindEvent(WalkInsID);
    Player* player = ownPlayer(k, false);
    if (!event || !player)
        return false;
    event->AddTeam(0, player->PlayerID, 0);
    // Once in entered_, a player is no longer offered by ownPlayer(k, false), so it is neither
    // entered twice nor deleted, which Check relies on.
    entered_.insert(fullName(*player));
    touched.insert("event");
    session.Notify(ChangeNotice::EventChanged(Action::Update, WalkInsID, true));
    return true;
}

bool DeskScenario::enterResult(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    Event* event = session.Current().FindEvent(SinglesID);
    if (!event)
        return false;
    const std::vector<int32_t> matches = firstRound(*event);
    if (matches.empty())
        return false;
    const int32_t id = matches[random_() % matches.size()];
    const Match& match = *event->FindMatch(id);
    const int32_t winner = random_() % 2 == 0 ? match.Team1ID : match.Team2ID;
    // The result goes through SetWinner and the session's edits rather than an explicit Notify; a
    // refusal leaves nothing recorded.
    if (!ResultCommands::SetWinner(*event, id, winner, "6-4 6-4", &Security::SchedulerSetWinner,
                                   session.Edits()))
        return false;
    // The winner's team ID is stored as text, and Check compares it with the match's WinnerTeamID.
    written_["match " + std::to_string(id)][k] = std::to_string(winner);
    // This target differs from the "event" that renames and walk-in entries use, so results never
    // cross with those.
    touched.insert("event " + std::to_string(SinglesID));
    return true;
}

bool DeskScenario::deletePlayer(size_t k, std::set<std::string>& touched) {
    TournamentSession& session = desks_[k]->session;
    Player* player = ownPlayer(k, false);
    // A player is deleted once the server has it: at a desk that is seconds after it was added.
    if (!player || desks_[k]->node.Unconfirmed(ChangeNotice::Object::Player, player->PlayerID))
        return false;
    deleted_.insert(fullName(*player));
    session.Current().Players.Remove(player);
    touched.insert("players");
    // A deletion is announced as a change of the whole tournament.
    session.Notify(ChangeNotice::TournamentChanged(true));
    return true;
}

void DeskScenario::settle() {
    size_t heard = 0;
    // Runs the queue in 20ms slices and stops after five slices in a row in which no desk received
    // anything, so after at least 100ms of quiet; each arrival resets the count, so there is no
    // upper bound.
    for (int quiet = 0; quiet < 5;) {
        queue_.RunFor(20ms);
        size_t now = 0;
        for (const auto& desk : desks_)
            now += desk->received.size();
        quiet = now == heard ? quiet + 1 : 0;
        heard = now;
    }
}

void DeskScenario::reconnect(size_t k) {
    // A desk that leaves first lets what it sent reach the server, as one that is closed properly does.
    settle();
    Workstation& desk = *desks_[k];
    desk.node.Disconnect();
    const size_t before = desk.received.size();
    // A failed assertion returns from reconnect only, without counting the reconnect.
    ASSERT_FALSE(desk.node.Connect("127.0.0.1", port_, std::nullopt));
    ASSERT_TRUE(queue_.RunUntil([&] { return desk.received.size() > before; }, 10s));
    ++figures_.Reconnects;
}

std::string DeskScenario::Bytes(size_t desk) const {
    BinaryWriter writer;
    Save(desks_[desk]->session.Current(), writer, true);
    return writer.Take();
}

bool DeskScenario::Converge(const std::function<std::string()>& serverBytes,
                            std::chrono::milliseconds limit) {
    // The deadline is checked only between passes, so a slow settle can run past the limit; the
    // server's bytes are read again on every pass.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // Nothing arrived for a while: on this machine nothing is on its way any more.
        settle();
        const std::string server = serverBytes();
        bool same = true;
        for (size_t k = 0; k < desks_.size() && same; ++k)
            same = Bytes(k) == server;
        if (same)
            return true;
    }
    return false;
}

int DeskScenario::Renumbered(const std::vector<std::string>& serverLog) {
    return static_cast<int>(std::count_if(serverLog.begin(), serverLog.end(), [](const std::string& line) {
        // rfind with position 0 only matches at the start, so this counts lines that begin with
        // the phrase.
        return line.rfind("Numbered the player", 0) == 0;
    }));
}

void DeskScenario::Check(const Tournament& final) const {
    std::map<std::string, std::vector<const Player*>> byName;
    std::set<int32_t> playerIDs;
    for (const Player& player : final.Players) {
        byName[fullName(player)].push_back(&player);
        EXPECT_TRUE(playerIDs.insert(player.PlayerID).second)
            << "player number " << player.PlayerID << " twice";
        // No player may have a number above the tournament's last given number.
        EXPECT_LE(player.PlayerID, final.LastPlayerID);
    }
    for (const std::string& name : added_) {
        const size_t held = byName.count(name) ? byName[name].size() : 0;
        // Each added name must appear exactly once, or not at all once deleted.
        EXPECT_EQ(held, deleted_.count(name) ? 0u : 1u) << name;
    }
    std::set<int32_t> matchIDs;
    for (const Event& event : final.Events) {
        std::set<int32_t> teamIDs;
        for (const Team& team : event.Teams)
            EXPECT_TRUE(teamIDs.insert(team.TeamID).second) << event.Name << " team " << team.TeamID;
        event.ForEachMatch(
            [&](const Match& match) { EXPECT_TRUE(matchIDs.insert(match.MatchID).second) << match.MatchID; });
    }
    const Event* walkIns = final.FindEvent(WalkInsID);
    ASSERT_NE(walkIns, nullptr);
    for (const std::string& name : entered_) {
        // An entered name is never deleted, so it must still name exactly one player.
        ASSERT_EQ(byName[name].size(), 1u) << name;
        const int32_t id = byName[name][0]->PlayerID;
        // The player must be in exactly one walk-in team, so an entry made at one desk is not
        // doubled.
        EXPECT_EQ(std::count_if(walkIns->Teams.begin(), walkIns->Teams.end(),
                                [id](const Team& team) { return team.HasPlayer(id); }),
                  1)
            << name << " (player " << id << ") entered";
    }
    const Event* singles = final.FindEvent(SinglesID);
    ASSERT_NE(singles, nullptr);
    for (const auto& [target, byDesk] : written_) {
        std::string now;
        if (target == "event name") {
            now = walkIns->Name;
        } else if (target.rfind("match ", 0) == 0) {
            // "match " is six characters, so the rest is the match ID.
            const Match* match = singles->FindMatch(std::stoi(target.substr(6)));
            ASSERT_NE(match, nullptr) << target;
            now = std::to_string(match->WinnerTeamID);
        } else {
            // "player " is seven characters; stoi stops at the next space, e.g. "player 2 City"
            // gives 2, and the word after the last space, "City", gives field index 0.
            const int32_t id = std::stoi(target.substr(7));
            const std::string name = target.substr(target.rfind(' ') + 1);
            const size_t which = static_cast<size_t>(
                std::find(std::begin(FieldNames), std::end(FieldNames), name) - std::begin(FieldNames));
            now = field(*final.FindPlayer(id), which);
        }
        std::set<std::string> last;
        for (const auto& [desk, value] : byDesk)
            last.insert(value);
        std::string given;
        for (const auto& [desk, value] : byDesk)
            given += " " + deskName(desk) + ": " + value;
        // Passes when the final value is the last value of any desk, so which of two crossing
        // desks wins is not checked; given lists each desk's last value for the failure message.
        EXPECT_TRUE(last.count(now)) << target << " holds \"" << now << "\", which no desk gave it last;"
                                     << given;
    }
}

} // namespace mw::test
