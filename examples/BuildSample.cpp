// Builds the sample tournament examples/ClubChampionship.kvt. Rebuild the file after changing this
// program with
//     build/bin/mw-build-sample examples/ClubChampionship.kvt
// or `cmake --build build --target mw-update-sample`. The output depends on nothing but this code: the
// clock is fixed, so every "now" default is the same on every run.

#include "generation/AutoRankList.h"
#include "generation/EventGenerator.h"
#include "generation/GenerateTemplate.h"
#include "generation/ScriptedGenerationPrompts.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "results/AdvanceWinner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <random>
#include <vector>

namespace {

using mw::DateTime;

struct PlayerSeed {
    const char* FirstName;
    const char* LastName;
    int32_t Sex;
    const char* Club;
    int BirthYear, BirthMonth, BirthDay;
    const char* City;
    const char* Phone;
};

constexpr int32_t M = mw::Player::Male;
constexpr int32_t F = mw::Player::Female;

// Men first (player identifiers 1 to 22), then women (23 to 40).
const std::vector<PlayerSeed> Players = {
    {"Daniel", "Okafor", M, "Galewood LTC", 1994, 3, 12, "Galewood", "555-0101"},
    {"Marcus", "Lindqvist", M, "Galewood LTC", 1989, 11, 2, "Galewood", ""},
    {"Tomás", "Herrera", M, "Riverside TC", 1997, 7, 21, "Riverside", ""},
    {"James", "Whitfield", M, "Galewood LTC", 1985, 1, 30, "Galewood", "555-0104"},
    {"Ravi", "Chandrasekar", M, "Northgate Racquets", 1992, 5, 8, "Northgate", ""},
    {"Oliver", "Brennan", M, "Galewood LTC", 2003, 9, 14, "Galewood", ""},
    {"Henrik", "Solberg", M, "Riverside TC", 1979, 12, 5, "Riverside", ""},
    {"Samuel", "Adeyemi", M, "Galewood LTC", 2001, 2, 17, "Ashby", ""},
    {"Lucas", "Moreau", M, "Northgate Racquets", 1996, 6, 3, "Northgate", ""},
    {"Ethan", "Caldwell", M, "Galewood LTC", 2006, 4, 25, "Galewood", ""},
    {"Kenji", "Watanabe", M, "Riverside TC", 1988, 10, 19, "Riverside", "555-0111"},
    {"Patrick", "O'Donnell", M, "Galewood LTC", 1974, 8, 9, "Galewood", ""},
    {"Mateo", "Rossi", M, "Northgate Racquets", 1999, 1, 11, "Northgate", ""},
    {"Noah", "Fischer", M, "Galewood LTC", 2008, 3, 28, "Galewood", ""},
    {"Ben", "Hartley", M, "Riverside TC", 1991, 7, 7, "Ashby", ""},
    {"Aidan", "Murphy", M, "Galewood LTC", 1983, 5, 16, "Galewood", ""},
    {"Wojciech", "Nowak", M, "Northgate Racquets", 1977, 11, 23, "Northgate", ""},
    {"Isaac", "Goldberg", M, "Galewood LTC", 1968, 2, 4, "Galewood", "555-0118"},
    {"Felipe", "Santos", M, "Riverside TC", 1995, 9, 30, "Riverside", ""},
    {"Connor", "MacLeod", M, "Galewood LTC", 2004, 12, 12, "Galewood", ""},
    {"George", "Papadakis", M, "Northgate Racquets", 1981, 6, 20, "Northgate", ""},
    {"Arjun", "Mehta", M, "Galewood LTC", 1998, 8, 1, "Ashby", ""},
    {"Sophie", "Laurent", F, "Galewood LTC", 1993, 4, 14, "Galewood", "555-0123"},
    {"Emma", "Thornton", F, "Riverside TC", 1990, 10, 6, "Riverside", ""},
    {"Aisha", "Bello", F, "Galewood LTC", 2000, 1, 19, "Galewood", ""},
    {"Chloé", "Dubois", F, "Northgate Racquets", 1996, 3, 3, "Northgate", ""},
    {"Hannah", "Kowalski", F, "Galewood LTC", 1987, 7, 27, "Galewood", ""},
    {"Priya", "Nair", F, "Riverside TC", 2002, 5, 22, "Riverside", ""},
    {"Ingrid", "Halvorsen", F, "Galewood LTC", 1976, 9, 9, "Galewood", ""},
    {"Grace", "O'Sullivan", F, "Northgate Racquets", 2005, 11, 15, "Northgate", ""},
    {"Mei Lin", "Chen", F, "Galewood LTC", 1994, 12, 1, "Ashby", "555-0131"},
    {"Lucía", "Fernández", F, "Riverside TC", 1999, 2, 8, "Riverside", ""},
    {"Rachel", "Stein", F, "Galewood LTC", 1982, 6, 13, "Galewood", ""},
    {"Olivia", "Hughes", F, "Galewood LTC", 2007, 8, 24, "Galewood", ""},
    {"Nadia", "Petrova", F, "Northgate Racquets", 1991, 4, 2, "Northgate", ""},
    {"Zoë", "Campbell", F, "Riverside TC", 1997, 10, 29, "Riverside", ""},
    {"Amara", "Nwosu", F, "Galewood LTC", 2001, 7, 18, "Galewood", ""},
    {"Claire", "Beaumont", F, "Galewood LTC", 1972, 1, 5, "Ashby", ""},
    {"Yuki", "Tanaka", F, "Northgate Racquets", 1995, 3, 26, "Northgate", ""},
    {"Siobhán", "Kelly", F, "Riverside TC", 1986, 12, 21, "Riverside", "555-0140"},
};

struct Entry {
    int32_t Rank;
    int32_t Player1ID;
    int32_t Player2ID;
};

struct EventSeed {
    const char* Name;
    int32_t EventType;
    std::vector<Entry> Entries;
};

const std::vector<EventSeed> Events = {
    {"Mens Singles",
     mw::Event::MensSingles,
     {{1, 1, 0},
      {2, 2, 0},
      {3, 3, 0},
      {4, 4, 0},
      {0, 5, 0},
      {0, 6, 0},
      {0, 7, 0},
      {0, 8, 0},
      {0, 9, 0},
      {0, 10, 0},
      {0, 11, 0},
      {0, 12, 0},
      {0, 13, 0},
      {0, 14, 0},
      {0, 15, 0},
      {0, 16, 0}}},
    {"Womens Singles",
     mw::Event::WomansSingles,
     {{1, 23, 0},
      {2, 24, 0},
      {3, 25, 0},
      {4, 26, 0},
      {0, 27, 0},
      {0, 28, 0},
      {0, 29, 0},
      {0, 30, 0},
      {0, 31, 0},
      {0, 32, 0},
      {0, 33, 0},
      {0, 34, 0}}},
    {"Mens Doubles",
     mw::Event::MensDoubles,
     {{1, 2, 6},
      {2, 1, 9},
      {3, 3, 12},
      {4, 4, 17},
      {0, 5, 18},
      {0, 7, 19},
      {0, 8, 20},
      {0, 10, 21},
      {0, 11, 22},
      {0, 13, 14}}},
    // The woman is entered first and the man second in every mixed pair.
    {"Mixed Doubles",
     mw::Event::MixedDoubles,
     {{1, 23, 3},
      {2, 24, 1},
      {3, 27, 6},
      {4, 25, 8},
      {0, 28, 10},
      {0, 35, 15},
      {0, 36, 16},
      {0, 37, 19},
      {0, 38, 22},
      {0, 39, 20},
      {0, 40, 11},
      {0, 29, 13}}},
};

void addVenues(mw::Tournament& tournament) {
    mw::Venue& club = tournament.AddVenue("Galewood Lawn Tennis Club",
                                          "14 Orchard Lane, Galewood\nClubhouse with changing rooms and bar");
    club.AddCourt(mw::Court::SinglesAndDoubles).Name = "Centre Court";
    club.AddCourt(mw::Court::SinglesAndDoubles).Name = "Court 2";
    club.AddCourt(mw::Court::SinglesAndDoubles).Name = "Court 3";
    club.AddCourt(mw::Court::SinglesOnly).Name = "Court 4";

    mw::Venue& park = tournament.AddVenue("Riverside Park Courts", "Riverside Park, Mill Road entrance");
    park.AddCourt(mw::Court::SinglesAndDoubles).Name = "Park 1";
    // Kept free for matches the referee moves by hand.
    park.AddCourt(mw::Court::NextAvailable).Name = "Park 2";
}

// Addresses keep to plain letters: accents are dropped, apostrophes and spaces left out.
std::string asciiLower(const std::string& text) {
    static const std::array<std::pair<const char*, char>, 5> accents = {
        {{"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ë", 'e'}}};
    std::string plain;
    for (size_t i = 0; i < text.size();) {
        const auto accent = std::find_if(accents.begin(), accents.end(), [&](const auto& a) {
            return text.compare(i, std::strlen(a.first), a.first) == 0;
        });
        if (accent != accents.end()) {
            plain += accent->second;
            i += std::strlen(accent->first);
            continue;
        }
        const char c = text[i++];
        if (std::isalpha(static_cast<unsigned char>(c)))
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return plain;
}

std::string emailFor(const PlayerSeed& seed, size_t index) {
    const std::string domain = index % 3 == 0 ? "@mail.example.com" : "@example.org";
    return asciiLower(seed.FirstName) + "." + asciiLower(seed.LastName) + domain;
}

void addPlayers(mw::Tournament& tournament) {
    for (size_t i = 0; i < Players.size(); ++i) {
        const PlayerSeed& seed = Players[i];
        mw::Player& player = tournament.AddPlayer(seed.FirstName, seed.LastName);
        player.Sex = seed.Sex;
        player.Club = seed.Club;
        player.MemberNumber =
            seed.Club == std::string("Galewood LTC") ? "GLTC-" + std::to_string(1040 + i) : "";
        player.City = seed.City;
        player.Country = "United Kingdom";
        player.Phone = seed.Phone;
        player.Email = emailFor(seed, i);
        player.BirthDate = DateTime::FromCalendar(seed.BirthYear, seed.BirthMonth, seed.BirthDay);
    }
}

struct CostIDs {
    int32_t Dinner;
};

CostIDs addCosts(mw::Tournament& tournament) {
    tournament.AddCost("Club membership levy", 10.0, 0, false, true);
    tournament.AddCost("First event entry", 25.0, 1, false, false);
    tournament.AddCost("Second event entry", 15.0, 2, false, false);
    return {tournament.AddCost("Dinner ticket", 32.5, 0, true, false).CostID};
}

// Play runs from 09:00 to 20:00 on the Saturday and the Sunday at the club, and on from 09:00 on the
// Monday for whatever is left, so no match is put on court in the night.
void setPlayingDays(mw::Tournament& tournament, mw::Draw& draw) {
    const mw::Venue* club = &tournament.Venues[0];
    draw.DateRanges.Clear();
    for (const int day : {5, 6})
        draw.DateRanges.Add(std::make_unique<mw::DateRange>(draw, DateTime::FromCalendar(2027, 6, day, 9, 0),
                                                            DateTime::FromCalendar(2027, 6, day, 20, 0),
                                                            club));
    draw.DateRanges.Add(std::make_unique<mw::DateRange>(draw, DateTime::FromCalendar(2027, 6, 7, 9, 0),
                                                        DateTime::Forever(), club));
}

void addEvents(mw::Tournament& tournament) {
    for (const EventSeed& seed : Events) {
        mw::Event& event = tournament.AddEvent(seed.Name, tournament.StartDate, 0, 0, seed.EventType);
        for (const Entry& entry : seed.Entries)
            event.AddTeam(entry.Rank, entry.Player1ID, entry.Player2ID);
        mw::Draw& main = event.AddDraw("Main Draw", 0, 0, mw::Draw::KnockOut);
        // Losers of their first match in the main draw play on in the consolation draw.
        mw::Draw& consolation = event.AddDraw("Consolation", 1, main.DrawID, mw::Draw::KnockOut);
        setPlayingDays(tournament, main);
        setPlayingDays(tournament, consolation);
    }
}

// The over-45s play a group in which everyone meets everyone.
void addVeteransGroup(mw::Tournament& tournament) {
    mw::Event& event =
        tournament.AddEvent("Veterans Singles", tournament.StartDate, 0, 0, mw::Event::MensSingles);
    for (const int32_t playerID : {17, 18, 19, 20, 21})
        event.AddTeam(0, playerID, 0);
    setPlayingDays(tournament, event.AddDraw("Group", 0, 0, mw::Draw::RoundRobin));
}

void addDinnerTickets(mw::Tournament& tournament, int32_t dinnerCostID) {
    const std::array<std::pair<int32_t, int32_t>, 6> tickets = {
        {{1, 2}, {4, 1}, {12, 2}, {23, 2}, {29, 1}, {33, 3}}};
    for (const auto& [playerID, quantity] : tickets)
        tournament.FindPlayer(playerID)->AddCost(dinnerCostID, quantity);
}

void recordPayment(mw::Tournament& tournament, int32_t playerID, double amount, const char* paymentType,
                   DateTime paidDate) {
    mw::Player& player = *tournament.FindPlayer(playerID);
    player.AmountPaid = amount;
    player.PaymentType = paymentType;
    player.PaidDate = paidDate;
    player.Paid = amount >= player.TotalCost();
}

void addPayments(mw::Tournament& tournament) {
    const DateTime early = DateTime::FromCalendar(2027, 5, 3);
    const DateTime late = DateTime::FromCalendar(2027, 5, 12);
    recordPayment(tournament, 1, tournament.FindPlayer(1)->TotalCost(), "Cash", early);
    recordPayment(tournament, 2, tournament.FindPlayer(2)->TotalCost(), "Credit Card - Visa", early);
    recordPayment(tournament, 23, tournament.FindPlayer(23)->TotalCost(), "Cheque", late);
    recordPayment(tournament, 27, tournament.FindPlayer(27)->TotalCost(), "Credit Card - Mastercard", late);
    // Paid the entry fees only; the dinner tickets are still owed.
    recordPayment(tournament, 12, 50.0, "Cash", late);
    // Members who collected their player packs at the club this week.
    tournament.FindPlayer(1)->CheckedIn = true;
    tournament.FindPlayer(23)->CheckedIn = true;
}

void buildTournament(mw::Tournament& tournament) {
    tournament.Name = "Galewood Club Championship 2027";
    tournament.Description = "The annual championship of Galewood Lawn Tennis Club, open to members and to "
                             "players of the Riverside and Northgate clubs.\n"
                             "Main draw matches are best of three sets; consolation matches finish with a "
                             "match tie-break in place of a third set.";
    tournament.StartDate = DateTime::FromCalendar(2027, 6, 5, 9, 0);
    tournament.EntryDeadline = DateTime::FromCalendar(2027, 5, 28, 17, 0);
    tournament.TimePerMatch = {75, 75, 75, 90, 90, 120};
    tournament.RestPeriod = 30;
    tournament.RegistrationEmail = "entries@galewood.example.org";
    // The web site publishes what players look for; addresses, costs and payments stay private.
    tournament.WebReports = {0, 1, 2, 3, 6, 8, 9, 11, 12};
    // Venues come first: a new draw is played at the first venue, on its courts.
    addVenues(tournament);
    addPlayers(tournament);
    const CostIDs costs = addCosts(tournament);
    addEvents(tournament);
    addVeteransGroup(tournament);
    addDinnerTickets(tournament, costs.Dinner);
    tournament.RefreshAllPlayerCosts();
    addPayments(tournament);
}

// Generates every event with the shipped template, the seeding of each knock-out event accepted as
// the ranking dialog opens it, and a fixed random order for the unranked teams.
void generateDraws(mw::Tournament& tournament) {
    mw::LoadGenerateTemplate(tournament);
    std::mt19937 engine(2027);
    mw::ScriptedGenerationPrompts prompts;
    prompts.Rank = [&](mw::Event& event) {
        mw::AutoRankList ranking(event, [&] { return static_cast<uint32_t>(engine()); });
        ranking.Open();
        ranking.Accept();
        return true;
    };
    mw::MissingPartnerMemory memory;
    mw::EventGenerator generator(tournament, prompts, memory);
    if (!generator.GenerateAllEvents())
        throw mw::Error(prompts.Messages.empty() ? "Generation stopped" : prompts.Messages.back());
}

struct Played {
    // Which side won (1 or 2) and the score as the umpire wrote it, the winner's games first.
    int Winner;
    const char* Score;
};

// Plays the matches of the draw that are ready, in match order, one result each, while results last.
void play(mw::Draw& draw, const std::vector<Played>& results) {
    size_t next = 0;
    for (mw::Match& match : draw.Matches) {
        if (next == results.size())
            return;
        if (match.Team1ID == 0 || match.Team2ID == 0 || match.WinnerTeamID != 0)
            continue;
        const Played& result = results[next++];
        mw::AdvanceWinner(draw, match, result.Winner == 1 ? match.Team1ID : match.Team2ID,
                          mw::AdvanceMode::Record, result.Score);
    }
}

// The first morning has been played: four first-round matches of the men's singles and six matches of
// the veterans' group, so the draws show results, a retirement and the group's standings.
void playFirstMorning(mw::Tournament& tournament) {
    play(tournament.Events[0].Draws[0],
         {{1, "6-2 6-3"}, {1, "6-4 3-6 7-5"}, {2, "7-6(4) 6-4"}, {1, "6-1 2-0 ret."}});
    play(tournament.Events[4].Draws[0],
         {{1, "6-3 6-4"}, {2, "6-2 6-2"}, {1, "4-6 6-3 6-4"}, {1, "6-0 6-1"}, {2, "7-5 6-4"}, {1, "w/o"}});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: mw-build-sample OUTPUT.kvt\n");
        return 2;
    }
    try {
        const mw::FixedClock clock(DateTime::FromCalendar(2027, 5, 14, 18, 0));
        const mw::ScopedClock scopedClock(clock);
        mw::Tournament tournament;
        buildTournament(tournament);
        generateDraws(tournament);
        playFirstMorning(tournament);
        mw::SaveToFile(tournament, argv[1]);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
