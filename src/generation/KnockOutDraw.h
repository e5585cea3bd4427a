#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mw {

class Draw;
class Event;
class Match;
class MatchNumbers;

// Builds and fills knock-out draws: the bracket with its winner links, placement of the main draw's
// teams or of a sub draw's feeding matches through the generation template, and byes.
namespace KnockOutDraw {

// Creates the bracket for n slots (and the third-place match when asked) with winner links.
void BuildBracket(Draw& draw, int32_t size, bool thirdPlaceMatch, MatchNumbers& numbers);
// Places the complete teams by seed, then resolves byes and the third-place match.
void PlaceMainDraw(Draw& draw, int32_t size);
// Links the sorted feeding matches into the first round, then removes sub-draw byes.
void PlaceSubDraw(Draw& draw, int32_t size, std::vector<Match*>& feeding);

} // namespace KnockOutDraw

// The parent matches whose losers drop into a sub draw, sorted by feed rank.
std::vector<Match*> FeedingMatches(const Event& event, const Draw& subDraw);

// "Finals", "Semi-Finals", "Quater-Finals", "Round Of 16", ... or "Round Robin".
std::string RoundName(const Draw& draw, const Match& match);

// Hands out the numbers of new matches: the highest number in the tournament plus one, taken when a
// draw is built and counted on from there, or for knock-out matches the event's own counter when it is
// in use (the seeding preview numbers its throw-away draw from 1). One object serves all the draws of
// an event: the highest number is found by a walk of the tournament only for the first draw (or after
// matches went), and follows from the numbers it handed out for the others.
class MatchNumbers {
public:
    explicit MatchNumbers(Event& event);
    // Numbers shared by every event of a run that renumbers the whole tournament afterwards: they only
    // need to be unique, so the highest number is found once for the run and only ever rises.
    MatchNumbers(Event& event, int32_t& runHighest);
    MatchNumbers(const MatchNumbers&) = delete;
    MatchNumbers& operator=(const MatchNumbers&) = delete;
    // Before a draw is built.
    void StartDraw();
    // Matches left the tournament since: the highest number is found again (not in a shared run).
    void Recount() { counted_ = shared_; }
    Match& Create(Draw& draw, int32_t round, int32_t position, bool knockOut);

private:
    int32_t highestInUse() const;

    Event& event_;
    int32_t next_ = 1;
    // The highest number in the tournament, as it stands, plus one; valid while counted_.
    int32_t ownHighest_ = 0;
    int32_t& highest_ = ownHighest_;
    bool counted_ = false;
    bool shared_ = false;
};

} // namespace mw
