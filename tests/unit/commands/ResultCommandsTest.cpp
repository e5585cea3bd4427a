/*
 * Checks the result commands of a draw through scripted edit prompts, which replay set answers and
 * record every question, message, rights check, undo label and outcome. The fixture generates an
 * event with a six-entrant main draw and a knock-out Plate below it, and keeps a pointer to the
 * event so tests reach Draws[0] and Draws[1]. Tests set winners, reset matches, choose draw
 * winners, and change match slots and start times. They also edit scores, then check both what the
 * user was asked and what the match holds, often again after ReplayResults to show that a manual
 * change lasts.
 */
#include "commands/ResultCommands.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "results/ChangeResult.h"
#include "unit/results/ResultFixture.h"

namespace mw::test {
namespace {

using namespace ResultCommands;

class ResultCommandsTest : public ResultFixture {
protected:
    ResultCommandsTest() {
        // Draws are added in order, so the main draw is Draws[0] and Plate is Draws[1].
        Event& e = eventWithMain(6);
        subDraw(e, "Plate", 1, Draw::KnockOut);
        generate(e);
        event = &e;
    }
    Draw& main() { return event->Draws[0]; }
    // Every call goes through the DrawSetWinner right and the fixture's prompts. The default score
    // keeps the no-score question out of tests that do not want it.
    bool setWinner(int32_t matchID, std::optional<int32_t> team, const std::string& score = "6-3") {
        return SetWinner(*event, matchID, team, score, &Security::DrawSetWinner, edit);
    }

