/*
 * Most commands here follow one order: the rights check, then the questions to the organiser, then
 * an undo level, then the change through AdvanceWinner, ChangeResult or SetDrawWinner, and a
 * change notice last. The questions come before PushUndo, so a refusal returns before any undo
 * level exists. When a winner changes or a match is reset, ResultsUndoneBy finds the lost results
 * before the change. undoneLines names them in the question and tellUndone reports them
 * afterwards. Hand edits to a slot are made twice: on the live match and on its copy among the
 * event's generated draws.
 */
#include "commands/ResultCommands.h"

#include "model/ChangeNotice.h"
#include "model/EditPrompts.h"
#include "model/Event.h"
#include "model/Security.h"
#include "results/AdvanceWinner.h"
#include "results/ChangeResult.h"
#include "results/Standings.h"
#include "scheduling/MatchList.h"

#include <algorithm>
#include <utility>

namespace mw::ResultCommands {

namespace {

std::string matchLabel(int32_t matchID) {
    return "Match #" + std::to_string(matchID);
}

// "#9 Quarter-Finals: Ann Lee vs. Bob Ray, won by Ann Lee 6-4 6-4", one line per result.
std::string undoneLines(const Event& event, const std::vector<int32_t>& undone) {
    std::string lines;
    for (const int32_t matchID : undone) {
        const Match* match = event.FindMatch(matchID);
        // A match number that the event no longer has is skipped silently.
        if (!match)
            continue;
        // Each line starts with a newline so the block can follow a question's own text directly.
        // The score is added only when one was typed.
        lines += "\n#" + std::to_string(matchID) + " " + MatchList::RoundName(*match) + ": " +
                 event.TeamDisplayNameByID(match->Team1ID, false) + " vs. " +
                 event.TeamDisplayNameByID(match->Team2ID, false) + ", won by " +
                 event.TeamDisplayNameByID(match->WinnerTeamID, false);
        if (!match->Scores.empty())
            lines += " " + match->Scores;
    }
    return lines;
}

// Said in the status line once the change is made, as the command-line tool prints it.
void tellUndone(const std::vector<int32_t>& undone, EditPrompts& prompts) {
    // Nothing is shown when no result was lost. Otherwise the numbers are listed, e.g. undone {9,
    // 12} gives "Results that no longer stand: #9 #12".
    if (undone.empty())
        return;
    std::string text = "Results that no longer stand:";
    for (const int32_t matchID : undone)
        text += " #" + std::to_string(matchID);
    prompts.ShowOutcome(text);
}

// Adds one entry per match of the draw, in the draw's match order, so that a slot can be fed from
// any of them. Match 12 gives "From (12)".
void addFromEntries(const Draw& draw, std::vector<SlotChoice>& choices) {
    for (const Match& match : draw.Matches)
        choices.push_back(
            {SlotChoice::Kind::FromMatch, match.MatchID, "From (" + std::to_string(match.MatchID) + ")"});
}

// The generated copy of a match, which replays start from.
Match* snapshotCopy(const Event& event, int32_t matchID) {
    // Searches each generated draw in turn and returns the first match with this number. It
    // returns null when the snapshot has no such match, and then only the live match is changed.
    for (const Draw& draw : event.GeneratedDraws) {
        if (Match* match = draw.FindMatch(matchID))
            return match;
    }
    return nullptr;
}

// Slot-relative access, so that one set of rules serves both slots.
struct SlotView {
    // These are references into the match. Team and Feeder belong to the chosen slot, OtherTeam
    // and OtherFeeder to the opposite slot, so moving a value between slots is one std::swap.
    int32_t& Team;
    int32_t& OtherTeam;
    int32_t& Feeder;
    int32_t& OtherFeeder;
};

// For Team2 the same four fields are bound with their roles exchanged.
SlotView view(Match& match, Slot slot) {
    if (slot == Slot::Team1)
        return {match.Team1ID, match.Team2ID, match.FeederMatch1ID, match.FeederMatch2ID};
    return {match.Team2ID, match.Team1ID, match.FeederMatch2ID, match.FeederMatch1ID};
}

// The score and winner are always cleared first, because the teams they belonged to may change.
void applyChoice(const Event& event, Match& match, Slot slot, const SlotChoice& choice) {
    const SlotView s = view(match, slot);
    match.Scores.clear();
    match.WinnerTeamID = 0;
    switch (choice.What) {
    case SlotChoice::Kind::Team:
        // A team already in the other slot changes sides instead of appearing twice. With teams 4
        // and 7 and choice 7 for Team1, the match becomes 7 against 4.
        if (s.OtherTeam == choice.ID)
            std::swap(s.Team, s.OtherTeam);
        else
            s.Team = choice.ID;
        break;
    case SlotChoice::Kind::FromMatch:
        // A feeder already used by the other slot is swapped the same way. A new feeder empties
        // this slot's team, and the slot's entry round becomes this match's round in both cases.
        if (s.OtherFeeder == choice.ID) {
            std::swap(s.Feeder, s.OtherFeeder);
        } else {
            s.Feeder = choice.ID;
            s.Team = 0;
        }
        match.SlotEntryRound = match.Round;
        break;
    case SlotChoice::Kind::NotAssigned:
        // Not Assigned clears in two steps. A slot holding team 5 with feeder 12 first loses only
        // the team; chosen again, with the team already 0, it loses feeder 12 too.
        if (s.Team == 0)
            s.Feeder = 0;
        s.Team = 0;
        break;
    }
    // A match left with nothing in either slot loses its start time and manual flag. A match that
    // gains something while it has no time starts on the event's start date and is not marked
    // manual.
    if (match.Team1ID == 0 && match.Team2ID == 0 && match.FeederMatch1ID == 0 && match.FeederMatch2ID == 0) {
        match.StartTime = DateTime();
        match.ManuallyScheduled = false;
    } else if (match.StartTime == DateTime()) {
        match.StartTime = event.StartDate;
        match.ManuallyScheduled = false;
    }
}

} // namespace

std::vector<SlotChoice> SlotChoices(const Draw& draw) {
    // Not Assigned comes first, then every team in the event's order, then this draw's matches.
    // The parent's matches follow only when ParentDrawID names a draw the event still has.
    const Event& event = *draw.Owner;
    std::vector<SlotChoice> choices{{SlotChoice::Kind::NotAssigned, 0, "Not Assigned"}};
    for (const Team& team : event.Teams)
        choices.push_back({SlotChoice::Kind::Team, team.TeamID, event.TeamDisplayName(&team, false)});
    addFromEntries(draw, choices);
    if (const Draw* parent = draw.ParentDrawID != 0 ? event.FindDraw(draw.ParentDrawID) : nullptr)
        addFromEntries(*parent, choices);
    return choices;
}

std::vector<int32_t> WinnerChoices(const Match& match) {
    std::vector<int32_t> teams;
    // Team1 comes before Team2 and empty slots are skipped, so a match with one team gives one
    // choice and an empty match gives none.
    if (match.Team1ID != 0)
        teams.push_back(match.Team1ID);
    if (match.Team2ID != 0)
        teams.push_back(match.Team2ID);
    return teams;
}

bool SetWinner(Event& event, int32_t matchID, std::optional<int32_t> winnerTeamID, const std::string& score,
               int32_t Security::*right, EditPrompts& prompts) {
    // The checks run in order, and the first failure returns false with nothing changed.
    if (!prompts.CheckRight(right))
        return false;
    Match* match = event.FindMatch(matchID);
    if (!match)
        return false;
    const std::vector<int32_t> choices = WinnerChoices(*match);
    // A match without teams has no winner to pick and is refused without a message.
    if (choices.empty())
        return false;
    if (!winnerTeamID || std::find(choices.begin(), choices.end(), *winnerTeamID) == choices.end()) {
        prompts.ShowMessage("Please select a winner first.");
        return false;
    }
    // Both confirmations can come in turn: a lone team with no score asks twice.
    if (choices.size() == 1 &&
        !prompts.AskYesNo("There is currently only 1 team are you sure you want to assign a winner?"))
        return false;
    if (score.empty() &&
        !prompts.AskYesNo("No score has been entered are you sure you still want to set the winner?"))
        return false;
    // A first result advances the winner within the match's own draw. A changed result goes
    // through ChangeResult over the whole event.
    if (match->WinnerTeamID == 0) {
        prompts.PushUndo("Set Winner Match #" + std::to_string(matchID));
        AdvanceWinner(*match->Owner, *match, *winnerTeamID, AdvanceMode::Record, score);
    } else {
        // Later results played from this one go with it: the organiser sees which before they do.
        const std::vector<int32_t> undone = ResultsUndoneBy(event, matchID, *winnerTeamID);
        // The list is taken before ChangeResult removes those results. When it is empty, the
        // change goes ahead without a question.
        if (!undone.empty() &&
            !prompts.AskYesNo("Changing the winner of match #" + std::to_string(matchID) +
                              " takes away these results played after it:" + undoneLines(event, undone) +
                              "\n\nDo you want to change the winner?"))
            return false;
        prompts.PushUndo("Reset Winner Match #" + std::to_string(matchID));
        ChangeResult(event, matchID, *winnerTeamID, score);
        tellUndone(undone, prompts);
    }
    // A result moves teams through every draw of the event.
    prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true));
    return true;
}

