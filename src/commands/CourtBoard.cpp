/*
 * Drives the court board: a venue and court are selected, matches are put on or taken off the
 * selected court, results are entered from it, and the court boxes, hints and menus are rendered.
 * Assigning runs a fixed chain (rights, selected court, free court, match found, court type, then
 * the re-assign question or readiness) before putOnCourt records the board position and start
 * time. Putting a match on and taking it off both reset its players' rest through startRest, 0
 * minutes on and the tournament's RestPeriod off, and each stored change goes out as a change
 * notice. Elapsed times compare the match's CourtStartTime with Clock::Current().
 */
#include "commands/CourtBoard.h"

#include "commands/ResultCommands.h"
#include "model/ChangeNotice.h"
#include "model/Clock.h"
#include "model/Court.h"
#include "model/EditPrompts.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "scheduling/CourtQueue.h"
#include "scheduling/ScheduleLookups.h"

#include <algorithm>
#include <cstdio>

namespace mw {

namespace {

// Shows the message and returns false, so a refusal is one return statement; AssignNext turns it
// into 0 with the comma operator.
bool refuse(EditPrompts& prompts, const std::string& text) {
    prompts.ShowMessage(text);
    return false;
}

// Zero-pads to at least two digits: 5 becomes "05", while 125 stays "125".
std::string twoDigits(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

int64_t elapsedMs(const Match& match, DateTime now) {
    // Clamped at 0, so a start time later than now shows as 00:00:00 rather than a negative time.
    return std::max<int64_t>(0, now.Ms() - match.CourtStartTime.Ms());
}

bool isOnBoard(const Match& match) {
    // Either coordinate set counts as on the board; Remove clears both.
    return match.BoardVenueID > 0 || match.BoardCourtID > 0;
}

std::string courtMenuSuffix(const Court& court) {
    switch (court.CourtType) {
    case Court::SinglesOnly:
        return " (Singles Court)";
    case Court::SinglesAndDoubles:
        return " (Doubles Court)";
    case Court::NextAvailable:
        return " (Next Available)";
    default:
        return {};
    }
}

} // namespace

void CourtBoard::SelectVenue(int32_t venueID) {
    // The court is cleared because court identifiers are looked up only inside the selected venue.
    venueID_ = venueID;
    courtID_ = 0;
}

Venue* CourtBoard::SelectedVenue() const {
    return tournament_.FindVenue(venueID_);
}

Court* CourtBoard::SelectedCourt() const {
    const Venue* venue = SelectedVenue();
    // Null when no venue is selected or the court ID is not in it, such as right after
    // SelectVenue.
    return venue ? venue->FindCourt(courtID_) : nullptr;
}

bool CourtBoard::Assign(int32_t matchID, AssignFrom from, EditPrompts& prompts) {
    // rightsGranted decides which rights the source needs; a refusal returns false with nothing
    // changed.
    if (!rightsGranted(from, prompts))
        return false;
    const Court* court = SelectedCourt();
    if (!court)
        return refuse(prompts, "Please select a court first");
    Match* match = findMatch(matchID);
    const Match* current = court->GetMatchOnCourt();
    // Dropped back onto its own court: the match keeps its court and its running time.
    if (current && current == match && from == AssignFrom::Court)
        return false;
    // A different match on the court, or the same match arriving again from the grid, is refused
    // here.
    if (current)
        return refuse(prompts, "There is already a match on that court.");
    // Checked after occupancy, so an occupied court reports that first even when no match was
    // given.
    if (!match)
        return refuse(prompts, "Please select a match to assign.");
    if (!fitsCourt(*match, *court, prompts))
        return false;
    // Only a grid assignment of a match already on a court asks; a drag from another court moves
    // it without the question but still goes through canPlayNow.
    const bool reassign = from == AssignFrom::Grid && isOnBoard(*match);
    if (reassign &&
        !prompts.AskYesNo("This match is currently on a court.\nAre you sure you want to re-assign "
                          "it which will also reset the match length to 0?"))
        return false;
    // A confirmed re-assign skips canPlayNow, so readiness and players busy elsewhere are not
    // checked again.
    if (!reassign && !canPlayNow(*match, prompts))
        return false;
    putOnCourt(*match, *court, prompts);
    return true;
}

int32_t CourtBoard::AssignNext(EditPrompts& prompts) {
    const Court* court = SelectedCourt();
    if (!court)
        return refuse(prompts, "Please select a court first"), 0;
    if (court->GetMatchOnCourt())
        return refuse(prompts, "There is already a match on that court."), 0;
    // The queue only picks the candidate; the full Assign still checks rights, court type and
    // readiness, and a refusal there also yields 0.
    const Match* next = CourtQueue(tournament_).Next(*court);
    if (!next)
        return refuse(prompts, "No match is ready to be played on this court now."), 0;
    const int32_t matchID = next->MatchID;
    return Assign(matchID, AssignFrom::Grid, prompts) ? matchID : 0;
}

bool CourtBoard::rightsGranted(AssignFrom from, EditPrompts& prompts) {
    // A drag between courts takes the match off its first court, which is the remove right's to allow.
    if (from == AssignFrom::Court && !prompts.CheckRight(&Security::SchedulerRemoveMatch))
        return false;
    // A court-to-court drag needs both rights, the remove right asked first; a grid assignment
    // needs only the assign right.
    return prompts.CheckRight(&Security::SchedulerAssignMatch);
}

bool CourtBoard::AssignTo(int32_t courtID, int32_t matchID, EditPrompts& prompts) {
    // The court is selected first, so the selection stays changed even when the assignment is
    // refused.
    SelectCourt(courtID);
    return Assign(matchID, AssignFrom::Grid, prompts);
}

bool CourtBoard::fitsCourt(const Match& match, const Court& court, EditPrompts& prompts) const {
    // NextAvailable courts take any match without asking; elsewhere a type mismatch is allowed
    // only after a Yes.
    if (court.CourtType == Court::NextAvailable || court.Accepts(match.GetEventType()))
        return true;
    return prompts.AskYesNo("This match is not the right type for this court.  Assign the match anyways?");
}

bool CourtBoard::canPlayNow(const Match& match, EditPrompts& prompts) const {
    // A match lacking two teams stops here, before any player is looked up.
    if (!match.IsReady())
        return refuse(prompts, "This match cannot be assigned to a court right now, two teams are needed.");
    for (const int32_t playerID : MatchPlayers(match)) {
        const Player* player = tournament_.FindPlayer(playerID);
        // A player ID with no player in the tournament is skipped, not refused.
        if (!player)
            continue;
        // A match moved between courts is still on its first court; that one does not count.
        const Match* busy = tournament_.FindPlayerMatchOnCourt(*player);
        if (busy && busy != &match)
            return refuse(prompts, names_.PlayerName(*player) + " is already on a court");
    }
    return true;
}

void CourtBoard::putOnCourt(Match& match, const Court& court, EditPrompts& prompts) {
    // The venue comes from the court's owner, so the stored pair names the very court the match
    // was put on.
    match.BoardVenueID = court.Owner->VenueID;
    match.BoardCourtID = court.CourtID;
    match.WaitingForScore = false;
    // Played time restarts from zero with the start time, which is the reset the re-assign
    // question warns of.
    match.PlayedMinutes = 0;
    match.CourtStartTime = Clock::Current().Now();
    prompts.Notify(ChangeNotice::MatchChanged(match, true));
    // The players' rest is restarted now with 0 minutes while they play.
    startRest(match, 0, prompts);
}

bool CourtBoard::Remove(RemoveKind kind, EditPrompts& prompts) {
    if (!prompts.CheckRight(&Security::SchedulerRemoveMatch))
        return false;
    const Court* court = SelectedCourt();
    if (!court)
        return refuse(prompts, "Please select a court first");
    Match* match = court->GetMatchOnCourt();
    if (!match)
        return refuse(prompts, "There is no match on that court.");
    // Set only for that kind of removal and cleared otherwise, so a plain removal also drops an
    // earlier waiting flag.
    match->WaitingForScore = kind == RemoveKind::WaitingForScore;
    match->BoardVenueID = 0;
    match->BoardCourtID = 0;
    prompts.Notify(ChangeNotice::MatchChanged(*match, true));
    // Leaving the court starts the tournament's RestPeriod for every player of the match.
    startRest(*match, tournament_.RestPeriod, prompts);
    return true;
}

void CourtBoard::startRest(const Match& match, int32_t minutes, EditPrompts& prompts) {
    const DateTime now = Clock::Current().Now();
    for (const int32_t playerID : MatchPlayers(match)) {
        if (Player* player = tournament_.FindPlayer(playerID)) {
            player->RestStart = now;
            player->RestMinutes = minutes;
            // One notice per player found; IDs with no player get none.
            prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, playerID, true));
        }
    }
}

