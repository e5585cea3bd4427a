#pragma once

#include "model/DateTime.h"
#include "scheduling/MatchList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mw {

class Court;
class EditPrompts;
class Event;
class Match;
class Player;
class Tournament;
class Venue;

// Where an assignment comes from: the match list (button, action, pop-up or a drag from the grid),
// or a drag from one court box onto another.
enum class AssignFrom { Grid, Court };

enum class RemoveKind { Remove, WaitingForScore };

// One court entry of the match list's pop-up menu.
struct CourtMenuEntry {
    int32_t CourtID = 0;
    std::string Caption;
};

// What a court box shows; the team lines are empty while no match is on the court.
struct CourtBox {
    std::string Name;
    std::string TypeLabel;
    BoardColour Fill = BoardColour::Default;
    int32_t MatchID = 0;
    std::string Team1;
    std::string Team2;
    std::string MatchLine;
    std::string Elapsed;
    std::string Notes;
};

// The court board: the courts of one venue, with a selected court, on which matches are put, taken
// off and decided. Refusals and questions go through the prompts; a false result left the model as
// it was. "Now" is the current clock's.
class CourtBoard {
public:
    explicit CourtBoard(Tournament& tournament) : tournament_(tournament), names_(tournament) {}

    // Choosing another venue forgets the selected court.
    void SelectVenue(int32_t venueID);
    void SelectCourt(int32_t courtID) { courtID_ = courtID; }
    int32_t SelectedVenueID() const { return venueID_; }
    int32_t SelectedCourtID() const { return courtID_; }
    Venue* SelectedVenue() const;
    Court* SelectedCourt() const;

    // Puts the match (0 = none selected) on the selected court.
    bool Assign(int32_t matchID, AssignFrom from, EditPrompts& prompts);
    // Puts the match the court queue proposes on the selected court, as Assign does. Returns the match's
    // number, 0 when nothing was put on the court.
    int32_t AssignNext(EditPrompts& prompts);
    // A court chosen in the match list's pop-up: selected, then assigned as from the grid.
    bool AssignTo(int32_t courtID, int32_t matchID, EditPrompts& prompts);
    // Takes the match off the selected court; its players start their rest period.
    bool Remove(RemoveKind kind, EditPrompts& prompts);
    // The result of a match through the result commands, with the board's right.
    bool SetWinner(int32_t matchID, std::optional<int32_t> winnerTeamID, const std::string& score,
                   EditPrompts& prompts);

    // The courts of the board's venue, each named with its type.
    std::vector<CourtMenuEntry> CourtMenu() const;
    // Painting a box also brings the PlayedMinutes of its match up to date.
    CourtBox Box(const Court& court);
    // The boxes of every court of the venue, in its order, as Box gives each.
    std::vector<CourtBox> Boxes(const Venue& venue);
    // The hover hint of a box; empty when no match is on the court.
    std::string Hint(const Court& court) const;
    static std::string TypeLabel(const Court& court);

    // "hh:nn:ss" since the match was put on its court; hours go past 24 rather than wrap.
    static std::string ElapsedText(const Match& match, DateTime now);
    static int32_t ElapsedMinutes(const Match& match, DateTime now);

    // The player's name, with the rest time left while in rest.
    std::string PlayerMenuCaption(const Player& player) const;
    static void SetCheckedIn(Player& player, EditPrompts& prompts);
    static void SetPaid(Player& player, EditPrompts& prompts);
    // A negative number counts as no rest.
    static void SetRestPeriod(Player& player, int32_t minutes, EditPrompts& prompts);

private:
    CourtBox box(const Court& court, Match* match);
    static BoardColour freeFill(const Court& court);
    static bool rightsGranted(AssignFrom from, EditPrompts& prompts);
    Match* findMatch(int32_t matchID) const;
    Event* findEvent(int32_t matchID) const;
    bool canPlayNow(const Match& match, EditPrompts& prompts) const;
    bool fitsCourt(const Match& match, const Court& court, EditPrompts& prompts) const;
    void putOnCourt(Match& match, const Court& court, EditPrompts& prompts);
    void startRest(const Match& match, int32_t minutes, EditPrompts& prompts);

    Tournament& tournament_;
    MatchList names_;
    int32_t venueID_ = 0;
    int32_t courtID_ = 0;
};

} // namespace mw
