/*
 * Builds a large tournament filled with fixed but varied data, under a fixed clock so the result
 * never depends on the time of day. The header, venues and costs come first, then players, then
 * events, whose draws and matches take players and court numbers from what exists already, and
 * last the players' extra costs. EventBuilder shares a player cursor and a match ID counter across
 * all events, so players are dealt out in turn and match IDs never repeat. Shared builds the
 * default size once and hands out that one tournament.
 */
#include "support/LargeTournament.h"

#include "model/Clock.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace mw::test {

namespace {

// A real Argon2id hash of LargeTournament::Password, fixed so that the built file never changes.
constexpr const char* passwordHash =
    "$argon2id$v=19$m=65536,t=2,p=1$x5koINKg/s3TzltzOoGJuw$Iv/s6tdnnOMdMKXuaououzBazDJ/J7OZFZzMur6eisE";

constexpr std::array<const char*, 16> firstNames = {"Ann",      "Zoë",   "José",  "Łukasz", "Mei",   "Søren",
                                                    "Aoife",    "Björn", "Chloé", "Dmitri", "Émile", "Fatima",
                                                    "Grzegorz", "Hana",  "Iñaki", "Jürgen"};
constexpr std::array<const char*, 14> lastNames = {"Smith",   "Müller", "García", "Nowak",       "Tanaka",
                                                   "O'Brien", "Dubois", "Rossi",  "Jensen",      "Kowalski",
                                                   "Silva",   "Novák",  "Ng",     "Papadopoulos"};
constexpr std::array<const char*, 5> clubs = {"North", "Riverside", "Škoda Sport", "", "Lakeside"};
constexpr std::array<const char*, 4> paymentTypes = {"Cash", "Cheque", "Credit Card - Visa", ""};
constexpr std::array<const char*, 5> eventKinds = {"Mens Singles", "Womans Singles", "Mens Doubles",
                                                   "Womans Doubles", "Mixed Doubles"};
constexpr std::array<const char*, 4> scores = {"6-3 6-4", "7-6(4) 3-6 10-8", "6-0 6-1", "4-6 6-4 6-2"};

DateTime tournamentStart() {
    return DateTime::FromCalendar(2024, 6, 14, 9, 0);
}

// The index wraps by the array size: pick(lastNames, 120) gives element 8 of 14.
template <typename T, size_t N> const char* pick(const std::array<T, N>& values, int32_t i) {
    return values[static_cast<size_t>(i) % N];
}

void fillHeader(Tournament& t) {
    t.Name = "Galewood Open 2024";
    t.Description = "Indoor courts all week\r\nFinals on Sunday afternoon";
    t.StartDate = tournamentStart();
    t.AutoSaveInterval = 600000;
    t.IncrementFilename = true;
    t.ShowClub = false;
    t.ShowVenue = false;
    t.ShowAutoRank = true;
    t.ShowMatchTimesOnDraws = false;
    t.Generate34Match = true;
    t.UndoLevels = 20;
    t.RestPeriod = 15;
    t.WebSaveDirectory = "/srv/www/open";
    t.WebUpdateInterval = 900000;
    t.RoundAtATime = false;
    t.TimePerMatch = {45, 45, 40, 40, 35, 60};
    t.FTPAddress = "ftp.galewood.example";
    t.FTPPort = 2121;
    t.FTPUsername = "webmaster";
    t.FTPPassword = "ftp-password";
    t.FTPDirectory = "/public_html/open";
    t.FTPPassive = true;
    t.WebDeleteOldFiles = false;
    t.WebShowOnlineRegistration = false;
    t.WebShowCosts = false;
    t.WebShowVenues = false;
    t.WebShowDraws = false;
    t.WebReports = {0, 3, 4, 9};
    t.RegistrationEmail = "entries@galewood.example";
    t.SharingVerifier = "kept";
    t.IncludeRestInScheduling = true;
    t.ShowFullNames = false;
    t.OverrideManual = false;
    t.DrawPlacementTemplate = "club.TDT";
    t.WebTemplate = "Plain";

    Security& s = t.Security;
    s.Password = passwordHash;
    s.SecurityOn = 1;
    s.TimeOut = 10;
    s.PassRequiredOnTimeOut = 1;
    s.PassOnLoad = 0;
    int32_t i = 0;
    // Every third right in Rights() order is switched on, starting with the first.
    for (const Security::Right& right : Security::Rights())
        s.*right.Field = (i++ % 3 == 0) ? 1 : 0;
}

void addVenues(Tournament& t, const LargeTournamentSize& size) {
    const std::array<std::pair<const char*, const char*>, 2> venues = {{
        {"Sports Centre", "12 Station Road\r\nParking behind the hall"},
        {"Riverside Club", "Clubhouse open from 8:00\r\nShowers upstairs"},
    }};
    for (const auto& [name, information] : venues) {
        Venue& venue = t.AddVenue(name, information);
        for (int32_t c = 0; c < size.CourtsPerVenue; ++c) {
            // The first two courts are singles only, the last takes the next available match and
            // the rest take both kinds; with 4 courts that is SO, SO, both, next. With 2 or fewer
            // the first test wins, so none is next-available.
            const int32_t type = c < 2                          ? Court::SinglesOnly
                                 : c == size.CourtsPerVenue - 1 ? Court::NextAvailable
                                                                : Court::SinglesAndDoubles;
            Court& court = venue.AddCourt(type);
            if (c == 0)
                court.Name = "Centre Court";
        }
    }
}

void addCosts(Tournament& t) {
    t.AddCost("Entry fee", 25.5, 1, false, false);
    t.AddCost("Second event", 12.75, 2, false, false);
    // Looked up again later by their flags, not by name, in addPlayerCosts.
    t.AddCost("Third event", 9.99, 3, false, false);
    t.AddCost("Membership", 10, 0, false, true);
    t.AddCost("Dinner ticket", 18.5, 0, true, false);
    t.AddCost("Club shirt", 20, 0, false, false);
}

void addAvailability(Tournament& t, Player& player, int32_t i) {
    player.Availability.Clear();
    const DateTime start = t.StartDate;
    // Two players in three are available from the start onward with one range.
    if (i % 3 != 0) {
        player.Availability.Add(std::make_unique<PlayerDateRange>(player, start, DateTime::Forever(), true));
        return;
    }
    // Every third player is away from 3 hours into the second day for 2 to 5 hours: i = 3 gives 5
    // hours.
    const DateTime away = start.AddDays(1).AddHours(3);
    const DateTime back = away.AddHours(2 + i % 4);
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, start, away, true));
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, away, back, false));
    player.Availability.Add(std::make_unique<PlayerDateRange>(player, back, DateTime::Forever(), true));
}