bool CourtBoard::SetWinner(int32_t matchID, std::optional<int32_t> winnerTeamID, const std::string& score,
                           EditPrompts& prompts) {
    Event* event = findEvent(matchID);
    if (!event)
        return false;
    // Read before the result is stored, which can replace the match objects; findEvent only
    // returns an event holding the match, so this lookup finds it.
    const bool onCourt = event->FindMatch(matchID)->IsOnCourt();
    if (!ResultCommands::SetWinner(*event, matchID, winnerTeamID, score, &Security::SchedulerSetWinner,
                                   prompts))
        return false;
    // A result entered while the match is on its court takes it off: its players start their rest, as
    // they do when the match is removed.
    if (onCourt) {
        // Looked up again, since the pointer from before the result may no longer be valid.
        if (const Match* decided = event->FindMatch(matchID))
            startRest(*decided, tournament_.RestPeriod, prompts);
    }
    // Cleared once the result stands, so that a refusal leaves the flag and the undo level keeps it; a
    // changed result replaces the match objects, hence the second look-up.
    Match* match = event->FindMatch(matchID);
    if (match && match->WaitingForScore) {
        match->WaitingForScore = false;
        prompts.Notify(ChangeNotice::MatchChanged(*match, true));
    }
    return true;
}

Match* CourtBoard::findMatch(int32_t matchID) const {
    return tournament_.FindMatch(matchID);
}

