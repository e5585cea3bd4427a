#pragma once

#include "generation/EventGenerator.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Tournament.h"

#include <gtest/gtest.h>

#include <vector>

namespace mw::test {

// Standard seeding for n slots: 1 and 2 meet only in the final, and slot pairs sum to n + 1.
inline std::vector<int32_t> StandardSeeding(int32_t n) {
    std::vector<int32_t> seeds = {1, 2};
    while (static_cast<int32_t>(seeds.size()) < n) {
        const auto m = static_cast<int32_t>(seeds.size());
        std::vector<int32_t> doubled;
        for (size_t i = 0; i < seeds.size(); ++i) {
            const int32_t s = seeds[i];
            const int32_t partner = 2 * m + 1 - s;
            doubled.push_back(i % 2 == 0 ? s : partner);
            doubled.push_back(i % 2 == 0 ? partner : s);
        }
        seeds = doubled;
    }
    return seeds;
}

class GenerationFixture : public ::testing::Test {
protected:
    GenerationFixture() {
        for (int32_t n = 4; n <= 64; n *= 2)
            t.TemplateTable[n] = StandardSeeding(n);
    }

    // A singles event with `teams` complete teams seeded 1..teams in entry order.
    Event& singlesEvent(int32_t teams, const std::string& name = "Open Singles") {
        Event& event = t.AddEvent(name, t.StartDate, 0, 0, Event::MensSingles);
        for (int32_t i = 1; i <= teams; ++i) {
            const Player& player = t.AddPlayer("P" + std::to_string(i), name);
            event.AddTeam(0, player.PlayerID, 0).AutoRank = i;
        }
        return event;
    }

    Team& seed(const Event& event, int32_t rank) { return *event.FindTeamByAutoRank(rank); }
    int32_t seedID(const Event& event, int32_t rank) { return seed(event, rank).TeamID; }

    void generate(Event& event) {
        EventGenerator generator(t, prompts, memory);
        ASSERT_TRUE(generator.GenerateEvent(event, true));
    }

    // Round-0 matches that hold a team or a feeder: the ones that will be played.
    static std::vector<const Match*> live(const Draw& draw, int32_t round) {
        std::vector<const Match*> result;
        for (const Match& m : draw.Matches) {
            if (m.Round == round && !m.ThirdPlaceMatch &&
                (m.Team1ID || m.Team2ID || m.FeederMatch1ID || m.FeederMatch2ID))
                result.push_back(&m);
        }
        return result;
    }

    FixedClock clock{DateTime::FromCalendar(2027, 6, 5, 9)};
    ScopedClock scoped{clock};
    Tournament t;
    ScriptedGenerationPrompts prompts;
    MissingPartnerMemory memory;
};

} // namespace mw::test
