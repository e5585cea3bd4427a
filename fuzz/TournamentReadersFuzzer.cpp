#include "cli/DrawsText.h"
#include "cli/JsonDump.h"
#include "cli/MatchesJson.h"
#include "cli/MatchesText.h"
#include "cli/StandingsCommand.h"
#include "cli/SummaryText.h"
#include "fuzz/FuzzSupport.h"
#include "model/Clock.h"
#include "model/Error.h"
#include "model/Progress.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "model/classDrawTemplate.h"
#include "persistence/BinaryReader.h"
#include "persistence/BinaryWriter.h"
#include "persistence/TournamentFile.h"
#include "presentation/DrawHTML.h"
#include "presentation/DrawPictureBuilder.h"
#include "publishing/Reports.h"
#include "results/ChangeResult.h"
#include "scheduling/AutoScheduler.h"
#include "scheduling/MatchList.h"
#include "tests/unit/presentation/FixedFontMetrics.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using mw::fuzz::Require;

// How many times the scheduler may report progress or look for Cancel before Cancel is pressed: a
// tournament that takes longer ends there, the same way on every run.
constexpr uint64_t SchedulerBudget = 2000;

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

// The window saves a damaged file it opened, changed or not: whatever was loaded saves, the saved file
// loads whole, and saving that again gives the same bytes.
void RequireSaveAndReload(mw::Tournament& t) {
    // Hashing a plain password takes a tenth of a second by design, more than the search can spend.
    if (!mw::Security::IsPasswordHash(t.Security.Password))
        t.Security.Password.clear();
    mw::BinaryWriter saved;
    mw::Tournament reloaded;
    mw::BinaryWriter savedAgain;
    try {
        mw::Save(t, saved, true);
        mw::BinaryReader reader(saved.Data());
        mw::Load(reloaded, reader);
        mw::Save(reloaded, savedAgain, true);
    } catch (const mw::Error& error) {
        Require(false, error.what());
    }
    Require(savedAgain.Data() == saved.Data(), "a saved and reloaded tournament saves the same bytes");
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
// index, every draw page and every draw's picture; then a result changes, the tournament is saved and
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
    ChangeOneResult(tournament, choice);
    mw::DrawsText(tournament, nullptr);
    RequireSaveAndReload(tournament);
    Schedule(tournament);
    return 0;
}
