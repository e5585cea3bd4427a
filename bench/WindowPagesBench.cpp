// The window's pages on a scheduled big open (about 8,000 matches on 64 courts, some 7,800 players;
// MW_BENCH_SCALE times that), offscreen: each page shown, a keystroke in the Players search, and the court
// board painted again after a result. Run the release build: `mw_window_pages_bench`. Resident memory after
// visiting every page is printed at the end.
#include "model/Tournament.h"
#include "persistence/TournamentFile.h"
#include "support/TempFolder.h"
#include "ui/MainWindow.h"
#include "ui/PageBase.h"
#include "unit/scheduling/SchedulingTournament.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

const char* const Pages[] = {"Tournament", "Costs", "Venues",        "Events",   "Players",  "Availability",
                             "Teams",      "Draws", "Auto Schedule", "Schedule", "Check In", "Web Page"};

// Made on first use and closed by main while the application still runs.
std::unique_ptr<mw::MainWindow>& shownWindow() {
    static std::unique_ptr<mw::MainWindow> shown;
    return shown;
}

mw::MainWindow& window() {
    static mw::test::TempFolder folder;
    std::unique_ptr<mw::MainWindow>& shown = shownWindow();
    if (!shown) {
        // MW_BENCH_SCALE=8 times the big open by eight.
        const char* scaled = std::getenv("MW_BENCH_SCALE");
        const int scale = scaled ? std::max(1, std::atoi(scaled)) : 1;
        const auto tournament = mw::test::BuildScheduledBigOpen(scale);
        const std::string file = folder.File("big.kvt");
        mw::SaveToFile(*tournament, file);
        shown = std::make_unique<mw::MainWindow>();
        shown->resize(1280, 800);
        shown->SetCurrentFileName(file);
        shown->OpenAtStart();
    }
    return *shown;
}

void ShowPage(benchmark::State& state) {
    mw::MainWindow& w = window();
    const std::string page = Pages[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        w.ShowPageNamed(page == "Tournament" ? "Costs" : "Tournament");
        state.ResumeTiming();
        w.ShowPageNamed(page);
    }
    state.SetLabel(page);
}
BENCHMARK(ShowPage)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// One character typed into the Players page's search, and taken away again untimed.
void PlayersSearchKeystroke(benchmark::State& state) {
    mw::MainWindow& w = window();
    w.ShowPageNamed("Players");
    auto* search = w.CurrentPage()->findChild<QLineEdit*>("edtSearch");
    for (auto _ : state) {
        search->setText("s");
        state.PauseTiming();
        search->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(PlayersSearchKeystroke)->Unit(benchmark::kMillisecond);

// The court board as a change reaches it: the page shows the tournament again.
void CourtBoardRefresh(benchmark::State& state) {
    mw::MainWindow& w = window();
    w.ShowPageNamed("Schedule");
    for (auto _ : state)
        w.CurrentPage()->RefreshView();
}
BENCHMARK(CourtBoardRefresh)->Unit(benchmark::kMillisecond);

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit().constData(), 1);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const char* page : Pages)
        window().ShowPageNamed(page);
    std::printf("Resident after every page: %ld MB\n", residentKilobytes() / 1024);
    std::fflush(stdout);
    shownWindow().reset();
    benchmark::Shutdown();
    return 0;
}