void addPlayers(Tournament& t, const LargeTournamentSize& size) {
    for (int32_t i = 0; i < size.Players; ++i) {
        // The last name index moves by 7 per player plus one per 16 players, so first and last
        // names pair up differently: i = 17 gives 120, element 8.
        Player& p = t.AddPlayer(pick(firstNames, i), pick(lastNames, i * 7 + i / 16));
        const std::string n = std::to_string(i + 1);
        p.Club = pick(clubs, i);
        p.MemberNumber = "M-" + n;
        p.Address = n + " High Street";
        p.City = i % 2 ? "Galewood" : "Kraków";
        p.Province = "GW";
        p.Country = i % 4 ? "England" : "Polska";
        p.Postal = "GW" + std::to_string(10 + i % 90);
        p.Email = "player" + n + "@example.org";
        p.Notes = i % 10 == 0 ? "Needs a late start\r\nLeft-handed" : "";
        p.Phone = "555-" + std::to_string(1000 + i);
        p.RegistrationIP = i % 4 == 0 ? "192.0.2." + std::to_string(i % 250) : "";
        p.BirthDate = DateTime::FromCalendar(1960 + i % 45, 1 + i % 12, 1 + i % 28);
        // i = 13 gives 13 % 7 = 6, so Unisex; other players alternate by parity.
        p.Sex = i % 7 == 6 ? Player::Unisex : i % 2 ? Player::Male : Player::Female;
        p.CheckedIn = i % 2 == 0;
        p.Paid = i % 3 == 0;
        p.ReceivedPrize = i % 17 == 0;
        p.PaymentType = pick(paymentTypes, i);
        // i = 3 gives 3 * 12.5 + 0.25 = 37.75.
        p.AmountPaid = (i % 5) * 12.5 + (i % 2 ? 0.25 : 0);
        // Only every eleventh player gets a rest, 95 minutes after the start plus i % 60 seconds,
        // with 15 minutes to match.
        p.RestStart = i % 11 == 0 ? t.StartDate.AddMinutes(95).AddSeconds(i % 60) : DateTime();
        p.RestMinutes = i % 11 == 0 ? 15 : 0;
        // Paid players paid 3 to 7 days before the start.
        p.PaidDate = p.Paid ? t.StartDate.AddDays(-3 - i % 5) : DateTime();
        addAvailability(t, p, i);
    }
}