    Event* event = nullptr;
    ScriptedEditPrompts edit;
};

TEST_F(ResultCommandsTest, SetWinnerAsksWhatTheWindowAsks) {
    const Match& ready = at(main(), 0, 1);
    const int32_t id = ready.MatchID;
    const int32_t team = ready.Team1ID;
    struct Case {
        std::string name;
        bool right;
        std::optional<int32_t> winner;
        std::string score;
        std::deque<bool> answers;
        bool applied;
        std::vector<std::string> questions, messages;
    };
    const std::string noScore = "No score has been entered are you sure you still want to set the winner?";
    // A refused right, or a winner that is missing or not in the match, stops the command before
    // any question. An empty score asks once and the scripted answer decides.
    const std::vector<Case> cases = {
        {"right refused", false, team, "6-3", {}, false, {}, {}},
        {"nothing chosen", true, std::nullopt, "6-3", {}, false, {}, {"Please select a winner first."}},
        {"a team not in the match",
         true,
         seedID(*event, 1),
         "6-3",
         {},
         false,
         {},
         {"Please select a winner first."}},
        {"no score, No", true, team, "", {false}, false, {noScore}, {}},
        {"no score, Yes", true, team, "", {true}, true, {noScore}, {}},
        {"with a score", true, team, "6-3", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh prompts per case, so the recorded questions and messages belong to this case
        // alone.
        ScriptedEditPrompts prompts;
        prompts.RightGranted = c.right;
        prompts.Answers = c.answers;
        EXPECT_EQ(SetWinner(*event, id, c.winner, c.score, &Security::DrawSetWinner, prompts), c.applied);
        EXPECT_EQ(prompts.Questions, c.questions);
        EXPECT_EQ(prompts.Messages, c.messages);
        // The right is checked exactly once in every case, even when nothing is applied.
        EXPECT_EQ(prompts.RightsChecked, (std::vector<int32_t Security::*>{&Security::DrawSetWinner}));
        EXPECT_EQ(event->FindMatch(id)->WinnerTeamID, c.applied ? team : 0);
        EXPECT_EQ(prompts.UndoLabels,
                  c.applied ? std::vector<std::string>{"Set Winner Match #" + std::to_string(id)}
                            : std::vector<std::string>{});
        // Clears the winner again so the next case starts from the same undecided match.
        if (c.applied)
            ChangeResult(*event, id, 0);
    }
}

TEST_F(ResultCommandsTest, LoneTeamIsConfirmedAndAChangeGoesThroughTheReplay) {
    // This match waits with one team in it, so setting a winner first asks about the lone team.
    const Match& waiting = at(main(), 1, 0);
    const int32_t id = waiting.MatchID;
    const int32_t top = waiting.Team1ID;
    // The one scripted No declines the lone-team question; with the script used up, the repeat
    // call below goes through.
    edit.Answers = {false};
    EXPECT_FALSE(setWinner(id, top));
    EXPECT_EQ(edit.Questions,
              (std::vector<std::string>{
                  "There is currently only 1 team are you sure you want to assign a winner?"}));
    EXPECT_TRUE(setWinner(id, top));
    EXPECT_EQ(event->FindMatch(id)->WinnerTeamID, top);

    const int32_t first = at(main(), 0, 1).MatchID;
    // The first-round match is decided one way and then the other.
    ASSERT_TRUE(setWinner(first, at(main(), 0, 1).Team1ID, "6-1 6-1"));
    // A different winner on a decided match is recorded as a reset and replaces both the winner
    // and the score.
    ASSERT_TRUE(setWinner(first, at(main(), 0, 1).Team2ID, "1-6 1-6"));
    EXPECT_EQ(edit.UndoLabels.back(), "Reset Winner Match #" + std::to_string(first));
    EXPECT_EQ(event->FindMatch(first)->WinnerTeamID, at(main(), 0, 1).Team2ID);
    EXPECT_EQ(event->FindMatch(first)->Scores, "1-6 1-6");
}

// A change that takes later results with it names them and asks; once made, the status line names them.
TEST_F(ResultCommandsTest, AChangeThatUndoesLaterResultsNamesThemFirst) {
    const Match& first = at(main(), 0, 1);
    const int32_t firstID = first.MatchID;
    const int32_t winner = first.Team1ID;
    const int32_t other = first.Team2ID;
    // The first-round match is won, then the round-1 match its winner moves into, so a later
    // change to the first match has a result to take away.
    ASSERT_TRUE(setWinner(firstID, winner, "6-1 6-1"));
    const Match* next = main().Matches.FindFirst(
        [&](const Match& m) { return m.Round == 1 && (m.Team1ID == winner || m.Team2ID == winner); });
    ASSERT_NE(next, nullptr);
    const int32_t nextID = next->MatchID;
    ASSERT_TRUE(setWinner(nextID, winner, "6-2 6-2"));
    // Only the start of the question and the winner-and-score part are pinned; the text between
    // them is not checked.
    const std::string asked = "Changing the winner of match #" + std::to_string(firstID) +
                              " takes away these results played after it:\n#" + std::to_string(nextID) + " ";
    const std::string won = ", won by " + event->TeamDisplayNameByID(winner, false) +
                            " 6-2 6-2\n\nDo you want to change the winner?";

    // Empties both the recorded prompts and the script, so only the answers set next apply.
    edit = {};
    edit.Answers = {false};
    // Declining leaves the later result standing and adds no undo step.
    EXPECT_FALSE(setWinner(firstID, other, "1-6 1-6"));
    ASSERT_EQ(edit.Questions.size(), 1u);
    EXPECT_EQ(edit.Questions[0].rfind(asked, 0), 0u) << edit.Questions[0];
    EXPECT_NE(edit.Questions[0].find(won), std::string::npos) << edit.Questions[0];
    EXPECT_TRUE(edit.UndoLabels.empty());
    EXPECT_EQ(event->FindMatch(nextID)->WinnerTeamID, winner);

    // With no answer scripted the change is made; the later match loses its winner and the outcome
    // line names it.
    EXPECT_TRUE(setWinner(firstID, other, "1-6 1-6"));
    EXPECT_EQ(event->FindMatch(nextID)->WinnerTeamID, 0);
    EXPECT_EQ(edit.Outcomes,
              std::vector<std::string>{"Results that no longer stand: #" + std::to_string(nextID)});

    // A reset names what it takes with it too.
    ASSERT_TRUE(setWinner(nextID, other, "6-0 6-0"));
    edit = {};
    // No answers are scripted here, so the reset goes through and the question lists the later
    // match first.
    EXPECT_TRUE(ResetMatch(*event, firstID, &Security::DrawSetWinner, edit));
    ASSERT_EQ(edit.Questions.size(), 1u);
    EXPECT_EQ(
        edit.Questions[0].rfind("Are you sure you want to reset this match and all dependent matches?\n\n"
                                "These results will no longer stand:\n#" +
                                    std::to_string(nextID) + " ",
                                0),
        0u)
        << edit.Questions[0];
    EXPECT_EQ(edit.Outcomes,
              std::vector<std::string>{"Results that no longer stand: #" + std::to_string(nextID)});
}

TEST_F(ResultCommandsTest, ResetMatchIsConfirmedAndClearsTheScore) {
    Match& played = at(main(), 0, 1);
    const int32_t id = played.MatchID;
    ASSERT_TRUE(setWinner(id, played.Team2ID));
    // No first, then Yes, for the two resets below.
    edit.Answers = {false, true};
    EXPECT_FALSE(ResetMatch(*event, id, &Security::DrawSetWinner, edit));
    EXPECT_NE(event->FindMatch(id)->WinnerTeamID, 0);
    EXPECT_TRUE(ResetMatch(*event, id, &Security::DrawSetWinner, edit));
    EXPECT_EQ(edit.Questions.back(), "Are you sure you want to reset this match and all dependent matches?");
    EXPECT_EQ(edit.UndoLabels.back(), "Reset Match #" + std::to_string(id));
    EXPECT_EQ(event->FindMatch(id)->WinnerTeamID, 0);
    EXPECT_EQ(event->FindMatch(id)->Scores, "");
    EXPECT_TRUE(event->Exceptions.empty());
    // The reset winner had gone on to the next round's match; the reset empties that slot again.
    EXPECT_EQ(at(main(), 1, 0).Team2ID, 0);
}

TEST_F(ResultCommandsTest, DrawWinnerIsSetOnlyWhenConfirmed) {
    Draw& plate = event->Draws[1];
    // No, then Yes: only the second call sets the draw winner.
    edit.Answers = {false, true};
    EXPECT_FALSE(ChooseDrawWinner(plate, seedID(*event, 3), edit));
    EXPECT_EQ(plate.WinnerTeamID, 0);
    EXPECT_TRUE(ChooseDrawWinner(plate, seedID(*event, 3), edit));
    EXPECT_EQ(plate.WinnerTeamID, seedID(*event, 3));
    EXPECT_EQ(edit.Questions.back(), "Are you sure you want to set the winner of this draw?");
}

TEST_F(ResultCommandsTest, SlotChoicesOfferTeamsAndTheMatchesOfTheDrawAndItsParent) {
    // The Plate's choices are Not Assigned, then each event team in order, then a From entry for
    // every match of the Plate and of the main draw above it.
    const std::vector<SlotChoice> choices = SlotChoices(event->Draws[1]);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0].Caption, "Not Assigned");
    EXPECT_EQ(choices[1].What, SlotChoice::Kind::Team);
    EXPECT_EQ(choices[1].Caption, event->TeamDisplayName(&event->Teams[0], false));
    const auto from = [&](int32_t number) {
        return std::any_of(choices.begin(), choices.end(), [&](const SlotChoice& c) {
            return c.Caption == "From (" + std::to_string(number) + ")";
        });
    };
    EXPECT_TRUE(from(event->Draws[1].Matches[0].MatchID));
    EXPECT_TRUE(from(at(main(), 0, 0).MatchID));
    EXPECT_EQ(choices.size(),
              1 + event->Teams.size() + event->Draws[1].Matches.size() + main().Matches.size());
}

TEST_F(ResultCommandsTest, ManualSlotChangesSurviveAReplay) {
    // Helpers to build each choice; their captions are left empty because ChangeSlot is given the
    // kind and ID.
    const SlotChoice notAssigned{SlotChoice::Kind::NotAssigned, 0, "Not Assigned"};
    const auto team = [&](int32_t rank) {
        return SlotChoice{SlotChoice::Kind::Team, seedID(*event, rank), ""};
    };
    const auto from = [&](const Match& m) { return SlotChoice{SlotChoice::Kind::FromMatch, m.MatchID, ""}; };
    const Match& feederA = at(main(), 0, 1);
    const Match& feederB = at(main(), 0, 2);
    struct Case {
        std::string name;
        std::vector<std::pair<Slot, SlotChoice>> steps;
        int32_t team1, team2, feeder1, feeder2;
    };
    // The round-1 match holds seed 1 (team 1, still linked to its emptied bye match) and waits for
    // feederA's winner (feeder 2).
    const int32_t top = seedID(*event, 1);
    const int32_t bye = at(main(), 0, 0).MatchID;
    const int32_t a = feederA.MatchID;
    // Traced from that start: seed 6 for slot 1 replaces seed 1 and keeps both feeders, and seed 1
    // put in slot 2 moves across. feederB for slot 1 also clears the team, while feederA for slot
    // 1 swaps the feeders. Not Assigned on slot 2, which has no team, drops feederA. On slot 1,
    // Not Assigned first clears seed 1 and only a second time drops the bye link.
    const std::vector<Case> cases = {
        {"team chosen", {{Slot::Team1, team(6)}}, seedID(*event, 6), 0, bye, a},
        {"team already on the other side swaps", {{Slot::Team2, team(1)}}, 0, top, bye, a},
        {"feeder chosen clears the team", {{Slot::Team1, from(feederB)}}, 0, 0, feederB.MatchID, a},
        {"feeder of the other side swaps", {{Slot::Team1, from(feederA)}}, top, 0, a, bye},
        {"not assigned drops a feeder with no team", {{Slot::Team2, notAssigned}}, top, 0, bye, 0},
        {"not assigned clears a team first", {{Slot::Team1, notAssigned}}, 0, 0, bye, a},
        {"not assigned twice unlinks", {{Slot::Team1, notAssigned}, {Slot::Team1, notAssigned}}, 0, 0, 0, a},
    };
    const int32_t id = at(main(), 1, 0).MatchID;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on its own copy of the event, so no case sees another's changes.
        Event copy(*event, t);
        ScriptedEditPrompts prompts;
        for (const auto& [slot, choice] : c.steps)
            ASSERT_TRUE(ChangeSlot(copy, id, slot, choice, prompts));
        // The match is undecided, so no change here needs confirming.
        EXPECT_TRUE(prompts.Questions.empty());
        // Pass 0 checks the change itself and pass 1 checks it again after a replay, so the replay
        // must keep the manual slots.
        for (int pass = 0; pass < 2; ++pass) {
            const Match& m = *copy.FindMatch(id);
            EXPECT_EQ(m.Team1ID, c.team1) << "pass " << pass;
            EXPECT_EQ(m.Team2ID, c.team2) << "pass " << pass;
            EXPECT_EQ(m.FeederMatch1ID, c.feeder1) << "pass " << pass;
            EXPECT_EQ(m.FeederMatch2ID, c.feeder2) << "pass " << pass;
            ReplayResults(copy);
        }
        // The label comes from the slot of the first step.
        EXPECT_EQ(prompts.UndoLabels.front(),
                  "Match #" + std::to_string(id) +
                      (c.steps[0].first == Slot::Team1 ? " Team 1 Update" : " Team 2 Update"));
    }
}