Event* CourtBoard::findEvent(int32_t matchID) const {
    // Non-positive IDs are not searched for, so SetWinner returns false without asking for the
    // right.
    if (matchID <= 0)
        return nullptr;
    return tournament_.Events.FindFirst(
        [&](const Event& event) { return event.FindMatch(matchID) != nullptr; });
}

std::vector<CourtMenuEntry> CourtBoard::CourtMenu() const {
    std::vector<CourtMenuEntry> entries;
    const Venue* venue = SelectedVenue();
    if (!venue)
        return entries;
    // Entries follow the venue's court order; e.g. a SinglesOnly court "Court 1" is listed as
    // "Court 1 (Singles Court)", and a type with no suffix shows the bare name.
    for (const Court& court : venue->Courts)
        entries.push_back({court.CourtID, court.Name + courtMenuSuffix(court)});
    return entries;
}

CourtBox CourtBoard::Box(const Court& court) {
    return box(court, court.GetMatchOnCourt());
}

std::vector<CourtBox> CourtBoard::Boxes(const Venue& venue) {
    // One walk of the matches for all the courts: a walk per court grew with courts times matches.
    const auto onCourts = tournament_.MatchesOnCourts();
    std::vector<CourtBox> boxes;
    boxes.reserve(venue.Courts.size());
    for (const Court& court : venue.Courts) {
        // Keyed by venue and court, so a court of another venue with the same court ID does not
        // match.
        const auto found = onCourts.find({venue.VenueID, court.CourtID});
        boxes.push_back(box(court, found == onCourts.end() ? nullptr : found->second));
    }
    return boxes;
}

