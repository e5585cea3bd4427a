/*
 * Runs random and fixed sequences of result actions against generated events and, after each
 * action, checks that draws, log and replay still agree. Each check returns an empty string when
 * it holds or a sentence naming the first problem, and brokenInvariant returns the first non-empty
 * one, so a failure reads as a description of the draw. randomShape picks the event's layout,
 * randomAction picks what a person might do next, apply carries it out through AdvanceWinner and
 * ChangeResult, and replayDiffers rebuilds a copy from the log to compare. Seeds are fixed, so
 * each failure repeats from its seed and the printed action list.
 */
#include "results/ChangeResult.h"
#include "unit/results/ResultFixture.h"

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace mw::test {
namespace {

// A random draw-up: the entries, the third-place match and the sub draws under the main draw, each
// given by the knock-out round its losers come from and its draw type.
struct Shape {
    int32_t Teams = 0;
    bool ThirdPlace = false;
    // Pairs of (round its losers come from, draw type); randomShape adds at most one for each of
    // rounds 1 and 2.
    std::vector<std::pair<int32_t, int32_t>> SubDraws;

    // Text for the trace, e.g. six teams with a round-2 knock-out give "6 teams, knock-out for
    // round 2".
    std::string Describe() const {
        std::string text = std::to_string(Teams) + " teams" + (ThirdPlace ? ", third place" : "");
        for (const auto& [round, type] : SubDraws)
            text += std::string(", ") + (type == Draw::KnockOut ? "knock-out" : "round robin") +
                    " for round " + std::to_string(round);
        return text;
    }
};

// One thing a person does to the results: a result entered, a result reset, or its winner changed.
struct Action {
    // Walkover: a lone team is given its match while the other side still waits, as a person may.
    enum Kind { Play, Walkover, Reset, Change };
    Kind What = Play;
    int32_t MatchID = 0;
    int32_t TeamID = 0;
    // Play actions from randomAction overwrite this with "6-0" to "6-4".
    std::string Score = "6-4";

    // A reset names no team; the others read like "change 2 to 4".
    std::string Describe() const {
        const std::string number = std::to_string(MatchID);
        if (What == Reset)
            return "reset " + number;
        const char* verb = What == Play ? "play " : What == Walkover ? "walkover " : "change ";
        return verb + number + " to " + std::to_string(TeamID);
    }
};

// Modulo keeps the sequence the same on every standard library, which distributions do not.
int32_t below(std::mt19937& random, size_t n) {
    return static_cast<int32_t>(random() % n);
}

Shape randomShape(std::mt19937& random) {
    Shape shape;
    // 2 to 24 entries, small ones more often: they reach the same rules at a fraction of the cost.
    shape.Teams = 2 + std::min(below(random, 23), below(random, 23));
    shape.ThirdPlace = below(random, 2) == 0;
    // Each of rounds 1 and 2 gets a sub draw two times in three, knock-out or round robin with
    // equal odds.
    for (const int32_t round : {1, 2}) {
        if (below(random, 3) == 0)
            continue;
        shape.SubDraws.emplace_back(round, below(random, 2) == 0 ? Draw::KnockOut : Draw::RoundRobin);
    }
    return shape;
}

bool isFinal(const Draw& draw, const Match& match) {
    // Rounds count from 0, so the final is in round NumberOfRounds - 1; the third-place match is
    // excluded.
    return !match.ThirdPlaceMatch && match.Round == draw.NumberOfRounds - 1;
}

// Taken out of play by generation or by a result: nothing is, or will ever be, in it.
bool outOfPlay(const Match& match) {
    return match.Team1ID == 0 && match.Team2ID == 0 && match.FeederMatch1ID == 0 &&
           match.FeederMatch2ID == 0 && match.WinnerTeamID == 0;
}

int32_t loserOf(const Match& match) {
    // Undecided matches have no loser, and a winner whose other side is empty also gives 0.
    if (match.WinnerTeamID == 0)
        return 0;
    return match.WinnerTeamID == match.Team1ID ? match.Team2ID : match.Team1ID;
}

std::string where(const Match& match) {
    return "draw " + std::to_string(match.Owner->DrawID) + " match " + std::to_string(match.MatchID);
}

// A knock-out draw holds each team in at most one match still to be played; round robin cells share teams.
std::string teamInTwoOpenMatches(const Event& event) {
    for (const Draw& draw : event.Draws) {
        if (draw.DrawType != Draw::KnockOut)
            continue;
        // First open match seen for each team; emplace fails on a second one, which is the fault
        // reported.
        std::map<int32_t, const Match*> openMatchOf;
        for (const Match& match : draw.Matches) {
            // Decided matches are skipped, since a team stays in the match it won while it waits
            // in the next one.
            if (match.WinnerTeamID != 0)
                continue;
            for (const int32_t team : {match.Team1ID, match.Team2ID}) {
                if (team == 0)
                    continue;
                const auto [seen, fresh] = openMatchOf.emplace(team, &match);
                if (!fresh)
                    return "team " + std::to_string(team) + " waits in " + where(*seen->second) + " and " +
                           where(match);
            }
        }
    }
    return {};
}

std::string teamAgainstItself(const Event& event) {
    for (const Draw& draw : event.Draws) {
        for (const Match& match : draw.Matches) {
            // Two empty sides are not a clash, so team 0 is left out.
            if (match.Team1ID != 0 && match.Team1ID == match.Team2ID)
                return where(match) + " pairs team " + std::to_string(match.Team1ID) + " with itself";
        }
    }
    return {};
}

// A slot naming a feeder of its own draw holds what that feeder handed on: its winner, except in the
// third-place match, which names the semi-finals as feeders but takes their losers. Generation's byes
// empty the match a team went through, so a feeder out of play hands on nothing that can be checked.
std::string unreachableTeam(const Event& event) {
    for (const Draw& draw : event.Draws) {
        for (const Match& match : draw.Matches) {
            for (const int slot : {1, 2}) {
                const int32_t feederID = slot == 1 ? match.FeederMatch1ID : match.FeederMatch2ID;
                const int32_t team = slot == 1 ? match.Team1ID : match.Team2ID;
                // A feeder number of 0, or one not found in this draw (such as a sub draw slot fed
                // from the main draw), is skipped.
                const Match* feeder = draw.FindMatch(feederID);
                if (!feeder || outOfPlay(*feeder))
                    continue;
                // A feeder still undecided hands on 0, so the slot it feeds must be empty too.
                const int32_t expected = match.ThirdPlaceMatch ? loserOf(*feeder) : feeder->WinnerTeamID;
                if (team != expected)
                    return where(match) + " slot " + std::to_string(slot) + " holds team " +
                           std::to_string(team) + " but its feeder " + std::to_string(feederID) +
                           " hands on team " + std::to_string(expected);
            }
        }
    }
    return {};
}

std::string badLogRecord(const Event& event) {
    // Counts records per match so that a second one for the same match is reported.
    std::map<int32_t, int> records;
    for (const DrawException& record : event.Exceptions) {
        const std::string name = "record of match " + std::to_string(record.MatchID);
        if (++records[record.MatchID] > 1)
            return name + " is logged twice";
        // Each record must name an existing match whose current winner is the logged team.
        const Match* match = event.FindMatch(record.MatchID);
        if (!match)
            return name + ": no such match";
        if (match->WinnerTeamID != record.TeamID)
            return name + " names team " + std::to_string(record.TeamID) + " but the match's winner is " +
                   std::to_string(match->WinnerTeamID);
    }
    return {};
}

// Needs == and << on the value type, which is why start times are compared as ISO text.
template <typename Value>
std::string differs(const std::string& what, const Value& played, const Value& replayed) {
    if (played == replayed)
        return {};
    std::ostringstream text;
    text << what << " is " << played << " in play but " << replayed << " after a replay";
    return text.str();
}

std::string matchDiffers(const Match& played, const Match& replayed) {
    const std::string at = where(played) + " ";
    // Every comparison in the list is built before the loop; the first non-empty one, in the
    // listed order, is reported.
    for (const std::string& difference :
         {differs(at + "team 1", played.Team1ID, replayed.Team1ID),
          differs(at + "team 2", played.Team2ID, replayed.Team2ID),
          differs(at + "winner", played.WinnerTeamID, replayed.WinnerTeamID),
          differs(at + "score", played.Scores, replayed.Scores),
          differs(at + "feeder 1", played.FeederMatch1ID, replayed.FeederMatch1ID),
          differs(at + "feeder 2", played.FeederMatch2ID, replayed.FeederMatch2ID),
          differs(at + "start time", played.StartTime.ToIso(), replayed.StartTime.ToIso())}) {
        if (!difference.empty())
            return difference;
    }
    return {};
}

std::string drawDiffers(const Draw& played, const Draw& replayed) {
    const std::string at = "draw " + std::to_string(played.DrawID) + " ";
    if (std::string d = differs(at + "winner", played.WinnerTeamID, replayed.WinnerTeamID); !d.empty())
        return d;
    // Matches are then compared by index, so a different count is reported first to keep the loop
    // in range.
    if (std::string d = differs(at + "match count", played.Matches.size(), replayed.Matches.size());
        !d.empty())
        return d;
    for (size_t i = 0; i < played.Matches.size(); ++i) {
        if (std::string d = matchDiffers(played.Matches[i], replayed.Matches[i]); !d.empty())
            return d;
    }
    return {};
}

// The log alone, replayed on the generated draws, must give back the event as it is.
std::string replayDiffers(const Event& event, Tournament& tournament) {
    // The replay runs on copy; its draws, teams and records are then compared with the event's by
    // index.
    Event copy(event, tournament);
    ReplayResults(copy);
    for (size_t i = 0; i < event.Draws.size(); ++i) {
        if (std::string d = drawDiffers(event.Draws[i], copy.Draws[i]); !d.empty())
            return d;
    }
    for (size_t i = 0; i < event.Teams.size(); ++i) {
        const Team& team = event.Teams[i];
        if (std::string d = differs("team " + std::to_string(team.TeamID) + " entry round", team.EntryRound,
                                    copy.Teams[i].EntryRound);
            !d.empty())
            return d;
    }
    // The lengths must match before entries are compared one by one, in order.
    if (std::string d = differs("log length", event.Exceptions.size(), copy.Exceptions.size()); !d.empty())
        return d;
    for (size_t i = 0; i < event.Exceptions.size(); ++i) {
        const DrawException& played = event.Exceptions[i];
        const DrawException& replayed = copy.Exceptions[i];
        const std::string at = "log entry " + std::to_string(i) + " ";
        for (const std::string& d : {differs(at + "match", played.MatchID, replayed.MatchID),
                                     differs(at + "team", played.TeamID, replayed.TeamID),
                                     differs(at + "score", played.Score, replayed.Score)}) {
            if (!d.empty())
                return d;
        }
    }
    return {};
}

std::string brokenInvariant(const Event& event, Tournament& tournament) {
    // The list is built in full before the loop, so every check, replay included, runs each time
    // even when an earlier one fails.
    for (const std::string& problem :
         {teamInTwoOpenMatches(event), teamAgainstItself(event), unreachableTeam(event), badLogRecord(event),
          replayDiffers(event, tournament)}) {
        if (!problem.empty())
            return problem;
    }
    return {};
}

// A knock-out draw whose final is decided has that final's winner as its winner.
std::string wrongDrawWinner(const Event& event) {
    for (const Draw& draw : event.Draws) {
        if (draw.DrawType != Draw::KnockOut)
            continue;
        // Takes the first match that is the final; a draw with no such match is skipped.
        const Match* final = draw.Matches.FindFirst([&](const Match& m) { return isFinal(draw, m); });
        if (final && final->WinnerTeamID != 0 && draw.WinnerTeamID != final->WinnerTeamID)
            return "draw " + std::to_string(draw.DrawID) + " has winner " +
                   std::to_string(draw.WinnerTeamID) + " but its final went to " +
                   std::to_string(final->WinnerTeamID);
    }
    return {};
}

class ResultPropertyTest : public ResultFixture {
protected:
    Event& build(const Shape& shape, const std::string& name) {
        // Set on the tournament before the main draw is added and generated.
        t.Generate34Match = shape.ThirdPlace;
        Event& event = eventWithMain(shape.Teams, name);
        const int32_t mainID = event.Draws[0].DrawID;
        // Each sub draw is named by its round and attached to the main draw by its ID.
        for (const auto& [round, type] : shape.SubDraws)
            subDraw(event, "Sub " + std::to_string(round), round, type, mainID);
        generate(event);
        return event;
    }

    // Carries out the action as the result commands would; returns why it cannot be done, or "".
    static std::string apply(Event& event, const Action& action) {
        Match* match = event.FindMatch(action.MatchID);
        if (!match)
            return "no match " + std::to_string(action.MatchID);
        const bool inMatch = action.TeamID == match->Team1ID || action.TeamID == match->Team2ID;
        if (action.What == Action::Play || action.What == Action::Walkover) {
            // A play needs a ready match; a walkover needs a lone one: one team present and the
            // other side's feeder still to come.
            const bool playable = action.What == Action::Play ? match->IsReady() : isLone(*match);
            // Refuses decided matches, teams not in the match and team 0, so a hand-written case
            // that goes astray fails on its action rather than in a later check.
            if (match->WinnerTeamID != 0 || !playable || !inMatch || action.TeamID == 0)
                return "match " + std::to_string(action.MatchID) + " cannot be played for that team";
            play(*match, action.TeamID, action.Score);
            return {};
        }
        // Resets and changes apply only to results that have a log record.
        if (!record(event, action.MatchID))
            return "match " + std::to_string(action.MatchID) + " has no logged result";
        if (action.What == Action::Change && !inMatch)
            return "team " + std::to_string(action.TeamID) + " is not in match " +
                   std::to_string(action.MatchID);
        // A reset is ChangeResult with winner 0.
        ChangeResult(event, action.MatchID, action.What == Action::Reset ? 0 : action.TeamID);
        return {};
    }

    // One team present and the other side still waiting for its feeder.
    static bool isLone(const Match& match) {
        return (match.Team1ID != 0 && match.Team2ID == 0 && match.FeederMatch2ID != 0) ||
               (match.Team2ID != 0 && match.Team1ID == 0 && match.FeederMatch1ID != 0);
    }

    static std::vector<const Match*> loneMatches(const Event& event) {
        std::vector<const Match*> lone;
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches) {
                if (match.WinnerTeamID == 0 && isLone(match))
                    lone.push_back(&match);
            }
        }
        return lone;
    }

    static std::vector<const Match*> readyMatches(const Event& event) {
        std::vector<const Match*> ready;
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches) {
                if (match.WinnerTeamID == 0 && match.IsReady())
                    ready.push_back(&match);
            }
        }
        return ready;
    }

    // Most often a random winner for a random ready match; now and then (while `changesLeft` lasts) a
    // logged result is reset or given to the other team. Nothing once no match is ready.
    static std::optional<Action> randomAction(const Event& event, std::mt19937& random, int& changesLeft) {
        // About one call in six, while changes remain and something is logged, picks a logged
        // result to undo.
        if (changesLeft > 0 && !event.Exceptions.empty() && below(random, 6) == 0) {
            --changesLeft;
            const DrawException& logged =
                event.Exceptions[static_cast<size_t>(below(random, event.Exceptions.size()))];
            const Match* match = event.FindMatch(logged.MatchID);
            // The logged match's other team, or 0 when the match is gone or that side is empty, in
            // which case a reset is chosen.
            const int32_t other = !match                            ? 0
                                  : logged.TeamID == match->Team1ID ? match->Team2ID
                                                                    : match->Team1ID;
            if (other != 0 && below(random, 2) == 0)
                return Action{Action::Change, logged.MatchID, other};
            return Action{Action::Reset, logged.MatchID};
        }
        const std::vector<const Match*> lone = loneMatches(event);
        // About one call in twelve gives a lone match to its only team, drawing on the same
        // allowance as resets and changes.
        if (changesLeft > 0 && !lone.empty() && below(random, 12) == 0) {
            --changesLeft;
            const Match& match = *lone[static_cast<size_t>(below(random, lone.size()))];
            return Action{Action::Walkover, match.MatchID,
                          match.Team1ID != 0 ? match.Team1ID : match.Team2ID};
        }
        const std::vector<const Match*> ready = readyMatches(event);
        if (ready.empty())
            return std::nullopt;
        const Match& match = *ready[static_cast<size_t>(below(random, ready.size()))];
        // A ready match has both teams, so either side is a real winner.
        const int32_t winner = below(random, 2) == 0 ? match.Team1ID : match.Team2ID;
        return Action{Action::Play, match.MatchID, winner, "6-" + std::to_string(below(random, 5))};
    }
};