bool ResetMatch(Event& event, int32_t matchID, int32_t Security::*right, EditPrompts& prompts) {
    // The match is looked up before the right is checked, so an unknown number returns false
    // before any rights check.
    Match* match = event.FindMatch(matchID);
    if (!match || !prompts.CheckRight(right))
        return false;
    // A winner of 0 asks ResultsUndoneBy what a reset takes away. A non-empty list is added to the
    // confirmation.
    const std::vector<int32_t> undone = ResultsUndoneBy(event, matchID, 0);
    const std::string named = undone.empty()
                                  ? std::string()
                                  : "\n\nThese results will no longer stand:" + undoneLines(event, undone);
    if (!prompts.AskYesNo("Are you sure you want to reset this match and all dependent matches?" + named))
        return false;
    prompts.PushUndo("Reset " + matchLabel(matchID));
    match->Scores.clear();
    ChangeResult(event, matchID, 0);
    tellUndone(undone, prompts);
    prompts.Notify(ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true));
    return true;
}

bool ChooseDrawWinner(Draw& draw, int32_t teamID, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::DrawSetWinner))
        return false;
    if (!prompts.AskYesNo("Are you sure you want to set the winner of this draw?"))
        return false;
    SetDrawWinner(draw, teamID);
    prompts.Notify(ChangeNotice::DrawChanged(draw, false));
    return true;
}

