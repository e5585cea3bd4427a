/*
 * Tests for the event generator, which validates an event's draws and teams and then builds their
 * matches. The shared generation fixture supplies the tournament, singles events, a scripted
 * prompt object and the memory object handed to each generator. Validation refusals come back as
 * thrown Error messages. The prompt object records the questions, warnings, messages and undo
 * captions the user would see. Generation is checked through match numbering, feeder links, the
 * generated-draw snapshot and saved entry rounds.
 */
#include "model/Error.h"
#include "unit/generation/GenerationFixture.h"

#include <map>
#include <tuple>

namespace mw::test {
namespace {

class EventGeneratorTest : public GenerationFixture {
protected:
    // Builds a new generator for each call, so anything remembered between calls must live in the
    // prompts or memory objects. Returns an empty string when validation passes.
    std::string validationFailure(Event& event, bool ask = true) {
        EventGenerator generator(t, prompts, memory);
        try {
            generator.ValidateEvent(event, ask);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }

    Event& doublesEvent(int32_t completeTeams) {
        Event& event = t.AddEvent("Mixed", t.StartDate, 0, 0, Event::MixedDoubles);
        for (int32_t i = 1; i <= completeTeams; ++i) {
            const int32_t a = t.AddPlayer("A" + std::to_string(i), "Pair").PlayerID;
            const int32_t b = t.AddPlayer("B" + std::to_string(i), "Pair").PlayerID;
            // Every pair is complete, and seed i is set directly on its team.
            event.AddTeam(0, a, b).AutoRank = i;
        }
        event.AddDraw("Main", 0, 0, Draw::KnockOut);
        return event;
    }
};

TEST_F(EventGeneratorTest, ValidationRefusesWithTheUsersMessage) {
    Event& noDraws = singlesEvent(4, "No Draws");
    EXPECT_EQ(validationFailure(noDraws), "Please add a draw to event (No Draws)");

    Event& twins = singlesEvent(4, "Twins");
    // Plate and Shield both hang off Main at knock-out round 1, which is the clash reported. Bowl
    // at round 2 does not clash.
    const int32_t main = twins.AddDraw("Main", 0, 0, Draw::KnockOut).DrawID;
    twins.AddDraw("Plate", 1, main, Draw::KnockOut);
    twins.AddDraw("Bowl", 2, main, Draw::KnockOut);
    twins.AddDraw("Shield", 1, main, Draw::KnockOut);
    EXPECT_EQ(validationFailure(twins),
              "Draw:Shield and Draw:Plate have the same parent draw and same knock out "
              "round in event (Twins)\nPlease change this before generating");

    Event& twoMains = singlesEvent(4, "Two Mains");
    twoMains.AddDraw("A", 0, 0, Draw::KnockOut);
    twoMains.AddDraw("B", 1, 0, Draw::KnockOut);
    EXPECT_EQ(validationFailure(twoMains),
              "There are to many main draws in event (Two Mains) please make sure "
              "only one draw has no parent.");
    // With asking turned off, two parentless draws are not refused, and the first one is returned
    // as the main draw.
    EXPECT_EQ(&EventGenerator(t, prompts, memory).ValidateEvent(twoMains, false), &twoMains.Draws[0])
        << "without asking the first main draw wins";

    Event& orphans = singlesEvent(4, "Orphans");
    // Parent ID 7 names no draw in this event, yet the draw still counts as having a parent, so no
    // main draw exists.
    orphans.AddDraw("A", 1, 7, Draw::KnockOut);
    EXPECT_EQ(validationFailure(orphans), "Event (Orphans) has no main draw: every draw has a parent draw. "
                                          "Please make one draw the main draw.");
}

TEST_F(EventGeneratorTest, MissingPartnerQuestionIsRememberedWhenTheBoxIsTicked) {
    Event& event = doublesEvent(3);
    const int32_t alone = t.AddPlayer("Ann", "Lee").PlayerID;
    // The first player slot is empty, and the question names the player who is present.
    event.AddTeam(0, 0, alone);

    EXPECT_EQ(validationFailure(event), "Stopping because of missing player.");
    ASSERT_EQ(prompts.Questions.size(), 1u);
    EXPECT_EQ(prompts.Questions[0],
              "Player (Ann Lee) is missing a partner in event (Mixed) continue anyways?");

    // Yes with the don't-show box ticked is stored. The next call asks nothing and goes on even
    // though the live answer is now No.
    prompts.PartnerAnswer = true;
    prompts.PartnerDontShowAgain = true;
    EXPECT_EQ(validationFailure(event), "");
    prompts.PartnerAnswer = false;
    EXPECT_EQ(validationFailure(event), "") << "the remembered Yes is used without asking";
    EXPECT_EQ(prompts.Questions.size(), 2u);
}

TEST_F(EventGeneratorTest, EmptyTeamsAreRemovedAndSmallEventsAreSkipped) {
    Event& event = singlesEvent(3);
    event.AddDraw("Main", 0, 0, Draw::KnockOut);
    // A team with no players is removed during validation, leaving the three real ones.
    event.AddTeam(0, 0, 0);
    EXPECT_EQ(validationFailure(event), "");
    EXPECT_EQ(event.Teams.size(), 3u);

    Event& single = singlesEvent(1, "Lonely");
    Draw& draw = single.AddDraw("Main", 0, 0, Draw::KnockOut);
    // With one team, generation is skipped, so the old match 99 stays.
    draw.Matches.Add(std::make_unique<Match>(draw, 99, 0, 0));
    generate(single);
    EXPECT_EQ(draw.Matches.size(), 1u) << "an event with one team keeps its old matches";
}

TEST_F(EventGeneratorTest, DoublesWithOneCompleteTeamWarnsAndBuildsNothing) {
    Event& event = doublesEvent(1);
    // The Yes answer lets the half team through validation, but it is not counted, so the draw has
    // one team and is skipped with a warning.
    event.AddTeam(0, t.AddPlayer("Solo", "Player").PlayerID, 0);
    prompts.PartnerAnswer = true;
    prompts.WarningDontShowAgain = true;
    generate(event);
    EXPECT_TRUE(event.Draws[0].Matches.empty());
    ASSERT_EQ(prompts.Warnings.size(), 1u);
    EXPECT_EQ(prompts.Warnings[0], "Draw: Mixed Main has 1 teams and will not be generated.");
}

TEST_F(EventGeneratorTest, CancelledSeedingLeavesTheEventAsItWas) {
    Event& event = singlesEvent(4);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    generate(event);
    const int32_t firstNumber = draw.Matches[0].MatchID;
    // A ranking callback that returns false cancels generation, and the event keeps the match
    // numbers of its first generation.
    prompts.Rank = [](Event&) { return false; };
    EventGenerator generator(t, prompts, memory);
    EXPECT_FALSE(generator.GenerateEvent(event, true));
    EXPECT_EQ(draw.Matches[0].MatchID, firstNumber);
}

TEST_F(EventGeneratorTest, GenerateAllRenumbersInOrderAndFeedersFollow) {
    Event& first = singlesEvent(5, "First");
    const int32_t main = first.AddDraw("Main", 0, 0, Draw::KnockOut).DrawID;
    first.AddDraw("Plate", 1, main, Draw::KnockOut);
    Event& second = singlesEvent(4, "Second");
    second.AddDraw("Group", 0, 0, Draw::RoundRobin);
    // Stale matches with high numbers are thrown away by the rebuild.
    Draw& stale = second.Draws[0];
    // Number 500 would break the 1..N sequence below if it survived the rebuild.
    stale.Matches.Add(std::make_unique<Match>(stale, 500, 0, 0));

    EventGenerator generator(t, prompts, memory);
    ASSERT_TRUE(generator.GenerateAllEvents()) << (prompts.Messages.empty() ? "" : prompts.Messages[0]);
    EXPECT_EQ(prompts.UndoCaptions, std::vector<std::string>{"Generate Tournament"});

    // Numbers run 1..N in event, draw, match order; every feeder names a match of the same event.
    int32_t expected = 1;
    for (const Event& event : t.Events) {
        std::map<int32_t, const Match*> byNumber;
        for (const Draw& draw : event.Draws) {
            for (const Match& m : draw.Matches) {
                EXPECT_EQ(m.MatchID, expected++);
                byNumber[m.MatchID] = &m;
            }
        }
        for (const Draw& draw : event.Draws) {
            for (const Match& m : draw.Matches) {
                for (const int32_t feeder : {m.FeederMatch1ID, m.FeederMatch2ID}) {
                    if (feeder != 0) {
                        EXPECT_TRUE(byNumber.count(feeder)) << "match " << m.MatchID << " feeder " << feeder;
                    }
                }
            }
        }
        // Within a draw a winner link still runs from round r to round r + 1.
        for (const Draw& draw : event.Draws) {
            // Only main knock-out draws are checked. Their first feeder of a match at position p
            // is at position 2p one round earlier, for example round 1 position 1 is fed by round
            // 0 position 2.
            if (draw.ParentDrawID != 0 || draw.DrawType != Draw::KnockOut)
                continue;
            for (const Match& m : draw.Matches) {
                if (m.Round > 0 && m.FeederMatch1ID != 0) {
                    EXPECT_EQ(byNumber[m.FeederMatch1ID]->Round, m.Round - 1);
                    EXPECT_EQ(byNumber[m.FeederMatch1ID]->Position, 2 * m.Position);
                }
            }
        }
        // The snapshot mirrors the draws and the entry rounds are saved.
        ASSERT_EQ(event.GeneratedDraws.size(), event.Draws.size());
        for (size_t d = 0; d < event.Draws.size(); ++d)
            EXPECT_EQ(event.GeneratedDraws[d].Matches.size(), event.Draws[d].Matches.size());
        for (const Team& team : event.Teams)
            EXPECT_EQ(team.SavedEntryRound, team.EntryRound);
        EXPECT_TRUE(event.Exceptions.empty());
    }
}

TEST_F(EventGeneratorTest, OneEventIsNumberedAboveTheRestOfTheTournament) {
    Event& first = singlesEvent(8, "First");
    first.AddDraw("Main", 0, 0, Draw::KnockOut);
    Event& second = singlesEvent(4, "Second");
    second.AddDraw("Main", 0, 0, Draw::KnockOut);
    EventGenerator generator(t, prompts, memory);
    ASSERT_TRUE(generator.GenerateAllEvents());
    // First has 7 matches numbered 1 to 7 and Second has 3 numbered 8 to 10, so highest is 10 and
    // First's regenerated matches start at 11.
    const int32_t highest = t.NextMatchID() - 1;

    // The draw exception recorded on First must be cleared by regenerating it.
    first.SetDrawException(1, first.Teams[0].TeamID, "6-0");
    ASSERT_TRUE(generator.GenerateOneEvent(first));
    EXPECT_EQ(prompts.UndoCaptions.back(), "Generate Event");
    EXPECT_EQ(first.Draws[0].Matches[0].MatchID, highest + 1);
    EXPECT_EQ(second.Draws[0].Matches[0].MatchID, 8) << "other events keep their numbers";
    EXPECT_TRUE(first.Exceptions.empty());
    EXPECT_EQ(first.GeneratedDraws[0].Matches[0].MatchID, highest + 1);
}

TEST_F(EventGeneratorTest, CommandsStopOnRefusalsAndShowFailures) {
    EventGenerator generator(t, prompts, memory);
    // With no events at all, the command is refused with a message.
    EXPECT_FALSE(generator.GenerateAllEvents());
    EXPECT_EQ(prompts.Messages.back(), "You must have at least one event and one draw to generate event.");

    Event& event = singlesEvent(4);
    Draw& draw = event.AddDraw("Main", 0, 0, Draw::KnockOut);
    // Declining the confirmation stops before any match is built.
    prompts.ConfirmAnswer = false;
    EXPECT_FALSE(generator.GenerateAllEvents());
    EXPECT_TRUE(draw.Matches.empty());

    prompts.ConfirmAnswer = true;
    // Without a size-4 template generation fails, and the one-event and all-events commands show
    // the error with different prefixes.
    t.TemplateTable.erase(4);
    EXPECT_FALSE(generator.GenerateOneEvent(event));
    EXPECT_EQ(prompts.Messages.back().rfind("Error: The draw generation template file does not support", 0),
              0u);
    EXPECT_FALSE(generator.GenerateAllEvents());
    EXPECT_EQ(prompts.Messages.back().rfind("Error Generating: The draw generation template", 0), 0u);
}

} // namespace
} // namespace mw::test
