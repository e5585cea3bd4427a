/*
 * Repairs a tournament read from a file so later code can rely on its ranges: numbers are clamped,
 * dates are held between a default DateTime and DateTime::Forever(), date ranges end no earlier
 * than they start, texts are cut to their limits, and record numbers are made in range and unique.
 * A Corrector makes each repair and writes one readable line for it. The public functions run the
 * correct* walkers over a whole tournament or over one record and return those lines. No value is
 * refused; each one out of range is replaced and reported.
 */
#include "persistence/LoadedValues.h"

#include "model/TextLimits.h"
#include "model/Tournament.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace mw {

namespace {

// The upper bound for each time per match, for a player's rest and for the tournament's rest
// period.
constexpr int32_t MaxMinutesPerMatch = 1435;
// One day in milliseconds, 86,400,000, which still fits in int32_t; it bounds the auto save and
// web update intervals.
constexpr int32_t MsPerDay = 24 * 60 * 60 * 1000;
constexpr int32_t MaxUndoLevels = 25;
constexpr int32_t MaxTimeOutMinutes = 24 * 60;
// A draw of 1024 slots is far beyond any real tournament, and keeps the picture's geometry (which
// doubles once per round) and every loop over rounds small.
constexpr int32_t MaxRounds = 1024;
// Box width and row height are bounded by MaxBoxSize, and both the screen and the print scales by
// MaxScale.
constexpr int32_t MaxBoxSize = 2000;
constexpr int32_t MaxScale = 1000;
constexpr int32_t MaxPrintPages = 50;
constexpr int32_t MaxPrintStart = 1000000;
constexpr int32_t MaxSaveCounter = 999'999'999;

// Each method leaves a value that is already in range untouched and adds no line; only a changed
// value is reported.
class Corrector {
public:
    void Number(int32_t& value, int32_t lowest, int32_t highest, const std::string& where) {
        if (value >= lowest && value <= highest)
            return;
        // Example: a time per match of 0 with bounds 1 and 1435 gives "…: 0 is outside 1 to 1435
        // and was read as 1." and becomes 1.
        const int32_t corrected = std::clamp(value, lowest, highest);
        lines_.push_back(where + ": " + std::to_string(value) + " is outside " + std::to_string(lowest) +
                         " to " + std::to_string(highest) + " and was read as " + std::to_string(corrected) +
                         ".");
        value = corrected;
    }

    void Date(DateTime& value, const std::string& where) {
        const DateTime lowest;
        const DateTime highest = DateTime::Forever();
        if (value >= lowest && value <= highest)
            return;
        // A date before the lowest becomes the lowest; any other out-of-range date is after the
        // highest and becomes the highest.
        const DateTime corrected = value < lowest ? lowest : highest;
        lines_.push_back(where + " was outside 30-12-1899 to 01-01-2150 and was read as " +
                         corrected.Format("dd-mm-yyyy hh:nn") + ".");
        value = corrected;
    }

    template <typename Range> void Span(Range& range, const std::string& where) {
        Date(range.Start, where + " start");
        Date(range.End, where + " end");
        // Both ends are corrected first, so only dates already in range are compared; a range from
        // 10:00 to 09:00 is read as 10:00 to 10:00.
        if (range.End >= range.Start)
            return;
        lines_.push_back(where + " ended before it started and was read as ending at its start.");
        range.End = range.Start;
    }

    // A text longer than the limit is cut at a character; the line names the record by number, since
    // the name may be what was cut.
    void Text(std::string& value, size_t limit, const std::string& where) {
        // The count is taken before the cut, so the line reports the original length.
        const size_t characters = CharacterCount(value);
        if (!CutToCharacters(value, limit))
            return;
        lines_.push_back(where + ": " + std::to_string(characters) + " characters long, cut to " +
                         std::to_string(limit) + ".");
    }

    void Line(std::string line) { lines_.push_back(std::move(line)); }

