/*
 * Turns the teams of events into draws of matches. It asks the user through GenerationPrompts and
 * keeps missing-partner answers in a MissingPartnerMemory that the caller owns. GenerateAllEvents
 * and GenerateOneEvent check the template, confirm and push an undo step. For each event,
 * ValidateEvent cleans the teams and checks the draws, GenerateEvent ranks knock-out teams and
 * clears old matches, and generateDraw builds the main draw and then each knock-out sub draw below
 * it. Problems are thrown as Error and shown as one message by the entry points.
 */
#include "generation/EventGenerator.h"

#include "generation/GenerateTemplate.h"
#include "generation/KnockOutDraw.h"
#include "generation/RoundRobinDraw.h"
#include "model/Error.h"
#include "model/Tournament.h"

#include <map>
#include <set>

namespace mw {

namespace {

const char* const generateAllQuestion = "Generating the events will delete all matches\n"
                                        "and all sub draws for the events.  You will be starting the events "
                                        "from stratch.\n"
                                        "\n"
                                        "Are you sure you want to generate?\n";
const char* const generateOneQuestion = "Generating the event will delete all matches\n"
                                        "and all sub draws for this event.  You will be starting this event "
                                        "from stratch.\n"
                                        "\n"
                                        "Are you sure you want to generate?\n";

std::string playerName(const Tournament& tournament, int32_t playerID) {
    const Player* player = tournament.FindPlayer(playerID);
    return player ? player->FirstName + " " + player->LastName : std::string();
}

} // namespace

EventGenerator::EventGenerator(Tournament& tournament, GenerationPrompts& prompts,
                               MissingPartnerMemory& memory)
    : tournament_(tournament), prompts_(prompts), memory_(memory) {}

bool EventGenerator::GenerateAllEvents() {
    try {
        ValidateGenerateTemplate(tournament_);
    } catch (const Error& e) {
        prompts_.ShowMessage(e.what());
        return false;
    }
    prompts_.PushUndo("Generate Tournament");
    // Re-armed on each run, so the one-team warning shows again even if an earlier run turned it
    // off.
    oneTeamWarning_ = true;
    if (tournament_.Events.empty()) {
        prompts_.ShowMessage("You must have at least one event and one draw to generate event.");
        return false;
    }
    if (!prompts_.Confirm(generateAllQuestion))
        return false;
    try {
        // Every event is validated before any draw is rebuilt, so a bad event stops the run before
        // any generation.
        for (Event& event : tournament_.Events)
            ValidateEvent(event, true);
        // Renumbered at the end: the numbers handed out on the way only need to be unique.
        runHighest_ = tournament_.NextMatchID() - 1;
        // Clears runHighest_ on every way out of this block, return and exception included, so a
        // later single-event generation does not continue the run's numbering.
        struct EndRun {
            std::optional<int32_t>& highest;
            ~EndRun() { highest.reset(); }
        } endRun{runHighest_};
        for (Event& event : tournament_.Events) {
            // ask is false because each event was validated and asked about above.
            if (!GenerateEvent(event, false))
                return false;
        }
        // Renumbering comes before the snapshots, so the snapshots hold the final match IDs.
        RenumberMatches(tournament_);
        for (Event& event : tournament_.Events)
            TakeGeneratedSnapshot(event);
    } catch (const Error& e) {
        prompts_.ShowMessage(std::string("Error Generating: ") + e.what());
        return false;
    }
    return true;
}

bool EventGenerator::GenerateOneEvent(Event& event) {
    try {
        ValidateGenerateTemplate(tournament_);
        // The event is validated before the confirmation, so an invalid event is reported without
        // asking.
        ValidateEvent(event, true);
        if (!prompts_.Confirm(generateOneQuestion))
            return false;
        oneTeamWarning_ = true;
        prompts_.PushUndo("Generate Event");
        if (!GenerateEvent(event, true))
            return false;
        TakeGeneratedSnapshot(event);
    } catch (const Error& e) {
        prompts_.ShowMessage(std::string("Error: ") + e.what());
        return false;
    }
    return true;
}

Draw& EventGenerator::ValidateEvent(Event& event, bool ask) {
    if (ask) {
        // Walks from the end so that Delete(i) does not shift the teams still to visit. A team
        // with no player is taken out of unplayed matches before it is deleted.
        for (size_t i = event.Teams.size(); i-- > 0;) {
            const Team& team = event.Teams[i];
            if (team.Player1ID != 0 || team.Player2ID != 0)
                continue;
            tournament_.RemoveTeamFromUnplayedMatches(team.TeamID);
            event.Teams.Delete(i);
        }
        if (event.Draws.empty())
            throw Error("Please add a draw to event (" + event.Name + ")");
        // Compares every ordered pair of different draws. Two draws with the same parent and the
        // same RoundDrop stop generation, and the first pair met from the end is the one named.
        for (size_t i = event.Draws.size(); i-- > 0;) {
            for (size_t j = event.Draws.size(); j-- > 0;) {
                const Draw& later = event.Draws[i];
                const Draw& other = event.Draws[j];
                if (later.DrawID != other.DrawID && later.ParentDrawID == other.ParentDrawID &&
                    later.RoundDrop == other.RoundDrop)
                    throw Error("Draw:" + later.Name + " and Draw:" + other.Name +
                                " have the same parent draw and same knock out round in event (" +
                                event.Name + ")\nPlease change this before generating");
            }
        }
        if (!event.IsSingles())
            confirmMissingPartners(event);
    }
    Draw* main = nullptr;
    // Without ask, extra parentless draws are tolerated; the loop runs backwards and so ends on
    // the first one in the list.
    for (size_t i = event.Draws.size(); i-- > 0;) {
        Draw& draw = event.Draws[i];
        if (draw.ParentDrawID != 0)
            continue;
        if (main && ask)
            throw Error("There are to many main draws in event (" + event.Name +
                        ") please make sure only one draw has no parent.");
        main = &draw;
    }
    if (!main)
        throw Error("Event (" + event.Name +
                    ") has no main draw: every draw has a parent draw. Please make one draw the main draw.");
    if (main->DrawType == Draw::KnockOut) {
        const int32_t size = DrawSize(event, *main);
        // A knock-out draw needs a template entry for its rounded size, for example 16 for 9
        // teams.
        if (size >= 2 && LookUpTemplate(tournament_, size).empty())
            throw Error("The draw generation template file does not support draws of size " +
                        std::to_string(size) +
                        ".\r\nPlease edit the file and add this number if you wish to continue.\r\n");
    }
    return *main;
}

void EventGenerator::confirmMissingPartners(Event& event) {
    for (size_t i = event.Teams.size(); i-- > 0;) {
        const Team& team = event.Teams[i];
        // Only teams with exactly one player are asked about; teams with no player were removed
        // above.
        if ((team.Player1ID != 0) == (team.Player2ID != 0))
            continue;
        // With Ask off, the remembered answer is used without a prompt, and memory_ keeps it
        // across events and across generators.
        bool answer = memory_.Answer;
        if (memory_.Ask) {
            const int32_t present = team.Player1ID != 0 ? team.Player1ID : team.Player2ID;
            bool dontShowAgain = false;
            answer = prompts_.AskWithCheck("Player (" + playerName(tournament_, present) +
                                               ") is missing a partner in event (" + event.Name +
                                               ") continue anyways?",
                                           dontShowAgain);
            memory_.Answer = answer;
            if (dontShowAgain)
                memory_.Ask = false;
        }
        // A refusal aborts through Error, which the entry points turn into a message.
        if (!answer)
            throw Error("Stopping because of missing player.");
    }
}

bool EventGenerator::GenerateEvent(Event& event, bool ask) {
    // An event with fewer than 2 teams, incomplete ones included, counts as generated, and its
    // draws keep their old matches.
    if (event.Teams.size() < 2)
        return true;
    Draw& main = ValidateEvent(event, ask);
    if (main.DrawType == Draw::KnockOut) {
        prompts_.SetStatusText("Auto ranking teams");
        // A refused ranking stops before anything is cleared.
        if (!prompts_.RankTeams(event))
            return false;
    }
    event.GeneratedDraws.Clear();
    event.Exceptions.Clear();
    for (Draw& draw : event.Draws)
        draw.Matches.Clear();
    GenerateDraw(event, main);
    return true;
}

void EventGenerator::GenerateDraw(Event& event, Draw& draw) {
    std::set<const Draw*> built;
    // In a whole-tournament run, numbers continue from runHighest_; otherwise they come from the
    // event.
    MatchNumbers numbers = runHighest_ ? MatchNumbers(event, *runHighest_) : MatchNumbers(event);
    generateDraw(event, draw, built, numbers);
}

void EventGenerator::generateDraw(Event& event, Draw& draw, std::set<const Draw*>& built,
                                  MatchNumbers& numbers) {
    // A damaged file can name draws in a loop; each draw is built once.
    if (!built.insert(&draw).second)
        return;
    prompts_.SetStatusText("Generating: " + draw.Name);
    if (!draw.Matches.empty())
        numbers.Recount();
    draw.Matches.Clear();
    draw.WinnerTeamID = 0;
    draw.NumberOfRounds = 0;
    std::vector<Match*> feeding;
    // A sub draw takes its entrants from matches of its parent, which was built before this
    // recursive call.
    if (draw.ParentDrawID != 0)
        feeding = FeedingMatches(event, draw);
    const int32_t size = DrawSize(event, draw);
    // A one-team draw is not built and its sub draws are not visited. The warning shows until the
    // user asks not to see it again in this run.
    if (size == 1) {
        if (oneTeamWarning_) {
            bool dontShowAgain = false;
            prompts_.WarnWithCheck("Draw: " + event.Name + " " + draw.Name + " has " + std::to_string(size) +
                                       " teams and will not be generated.",
                                   dontShowAgain);
            if (dontShowAgain)
                oneTeamWarning_ = false;
        }
        prompts_.ResetStatusText();
        return;
    }
    // Size 0 builds nothing but still goes on to the sub draws.
    if (size >= 2) {
        numbers.StartDraw();
        if (draw.DrawType == Draw::KnockOut) {
            // Only a main knock-out draw gets a third-place match, and only when the tournament
            // asks for one.
            const bool thirdPlace = draw.ParentDrawID == 0 && tournament_.Generate34Match;
            KnockOutDraw::BuildBracket(draw, size, thirdPlace, numbers);
            if (draw.ParentDrawID == 0)
                KnockOutDraw::PlaceMainDraw(draw, size);
            else
                KnockOutDraw::PlaceSubDraw(draw, size, feeding);
        } else {
            RoundRobinDraw::BuildGrid(draw, size, numbers);
            if (draw.ParentDrawID == 0)
                RoundRobinDraw::FillMainDraw(draw);
            else
                RoundRobinDraw::FillSubDraw(draw, feeding);
        }
    }
    // Only knock-out draws lead on to sub draws, and each sub draw is built after its parent.
    if (draw.DrawType == Draw::KnockOut) {
        for (Draw& sub : event.Draws) {
            if (sub.ParentDrawID == draw.DrawID && &sub != &draw)
                generateDraw(event, sub, built, numbers);
        }
    }
    prompts_.ResetStatusText();
}

int32_t EventGenerator::DrawSize(const Event& event, const Draw& draw) {
    // Entrants are the event's complete teams for the main draw, or the matches feeding a sub
    // draw.
    const int32_t entrants = draw.ParentDrawID == 0
                                 ? event.CompleteTeamCount()
                                 : static_cast<int32_t>(FeedingMatches(event, draw).size());
    if (draw.DrawType != Draw::KnockOut || entrants <= 1)
        return entrants;
    // Knock-out sizes round up: 2 to 4 entrants give 4, and more give the next power of two from 8
    // upward, so 5 gives 8 and 9 gives 16. Round robins keep the exact count.
    if (entrants <= 4)
        return 4;
    int32_t size = 8;
    while (size < entrants)
        size *= 2;
    return size;
}

void EventGenerator::RenumberMatches(Tournament& tournament) {
    std::map<int32_t, int32_t> renumbered;
    int32_t next = 1;
    // First pass gives IDs 1, 2, 3 and so on in ForEachMatch order and records old to new. If two
    // matches share an old ID, emplace keeps the first mapping.
    tournament.ForEachMatch([&](Match& match) {
        renumbered.emplace(match.MatchID, next);
        match.MatchID = next++;
    });
    const auto follow = [&](int32_t& feeder) {
        if (feeder == 0)
            return;
        const auto it = renumbered.find(feeder);
        if (it != renumbered.end())
            feeder = it->second;
    };
    // Feeder references need a second pass, because a feeder may be renumbered after the match
    // that names it. 0 and unknown IDs are left as they are.
    tournament.ForEachMatch([&](Match& match) {
        follow(match.FeederMatch1ID);
        follow(match.FeederMatch2ID);
    });
}

void EventGenerator::TakeGeneratedSnapshot(Event& event) {
    // The snapshot holds a copy of every draw as just generated, and each team's entry round is
    // saved alongside it.
    event.GeneratedDraws.Clear();
    event.Exceptions.Clear();
    for (const Draw& draw : event.Draws)
        event.GeneratedDraws.Add(std::make_unique<Draw>(draw, event));
    for (Team& team : event.Teams)
        team.SavedEntryRound = team.EntryRound;
}

} // namespace mw