TEST_F(ResultCommandsTest, ManualChangeOfADecidedMatchResetsItAndItsDependants) {
    Match& first = at(main(), 0, 1);
    const int32_t id = first.MatchID;
    const int32_t newcomer = seedID(*event, 6);
    ASSERT_TRUE(setWinner(id, first.Team2ID));
    // No to the reset question leaves the decided match untouched.
    edit.Answers = {false};
    const SlotChoice choice{SlotChoice::Kind::Team, newcomer, ""};
    EXPECT_FALSE(ChangeSlot(*event, id, Slot::Team1, choice, edit));
    EXPECT_NE(event->FindMatch(id)->WinnerTeamID, 0);
    EXPECT_EQ(edit.Questions.back(), "This will reset the match and clear the winner and score.\r\nAre you "
                                     "sure you want to reset this match?");

    edit.Answers = {true};
    EXPECT_TRUE(ChangeSlot(*event, id, Slot::Team1, choice, edit));
    const Match& changed = *event->FindMatch(id);
    EXPECT_EQ(changed.Team1ID, newcomer);
    EXPECT_EQ(changed.WinnerTeamID, 0);
    EXPECT_EQ(changed.Scores, "");
    EXPECT_EQ(at(main(), 1, 0).Team2ID, 0) << "the old winner leaves the next match";
    EXPECT_EQ(record(*event, id), nullptr);
    // The newcomer now enters at the round of the match it was placed in, in both entry-round
    // fields.
    EXPECT_EQ(event->FindTeam(newcomer)->EntryRound, changed.Round);
    EXPECT_EQ(event->FindTeam(newcomer)->SavedEntryRound, changed.Round);
}

