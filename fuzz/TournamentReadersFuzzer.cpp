#include "cli/DrawsText.h"
#include "cli/JsonDump.h"
#include "cli/MatchesJson.h"
#include "cli/MatchesText.h"
#include "cli/StandingsCommand.h"
#include "cli/SummaryText.h"
#include "commands/SpectatorBoard.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SaveAndReload.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "persistence/BinaryReader.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawHTML.h"
#include "presentation/DrawPictureBuilder.h"
#include "presentation/DrawPrintPlan.h"
#include "presentation/ScheduleTimeline.h"
#include "publishing/OrderOfPlay.h"
#include "publishing/Reports.h"
#include "publishing/ScoreCards.h"
#include "publishing/TablePrintout.h"
#include "results/ChangeResult.h"
#include "results/Standings.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/CourtQueue.h"
#include "scheduling/MatchList.h"
#include "scheduling/ScheduleLookups.h"
#include "tests/unit/presentation/FixedFontMetrics.h"

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;

// How many times the scheduler may report progress or look for Cancel before Cancel is pressed: a
// tournament that takes longer ends there, the same way on every run.
constexpr uint64_t SchedulerBudget = 2000;
// The printed pages and pictures of a draw are built several times over: only the first draws are
// printed, so that one input never takes seconds.
constexpr size_t PrintedDraws = 3;

class BudgetProgress : public mw::Progress {
public:
    void Step() override { ++calls_; }
    void ProcessEvents() override { ++calls_; }
    bool Cancelled() const override { return calls_ >= SchedulerBudget; }

private:
    uint64_t calls_ = 0;
};

// Takes the next choice out of the input's number.
size_t Choose(uint64_t& choice, size_t count) {
    const size_t chosen = static_cast<size_t>(choice % count);
    choice /= count;
    return chosen;
}

mw::MatchListFilter ChooseFilter(const mw::Tournament& t, uint64_t& choice) {
    mw::MatchListFilter filter;
    filter.ShowCompleted = Choose(choice, 2) == 1;
    filter.BothTeamsOnly = Choose(choice, 2) == 1;
    if (!t.Venues.empty() && Choose(choice, 2) == 1)
        filter.VenueID = t.Venues[Choose(choice, t.Venues.size())].VenueID;
    if (!t.Events.empty() && Choose(choice, 2) == 1)
        filter.EventID = t.Events[Choose(choice, t.Events.size())].EventID;
    if (!t.Players.empty() && Choose(choice, 2) == 1)
        filter.PlayerID = t.Players[Choose(choice, t.Players.size())].PlayerID;
    return filter;
}

const mw::Event* ChooseEvent(const mw::Tournament& t, uint64_t& choice) {
    return t.Events.empty() ? nullptr : &t.Events[Choose(choice, t.Events.size())];
}