class EventBuilder {
public:
    EventBuilder(Tournament& t, const LargeTournamentSize& size, int32_t& nextPlayer, int32_t& nextMatchID)
        : t_(t), size_(size), nextPlayer_(nextPlayer), nextMatchID_(nextMatchID) {}

    void Build(int32_t index, int32_t matches) {
        // Type and kind both cycle through five, and the number after the name counts how often
        // the kind has come round: index 7 gives "Mens Doubles 2" starting 7 hours after the
        // tournament start.
        const int32_t type = 1 + index % 5;
        Event& event =
            t_.AddEvent(std::string(pick(eventKinds, index)) + " " + std::to_string(index / 5 + 1),
                        t_.StartDate.AddHours(index % 8), index % 3 ? 0 : 18, index % 4 ? 0 : 45, type);
        event.Priority = 1 + index % 4;
        event.TimePerMatch = {30 + index % 4, 30, 35, 40, 45, 50 + index % 3};
        // From 8 matches on, a quarter go to the consolation draw: 10 gives 2 there and 8 in the
        // main draw, for which 9 teams are made.
        const int32_t consolation = matches >= 8 ? matches / 4 : 0;
        const int32_t main = matches - consolation;
        addTeams(event, main + 1);
        Draw& mainDraw = event.AddDraw("Main Draw", 0, 0, Draw::KnockOut);
        fillKnockOut(event, mainDraw, main);
        if (consolation > 0) {
            Draw& sub = event.AddDraw("Consolation", 1, mainDraw.DrawID, Draw::RoundRobin);
            fillKnockOut(event, sub, consolation);
        }
        // Copies are taken only once every draw is filled, so they hold the finished matches.
        for (const Draw& draw : event.Draws)
            event.GeneratedDraws.Add(std::make_unique<Draw>(draw, event));
        // Each match with a winner is also recorded as an exception carrying its scores.
        for (const Draw& draw : event.Draws) {
            for (const Match& match : draw.Matches) {
                if (match.WinnerTeamID != 0)
                    event.SetDrawException(match.MatchID, match.WinnerTeamID, match.Scores);
            }
        }
    }

private:
    int32_t takePlayer() {
        // Players are dealt in turn and the cursor wraps to the first; with no players, ID 0 is
        // handed out and the cursor stays at 0.
        const int32_t id = t_.Players.empty() ? 0 : t_.Players[static_cast<size_t>(nextPlayer_)].PlayerID;
        nextPlayer_ = t_.Players.empty() ? 0 : (nextPlayer_ + 1) % static_cast<int32_t>(t_.Players.size());
        return id;
    }