CourtBox CourtBoard::box(const Court& court, Match* match) {
    CourtBox box;
    box.Name = court.Name;
    box.TypeLabel = TypeLabel(court);
    // An occupied court is green whatever its type; a free court takes its colour from freeFill.
    box.Fill = match ? BoardColour::Green : freeFill(court);
    if (!match)
        return box;
    const DateTime now = Clock::Current().Now();
    // Drawing a box writes the match's PlayedMinutes, so Box and Boxes change the match they show.
    match->PlayedMinutes = ElapsedMinutes(*match, now);
    const Event& event = *match->Owner->Owner;
    box.MatchID = match->MatchID;
    box.Team1 = names_.TeamText(event, match->Team1ID);
    box.Team2 = names_.TeamText(event, match->Team2ID);
    // E.g. match 42 of event "Mixed A" reads "ID: 42 - Mixed A".
    box.MatchLine = "ID: " + std::to_string(match->MatchID) + " - " + event.Name;
    box.Elapsed = ElapsedText(*match, now);
    box.Notes = match->Notes;
    return box;
}

std::string CourtBoard::Hint(const Court& court) const {
    const Match* match = court.GetMatchOnCourt();
    if (!match)
        return {};
    const Event& event = *match->Owner->Owner;
    // Five lines joined with CR LF: team one, "VS", team two, the event and the play time.
    return names_.TeamText(event, match->Team1ID) + "\r\nVS\r\n" + names_.TeamText(event, match->Team2ID) +
           "\r\nEvent: " + event.Name + "\r\nPlay Time: " + ElapsedText(*match, Clock::Current().Now());
}

std::string CourtBoard::TypeLabel(const Court& court) {
    switch (court.CourtType) {
    case Court::SinglesOnly:
        return "Singles Court";
    case Court::SinglesAndDoubles:
        return "Doubles Court";
    case Court::NextAvailable:
        return "Next Available Court";
    default:
        return {};
    }
}

// The colour of a court with no match on it: known free, it needs no walk of the matches.
BoardColour CourtBoard::freeFill(const Court& court) {
    return court.CourtType == Court::NextAvailable ? BoardColour::LightGreen : BoardColour::Default;
}

std::string CourtBoard::ElapsedText(const Match& match, DateTime now) {
    // Whole seconds, then split: 3725 seconds gives "01:02:05".
    const int64_t seconds = elapsedMs(match, now) / DateTime::MsPerSecond;
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

int32_t CourtBoard::ElapsedMinutes(const Match& match, DateTime now) {
    // Truncated to whole minutes: 119 seconds gives 1.
    return static_cast<int32_t>(elapsedMs(match, now) / DateTime::MsPerMinute);
}

std::string CourtBoard::PlayerMenuCaption(const Player& player) const {
    const DateTime now = Clock::Current().Now();
    std::string caption = names_.PlayerName(player);
    // The rest note appears only while MatchList reports the player in rest at this moment.
    if (MatchList::IsInRest(player, now))
        caption += " (" + std::to_string(MatchList::RestMinutesLeft(player, now)) + " mins left in rest)";
    return caption;
}

namespace {

void notifyPlayer(const Player& player, EditPrompts& prompts) {
    prompts.Notify(ChangeNotice::PlayerChanged(ChangeNotice::Action::Update, player.PlayerID, false));
}

} // namespace

void CourtBoard::SetCheckedIn(Player& player, EditPrompts& prompts) {
    // Sets the mark only and never clears it; the notice is the same player notice the Check In
    // page sends.
    player.CheckedIn = true;
    notifyPlayer(player, prompts);
}

void CourtBoard::SetPaid(Player& player, EditPrompts& prompts) {
    player.Paid = true;
    notifyPlayer(player, prompts);
}

void CourtBoard::SetRestPeriod(Player& player, int32_t minutes, EditPrompts& prompts) {
    player.RestStart = Clock::Current().Now();
    // Negative minutes are stored as 0, e.g. -5 gives 0; the rest starts from now.
    player.RestMinutes = std::max(0, minutes);
    notifyPlayer(player, prompts);
}

} // namespace mw