void ReadTexts(const mw::Tournament& t, uint64_t& choice) {
    mw::SummaryText(t);
    mw::DrawsText(t, nullptr);
    if (const mw::Event* event = ChooseEvent(t, choice))
        mw::DrawsText(t, event);
    const auto dump = [](const nlohmann::ordered_json& json) {
        // As the command-line tool prints them: text from a damaged file is shown, not refused.
        json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    dump(mw::TournamentToJson(t));
    mw::StandingsText(t, nullptr);
    dump(mw::StandingsJson(t, nullptr));
    for (const mw::MatchListFilter& filter :
         {mw::MatchListFilter{.ShowCompleted = true}, ChooseFilter(t, choice)}) {
        mw::MatchesText(t, filter);
        dump(mw::MatchesJson(t, filter));
    }
}

void ReadReports(const mw::Tournament& t) {
    for (const mw::ReportInfo& report : mw::Reports()) {
        mw::ReportHTML(t, report.Kind);
        mw::ReportCSV(t, report.Kind);
    }
}

// The draw pages and the pictures place each draw, so they work on the tournament itself. The picture
// is fitted into a layout with every kind of placed object.
void ReadDrawPages(mw::Tournament& t, uint64_t& choice) {
    mw::EventsIndexHTML(t, mw::DrawPageFileNames(t));
    mw::classDrawTemplate layout;
    layout.AddObject(mw::classDrawTemplateObject::TypeTitle, mw::Rect{10, 10, 400, 30});
    layout.AddObject(mw::classDrawTemplateObject::TypeRankings, mw::Rect{500, 40, 700, 80}).AnchorLeft = 1;
    layout.AddObject(mw::classDrawTemplateObject::TypeDrawArea, mw::Rect{10, 40, 480, 400});
    const mw::test::FixedFontMetrics metrics;
    const double zooms[] = {100, 25, 400};
    for (mw::Event& event : t.Events)
        for (mw::Draw& draw : event.Draws) {
            mw::DrawHTML(draw);
            const double zoom = zooms[Choose(choice, 3)];
            const mw::DrawPicture picture = mw::DrawPictureBuilder(metrics).Build(
                draw, layout, {.Origin = {}, .ZoomX = zoom, .ZoomY = zoom, .FontZoom = zoom});
            picture.MatchAt({picture.Bounds.Left + 50, picture.Bounds.Top + 50});
        }
}

// Each played cell has a winner and a loser, both teams of the grid: what the rows win, lose and score
// balances.
void ReadStandings(const mw::Tournament& t) {
    for (const mw::Event& event : t.Events)
        for (const mw::Draw& draw : event.Draws) {
            const std::vector<mw::StandingRow> rows = mw::Standings(draw);
            mw::CellsOutsideGrid(draw);
            if (draw.DrawType != mw::Draw::RoundRobin) {
                Require(rows.empty(), "a knock-out draw has no standings");
                continue;
            }
            std::set<int32_t> teams;
            int64_t balance[3] = {};
            for (const mw::StandingRow& row : rows) {
                Require(teams.insert(row.TeamID).second, "a team has one row of the standings");
                Require(row.Played == row.Won + row.Lost, "a team played what it won and lost");
                balance[0] += int64_t{row.Won} - row.Lost;
                balance[1] += int64_t{row.SetsFor} - row.SetsAgainst;
                balance[2] += int64_t{row.GamesFor} - row.GamesAgainst;
            }
            Require(balance[0] == 0 && balance[1] == 0 && balance[2] == 0,
                    "the standings win, lose and score as many as they give away");
        }
}

// The printed tables (every report and the order of play) and the score cards, laid out as the PDF
// command pages them.
void ReadTablePrintouts(const mw::Tournament& t, uint64_t& choice) {
    const mw::test::FixedFontMetrics metrics;
    const auto print = [&](const mw::PrintedTable& table) {
        const auto pages = mw::LayoutTablePages(table, mw::PageFor(table, metrics), metrics, "01-06-2024");
        Require(!pages.empty(), "a printed table has a page");
    };
    for (const mw::ReportInfo& report : mw::Reports())
        print(mw::PrintedReport(t, report.Kind));
    const mw::OrderOfPlay order = mw::BuildOrderOfPlay(t);
    print(mw::PrintedOrderOfPlay(order));
    mw::OrderOfPlayHTML(order);
    if (!order.Days.empty()) {
        const mw::OrderOfPlayDay& day = order.Days[Choose(choice, order.Days.size())];
        print(mw::PrintedOrderOfPlay(mw::BuildOrderOfPlay(t, day.Day)));
    }

    std::vector<int32_t> board;
    for (const mw::Match* match : mw::MatchList(t).Build())
        board.push_back(match->MatchID);
    const mw::ScoreCardOptions options{.GamesPerMatch = static_cast<int32_t>(1 + Choose(choice, 99)),
                                       .Blank = Choose(choice, 4) == 0};
    const std::vector<mw::ScoreCard> cards =
        options.Blank ? std::vector<mw::ScoreCard>{} : mw::ScoreCardsFor(t, board);
    const mw::PageGeometry page = mw::PageGeometry::A4Portrait();
    for (const mw::CardPlace& place : mw::PlaceScoreCards(cards.size(), options, page))
        Require(place.Top + mw::ScoreCardHeight <= page.Height, "a score card lies on its page");
    mw::LayoutScoreCards(cards, options, page, metrics);
}

// A draw as the PDF command prints it, for the first few draws: measured at its natural size, spread
// over its pages at the scales its print settings give.
void ReadDrawPrintouts(mw::Tournament& t) {
    const mw::test::FixedFontMetrics metrics;
    size_t printed = 0;
    for (mw::Event& event : t.Events)
        for (mw::Draw& draw : event.Draws) {
            if (draw.Matches.empty())
                continue;
            if (printed++ == PrintedDraws)
                return;
            const mw::DrawPicture natural = mw::DrawPictureBuilder(metrics).Build(draw, t.DrawTemplate, {});
            const mw::Rect& bounds = natural.Bounds;
            const mw::DrawPrintPlan plan =
                mw::PlanDrawPrint(draw.PrintSettings, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
            const double scaleX = plan.ScaleX;
            const double scaleY = plan.ScaleY;
            mw::DrawPictureBuilder(metrics).Build(
                draw, t.DrawTemplate,
                {.Origin = {}, .ZoomX = scaleX, .ZoomY = scaleY, .FontZoom = std::min(scaleX, scaleY)});
        }
}

// The schedule display of the tournament's first day.
void ReadTimeline(const mw::Tournament& t) {
    mw::TimelineSettings settings;
    settings.Start = t.StartDate;
    mw::ScheduleTimeline::Build(t, settings, mw::test::FixedFontMetrics());
}

// The court board's queue for every court of every venue: what it proposes can be played there, and no
// two courts get the same match or the same player.
void ReadCourtQueue(const mw::Tournament& t) {
    const mw::CourtQueue queue(t);
    for (const mw::Venue& venue : t.Venues) {
        std::set<int32_t> matches;
        std::set<int32_t> players;
        for (const mw::CourtProposal& proposal : queue.Proposals(venue)) {
            Require(proposal.FreeCourt && queue.IsFree(*proposal.FreeCourt),
                    "only a free court is proposed a match");
            if (!proposal.Next)
                continue;
            Require(queue.Check(*proposal.Next, *proposal.FreeCourt) == mw::QueueReason::Ready,
                    "the match proposed for a court can go on it");
            Require(matches.insert(proposal.Next->MatchID).second,
                    "no two courts are proposed the same match");
            for (const int32_t player : mw::MatchPlayers(*proposal.Next))
                Require(player == 0 || players.insert(player).second,
                        "no two courts are proposed matches that share a player");
        }
        for (const mw::Court& court : venue.Courts) {
            const mw::Match* next = queue.Next(court);
            Require(!next || queue.IsFree(court), "a taken court is proposed nothing");
            if (next)
                mw::CourtQueue::ReasonText(queue.Check(*next, court));
        }
    }
    t.ForEachMatch([&](const mw::Match& match) { mw::CourtQueue::ReasonText(queue.Check(match)); });
}

void ReadSpectatorBoard(const mw::Tournament& t) {
    const mw::SpectatorBoard board = mw::SpectatorBoard::Build(t, mw::Clock::Current().Now());
    const size_t courts =
        std::accumulate(t.Venues.begin(), t.Venues.end(), size_t{0},
                        [](size_t sum, const mw::Venue& venue) { return sum + venue.Courts.size(); });
    Require(board.Courts.size() == courts, "the spectator board has a line for every court");
    Require(board.Results.size() <= 8, "the spectator board shows at most the results asked for");
}

// Gives a match that exists one of its teams as the winner, or resets it, as the input chooses.
void ChangeOneResult(mw::Tournament& t, uint64_t& choice) {
    struct Candidate {
        mw::Event* Event;
        int32_t MatchID;
        int32_t Teams[2];
    };
    std::vector<Candidate> candidates;
    for (mw::Event& event : t.Events)
        event.ForEachMatch([&](const mw::Match& match) {
            candidates.push_back({&event, match.MatchID, {match.Team1ID, match.Team2ID}});
        });
    if (candidates.empty())
        return;
    const Candidate& chosen = candidates[Choose(choice, candidates.size())];
    const size_t action = Choose(choice, 3);
    const int32_t winner = action == 0 ? 0 : chosen.Teams[action - 1];
    const std::optional<std::string> score =
        Choose(choice, 2) == 1 ? std::optional<std::string>("6-4 3-6 7-6") : std::nullopt;
    try {
        mw::ChangeResult(*chosen.Event, chosen.MatchID, winner, score);
    } catch (const mw::Error&) {
        // A change the event refuses is told to the organiser.
    }
}

void Schedule(const mw::Tournament& t) {
    BudgetProgress progress;
    try {
        const auto scheduled = mw::AutoScheduleCopy(t, progress);
        mw::MatchesText(*scheduled, mw::MatchListFilter{.ShowCompleted = true});
    } catch (const mw::Error&) {
        // A schedule that cannot be made is told to the organiser.
    }
}

} // namespace

// Any bytes are a tournament file: whatever the loader keeps, also from a file it refuses part-way (the
// window opens those as damaged), is read by everything that reads a tournament: the command-line
// texts and JSON (with the standings read from the score texts), every report as HTML and CSV, the events
// index, every draw page and every draw's picture, every draw's standings, the printed reports, order of
// play and score cards, the first draws' printed pages, the schedule display, the court board's queue
// and the spectator board; then a result changes, the tournament is saved and
// reloaded, and the scheduler runs on a budget. Only mw::Error may be raised; another exception, a crash, a
// leak, a sanitizer report, a run that does not end or a saved file that does not reload as it was saved is a
// fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mw::FixedClock clock(mw::DateTime::FromCalendar(2024, 6, 1, 12, 0));
    const mw::ScopedClock scopedClock(clock);
    mw::Tournament tournament;
    mw::BinaryReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        mw::Load(tournament, reader);
    } catch (const mw::Error&) {
        // Used as far as it was read.
    }
    uint64_t choice = mw::fuzz::InputHash(data, size);
    ReadTexts(tournament, choice);
    ReadReports(tournament);
    ReadDrawPages(tournament, choice);
    ReadStandings(tournament);
    ReadTablePrintouts(tournament, choice);
    ReadDrawPrintouts(tournament);
    ReadTimeline(tournament);
    ReadCourtQueue(tournament);
    ReadSpectatorBoard(tournament);
    ChangeOneResult(tournament, choice);
    mw::DrawsText(tournament, nullptr);
    mw::fuzz::RequireSaveAndReload(tournament);
    Schedule(tournament);
    return 0;
}