    void addTeams(Event& event, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            const int32_t first = takePlayer();
            const int32_t second = event.IsSingles() ? 0 : takePlayer();
            // The first four teams get 1 to 4 in the first argument and the rest 0; every ninth
            // team, from the first, enters in round 1.
            Team& team = event.AddTeam(i < 4 ? i + 1 : 0, first, second);
            team.AutoRank = i + 1;
            team.EntryRound = i % 9 == 0 ? 1 : 0;
            team.SavedEntryRound = team.EntryRound;
        }
    }

    void addDateRanges(Draw& draw, int32_t drawIndex) {
        draw.DateRanges.Clear();
        const DateTime day1 = t_.StartDate.Date();
        // The venue list must not be empty: the first and last venues are used, the same one when
        // there is only one.
        const Venue& first = t_.Venues[0];
        const Venue& second = t_.Venues[t_.Venues.size() - 1];
        auto& r1 = draw.DateRanges.Add(
            std::make_unique<DateRange>(draw, day1.AddHours(9), day1.AddHours(18), &first));
        r1.RoundLevel = 0;
        auto& r2 = draw.DateRanges.Add(std::make_unique<DateRange>(draw, day1.AddDays(1).AddHours(9),
                                                                   day1.AddDays(1).AddHours(13), &second));
        r2.RoundLevel = 3;
        // The second range leaves out the last court it was given.
        if (!r2.Courts.empty())
            r2.Courts.pop_back();
        auto& r3 = draw.DateRanges.Add(
            std::make_unique<DateRange>(draw, day1.AddDays(1).AddHours(13), DateTime::Forever(), &first));
        // Even draw counts give level 5 and odd ones 4.
        r3.RoundLevel = 5 - drawIndex % 2;
    }

    void fillKnockOut(Event& event, Draw& draw, int32_t count) {
        draw.PrintSettings = {0, 3, 4, 1, 1, 90, 80, false};
        addDateRanges(draw, static_cast<int32_t>(event.Draws.size()));
        std::vector<const Match*> previous;
        int32_t remaining = count;
        // Rounds start at half the matches rounded up and keep halving, each taking what remains
        // at most; the floor of 1 lets the loop finish. 8 matches give rounds of 4, 2, 1 and 1, so
        // NumberOfRounds is 4.
        int32_t roundSize = std::max(1, (count + 1) / 2);
        int32_t round = 0;
        while (remaining > 0) {
            const int32_t inRound = std::min(roundSize, remaining);
            std::vector<const Match*> current;
            for (int32_t position = 0; position < inRound; ++position)
                current.push_back(&addMatch(event, draw, round, position, previous));
            // Each round's matches feed the next round's.
            previous = std::move(current);
            remaining -= inRound;
            roundSize = std::max(1, (roundSize + 1) / 2);
            ++round;
        }
        draw.NumberOfRounds = round;
        draw.WinnerTeamID = 0;
    }

    Match& addMatch(Event& event, Draw& draw, int32_t round, int32_t position,
                    const std::vector<const Match*>& previous) {
        Match& m = draw.Matches.Add(std::make_unique<Match>(draw, nextMatchID_++, round, position));
        const auto teams = static_cast<int32_t>(event.Teams.size());
        const auto feeder = [&](size_t at) { return at < previous.size() ? previous[at] : nullptr; };
        // Position p is fed by matches 2p and 2p + 1 of the round before; a missing one gives
        // feeder ID 0.
        const Match* feeder1 = feeder(static_cast<size_t>(position) * 2);
        const Match* feeder2 = feeder(static_cast<size_t>(position) * 2 + 1);
        m.FeederMatch1ID = feeder1 ? feeder1->MatchID : 0;
        m.FeederMatch2ID = feeder2 ? feeder2->MatchID : 0;
        if (round == 0) {
            // First-round pairs wrap around the teams: with 9 teams, position 4 pairs team 8 with
            // team 0.
            m.Team1ID = event.Teams[static_cast<size_t>((2 * position) % teams)].TeamID;
            m.Team2ID = event.Teams[static_cast<size_t>((2 * position + 1) % teams)].TeamID;
        } else {
            // Later rounds take the feeders' winners, which stay 0 where a feeder was not decided.
            m.Team1ID = feeder1 ? feeder1->WinnerTeamID : 0;
            m.Team2ID = feeder2 ? feeder2->WinnerTeamID : 0;
        }
        // Both fields are set only in a draw with a parent draw.
        m.FeedRank = draw.ParentDrawID != 0 ? position + 1 : 0;
        m.SlotEntryRound = draw.ParentDrawID != 0 ? round : 0;
        m.VenueID = t_.Venues[static_cast<size_t>(position) % t_.Venues.size()].VenueID;
        // Court numbers run from 1 to one less than the courts per venue: with 4 courts, 1 to 3.
        m.CourtID = 1 + position % std::max(1, size_.CourtsPerVenue - 1);
        // Round 1, position 3 starts 90 + 105 = 195 minutes after the event.
        m.StartTime = event.StartDate.AddMinutes(round * 90 + (position % 8) * 35);
        m.Scheduled = true;
        m.ManuallyScheduled = position % 9 == 0;
        m.SchedulerNotes = {"Placed on court " + std::to_string(m.CourtID) + " at " +
                                m.StartTime.Format("hh:nn"),
                            "Rest period of 15 minutes kept"};
        if (position % 5 == 0)
            m.Notes = "Line judge needed\r\nBalls changed after the first set";
        // In the first round every ready match is played; later only even positions are, so the
        // board and waiting cases below can only hit odd positions after the first round.
        const bool played = m.IsReady() && (round == 0 || position % 2 == 0);
        if (played) {
            // Positions divisible by 3 are won by the second team.
            m.WinnerTeamID = position % 3 ? m.Team1ID : m.Team2ID;
            m.Scores = pick(scores, position + round);
            m.PlayedMinutes = 35 + (position * 7) % 60;
        } else if (m.IsReady() && position % 4 == 1) {
            m.BoardVenueID = m.VenueID;
            m.BoardCourtID = m.CourtID;
            m.CourtStartTime = m.StartTime.AddMinutes(5);
            m.PlayedMinutes = 20;
        } else if (m.IsReady() && position % 4 == 3) {
            m.WaitingForScore = true;
        }
        // Only position 1 of a later round in the main draw, and only when the tournament has
        // Generate34Match on.
        m.ThirdPlaceMatch = round > 0 && position == 1 && draw.ParentDrawID == 0 && t_.Generate34Match;
        return m;
    }

    Tournament& t_;
    const LargeTournamentSize& size_;
    int32_t& nextPlayer_;
    int32_t& nextMatchID_;
};