bool ChangeSlot(Event& event, int32_t matchID, Slot slot, const SlotChoice& choice, EditPrompts& prompts) {
    const Match* before = event.FindMatch(matchID);
    if (!before)
        return false;
    const bool decided = before->WinnerTeamID != 0;
    if (decided && !prompts.AskYesNo("This will reset the match and clear the winner and score.\r\nAre you "
                                     "sure you want to reset this match?"))
        return false;
    prompts.PushUndo(matchLabel(matchID) + (slot == Slot::Team1 ? " Team 1 Update" : " Team 2 Update"));
    // Clearing the winner alone would leave it standing in the next match: the result is reset properly.
    if (decided)
        ChangeResult(event, matchID, 0);
    // ChangeResult can replace the event's match objects, so the match is looked up again and
    // before is not used past this point.
    Match* match = event.FindMatch(matchID);
    if (!match)
        return false;
    if (choice.What == SlotChoice::Kind::Team) {
        // A team placed by hand enters at this match's round, in both EntryRound and
        // SavedEntryRound. An id that names no team still goes into the slot.
        if (Team* team = event.FindTeam(choice.ID)) {
            team->EntryRound = match->Round;
            team->SavedEntryRound = match->Round;
        }
    }
    applyChoice(event, *match, slot, choice);
    // Repeating the choice on the snapshot copy keeps the edit when the draw is replayed. A match
    // without a copy is changed only on the live draw.
    if (Match* copy = snapshotCopy(event, matchID))
        applyChoice(event, *copy, slot, choice);
    // A reset reaches the other draws of the event; otherwise only this draw changed.
    prompts.Notify(decided ? ChangeNotice::EventChanged(ChangeNotice::Action::Update, event.EventID, true)
                           : ChangeNotice::DrawChanged(*match->Owner, true));
    return true;
}