TEST_F(ResultPropertyTest, RandomResultsKeepEveryDrawConsistentWithItsLog) {
    // Two hundred seeds, each with its own shape and action sequence; at most eight resets,
    // changes and walkovers each, then plays until no match is ready.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const Shape shape = randomShape(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + shape.Describe());
        Event& event = build(shape, "Case " + std::to_string(seed));
        std::string done;
        std::string problem = brokenInvariant(event, t);
        int changesLeft = 8;
        // Stops at the first problem or once no action is left.
        while (problem.empty()) {
            const std::optional<Action> action = randomAction(event, random, changesLeft);
            if (!action)
                break;
            problem = apply(event, *action);
            done += action->Describe() + "; ";
            if (problem.empty())
                problem = brokenInvariant(event, t);
        }
        // Draw winners are checked once, after the sequence ends.
        if (problem.empty())
            problem = wrongDrawWinner(event);
        EXPECT_EQ(problem, "") << "after: " << done;
        // Removes the event from the shared tournament before the next seed builds its own.
        t.DeleteEvent(event.EventID);
    }
}

// The smallest sequences the random search has found for the ways the draws have gone wrong.
TEST_F(ResultPropertyTest, ShortSequencesKeepEveryDrawConsistentWithItsLog) {
    struct Case {
        std::string Name;
        Shape Draws;
        std::vector<Action> Actions;
    };
    using A = Action;
    const std::vector<Case> cases = {
        {"a semi-final kept after its opponent's result is reset still feeds the third-place match",
         {5, true, {}},
         {{A::Play, 2, 5}, {A::Play, 5, 1}, {A::Reset, 2}, {A::Play, 2, 5}}},
        {"a sub draw match that a change brings back into play leaves it again when its feeders go",
         {6, false, {{2, Draw::KnockOut}}},
         {{A::Play, 2, 5},
          {A::Play, 5, 5},
          {A::Play, 3, 6},
          {A::Play, 6, 6},
          {A::Change, 2, 4},
          {A::Play, 5, 4}}},
        {"a walkover does not send the group two links to one match",
         {7, false, {{2, Draw::RoundRobin}}},
         {{A::Play, 3, 6}, {A::Walkover, 6, 6}, {A::Play, 2, 5}, {A::Play, 5, 1}, {A::Play, 7, 1}}},
        {"a walkover stands when the team that was still to come arrives",
         {7, false, {{2, Draw::RoundRobin}}},
         {{A::Play, 3, 6}, {A::Walkover, 6, 6}, {A::Play, 4, 2}, {A::Play, 2, 5}, {A::Change, 2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + " (" + c.Draws.Describe() + ")");
        Event& event = build(c.Draws, c.Name);
        std::string problem;
        for (const Action& action : c.Actions) {
            // Each action must be accepted; invariants are checked after every one and a failure
            // names the action that caused it.
            ASSERT_EQ(apply(event, action), "") << action.Describe();
            problem = brokenInvariant(event, t);
            if (!problem.empty()) {
                problem = "after " + action.Describe() + ": " + problem;
                break;
            }
        }
        EXPECT_EQ(problem, "");
        t.DeleteEvent(event.EventID);
    }
}

} // namespace
} // namespace mw::test