TEST_F(ResultCommandsTest, StartTimeFollowsWhetherTheMatchCanBePlayed) {
    Match& bye = at(main(), 0, 0); // emptied at generation: no teams, no feeders, no start time
    ASSERT_EQ(bye.StartTime, DateTime());
    const int32_t id = bye.MatchID;
    // Giving the empty match a team makes it playable, and its start becomes the event's start
    // date.
    ASSERT_TRUE(ChangeSlot(*event, id, Slot::Team2, {SlotChoice::Kind::Team, seedID(*event, 6), ""}, edit));
    EXPECT_EQ(event->FindMatch(id)->StartTime, event->StartDate);
    // Marked as scheduled by hand so the next step shows that emptying the match clears that flag
    // too.
    event->FindMatch(id)->ManuallyScheduled = true;
    ASSERT_TRUE(ChangeSlot(*event, id, Slot::Team2, {SlotChoice::Kind::NotAssigned, 0, ""}, edit));
    EXPECT_EQ(event->FindMatch(id)->StartTime, DateTime());
    EXPECT_FALSE(event->FindMatch(id)->ManuallyScheduled);

    // A time typed on the draw makes the match scheduled by hand, so it shows that time.
    Match& ready = at(main(), 0, 1);
    ASSERT_FALSE(ready.HasScheduledStart());
    // Three hours after the event start; the command marks the match as scheduled by hand and
    // records its own undo label.
    ChangeStartTime(ready, event->StartDate.AddHours(3), edit);
    EXPECT_TRUE(ready.ManuallyScheduled);
    EXPECT_TRUE(ready.HasScheduledStart());
    EXPECT_EQ(edit.UndoLabels.back(), "Match #" + std::to_string(ready.MatchID) + " Start Time Change");
}

