#pragma once

#include "Workstation.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace mw::test {

// Desks at a tournament working on one shared tournament through one server, as organisers do on the day:
// walk-ins added at several desks at once (the same next number on purpose), the same players and event
// edited at two desks, results entered for the same matches, players deleted, desks leaving and coming
// back. Every desk is a client in the test's process; the server is wherever the test puts it. What each
// desk did is written down so that the end can be held against it.
class DeskScenario {
public:
    struct Figures {
        int Changes = 0;
        // Changes of one record made at two desks before either heard of the other's.
        int Crossings = 0;
        int SimultaneousAdds = 0;
        int Reconnects = 0;
    };

    DeskScenario(WorkQueue& queue, uint32_t seed, int desks);

    // What the server starts with: shared players, a generated knock-out event, an event for walk-ins.
    static void Build(Tournament& tournament);

    // Each desk connects and takes the whole tournament; false when one does not within seconds.
    bool Connect(int port);
    // Rounds of changes: in each, some desks change something before any hears of the others.
    void Play(int rounds);
    // Runs until every desk holds byte for byte what serverBytes() gives and nothing more arrives; false
    // when that does not happen within the limit.
    bool Converge(const std::function<std::string()>& serverBytes, std::chrono::milliseconds limit);
    // Holds the tournament that every desk and the server ended with against what the desks did: every
    // player added and not deleted is there once, numbers are unique, and each field, entry and result
    // holds the last value some desk gave it (a later change of the same field by another desk aside).
    void Check(const Tournament& final) const;

    std::string Bytes(size_t desk) const;
    size_t Desks() const { return desks_.size(); }
    Workstation& Desk(size_t k) { return *desks_[k]; }
    const Figures& Made() const { return figures_; }
    // Adds the server gave another number, from its log lines.
    static int Renumbered(const std::vector<std::string>& serverLog);
    // The server stopped without saving its last changes: what the desks did before is no longer held
    // against the end.
    void ForgetBeforeRestart() {
        added_.clear();
        deleted_.clear();
        entered_.clear();
        written_.clear();
    }

private:
    enum class Change { Add, Edit, Rename, Enter, Result, Delete, Reconnect };

    bool change(size_t k, Change what, std::set<std::string>& touched);
    bool addPlayer(size_t k, std::set<std::string>& touched);
    bool editPlayer(size_t k, std::set<std::string>& touched);
    bool renameEvent(size_t k, std::set<std::string>& touched);
    bool enterWalkIn(size_t k, std::set<std::string>& touched);
    bool enterResult(size_t k, std::set<std::string>& touched);
    bool deletePlayer(size_t k, std::set<std::string>& touched);
    void reconnect(size_t k);
    // A player this desk added and still holds, entered or not; nothing when it has none.
    Player* ownPlayer(size_t k, bool entered);
    std::string value(size_t k);
    // Delivers what has arrived until nothing more does for a moment.
    void settle();

    WorkQueue& queue_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<Workstation>> desks_;
    int port_ = 0;
    int next_ = 0;
    Figures figures_;
    // Player names added, and of those deleted or entered in the walk-in event.
    std::set<std::string> added_;
    std::set<std::string> deleted_;
    std::set<std::string> entered_;
    // Per field ("player 2 City", "event name", "match 5"): the last value each desk gave it.
    std::map<std::string, std::map<size_t, std::string>> written_;
    std::map<std::string, size_t> crossings_;
};

} // namespace mw::test
