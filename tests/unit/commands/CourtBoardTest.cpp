/*
 * Tests CourtBoard, which puts a venue's matches on its courts, takes them off, sets winners and
 * paints each court's box and menus, together with the SpectatorBoard summary. The fixture, a
 * ResultFixture, has a generated eight-team singles draw and a hall of three differently typed
 * courts; the board shows that hall, and the rest period is 12 minutes. Each command goes through
 * ScriptedEditPrompts, which records the rights checked, questions asked and messages shown; the
 * tests check these and that refused commands change nothing. Assignment ends the players' rest
 * and starts the court timer; removal or a result starts their rest for the tournament's period.
 */
#include "commands/CourtBoard.h"
#include "commands/SpectatorBoard.h"
#include "model/ScriptedEditPrompts.h"
#include "model/Security.h"
#include "scheduling/ScheduleLookups.h"
#include "unit/results/ResultFixture.h"

#include <functional>
#include <tuple>

namespace mw::test {
namespace {

using Rights = std::vector<int32_t Security::*>;

// An eight-team singles draw and a hall with a singles court (1), a court for both (2) and a next
// available court (3); the board shows the hall.
class CourtBoardTest : public ResultFixture {
protected:
    // Courts get ids 1, 2 and 3 in the order they are added, and the tests below address them by
    // those ids.
    CourtBoardTest() {
        Venue& hall = t.AddVenue("Hall", "");
        hall.AddCourt(Court::SinglesOnly);
        hall.AddCourt(Court::SinglesAndDoubles);
        hall.AddCourt(Court::NextAvailable);
        Event& e = eventWithMain(8);
        generate(e);
        event = &e;
        // The venue stays selected from here, so the tests only choose a court.
        board.SelectVenue(hall.VenueID);
        // Removal and results start the players' rest for this many minutes, checked as 12 below.
        t.RestPeriod = 12;
    }

    Draw& main() { return event->Draws[0]; }
    Match& first() { return at(main(), 0, 0); }
    Match& second() { return at(main(), 0, 1); }
    Court& court(int32_t courtID) { return *t.Venues[0].FindCourt(courtID); }
    Player& player(int32_t playerID) { return *t.FindPlayer(playerID); }
    // Zero ids are skipped because they have no player to find.
    std::vector<Player*> players(const Match& match) {
        std::vector<Player*> result;
        for (const int32_t id : MatchPlayers(match)) {
            if (id != 0)
                result.push_back(&player(id));
        }
        return result;
    }
    // Puts a match on a court of the hall directly, as an earlier assignment would have.
    void onCourt(Match& match, int32_t courtID) {
        match.BoardVenueID = t.Venues[0].VenueID;
        match.BoardCourtID = courtID;
        // Only the start time is set; rights, rest and notices stay untouched because the board is
        // bypassed.
        match.CourtStartTime = clock.Now();
    }
    // Every board assignment first selects the court, so each call here sets it.
    bool assign(Match& match, int32_t courtID, AssignFrom from = AssignFrom::Grid) {
        board.SelectCourt(courtID);
        return board.Assign(match.MatchID, from, edit);
    }