TEST_F(ResultCommandsTest, EditedScoreOfADecidedMatchSurvivesAReplay) {
    Match& played = at(main(), 0, 1);
    const int32_t id = played.MatchID;
    ASSERT_TRUE(setWinner(id, played.Team1ID, "6-4 6-4"));
    // The score is edited without changing the winner, and the replay must not overwrite it.
    EditScore(*event, *event->FindMatch(id), "6-4 7-6", edit);
    ReplayResults(*event);
    EXPECT_EQ(event->FindMatch(id)->Scores, "6-4 7-6");
}

TEST_F(ResultCommandsTest, AFinishedRoundRobinOffersTheFirstOfItsStandingsAsItsWinner) {
    // A second event of three singles entrants with a round-robin Group; main() still names the
    // fixture's knock-out draw.
    Event& e = singlesEvent(3, "Group Singles");
    Draw& group = e.AddDraw("Group", 0, 0, Draw::RoundRobin);
    generate(e);
    EXPECT_EQ(StandingsWinner(main()), std::nullopt) << "a knock-out draw";
    EXPECT_EQ(StandingsWinner(group), std::nullopt) << "nothing played";
    // Entrant 1 wins both of its matches; the last cell decides the group.
    play(at(group, 0, 1), at(group, 0, 1).Team2ID);
    play(at(group, 1, 2), at(group, 1, 2).Team1ID);
    EXPECT_EQ(StandingsWinner(group), std::nullopt) << "one cell still to play";
    // While the standings have no winner, the offer returns false without asking anything.
    ScriptedEditPrompts quiet;
    EXPECT_FALSE(OfferStandingsWinner(group, quiet));
    EXPECT_TRUE(quiet.Questions.empty());
    // With the last cell played, the entrant with two wins leads alone.
    play(at(group, 0, 2), at(group, 0, 2).Team1ID);
    const int32_t leader = at(group, 1, 2).Team1ID;
    EXPECT_EQ(StandingsWinner(group), leader);

    // No, then Yes: the draw winner is set only on the second offer, and the question names the
    // draw and the leader.
    edit.Answers = {false, true};
    EXPECT_FALSE(OfferStandingsWinner(group, edit));
    EXPECT_EQ(group.WinnerTeamID, 0);
    EXPECT_TRUE(OfferStandingsWinner(group, edit));
    EXPECT_EQ(group.WinnerTeamID, leader);
    EXPECT_EQ(edit.Questions.back(), "Every match of Group has been played.\r\nMake " +
                                         e.TeamDisplayNameByID(leader, false) +
                                         ", first in the standings, the winner of the draw?");
    EXPECT_EQ(StandingsWinner(group), std::nullopt) << "the draw has its winner";
}

} // namespace
} // namespace mw::test