void EditScore(Event& event, Match& match, const std::string& score, EditPrompts& prompts) {
    match.Scores = score;
    if (match.WinnerTeamID != 0) {
        // For a decided match, the first result-log record with this match number also gets the
        // new score. An undecided match leaves the log alone.
        if (DrawException* record = event.Exceptions.FindFirst(
                [&](const DrawException& e) { return e.MatchID == match.MatchID; }))
            record->Score = score;
    }
    prompts.Notify(ChangeNotice::MatchChanged(match, true));
}

void ChangeStartTime(Match& match, DateTime startTime, EditPrompts& prompts) {
    prompts.PushUndo(matchLabel(match.MatchID) + " Start Time Change");
    match.StartTime = startTime;
    // A time typed on the draw is the organiser's: it shows as scheduled and the scheduler may keep it.
    match.ManuallyScheduled = true;
    prompts.Notify(ChangeNotice::MatchChanged(match, true));
}

void ChangeVenue(Match& match, int32_t venueID, EditPrompts& prompts) {
    match.VenueID = venueID;
    prompts.Notify(ChangeNotice::MatchChanged(match, false));
}

void ChangeNotes(Match& match, const std::string& notes, EditPrompts& prompts) {
    match.Notes = notes;
    prompts.Notify(ChangeNotice::MatchChanged(match, false));
}

std::optional<int32_t> StandingsWinner(const Draw& draw) {
    // Only a round robin that has no winner yet qualifies.
    if (draw.DrawType != Draw::RoundRobin || draw.WinnerTeamID != 0)
        return std::nullopt;
    bool anyPlayed = false;
    for (const Match& cell : draw.Matches) {
        if (cell.Round >= cell.Position)
            continue;
        // A cell still waiting for a loser from elsewhere, or for its result, is not finished.
        const bool waiting = (cell.Team1ID == 0 && cell.FeederMatch1ID != 0) ||
                             (cell.Team2ID == 0 && cell.FeederMatch2ID != 0);
        const bool playable = cell.Team1ID != 0 && cell.Team2ID != 0;
        // One unfinished cell is enough to give nothing. A cell with an empty slot that has no
        // feeder counts as neither waiting nor played.
        if (waiting || (playable && cell.WinnerTeamID == 0))
            return std::nullopt;
        // At least one real match must have been played, so a draw of byes only, or an empty one,
        // gives no winner.
        anyPlayed = anyPlayed || playable;
    }
    const std::vector<StandingRow> rows = Standings(draw);
    if (!anyPlayed || rows.empty())
        return std::nullopt;
    // The leader is the first standings row: rows for teams 3, 8 and 5 give 3. Ties follow the
    // order Standings returns.
    return rows.front().TeamID;
}

bool OfferStandingsWinner(Draw& draw, EditPrompts& prompts) {
    const std::optional<int32_t> leader = StandingsWinner(draw);
    // The right is checked only once there is a leader to offer.
    if (!leader || !prompts.CheckRight(&Security::DrawSetWinner))
        return false;
    const std::string name = draw.Owner->TeamDisplayNameByID(*leader, false);
    if (!prompts.AskYesNo("Every match of " + draw.Name + " has been played.\r\nMake " + name +
                          ", first in the standings, the winner of the draw?"))
        return false;
    SetDrawWinner(draw, *leader);
    prompts.Notify(ChangeNotice::DrawChanged(draw, false));
    return true;
}

} // namespace mw::ResultCommands