    Event* event = nullptr;
    CourtBoard board{t};
    ScriptedEditPrompts edit;
};

TEST_F(CourtBoardTest, AssignPutsTheMatchOnTheCourtAndEndsItsPlayersRest) {
    Match& match = first();
    // These flags are set beforehand to show that assignment clears them.
    match.WaitingForScore = true;
    match.PlayedMinutes = 40;
    for (Player* p : players(match)) {
        // Each player started a 10-minute rest 3 minutes ago; with the clock moved one more
        // minute, 6 minutes remain when the match is assigned.
        p->RestStart = clock.Now().AddMinutes(-3);
        p->RestMinutes = 10;
    }
    clock.Set(clock.Now().AddMinutes(1));

    ASSERT_TRUE(assign(match, 1));

    // A plain assignment checks one right, asks nothing and shows nothing.
    EXPECT_EQ(edit.RightsChecked, Rights{&Security::SchedulerAssignMatch});
    EXPECT_TRUE(edit.Questions.empty());
    EXPECT_TRUE(edit.Messages.empty());
    EXPECT_EQ(match.BoardVenueID, t.Venues[0].VenueID);
    EXPECT_EQ(match.BoardCourtID, 1);
    EXPECT_EQ(court(1).GetMatchOnCourt(), &match);
    EXPECT_FALSE(match.WaitingForScore);
    EXPECT_EQ(match.PlayedMinutes, 0);
    EXPECT_EQ(match.CourtStartTime, clock.Now());
    for (const Player* p : players(match)) {
        // Assignment ends the rest by restarting it now with zero minutes.
        EXPECT_EQ(p->RestStart, clock.Now());
        EXPECT_EQ(p->RestMinutes, 0);
        EXPECT_FALSE(MatchList::IsInRest(*p, clock.Now()));
    }
}

TEST_F(CourtBoardTest, AssignRefusesInOrderAndChangesNothing) {
    const std::string typeQuestion =
        "This match is not the right type for this court.  Assign the match anyways?";
    // Each case gives the right, the court and an arrangement that make Assign refuse, with the
    // exact questions and messages expected.
    struct Case {
        std::string name;
        bool right;
        int32_t courtID;
        // Prepares the copy of the tournament and returns the number of the match to assign.
        std::function<int32_t(Tournament&, Event&)> arrange;
        std::vector<std::string> questions, messages;
    };
    auto firstMatch = [](Tournament&, Event& e) { return e.Draws[0].FindMatchAt(0, 0)->MatchID; };
    // Places a match on a hall court without a start time.
    auto hallCourt = [](Tournament& copy, Match& m, int32_t courtID) {
        m.BoardVenueID = copy.Venues[0].VenueID;
        m.BoardCourtID = courtID;
    };
    const std::vector<Case> cases = {
        {"right refused", false, 1, firstMatch, {}, {}},
        {"no court selected", true, 0, firstMatch, {}, {"Please select a court first"}},
        {"court taken",
         true,
         1,
         [&](Tournament& copy, Event& e) {
             // The neighbouring first-round match holds court 1.
             hallCourt(copy, *e.Draws[0].FindMatchAt(0, 1), 1);
             return e.Draws[0].FindMatchAt(0, 0)->MatchID;
         },
         {},
         {"There is already a match on that court."}},
        {"no match selected",
         true,
         1,
         [](Tournament&, Event&) { return 0; },
         {},
         {"Please select a match to assign."}},
        {"wrong court type, No",
         true,
         1,
         [](Tournament&, Event& e) {
             // The event type is all the court check reads.
             e.EventType = Event::MensDoubles;
             // A doubles event on the singles-only court asks, and the default answer declines.
             return e.Draws[0].FindMatchAt(0, 0)->MatchID;
         },
         {typeQuestion},
         {}},
        {"teams not known yet",
         true,
         1,
         [](Tournament&, Event& e) { return e.Draws[0].FindMatchAt(1, 0)->MatchID; },
         {},
         {"This match cannot be assigned to a court right now, two teams are needed."}},
        {"a player on another court",
         true,
         1,
         [&](Tournament& copy, Event& e) {
             // The second-round match gets the target's second team plus a team from the
             // neighbouring match and goes on court 2, so one of the target's players is already
             // on a court.
             Match& target = *e.Draws[0].FindMatchAt(0, 0);
             Match& other = *e.Draws[0].FindMatchAt(1, 0);
             other.Team1ID = target.Team2ID;
             other.Team2ID = e.Draws[0].FindMatchAt(0, 1)->Team1ID;
             hallCourt(copy, other, 2);
             return target.MatchID;
         },
         {},
         {"P8 Open Singles is already on a court"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a copy of the fixture's tournament with its own board, so no
        // arrangement leaks into the next.
        Tournament copy(t);
        Event& e = copy.Events[0];
        const int32_t matchID = c.arrange(copy, e);
        CourtBoard b(copy);
        b.SelectVenue(copy.Venues[0].VenueID);
        b.SelectCourt(c.courtID);
        ScriptedEditPrompts prompts;
        prompts.RightGranted = c.right;
        // Any question is declined.
        prompts.DefaultAnswer = false;

        EXPECT_FALSE(b.Assign(matchID, AssignFrom::Grid, prompts));

        // The right is checked exactly once in every case, whether or not it is granted.
        EXPECT_EQ(prompts.RightsChecked, Rights{&Security::SchedulerAssignMatch});
        EXPECT_EQ(prompts.Questions, c.questions);
        EXPECT_EQ(prompts.Messages, c.messages);
        // A match id of 0 finds nothing; otherwise the match must be neither on a court nor timed.
        if (const Match* match = e.FindMatch(matchID)) {
            EXPECT_EQ(match->BoardCourtID, 0);
            EXPECT_EQ(match->CourtStartTime, DateTime());
        }
    }
}

TEST_F(CourtBoardTest, OnlyANextAvailableCourtTakesAnyMatchWithoutAsking) {
    // A mixed doubles event, so only courts that take doubles suit it.
    event->EventType = Event::MixedDoubles;
    struct Case {
        int32_t courtID;
        bool answer;
        bool applied;
        size_t questions;
    };
    // Court 3 (next available) and court 2 take it without asking; court 1 asks, and the answer
    // decides.
    for (const Case& c : {Case{3, false, true, 0}, Case{2, false, true, 0}, Case{1, false, false, 1},
                          Case{1, true, true, 1}}) {
        SCOPED_TRACE("court " + std::to_string(c.courtID));
        Match& match = first();
        // Clears the board fields left by the previous case's assignment.
        match.BoardVenueID = match.BoardCourtID = 0;
        edit = ScriptedEditPrompts();
        edit.DefaultAnswer = c.answer;
        EXPECT_EQ(assign(match, c.courtID), c.applied);
        EXPECT_EQ(edit.Questions.size(), c.questions);
        EXPECT_EQ(match.BoardCourtID, c.applied ? c.courtID : 0);
    }
}

TEST_F(CourtBoardTest, ReassigningFromTheListAsksAndThenSkipsThePlayerChecks) {
    Match& match = second();
    // The match is already on court 1, 25 minutes into play.
    onCourt(match, 1);
    clock.Set(clock.Now().AddMinutes(25));
    match.PlayedMinutes = 25;
    const std::string question = "This match is currently on a court.\nAre you sure you want to re-assign it "
                                 "which will also reset the match length to 0?";

    // Declining the re-assign question leaves the court and the played minutes as they were.
    edit.Answers = {false};
    EXPECT_FALSE(assign(match, 2));
    EXPECT_EQ(match.BoardCourtID, 1);
    EXPECT_EQ(match.PlayedMinutes, 25);

    // One of its players is also in the match on court 3, which the checks of a new assignment refuse.
    first().Team1ID = match.Team1ID;
    onCourt(first(), 3);
    edit.Answers = {true};
    // Once confirmed, the re-assignment skips those checks: no message is shown, and the match
    // moves to court 2 with its minutes reset.
    EXPECT_TRUE(assign(match, 2));
    EXPECT_EQ(edit.Questions, (std::vector<std::string>{question, question}));
    EXPECT_TRUE(edit.Messages.empty());
    EXPECT_EQ(match.BoardCourtID, 2);
    EXPECT_EQ(match.PlayedMinutes, 0);
    EXPECT_EQ(match.CourtStartTime, clock.Now());
    // The old court is freed.
    EXPECT_EQ(court(1).GetMatchOnCourt(), nullptr);
}

TEST_F(CourtBoardTest, MovingBetweenCourtsNeedsBothRightsAndNoQuestion) {
    Match& match = first();
    onCourt(match, 2);
    clock.Set(clock.Now().AddMinutes(7));

    // Dropping the match back on its own court fails without a message and keeps the start time
    // from seven minutes earlier.
    EXPECT_FALSE(assign(match, 2, AssignFrom::Court));
    EXPECT_EQ(match.CourtStartTime, clock.Now().AddMinutes(-7)) << "dropped back onto its own court";
    EXPECT_TRUE(edit.Messages.empty());

    edit = ScriptedEditPrompts();
    EXPECT_TRUE(assign(match, 1, AssignFrom::Court));
    // A move from a court checks the remove right before the assign right.
    EXPECT_EQ(edit.RightsChecked, (Rights{&Security::SchedulerRemoveMatch, &Security::SchedulerAssignMatch}));
    EXPECT_TRUE(edit.Questions.empty());
    EXPECT_TRUE(edit.Messages.empty());
    EXPECT_EQ(match.BoardCourtID, 1);
    EXPECT_EQ(match.CourtStartTime, clock.Now());

    edit = ScriptedEditPrompts();
    edit.RightGranted = false;
    EXPECT_FALSE(assign(match, 3, AssignFrom::Court));
    // A refused remove right stops the move before the assign right is checked.
    EXPECT_EQ(edit.RightsChecked, Rights{&Security::SchedulerRemoveMatch});
    EXPECT_EQ(match.BoardCourtID, 1);
}

TEST_F(CourtBoardTest, RemovingStartsThePlayersRestForTheTournamentsPeriod) {
    for (const RemoveKind kind : {RemoveKind::Remove, RemoveKind::WaitingForScore}) {
        const bool waiting = kind == RemoveKind::WaitingForScore;
        SCOPED_TRACE(waiting ? "waiting for score" : "remove");
        Match& match = first();
        // The flag is set to the opposite of what each kind should leave, so the check below shows
        // that Remove set it.
        match.WaitingForScore = !waiting;
        ASSERT_TRUE(assign(match, 2));
        // Fifty minutes of play pass before removal.
        clock.Set(clock.Now().AddMinutes(50));
        edit = ScriptedEditPrompts();

        ASSERT_TRUE(board.Remove(kind, edit));

        EXPECT_EQ(edit.RightsChecked, Rights{&Security::SchedulerRemoveMatch});
        EXPECT_EQ(match.WaitingForScore, waiting);
        EXPECT_EQ(match.BoardVenueID, 0);
        EXPECT_EQ(match.BoardCourtID, 0);
        EXPECT_EQ(court(2).GetMatchOnCourt(), nullptr);
        for (const Player* p : players(match)) {
            EXPECT_EQ(p->RestStart, clock.Now());
            // Rest lasts the tournament's 12 minutes: still in rest at minute 11, out of it at
            // minute 12.
            EXPECT_EQ(p->RestMinutes, 12);
            EXPECT_TRUE(MatchList::IsInRest(*p, clock.Now().AddMinutes(11)));
            EXPECT_FALSE(MatchList::IsInRest(*p, clock.Now().AddMinutes(12)));
        }
    }
}

TEST_F(CourtBoardTest, RemoveRefusals) {
    // The match on court 2 must survive every refusal.
    onCourt(first(), 2);
    struct Case {
        std::string name;
        bool right;
        int32_t courtID;
        std::vector<std::string> messages;
    };
    // A refused right shows no message; no court and an empty court each show one.
    for (const Case& c :
         {Case{"right refused", false, 2, {}}, Case{"no court", true, 0, {"Please select a court first"}},
          Case{"empty court", true, 1, {"There is no match on that court."}}}) {
        SCOPED_TRACE(c.name);
        ScriptedEditPrompts prompts;
        prompts.RightGranted = c.right;
        board.SelectCourt(c.courtID);
        EXPECT_FALSE(board.Remove(RemoveKind::WaitingForScore, prompts));
        EXPECT_EQ(prompts.Messages, c.messages);
    }
    // None of the refusals took the match off, flagged it or started a rest.
    EXPECT_EQ(first().BoardCourtID, 2);
    EXPECT_FALSE(first().WaitingForScore);
    for (const Player* p : players(first()))
        EXPECT_EQ(p->RestMinutes, 0);
}

TEST_F(CourtBoardTest, SetWinnerClearsWaitingForScoreOnlyWhenTheResultStands) {
    const int32_t id = first().MatchID;
    const int32_t team1 = first().Team1ID;
    const int32_t team2 = first().Team2ID;
    ASSERT_TRUE(assign(first(), 1));
    // The match is taken off its court to wait for its score, so the flag is set before the
    // result.
    ASSERT_TRUE(board.Remove(RemoveKind::WaitingForScore, edit));
    edit = ScriptedEditPrompts();

    // Without a winner the call refuses with a message.
    EXPECT_FALSE(board.SetWinner(id, std::nullopt, "6-3", edit));
    EXPECT_EQ(edit.Messages, std::vector<std::string>{"Please select a winner first."});
    edit.DefaultAnswer = false;
    // An empty score asks for confirmation; declining keeps the flag and records no undo step.
    EXPECT_FALSE(board.SetWinner(id, team1, "", edit));
    EXPECT_EQ(
        edit.Questions,
        std::vector<std::string>{"No score has been entered are you sure you still want to set the winner?"});
    EXPECT_TRUE(first().WaitingForScore);
    EXPECT_TRUE(edit.UndoLabels.empty());

    edit = ScriptedEditPrompts();
    EXPECT_TRUE(board.SetWinner(id, team1, "6-3", edit));
    EXPECT_EQ(edit.RightsChecked, Rights{&Security::SchedulerSetWinner});
    // A first result is labelled as setting the winner, and it clears the waiting flag.
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Set Winner Match #" + std::to_string(id)});
    EXPECT_EQ(event->FindMatch(id)->WinnerTeamID, team1);
    EXPECT_FALSE(event->FindMatch(id)->WaitingForScore);

    // A changed result replaces the match objects; the flag is cleared on the new one.
    event->FindMatch(id)->WaitingForScore = true;
    edit = ScriptedEditPrompts();
    EXPECT_TRUE(board.SetWinner(id, team2, "3-6", edit));
    // Replacing an existing result is labelled as a reset.
    EXPECT_EQ(edit.UndoLabels, std::vector<std::string>{"Reset Winner Match #" + std::to_string(id)});
    EXPECT_EQ(event->FindMatch(id)->WinnerTeamID, team2);
    EXPECT_FALSE(event->FindMatch(id)->WaitingForScore);
}

TEST_F(CourtBoardTest, SetWinnerOfAMatchOnCourtFreesTheCourt) {
    Match& match = first();
    ASSERT_TRUE(assign(match, 3));
    // The player ids are copied before the result is set, so the rest checks below do not read the
    // match afterwards.
    const auto players = MatchPlayers(match);
    EXPECT_TRUE(board.SetWinner(match.MatchID, match.Team2ID, "7-5", edit));
    EXPECT_EQ(court(3).GetMatchOnCourt(), nullptr);
    // A freed court's box reports match id 0.
    EXPECT_EQ(board.Box(court(3)).MatchID, 0);
    // Leaving the court, its players start their rest.
    for (const int32_t id : players) {
        if (const Player* player = t.FindPlayer(id)) {
            EXPECT_EQ(player->RestMinutes, t.RestPeriod);
            EXPECT_TRUE(MatchList::IsInRest(*player, clock.Now()));
        }
    }
}

TEST_F(CourtBoardTest, TheBoxShowsTheRunningMatchAndKeepsPlayedMinutes) {
    Match& match = first();
    match.Notes = "Net low";
    ASSERT_TRUE(assign(match, 1));
    const DateTime start = clock.Now();
    struct Case {
        int64_t seconds;
        std::string elapsed;
        int32_t minutes;
    };
    // Elapsed is hours:minutes:seconds, with hours past 24 kept (90000 seconds gives 25:00:00);
    // played minutes truncate, so 3959 seconds, which is 65 minutes 59 seconds, gives 65.
    for (const Case& c : {Case{0, "00:00:00", 0}, Case{59, "00:00:59", 0}, Case{3723, "01:02:03", 62},
                          Case{3959, "01:05:59", 65}, Case{90000, "25:00:00", 1500}}) {
        clock.Set(start.AddSeconds(c.seconds));
        const CourtBox box = board.Box(court(1));
        EXPECT_EQ(box.Elapsed, c.elapsed);
        // Box updates the match's played minutes as a side effect.
        EXPECT_EQ(match.PlayedMinutes, c.minutes) << c.elapsed;
    }
    const CourtBox box = board.Box(court(1));
    EXPECT_EQ(box.Name, "1");
    EXPECT_EQ(box.TypeLabel, "Singles Court");
    // A court with a running match is filled green.
    EXPECT_EQ(box.Fill, BoardColour::Green);
    EXPECT_EQ(box.Team1, "P1 Open Singles");
    EXPECT_EQ(box.Team2, "P8 Open Singles");
    EXPECT_EQ(box.MatchLine, "ID: " + std::to_string(match.MatchID) + " - Open Singles");
    EXPECT_EQ(box.Notes, "Net low");
    // The hint joins the teams, event and play time with CRLF; the clock is still at 90000
    // seconds.
    EXPECT_EQ(board.Hint(court(1)),
              "P1 Open Singles\r\nVS\r\nP8 Open Singles\r\nEvent: Open Singles\r\nPlay Time: 25:00:00");
    // An empty court has no hint.
    EXPECT_EQ(board.Hint(court(2)), "");
    // The free next-available court is filled light green.
    EXPECT_EQ(board.Box(court(3)).Fill, BoardColour::LightGreen);

    // The whole venue at once paints each court as its own box does.
    const Venue& venue = *court(1).Owner;
    const std::vector<CourtBox> boxes = board.Boxes(venue);
    ASSERT_EQ(boxes.size(), venue.Courts.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const CourtBox one = board.Box(venue.Courts[i]);
        // The two are compared field by field through std::tie over the box's listed fields.
        EXPECT_EQ(std::tie(boxes[i].Name, boxes[i].TypeLabel, boxes[i].Fill, boxes[i].MatchID, boxes[i].Team1,
                           boxes[i].Team2, boxes[i].MatchLine, boxes[i].Elapsed, boxes[i].Notes),
                  std::tie(one.Name, one.TypeLabel, one.Fill, one.MatchID, one.Team1, one.Team2,
                           one.MatchLine, one.Elapsed, one.Notes))
            << i;
    }
}

TEST_F(CourtBoardTest, CourtLabelsAndTheListMenu) {
    std::vector<std::string> labels;
    for (const Court& c : t.Venues[0].Courts)
        labels.push_back(CourtBoard::TypeLabel(c));
    EXPECT_EQ(labels, (std::vector<std::string>{"Singles Court", "Doubles Court", "Next Available Court"}));

    std::vector<std::string> captions;
    for (const CourtMenuEntry& entry : board.CourtMenu())
        captions.push_back(entry.Caption);
    // The menu shortens the next-available label.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"1 (Singles Court)", "2 (Doubles Court)", "3 (Next Available)"}));

    // AssignTo also selects the court it assigns to.
    EXPECT_TRUE(board.AssignTo(board.CourtMenu()[2].CourtID, second().MatchID, edit));
    EXPECT_EQ(second().BoardCourtID, 3);
    EXPECT_EQ(board.SelectedCourtID(), 3);
}

TEST_F(CourtBoardTest, PlayerMenuShowsTheRestLeftInWholeMinutes) {
    Player& p = player(MatchPlayers(first())[0]);
    // Starts a 5-minute rest now.
    CourtBoard::SetRestPeriod(p, 5, edit);
    EXPECT_EQ(p.RestStart, clock.Now());
    const DateTime start = clock.Now();
    struct Case {
        int64_t seconds;
        std::string caption;
    };
    // Minutes left round up: after 150 seconds, 150 seconds remain and show as 3; after 299
    // seconds, 1 second shows as 1; at 300 the suffix is gone.
    for (const Case& c : {Case{0, "P1 Open Singles (5 mins left in rest)"},
                          Case{150, "P1 Open Singles (3 mins left in rest)"},
                          Case{299, "P1 Open Singles (1 mins left in rest)"}, Case{300, "P1 Open Singles"}}) {
        clock.Set(start.AddSeconds(c.seconds));
        EXPECT_EQ(board.PlayerMenuCaption(p), c.caption) << c.seconds;
    }
    t.ShowFullNames = false;
    // A negative period is stored as 0, so the caption carries no rest suffix.
    CourtBoard::SetRestPeriod(p, -4, edit);
    EXPECT_EQ(p.RestMinutes, 0);
    EXPECT_EQ(board.PlayerMenuCaption(p), "P. Open Singles");
}

TEST_F(CourtBoardTest, TheNextReadyMatchGoesOnTheChosenCourt) {
    edit.RightGranted = true;
    // With no court selected, AssignNext returns 0 and shows a message.
    EXPECT_EQ(board.AssignNext(edit), 0);
    EXPECT_EQ(edit.Messages.back(), "Please select a court first");

    board.SelectCourt(1);
    // It returns the id of the match it put on the court.
    const int32_t firstID = board.AssignNext(edit);
    ASSERT_NE(firstID, 0);
    EXPECT_EQ(court(1).GetMatchOnCourt()->MatchID, firstID);
    // An occupied court takes no further match.
    EXPECT_EQ(board.AssignNext(edit), 0);
    EXPECT_EQ(edit.Messages.back(), "There is already a match on that court.");

    // The next court gets another match, never one whose players are on court.
    board.SelectCourt(2);
    const int32_t secondID = board.AssignNext(edit);
    ASSERT_NE(secondID, 0);
    EXPECT_NE(secondID, firstID);

    // With every first-round match on court or taken off waiting for its score, nothing is ready.
    for (Match& match : main().Matches) {
        if (match.Round == 0 && !match.IsOnCourt())
            match.WaitingForScore = true;
    }
    board.SelectCourt(3);
    EXPECT_EQ(board.AssignNext(edit), 0);
    EXPECT_EQ(edit.Messages.back(), "No match is ready to be played on this court now.");
}

TEST_F(CourtBoardTest, TheSpectatorsSeeEachCourtWhatIsNextAndTheLatestResults) {
    // Two results: one played on court and come off an hour ago, one entered without a court later.
    Match& played = first();
    onCourt(played, 1);
    // Played from 90 minutes ago for 30 minutes, it came off 90 - 30 = 60 minutes before the
    // clock; clearing its court fields takes it off before its result.
    played.CourtStartTime = clock.Now().AddMinutes(-90);
    played.PlayedMinutes = 30;
    played.BoardCourtID = played.BoardVenueID = 0;
    play(played, played.Team1ID, "6-2 6-1");
    play(second(), second().Team2ID, "w/o");
    Match& running = at(main(), 0, 2);
    onCourt(running, 1);
    // 65 minutes later, the running match shows 01:05:00.
    clock.Set(clock.Now().AddMinutes(65));

    // The last argument caps the results at one; this local board shadows the fixture's
    // CourtBoard.
    const SpectatorBoard board = SpectatorBoard::Build(t, clock.Now(), 1);
    ASSERT_EQ(board.Courts.size(), 3u);
    // Courts are listed in hall order, so the first line is court 1 with the running match.
    const SpectatorBoard::CourtLine& centre = board.Courts[0];
    EXPECT_EQ(centre.Venue, "Hall");
    EXPECT_EQ(centre.Event, event->Name);
    EXPECT_EQ(centre.Elapsed, "01:05:00");
    EXPECT_FALSE(centre.Team1.empty());
    // A court in use shows no next match.
    EXPECT_TRUE(centre.Next.empty());
    // The free courts show what the queue proposes.
    EXPECT_EQ(board.Courts[1].Next.rfind("Next: ", 0), 0u) << board.Courts[1].Next;
    EXPECT_TRUE(board.Courts[1].Team1.empty());

    ASSERT_EQ(board.Results.size(), 1u) << "only as many as asked for";
    EXPECT_EQ(board.Results[0].Score, "6-2 6-1") << "the match that came off court comes first";
    // Without a cap, both results are listed.
    EXPECT_EQ(SpectatorBoard::Build(t, clock.Now()).Results.size(), 2u);
}

} // namespace
} // namespace mw::test
