#pragma once

#include "results/AdvanceWinner.h"
#include "unit/generation/GenerationFixture.h"

#include <string>
#include <vector>

namespace mw::test {

class ResultFixture : public GenerationFixture {
protected:
    // Generation as the commands run it, ending with the snapshot that result changes replay from.
    void generate(Event& event) {
        GenerationFixture::generate(event);
        EventGenerator::TakeGeneratedSnapshot(event);
    }

    // Match at a round and position of a draw; fails the test when there is none.
    static Match& at(const Draw& draw, int32_t round, int32_t position) {
        Match* match = draw.FindMatchAt(round, position);
        EXPECT_NE(match, nullptr) << "round " << round << " position " << position;
        return *match;
    }

    // A result as a person enters it.
    static Match* play(Match& match, int32_t winnerTeamID, const std::string& score = "6-4 6-4") {
        return AdvanceWinner(*match.Owner, match, winnerTeamID, AdvanceMode::Record, score);
    }

    // The team 1 (or team 2) of a match wins it.
    static Match* playFor(Match& match, int slot) {
        return play(match, slot == 1 ? match.Team1ID : match.Team2ID);
    }

    static std::vector<int32_t> loggedMatches(const Event& event) {
        std::vector<int32_t> numbers;
        for (const DrawException& record : event.Exceptions)
            numbers.push_back(record.MatchID);
        return numbers;
    }

    static const DrawException* record(const Event& event, int32_t matchID) {
        return event.Exceptions.FindFirst([&](const DrawException& e) { return e.MatchID == matchID; });
    }

    // A singles event of `teams` seeded teams with a main knock-out draw; sub draws are added by the test.
    Event& eventWithMain(int32_t teams, const std::string& name = "Open Singles") {
        Event& event = singlesEvent(teams, name);
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        return event;
    }

    Draw& subDraw(Event& event, const std::string& name, int32_t roundDrop, int32_t drawType,
                  int32_t parentDrawID = 1) {
        return event.AddDraw(name, roundDrop, parentDrawID, drawType);
    }
};

} // namespace mw::test
