/*
 * Builds the Reports menu from a static table of report kinds, groups and captions. A new group
 * submenu opens whenever the group name changes from the previous entry. Every action shares one
 * ReportActions, which holds the window, the dialogs and a callback that fetches the tournament
 * when the action runs. Preview and PDF go through the printing helpers with the current time
 * stamped on the pages. HTML and CSV are chosen as a file and then written with
 * WriteFileAtomically.
 */
#include "ui/ReportsMenu.h"

#include "model/Clock.h"
#include "model/Tournament.h"
#include "persistence/AtomicFile.h"
#include "publishing/OrderOfPlay.h"
#include "publishing/Reports.h"
#include "ui/Printing.h"
#include "ui/WindowDialogs.h"

#include <QMenu>

#include <exception>
#include <string>
#include <vector>

namespace mw {

namespace {

// The menu's groups and captions, report by report.
struct ReportEntry {
    ReportKind Kind;
    const char* Group;
    const char* Caption;
};

// Table order is menu order. Entries of one group must stay adjacent, or the loop in
// NewReportsMenu opens a second submenu with the same group name.
const std::vector<ReportEntry>& reportEntries() {
    static const std::vector<ReportEntry> entries = {
        {ReportKind::VenueDetails, "Venues", "Details"},
        {ReportKind::EventDetails, "Events", "Details"},
        {ReportKind::EventTeams, "Events", "Teams"},
        {ReportKind::EventWinners, "Events", "Event Winners"},
        {ReportKind::PlayerDetails, "Players", "Details"},
        {ReportKind::PlayerCosts, "Players", "Costs"},
        {ReportKind::PlayerEvents, "Players", "Events"},
        {ReportKind::PlayerCheckIn, "Players", "Check In/Paid"},
        {ReportKind::MatchesCompleted, "Matches", "Completed"},
        {ReportKind::MatchesUncompleted, "Matches", "Uncompleted"},
        {ReportKind::MatchesAll, "Matches", "All"},
        {ReportKind::MatchStartTimes, "Matches", "Starting Times Per Player"},
        {ReportKind::AverageMatchTime, "Matches", "Average Time Per Match"},
    };
    return entries;
}

constexpr const char* HtmlFilter = "HTML Files (*.html)";
constexpr const char* CsvFilter = "Comma Seperated Values (*.csv)";

std::string printedNow() {
    // The time printed on every page of a previewed or exported table, read from the program's
    // Clock when the action runs.
    return Clock::Current().Now().Format("dd-mm-yyyy hh:mm am/pm");
}

class ReportActions {
public:
    // The window and dialogs are held by reference, so both must outlive every action of the menu.
    ReportActions(QWidget& window, std::function<const Tournament&()> tournament, WindowDialogs& dialogs)
        : window_(window), tournament_(std::move(tournament)), dialogs_(dialogs) {}

    void Preview(const PrintedTable& table) const {
        PreviewPages(&window_, QString::fromStdString(table.Title), TablePages(table, printedNow()));
    }

    // Asks for the file, then writes what `make` gives; a failure says why, Cancel writes nothing.
    void Save(const char* filter, const std::function<std::string()>& make) const {
        const auto file = dialogs_.ChooseFileOfTypeToSave("Save As", filter, std::string());
        if (!file)
            return;
        try {
            // make() is called inside the try, so a failure while building the report text is
            // reported the same way as a failure while writing the file.
            WriteFileAtomically(*file, make());
        } catch (const std::exception& failure) {
            dialogs_.ShowMessage(std::string("Error: ") + failure.what());
        }
    }

    void SavePdf(const PrintedTable& table) const {
        SavePagesAsPdf(QString::fromStdString(table.Title), TablePages(table, printedNow()), dialogs_);
    }

    const Tournament& Current() const { return tournament_(); }

private:
    QWidget& window_;
    std::function<const Tournament&()> tournament_;
    WindowDialogs& dialogs_;
};

PrintedTable orderOfPlay(const Tournament& tournament) {
    PrintedTable table = PrintedOrderOfPlay(BuildOrderOfPlay(tournament));
    // The title is replaced after the table is built, so the tournament's name leads the caption
    // of the preview and the PDF.
    table.Title = tournament.Name + " - Order of Play";
    return table;
}

// Each report gets a submenu named from its kind's numeric value; a kind whose value is 3 gives
// "mnuReport3".
void addReport(QMenu& group, const ReportEntry& entry, const std::shared_ptr<ReportActions>& actions) {
    QMenu* menu = group.addMenu(entry.Caption);
    const ReportKind kind = entry.Kind;
    const std::string name = "mnuReport" + std::to_string(static_cast<int>(kind));
    menu->setObjectName(QString::fromStdString(name));
    menu->addAction("Preview",
                    [actions, kind] { actions->Preview(PrintedReport(actions->Current(), kind)); });
    menu->addAction("Save As HTML...", [actions, kind] {
        // The inner lambda captures actions and kind by reference from the outer one; this holds
        // because Save calls make before it returns.
        actions->Save(HtmlFilter, [&] { return ReportHTML(actions->Current(), kind); });
    });
    menu->addAction("Save As CSV...", [actions, kind] {
        actions->Save(CsvFilter, [&] { return ReportCSV(actions->Current(), kind); });
    });
    menu->addAction("Save As PDF...",
                    [actions, kind] { actions->SavePdf(PrintedReport(actions->Current(), kind)); });
}

} // namespace

QMenu* NewReportsMenu(QWidget& window, std::function<const Tournament&()> tournament,
                      WindowDialogs& dialogs) {
    auto* reports = new QMenu("&Reports", &window);
    reports->setObjectName("mnuReports");
    // Every action lambda copies this pointer, so the one ReportActions lives until the last
    // action holding it is destroyed.
    const auto actions = std::make_shared<ReportActions>(window, std::move(tournament), dialogs);
    QMenu* group = nullptr;
    std::string groupName;
    for (const ReportEntry& entry : reportEntries()) {
        // Compares the table's C string with the std::string by text, not by pointer.
        if (entry.Group != groupName) {
            groupName = entry.Group;
            group = reports->addMenu(entry.Group);
        }
        addReport(*group, entry, actions);
    }
    reports->addSeparator();
    QMenu* order = reports->addMenu("&Order of Play");
    order->setObjectName("mnuOrderOfPlay");
    order->addAction("Preview", [actions] { actions->Preview(orderOfPlay(actions->Current())); });
    order->addAction("Save As PDF...", [actions] { actions->SavePdf(orderOfPlay(actions->Current())); });
    return reports;
}

} // namespace mw