void addEvents(Tournament& t, const LargeTournamentSize& size) {
    int32_t nextPlayer = 0;
    int32_t nextMatchID = 1;
    EventBuilder builder(t, size, nextPlayer, nextMatchID);
    for (int32_t e = 0; e < size.Events; ++e) {
        // The matches are shared out evenly with the remainder going to the first events: 23
        // matches over 5 events gives 5, 5, 5, 4, 4.
        const int32_t matches = size.Matches / size.Events + (e < size.Matches % size.Events ? 1 : 0);
        builder.Build(e, matches);
    }
}

void addPlayerCosts(Tournament& t) {
    t.RefreshAllPlayerCosts();
    // Either lookup may find nothing, and then that cost is skipped for every player.
    const Cost* dinner = t.Costs.FindFirst([](const Cost& c) { return c.Multiple; });
    const Cost* shirt = t.Costs.FindFirst([](const Cost& c) { return !c.IsAutomatic() && !c.Multiple; });
    int32_t i = 0;
    for (Player& player : t.Players) {
        // Every fourth player gets 1 to 3 of the multiple cost, every seventh one of the other.
        if (dinner && i % 4 == 0)
            player.AddCost(dinner->CostID, 1 + i % 3);
        if (shirt && i % 7 == 0)
            player.AddCost(shirt->CostID, 1);
        ++i;
    }
}

} // namespace

DateTime LargeTournament::BuildTime() {
    return DateTime::FromCalendar(2024, 6, 1, 12, 0);
}

Tournament& LargeTournament::Shared() {
    // The clock and its scope are function statics made before the tournament, so they are set up
    // before the first build and are kept until the program ends.
    static const FixedClock clock(BuildTime());
    static const ScopedClock scoped(clock);
    static const auto tournament = Build();
    return *tournament;
}

std::unique_ptr<Tournament> LargeTournament::Build(const LargeTournamentSize& size) {
    const FixedClock clock(BuildTime());
    const ScopedClock scopedClock(clock);
    auto t = std::make_unique<Tournament>();
    fillHeader(*t);
    addVenues(*t, size);
    addCosts(*t);
    addPlayers(*t, size);
    // Events need at least one event to divide by, and must come after players and venues, whose
    // IDs they use.
    if (size.Events > 0)
        addEvents(*t, size);
    // Comes last so the refresh sees every player and cost before the extra costs are added.
    addPlayerCosts(*t);
    return t;
}

} // namespace mw::test