    // Callable only on an rvalue, so the lines are moved out once, as std::move(c).Lines().
    std::vector<std::string> Lines() && { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

void correctMatch(Corrector& c, Match& match, const std::string& draw) {
    const std::string where = draw + ", match " + std::to_string(match.MatchID);
    c.Text(match.Notes, MaxTextCharacters, where + " notes");
    // Round and position must stay below MaxRounds, while the entry round may equal it.
    c.Number(match.Round, 0, MaxRounds - 1, where + " round");
    c.Number(match.Position, 0, MaxRounds - 1, where + " position");
    c.Number(match.SlotEntryRound, 0, MaxRounds, where + " entry round");
    c.Date(match.StartTime, where + " start");
    c.Date(match.CourtStartTime, where + " court start");
}

void correctDraw(Corrector& c, Draw& draw, const std::string& event) {
    // The name is cut first, so every later line of this draw quotes the shortened name.
    c.Text(draw.Name, MaxNameCharacters, event + ", draw " + std::to_string(draw.DrawID) + " name");
    const std::string where = event + ", draw " + quoted(draw.Name);
    c.Number(draw.NumberOfRounds, 0, MaxRounds, where + " rounds");
    c.Number(draw.RoundDrop, 0, MaxRounds, where + " round its losers drop from");
    c.Number(draw.BoxWidth, 1, MaxBoxSize, where + " box width");
    c.Number(draw.RowHeight, 1, MaxBoxSize, where + " row height");
    c.Number(draw.ScaleX, 1, MaxScale, where + " horizontal scale");
    c.Number(draw.ScaleY, 1, MaxScale, where + " vertical scale");
    // Printing loops over the pages and renders at the scales.
    c.Number(draw.PrintSettings.PagesAcross, 1, MaxPrintPages, where + " pages across");
    c.Number(draw.PrintSettings.PagesDown, 1, MaxPrintPages, where + " pages down");
    c.Number(draw.PrintSettings.ScaleX, 1, MaxScale, where + " print horizontal scale");
    c.Number(draw.PrintSettings.ScaleY, 1, MaxScale, where + " print vertical scale");
    c.Number(draw.PrintSettings.StartX, 0, MaxPrintStart, where + " print start X");
    c.Number(draw.PrintSettings.StartY, 0, MaxPrintStart, where + " print start Y");
    // Each date range also has its round level held between 0 and 5.
    for (DateRange& range : draw.DateRanges) {
        c.Span(range, where + " date range");
        c.Number(range.RoundLevel, 0, 5, where + " date range round level");
    }
    for (Match& match : draw.Matches)
        correctMatch(c, match, where);
}

void correctEvent(Corrector& c, Event& event) {
    c.Text(event.Name, MaxNameCharacters, "Event " + std::to_string(event.EventID) + " name");
    const std::string where = "Event " + quoted(event.Name);
    c.Number(event.LastTeamID, 0, MaxRecordID, where + " team counter");
    c.Number(event.LastDrawID, 0, MaxRecordID, where + " draw counter");
    // Every entry is checked on its own, all under the same label.
    for (size_t i = 0; i < event.TimePerMatch.size(); ++i)
        c.Number(event.TimePerMatch[i], 1, MaxMinutesPerMatch, where + " time per match");
    c.Date(event.StartDate, where + " start");
    for (Team& team : event.Teams) {
        // Both entry rounds of a team are reported under the same label.
        c.Number(team.EntryRound, 0, MaxRounds, where + " entry round");
        c.Number(team.SavedEntryRound, 0, MaxRounds, where + " entry round");
    }
    for (Draw& draw : event.Draws)
        correctDraw(c, draw, where);
    // The generated snapshot is what result changes rebuild the draws from.
    for (Draw& draw : event.GeneratedDraws)
        correctDraw(c, draw, where + " as generated");
}

} // namespace

// Used on its own as well as by correctPlayer, so a player's texts are cut and reported in the
// same way whether the player is loaded alone or with a tournament; with who "Player 7", a cut
// club is reported as "Player 7 club: …".
std::vector<std::string> CutLongTexts(Player& player, const std::string& who) {
    Corrector c;
    const std::pair<std::string*, const char*> names[] = {{&player.FirstName, "first name"},
                                                          {&player.LastName, "last name"},
                                                          {&player.Club, "club"},
                                                          {&player.MemberNumber, "member number"},
                                                          {&player.Address, "address"},
                                                          {&player.City, "city"},
                                                          {&player.Province, "province"},
                                                          {&player.Country, "country"},
                                                          {&player.Postal, "postal code"},
                                                          {&player.Email, "e-mail address"},
                                                          {&player.Phone, "phone"},
                                                          {&player.PaymentType, "payment type"},
                                                          {&player.RegistrationIP, "registration address"}};
    for (const auto& [text, field] : names)
        c.Text(*text, MaxNameCharacters, who + " " + field);
    c.Text(player.Notes, MaxTextCharacters, who + " notes");
    return std::move(c).Lines();
}

namespace {

void correctPlayer(Corrector& c, Player& player) {
    // Texts are cut first, so the label below quotes the shortened names.
    for (std::string& line : CutLongTexts(player, "Player " + std::to_string(player.PlayerID)))
        c.Line(std::move(line));
    const std::string where = "Player " + quoted(player.FirstName + " " + player.LastName);
    // Any value from Player::Female to Player::Unisex, the two ends included, is kept.
    c.Number(player.Sex, Player::Female, Player::Unisex, where + " sex");
    c.Number(player.RestMinutes, 0, MaxMinutesPerMatch, where + " rest");
    c.Date(player.BirthDate, where + " birth date");
    c.Date(player.RestStart, where + " rest start");
    c.Date(player.PaidDate, where + " paid date");
    for (PlayerDateRange& range : player.Availability)
        c.Span(range, where + " availability");
}

void correctVenue(Corrector& c, Venue& venue) {
    const std::string where = "Venue " + std::to_string(venue.VenueID);
    c.Text(venue.Name, MaxNameCharacters, where + " name");
    c.Text(venue.Information, MaxTextCharacters, where + " information");
    for (Court& court : venue.Courts)
        c.Text(court.Name, MaxNameCharacters, where + ", court " + std::to_string(court.CourtID) + " name");
    // Checked after the courts and named with the name as cut above.
    c.Number(venue.LastCourtID, 0, MaxRecordID, "Venue " + quoted(venue.Name) + " court counter");
}

void correctCost(Corrector& c, Cost& cost) {
    c.Text(cost.Name, MaxNameCharacters, "Cost " + std::to_string(cost.CostID) + " name");
}

void correctOwnFields(Corrector& c, Tournament& t) {
    c.Text(t.Name, MaxNameCharacters, "Tournament name");
    c.Text(t.Description, MaxTextCharacters, "Tournament description");
    for (size_t i = 0; i < t.TimePerMatch.size(); ++i)
        c.Number(t.TimePerMatch[i], 1, MaxMinutesPerMatch, "Tournament time per match");
    c.Number(t.RestPeriod, 0, MaxMinutesPerMatch, "Tournament rest period");
    // Both intervals may be 0 and at most one day in milliseconds.
    c.Number(t.AutoSaveInterval, 0, MsPerDay, "Tournament auto save interval");
    c.Number(t.WebUpdateInterval, 0, MsPerDay, "Tournament web update interval");
    c.Number(t.UndoLevels, 0, MaxUndoLevels, "Tournament undo levels");
    c.Number(t.SaveCounter, 0, MaxSaveCounter, "Tournament save counter");
    c.Number(t.Security.TimeOut, 0, MaxTimeOutMinutes, "Password time out");
    c.Date(t.StartDate, "Tournament start");
    c.Date(t.EntryDeadline, "Tournament entry deadline");
    // The four counters share one label and are held between 0 and MaxRecordID.
    for (int32_t* counter : {&t.LastEventID, &t.LastPlayerID, &t.LastVenueID, &t.LastCostID})
        c.Number(*counter, 0, MaxRecordID, "Tournament record counter");
}

// Gives every record of the list a number that is in range and not used before it, and raises the
// counter past every number in use.
template <typename Record>
void numberRecords(std::vector<std::string>& lines, OwningList<Record>& list, int32_t Record::*id,
                   int32_t& counter, const char* kind) {
    // The first pass raises the counter to the largest valid number in use, so a number given
    // later is above them all. The second keeps the first record with each valid number and
    // renumbers later repeats and invalid ones. Example, where 3 and 5 are valid numbers: numbers
    // 3, 3, 5 with the counter at 2 raise it to 5; the first 3 and the 5 stay, and the second 3
    // becomes 6.
    std::set<int32_t> used;
    for (const Record& record : list) {
        if (ValidRecordID(record.*id))
            counter = std::max(counter, record.*id);
    }
    for (Record& record : list) {
        if (ValidRecordID(record.*id) && used.insert(record.*id).second)
            continue;
        // Once the counter has reached MaxRecordID, no new number is left to give, and the record
        // keeps the number it has.
        const int32_t given = counter < MaxRecordID ? ++counter : record.*id;
        lines.push_back(std::string(kind) + " number " + std::to_string(record.*id) +
                        (ValidRecordID(record.*id) ? " was used twice" : " is out of range") +
                        " and was read as " + std::to_string(given) + ".");
        record.*id = given;
        used.insert(given);
    }
}

template <typename Record> int32_t largestID(const OwningList<Record>& list, int32_t Record::*id) {
    int32_t largest = 0;
    // Each number is clamped to 0 to MaxRecordID, so no stray value can push a counter out of
    // range; an empty list gives 0.
    for (const Record& record : list)
        largest = std::max(largest, std::clamp(record.*id, 0, MaxRecordID));
    return largest;
}

// Runs one walker on a Corrector of its own; each single-record overload below goes through it.
template <typename Correct, typename Record> std::vector<std::string> correctOne(Correct correct, Record& r) {
    Corrector c;
    correct(c, r);
    return std::move(c).Lines();
}

} // namespace

// Counters only go up: a LastTeamID of 4 with teams numbered up to 9 becomes 9, and the result is
// true.
bool RaiseCounters(Event& event) {
    const int32_t teams = std::max(event.LastTeamID, largestID(event.Teams, &Team::TeamID));
    const int32_t draws = std::max({event.LastDrawID, largestID(event.Draws, &Draw::DrawID),
                                    largestID(event.GeneratedDraws, &Draw::DrawID)});
    const bool raised = teams != event.LastTeamID || draws != event.LastDrawID;
    event.LastTeamID = teams;
    event.LastDrawID = draws;
    return raised;
}

bool RaiseCounters(Venue& venue) {
    const int32_t courts = std::max(venue.LastCourtID, largestID(venue.Courts, &Court::CourtID));
    const bool raised = courts != venue.LastCourtID;
    venue.LastCourtID = courts;
    return raised;
}

std::vector<std::string> CorrectLoadedValues(Event& event) {
    return correctOne(correctEvent, event);
}

std::vector<std::string> CorrectLoadedValues(Draw& draw) {
    // A draw or match corrected alone has no event name at hand, so its lines are labelled "Draw".
    return correctOne([](Corrector& c, Draw& d) { correctDraw(c, d, "Draw"); }, draw);
}

std::vector<std::string> CorrectLoadedValues(Match& match) {
    return correctOne([](Corrector& c, Match& m) { correctMatch(c, m, "Draw"); }, match);
}

std::vector<std::string> CorrectLoadedValues(Player& player) {
    return correctOne(correctPlayer, player);
}

std::vector<std::string> CorrectLoadedValues(Venue& venue) {
    return correctOne(correctVenue, venue);
}

std::vector<std::string> CorrectLoadedValues(Cost& cost) {
    return correctOne(correctCost, cost);
}

std::vector<std::string> CorrectOwnFields(Tournament& tournament) {
    return correctOne(correctOwnFields, tournament);
}

std::vector<std::string> CorrectLoadedValues(Tournament& t) {
    Corrector c;
    correctOwnFields(c, t);
    for (Event& event : t.Events) {
        correctEvent(c, event);
        // The counters are raised after correctEvent, which has already held them between 0 and
        // MaxRecordID.
        RaiseCounters(event);
    }
    for (Player& player : t.Players)
        correctPlayer(c, player);
    for (Venue& venue : t.Venues) {
        correctVenue(c, venue);
        RaiseCounters(venue);
    }
    for (Cost& cost : t.Costs)
        correctCost(c, cost);
    // Record numbering runs after every field correction, and its lines come after theirs.
    std::vector<std::string> lines = std::move(c).Lines();
    // Only these four lists are renumbered; teams, draws and courts only raise their counters,
    // through RaiseCounters.
    numberRecords(lines, t.Events, &Event::EventID, t.LastEventID, "Event");
    numberRecords(lines, t.Players, &Player::PlayerID, t.LastPlayerID, "Player");
    numberRecords(lines, t.Venues, &Venue::VenueID, t.LastVenueID, "Venue");
    numberRecords(lines, t.Costs, &Cost::CostID, t.LastCostID, "Cost");
    return lines;
}

} // namespace mw
