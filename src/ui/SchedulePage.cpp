/*
 * The scheduling page shows a court board for the chosen venue above a filterable match list, with
 * a panel to set the selected match's winner, scores and notes. A CourtBoard carries out the court
 * edits and a MatchListModel holds the rows and their filter. Each command runs through Apply and
 * is followed by refreshCourts and/or refreshList, so the boxes and rows show its result. One
 * timer refreshes the list each minute and another repaints the courts each second. The loading_
 * flag mutes the widgets' change handlers while code fills them. Program settings restore the
 * layout, filters and list position at construction and store them at destruction.
 */
#include "ui/SchedulePage.h"

#include "commands/AutoWinners.h"
#include "commands/CourtBoard.h"
#include "commands/ResultCommands.h"
#include "model/Court.h"
#include "model/Event.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "scheduling/CourtQueue.h"
#include "ui/CourtBoxesView.h"
#include "ui/MatchListModel.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/ScheduleDisplayDialog.h"
#include "ui/ScheduleLegendDialog.h"
#include "ui/ScoreCardDialog.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace mw {

namespace {

// The list is rebuilt once a minute; the court boxes are repainted every second.
constexpr int RefreshListMs = 60000;
constexpr int RepaintCourtsMs = 1000;

// The stored names of the columns' visibility, in the columns' order.
constexpr std::array<const char*, 12> ColumnSettings = {
    "ScheduleFormIDCol",
    "ScheduleFormEventCol",
    "ScheduleFormDrawCol",
    "ScheduleFormRoundCol",
    "ScheduleFormTeam1Col",
    "ScheduleFormTeam2Col",
    "ScheduleFormStartDateTimeCol",
    "ScheduleFormVenueCol",
    "ScheduleFormCourtCol",
    "ScheduleFormScheduledVenueCol",
    "ScheduleFormScheduledCourtCol",
    "ScheduleFormNotesCol",
};

// Entry i names the stored width of column i, in the same order as ColumnSettings; the names are
// not derived from the visibility names.
constexpr std::array<const char*, 12> ColumnWidthSettings = {
    "ScheduleFormIDColWidth",
    "ScheduleFormEventColWidth",
    "ScheduleFormDrawColWidth",
    "ScheduleFormRoundColWidth",
    "ScheduleFormTeam1ColWidth",
    "ScheduleFormTeam2ColWidth",
    "ScheduleFormStartDateTimeColWidth",
    "ScheduleFormVenueColWidth",
    "ScheduleFormCourtColWidth",
    "ScheduleFormAutoSchedVenueColWidth",
    "ScheduleFormAutoSchedCourtColWidth",
    "ScheduleFormNotesColWidth",
};

QCheckBox* NewCheck(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* NewCombo(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // Each list is at least fourteen characters wide, however short its items are.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(14);
    return list;
}

// An ID that is not in the list gives -1 from findData, so the first item is selected instead; in
// the filter lists that item is "All".
void SelectData(QComboBox& list, int32_t id) {
    list.setCurrentIndex(std::max(0, list.findData(id)));
}

// The players of a match, team 1's first.
std::vector<Player*> PlayersOf(const Tournament& t, const Match& match) {
    // Team ID 0 and player ID 0 are skipped as empty places. A doubles match with both teams full
    // yields four players: team 1's two, then team 2's two.
    std::vector<Player*> players;
    const Event& event = *match.Owner->Owner;
    for (const int32_t teamID : {match.Team1ID, match.Team2ID}) {
        const Team* team = teamID != 0 ? event.FindTeam(teamID) : nullptr;
        if (!team)
            continue;
        for (const int32_t playerID : {team->Player1ID, team->Player2ID}) {
            if (Player* player = playerID != 0 ? t.FindPlayer(playerID) : nullptr)
                players.push_back(player);
        }
    }
    return players;
}

} // namespace

SchedulePage::SchedulePage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmSchedule");
    // Both are built over the tournament the session holds now; TournamentReplaced builds them
    // again when the session changes it.
    board_ = std::make_unique<CourtBoard>(tournament());
    model_ = new MatchListModel(tournament(), this);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 12);
    splBoard = new QSplitter(Qt::Vertical, this);
    splBoard->setObjectName("splBoard");
    splBoard->addWidget(newBoardPanel());
    splBoard->addWidget(newListPanel());
    // The courts keep their height, as the organiser set it; the list takes what the window gains.
    splBoard->setStretchFactor(0, 0);
    splBoard->setStretchFactor(1, 1);
    // A starting split only; readSettings replaces the courts' height with the stored one when one
    // was stored.
    splBoard->setSizes({330, 400});
    rows->addWidget(splBoard, 1);

    tmrRefreshSchedule = new QTimer(this);
    tmrRefreshSchedule->setObjectName("tmrRefreshSchedule");
    tmrRefreshSchedule->setInterval(RefreshListMs);
    connect(tmrRefreshSchedule, &QTimer::timeout, this, &SchedulePage::refreshList);
    tmrRepaintCourts = new QTimer(this);
    tmrRepaintCourts->setObjectName("tmrRepaintCourts");
    tmrRepaintCourts->setInterval(RepaintCourtsMs);
    connect(tmrRepaintCourts, &QTimer::timeout, this, &SchedulePage::refreshCourts);

    // Settings are read first, so the stored venue and filter IDs are in place when RefreshView
    // fills the lists. The grid position is restored only once rows exist, and the timers start
    // last.
    readSettings();
    RefreshView();
    restoreGridPosition();
    tmrRefreshSchedule->start();
    tmrRepaintCourts->start();
}

SchedulePage::~SchedulePage() {
    // The page's layout, filters and list position are stored when it is destroyed.
    writeSettings();
}

QWidget* SchedulePage::newBoardPanel() {
    auto* panel = new QWidget(this);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout();
    cboVenues = NewCombo("cboVenues", panel);
    edtCourtsPerRow = NewSpin("edtCourtsPerRow", 1, 12, "", panel);
    // Only a starting value; readSettings applies the stored count.
    edtCourtsPerRow->setValue(4);
    cboScale = NewCombo("cboScale", panel);
    cboScale->setMinimumContentsLength(5);
    // Ten items, 10% to 100%, each carrying its percentage as item data.
    for (int percent = 10; percent <= 100; percent += 10)
        cboScale->addItem(QString("%1%").arg(percent), percent);
    auto* venueLabel = new QLabel("Ve&nue", panel);
    venueLabel->setBuddy(cboVenues);
    auto* perRowLabel = new QLabel("Co&urts Per Row", panel);
    perRowLabel->setBuddy(edtCourtsPerRow);
    auto* scaleLabel = new QLabel("Sca&le", panel);
    scaleLabel->setBuddy(cboScale);
    chkDisplayLegend = NewCheck("chkDisplayLegend", "Display Le&gend", panel);
    btnScheduleDisplay = NewButton("btnScheduleDisplay", "Schedule &Display...", panel);
    btnScheduleDisplay->setToolTip("The scheduled matches of every court on a timeline");
    btnPrintScoreCards = NewButton("btnPrintScoreCards", "Print Score Cards...", panel);
    btnPrintScoreCards->setToolTip("Score cards for the umpires of the matches in the list");
    top->addWidget(venueLabel);
    top->addWidget(cboVenues, 1);
    top->addWidget(perRowLabel);
    top->addWidget(edtCourtsPerRow);
    top->addWidget(scaleLabel);
    top->addWidget(cboScale);
    top->addWidget(chkDisplayLegend);
    top->addWidget(btnScheduleDisplay);
    top->addWidget(btnPrintScoreCards);
    rows->addLayout(top);

    pbCourts = new CourtBoxesView(panel);
    // A hint is given only for a court of the currently selected venue; if the venue or court is
    // gone, the hint is empty.
    pbCourts->SetHint([this](int32_t courtID) {
        const Venue* venue = board_->SelectedVenue();
        const Court* court = venue ? venue->FindCourt(courtID) : nullptr;
        return court ? board_->Hint(*court) : std::string();
    });
    auto* scroll = new QScrollArea(panel);
    scroll->setWidget(pbCourts);
    scroll->setWidgetResizable(true);
    rows->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout();
    btnAssign = NewButton("btnAssign", "&Assign selected match", panel);
    btnAssign->setToolTip("Assign the selected match to the currently selected court");
    btnRemove = NewButton("btnRemove", "Re&move", panel);
    btnRemove->setToolTip("Remove match from the current court without assigning a winner");
    btnRemoveWaitingForScore = NewButton("btnRemoveWaitingForScore", "Remove &Waiting For Score", panel);
    btnAssignNext = NewButton("btnAssignNext", "Put Ne&xt Match On Court", panel);
    btnAssignNext->setToolTip("Put the next match that is ready to be played (both teams known, no "
                              "player on court or resting) on the selected court");
    buttons->addWidget(btnAssignNext);
    buttons->addWidget(btnAssign);
    buttons->addWidget(btnRemove);
    buttons->addWidget(btnRemoveWaitingForScore);
    buttons->addStretch(1);
    rows->addLayout(buttons);

    // fillVenues clears and refills this list under loading_, so those changes do not reselect the
    // board's venue.
    connect(cboVenues, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (loading_ || index < 0)
            return;
        board_->SelectVenue(cboVenues->itemData(index).toInt());
        refreshProposals();
    });
    // The number of courts per row and the scale change only how the boxes are laid out, so only
    // the courts are repainted.
    connect(edtCourtsPerRow, &QSpinBox::valueChanged, this, [this] { refreshCourts(); });
    connect(cboScale, &QComboBox::currentIndexChanged, this, [this] { refreshCourts(); });
    connect(chkDisplayLegend, &QCheckBox::toggled, this, &SchedulePage::showLegend);
    connect(btnScheduleDisplay, &QPushButton::clicked, this, [this] {
        // A modal dialog on the stack; it is destroyed when exec returns, which stores its
        // settings.
        ScheduleDisplayDialog display(tournament(), this);
        display.exec();
    });
    connect(btnPrintScoreCards, &QPushButton::clicked, this, &SchedulePage::printScoreCards);
    // Clicking a court box only selects it on the board; nothing is assigned.
    connect(pbCourts, &CourtBoxesView::CourtChosen, this,
            [this](int32_t courtID) { board_->SelectCourt(courtID); });
    connect(pbCourts, &CourtBoxesView::MatchDropped, this, &SchedulePage::DropMatch);
    connect(btnAssign, &QPushButton::clicked, this, &SchedulePage::AssignSelected);
    connect(btnAssignNext, &QPushButton::clicked, this, &SchedulePage::AssignNext);
    connect(btnRemove, &QPushButton::clicked, this, [this] { remove(false); });
    connect(btnRemoveWaitingForScore, &QPushButton::clicked, this, [this] { remove(true); });
    return panel;
}

QWidget* SchedulePage::newListPanel() {
    auto* panel = new QWidget(this);
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();

    auto* filters = new QGridLayout();
    cboShowVenue = NewCombo("cboShowVenue", panel);
    cboShowEvent = NewCombo("cboShowEvent", panel);
    cboShowPlayer = NewCombo("cboShowPlayer", panel);
    chkShowWon = NewCheck("chkShowWon", "Show &completed matches", panel);
    chkMatchesWithBothTeams =
        NewCheck("chkMatchesWithBothTeams", "Only show matches with &both teams", panel);
    chkHighlightNotCheckedIn =
        NewCheck("chkHighlightNotCheckedIn", "Highlight players not checked &in", panel);
    const auto label = [panel](const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, panel);
        l->setBuddy(buddy);
        return l;
    };
    filters->addWidget(label("Only show matches at &venue", cboShowVenue), 0, 0);
    filters->addWidget(cboShowVenue, 0, 1);
    filters->addWidget(label("Only show matches with &event", cboShowEvent), 1, 0);
    filters->addWidget(cboShowEvent, 1, 1);
    filters->addWidget(label("Only show matches with &player", cboShowPlayer), 2, 0);
    filters->addWidget(cboShowPlayer, 2, 1);
    filters->addWidget(chkShowWon, 0, 2);
    filters->addWidget(chkMatchesWithBothTeams, 1, 2);
    filters->addWidget(chkHighlightNotCheckedIn, 2, 2);
    filters->setColumnStretch(1, 1);
    left->addLayout(filters);

    grdMatches = new QTableView(panel);
    grdMatches->setObjectName("grdMatches");
    grdMatches->setModel(model_);
    grdMatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows can be dragged out but nothing is dropped into the grid; a drop on a court box comes
    // back through MatchDropped.
    grdMatches->setDragEnabled(true);
    grdMatches->setDragDropMode(QAbstractItemView::DragOnly);
    grdMatches->verticalHeader()->hide();
    // Row height is the font's line height plus 6 pixels.
    grdMatches->verticalHeader()->setDefaultSectionSize(grdMatches->fontMetrics().height() + 6);
    grdMatches->horizontalHeader()->setStretchLastSection(true);
    // These are defaults only; readSettings restores the stored widths.
    for (size_t column = 0; column < MatchListModel::DefaultColumnWidths.size(); ++column)
        grdMatches->setColumnWidth(static_cast<int>(column), MatchListModel::DefaultColumnWidths[column]);
    grdMatches->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    grdMatches->setContextMenuPolicy(Qt::CustomContextMenu);
    grdMatches->setToolTip("Drag a match onto a court to put it there; right-click for more");
    left->addWidget(grdMatches, 1);
    columns->addLayout(left, 1);
    columns->addWidget(newWinnerPanel());

    for (QComboBox* list : {cboShowVenue, cboShowEvent, cboShowPlayer})
        connect(list, &QComboBox::currentIndexChanged, this, &SchedulePage::applyFilter);
    for (QCheckBox* box : {chkShowWon, chkMatchesWithBothTeams, chkHighlightNotCheckedIn})
        connect(box, &QCheckBox::toggled, this, &SchedulePage::applyFilter);
    // The connection is on the view's selection model, which belongs to the current model;
    // TournamentReplaced has to make it again after setModel.
    connect(grdMatches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fillMatch(); });
    connect(grdMatches, &QWidget::customContextMenuRequested, this, &SchedulePage::showGridMenu);
    connect(grdMatches->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &SchedulePage::showColumnMenu);
    return panel;
}

QWidget* SchedulePage::newWinnerPanel() {
    auto* box = new QGroupBox("Selected Match", this);
    box->setMaximumWidth(300);
    auto* form = new QFormLayout(box);
    cboWinner = NewCombo("cboWinner", box);
    edtMatchScores = new QLineEdit(box);
    edtMatchScores->setObjectName("edtMatchScores");
    edtMatchScores->setPlaceholderText("6-4 3-6 10-8");
    btnSetWinner = NewButton("btnSetWinner", "Set Winner", box);
    btnSetWinner->setToolTip("Set the winner of the currently selected court");
    mmNotes = new QPlainTextEdit(box);
    mmNotes->setObjectName("mmNotes");
    // Tab moves the focus to the next control instead of being typed into the notes.
    mmNotes->setTabChangesFocus(true);
    form->addRow("Match Winne&r", cboWinner);
    form->addRow("Match &Scores", edtMatchScores);
    form->addRow(btnSetWinner);
    form->addRow("N&otes", mmNotes);
    form->addRow(newTestingPanel(box));
    connect(btnSetWinner, &QPushButton::clicked, this, &SchedulePage::setWinnerClick);
    typedFields().Add(mmNotes, [this](const QString&) { notesEdited(); });
    // The score typed goes with the winner when it is set; another desk's refresh leaves it alone.
    typedFields().Add(
        edtMatchScores, [](const QString&) {}, TypedFields::Stored::WhenLeft);
    return box;
}

QWidget* SchedulePage::newTestingPanel(QWidget* parent) {
    auto* box = new QGroupBox("Testing", parent);
    auto* rows = new QVBoxLayout(box);
    btnAutoWinRandom = NewButton("btnAutoWinRandom", "Auto Win  (random)", box);
    btnAutoWinRandom->setToolTip("Used for testing this will set all matches winners by random");
    btnAutoWinRank = NewButton("btnAutoWinRank", "Auto Win (rank)", box);
    btnAutoWinRank->setToolTip(
        "Used for testing this will set all matches winners by using the player ranking");
    chkHighestRankWins = new QCheckBox("Highest rank wins", box);
    chkHighestRankWins->setObjectName("chkHighestRankWins");
    chkHighestRankWins->setChecked(true);
    rows->addWidget(btnAutoWinRandom);
    rows->addWidget(btnAutoWinRank);
    rows->addWidget(chkHighestRankWins);
    connect(btnAutoWinRandom, &QPushButton::clicked, this, [this] { autoWin(AutoWinners::Rule::Random); });
    connect(btnAutoWinRank, &QPushButton::clicked, this, [this] { autoWin(AutoWinners::Rule::Rank); });
    return box;
}

// The cards are for the matches the list shows, in its order.
void SchedulePage::printScoreCards() {
    // An empty list is refused before the dialog opens.
    const std::vector<int32_t> shown = listedMatches();
    if (shown.empty()) {
        host().Dialogs().ShowMessage("There must be at least one match displayed to print score cards");
        return;
    }
    ScoreCardDialog cards(tournament(), shown, host().Dialogs(), this);
    // Kept with the file, as each tournament's umpires have their own cards.
    const auto number = [this](const char* setting, int fallback) {
        // Read from the tournament's view settings. An empty value gives the default; a value that
        // is not a number gives 0 through atoi.
        const std::string stored = ViewSetting("PrintScoreCard", setting);
        return stored.empty() ? fallback : std::atoi(stored.c_str());
    };
    cards.SetChoices(number("GamesPerMatch", 3), number("Scale", 100));
    cards.exec();
    // Stored after exec however the dialog was closed, so a cancelled dialog still keeps the
    // choices it shows.
    SetViewSetting("PrintScoreCard", "GamesPerMatch", std::to_string(cards.GamesPerMatch()));
    SetViewSetting("PrintScoreCard", "Scale", std::to_string(cards.Zoom()));
}

void SchedulePage::readSettings() {
    // loading_ stays true until this scope ends and then returns to its earlier value, so nested
    // fills do not clear it early.
    const QScopedValueRollback quiet(loading_, true);
    edtCourtsPerRow->setValue(ProgramSetting("ScheduleFormCourtsPerRow", 4).toInt());
    // The default is 70%. A stored percentage that is not one of the items falls back to index 0,
    // which is 10%.
    cboScale->setCurrentIndex(
        std::max(0, cboScale->findData(ProgramSetting("ScheduleFormScale", 70).toInt())));
    chkShowWon->setChecked(ProgramSetting("ScheduleFormWonMatches", false).toBool());
    chkMatchesWithBothTeams->setChecked(ProgramSetting("ScheduleFormMatchesWithBothTeams", false).toBool());
    chkHighlightNotCheckedIn->setChecked(
        ProgramSetting("ScheduleFormHightlightNotCheckedIn", false).toBool());
    for (size_t column = 0; column < ColumnSettings.size(); ++column)
        grdMatches->setColumnHidden(static_cast<int>(column),
                                    !ProgramSetting(ColumnSettings[column], true).toBool());
    RestoreColumnWidths(*grdMatches, ColumnWidthSettings);
    const int courtsHeight = ProgramSetting("ScheduleFormPnlCourtsHeight", 0).toInt();
    // Only a positive stored height is applied; the 0 default keeps the starting split.
    if (courtsHeight > 0)
        splBoard->setSizes({courtsHeight, 400});
    // Venue 0 matches no venue, in which case fillVenues selects the first venue.
    board_->SelectVenue(ProgramSetting("ScheduleFormVenueID", 0).toInt());
    model_->List().Filter.VenueID = ProgramSetting("ScheduleFormSortVenueID", 0).toInt();
    model_->List().Filter.EventID = ProgramSetting("ScheduleFormSortEventID", 0).toInt();
    model_->List().Filter.PlayerID = ProgramSetting("ScheduleFormSortPlayerID", 0).toInt();
    const bool legend = ProgramSetting("ScheduleFormDisplayLegend", false).toBool();
    // Checking the box runs showLegend; it is queued with a zero delay so that this happens from
    // the event loop, after the page has been built.
    if (legend)
        QTimer::singleShot(0, this, [this] { chkDisplayLegend->setChecked(true); });
}

// The list opens where it was left: the same filtered rows, scrolled and chosen as before.
void SchedulePage::restoreGridPosition() {
    const int rows = model_->rowCount();
    const int top = ProgramSetting("ScheduleFormCurrentTopRow", -1).toInt();
    // Stored rows outside the current list are ignored: a top row of 50 with 30 rows listed leaves
    // the scroll position alone.
    if (top >= 0 && top < rows)
        grdMatches->scrollTo(model_->index(top, 0), QAbstractItemView::PositionAtTop);
    const int current = ProgramSetting("ScheduleFormCurrentRow", -1).toInt();
    if (current >= 0 && current < rows)
        grdMatches->selectionModel()->setCurrentIndex(
            model_->index(current, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void SchedulePage::writeSettings() const {
    // -1 is stored when no row is current, which restoreGridPosition ignores.
    StoreProgramSetting("ScheduleFormCurrentRow", grdMatches->currentIndex().row());
    // rowAt(0) is the first visible row, or -1 when the list is empty.
    StoreProgramSetting("ScheduleFormCurrentTopRow", grdMatches->rowAt(0));
    StoreProgramSetting("ScheduleFormCourtsPerRow", edtCourtsPerRow->value());
    StoreProgramSetting("ScheduleFormScale", cboScale->currentData());
    StoreProgramSetting("ScheduleFormWonMatches", chkShowWon->isChecked());
    StoreProgramSetting("ScheduleFormMatchesWithBothTeams", chkMatchesWithBothTeams->isChecked());
    StoreProgramSetting("ScheduleFormHightlightNotCheckedIn", chkHighlightNotCheckedIn->isChecked());
    StoreProgramSetting("ScheduleFormDisplayLegend", chkDisplayLegend->isChecked());
    for (size_t column = 0; column < ColumnSettings.size(); ++column)
        StoreProgramSetting(ColumnSettings[column], !grdMatches->isColumnHidden(static_cast<int>(column)));
    StoreColumnWidths(*grdMatches, ColumnWidthSettings);
    // value(0) yields 0 when the splitter has no sizes, and readSettings ignores 0.
    StoreProgramSetting("ScheduleFormPnlCourtsHeight", splBoard->sizes().value(0));
    StoreProgramSetting("ScheduleFormVenueID", board_->SelectedVenueID());
    const MatchListFilter& filter = model_->List().Filter;
    StoreProgramSetting("ScheduleFormSortVenueID", filter.VenueID);
    StoreProgramSetting("ScheduleFormSortEventID", filter.EventID);
    StoreProgramSetting("ScheduleFormSortPlayerID", filter.PlayerID);
}

void SchedulePage::RefreshView() {
    // The venues are filled first, so the board's venue is settled before the courts are painted.
    // The filter lists are refilled before the list is refreshed.
    fillVenues();
    fillFilters();
    refreshCourts();
    refreshList();
}

// The session now holds another tournament object: the board and the list are made again over it.
void SchedulePage::TournamentReplaced() {
    // The selected venue and court, the filter and the highlight choice are copied out so they
    // carry over to the new board and model.
    const int32_t venueID = board_->SelectedVenueID();
    const int32_t courtID = board_->SelectedCourtID();
    const MatchListFilter filter = model_->List().Filter;
    const bool highlight = model_->List().HighlightNotCheckedIn;
    board_ = std::make_unique<CourtBoard>(tournament());
    board_->SelectVenue(venueID);
    board_->SelectCourt(courtID);
    auto* model = new MatchListModel(tournament(), this);
    model->List().Filter = filter;
    model->List().HighlightNotCheckedIn = highlight;
    // The view moves to the new model before the old one is deleted, so the view never points at a
    // deleted model.
    grdMatches->setModel(model);
    delete model_;
    model_ = model;
    // The view made a new selection model for the new model, so the row-change connection has to
    // be made again.
    connect(grdMatches->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fillMatch(); });
    RefreshView();
}

void SchedulePage::SetReadOnly(bool readOnly) {
    // The base call runs first; the viewing controls below are then enabled whatever it did to
    // them.
    PageBase::SetReadOnly(readOnly);
    // The board is still watched while locked: venue, view and filters stay usable.
    for (QWidget* view :
         std::initializer_list<QWidget*>{cboVenues, edtCourtsPerRow, cboScale, chkDisplayLegend, cboShowVenue,
                                         cboShowEvent, cboShowPlayer, chkShowWon, chkMatchesWithBothTeams,
                                         chkHighlightNotCheckedIn, grdMatches, pbCourts})
        view->setEnabled(true);
}

void SchedulePage::fillVenues() {
    // Clearing and refilling the list would otherwise change the board's venue through the
    // currentIndexChanged handler.
    const QScopedValueRollback quiet(loading_, true);
    cboVenues->clear();
    for (const Venue& venue : tournament().Venues)
        cboVenues->addItem(QString::fromStdString(venue.Name), venue.VenueID);
    int index = cboVenues->findData(board_->SelectedVenueID());
    // If the board's venue is not among the items, the first venue is chosen and the board is
    // told. With no venues at all, the index stays -1 and the list is empty.
    if (index < 0 && cboVenues->count() > 0) {
        index = 0;
        board_->SelectVenue(cboVenues->itemData(0).toInt());
    }
    cboVenues->setCurrentIndex(index);
}

void SchedulePage::fillFilters() {
    const QScopedValueRollback quiet(loading_, true);
    const Tournament& t = tournament();
    // A copy of the filter's IDs, so they can be selected again once the lists have been rebuilt.
    const MatchListFilter filter = model_->List().Filter;
    for (QComboBox* list : {cboShowVenue, cboShowEvent, cboShowPlayer}) {
        list->clear();
        // Each filter list starts with "All" carrying ID 0.
        list->addItem("All", 0);
    }
    for (const Venue& venue : t.Venues)
        cboShowVenue->addItem(QString::fromStdString(venue.Name), venue.VenueID);
    for (const Event& event : t.Events)
        cboShowEvent->addItem(QString::fromStdString(event.Name), event.EventID);
    // Each name is made once, not in every comparison of the sort.
    std::vector<std::pair<std::string, int32_t>> players;
    players.reserve(t.Players.size());
    for (const Player& player : t.Players)
        players.emplace_back(player.LastFirstName(), player.PlayerID);
    // Names are compared byte by byte, so the order is case-sensitive: "Zed" sorts before "abe".
    // The stable sort keeps the tournament's order among equal names.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, playerID] : players)
        cboShowPlayer->addItem(QString::fromStdString(name), playerID);
    // An ID that is no longer listed selects "All".
    SelectData(*cboShowVenue, filter.VenueID);
    SelectData(*cboShowEvent, filter.EventID);
    SelectData(*cboShowPlayer, filter.PlayerID);
}

void SchedulePage::applyFilter() {
    // Set while the lists are being filled, so the half-built lists are not read into the filter.
    if (loading_)
        return;
    MatchList& list = model_->List();
    list.Filter.VenueID = cboShowVenue->currentData().toInt();
    list.Filter.EventID = cboShowEvent->currentData().toInt();
    list.Filter.PlayerID = cboShowPlayer->currentData().toInt();
    list.Filter.ShowCompleted = chkShowWon->isChecked();
    list.Filter.BothTeamsOnly = chkMatchesWithBothTeams->isChecked();
    list.HighlightNotCheckedIn = chkHighlightNotCheckedIn->isChecked();
    refreshList();
}

// Painting the boxes also brings the played minutes of the matches on court up to date.
void SchedulePage::refreshCourts() {
    // The view is given the current courts per row and the scale percentage.
    pbCourts->SetArrangement(edtCourtsPerRow->value(), cboScale->currentData().toInt());
    std::vector<CourtBoxesView::Box> boxes;
    if (Venue* venue = board_->SelectedVenue()) {
        std::vector<CourtBox> painted = board_->Boxes(*venue);
        for (size_t i = 0; i < painted.size(); ++i) {
            // Box i is paired with the venue's court at index i.
            const int32_t courtID = venue->Courts[i].CourtID;
            const auto proposal = proposals_.find(courtID);
            // A court without a proposal gets empty proposal text.
            boxes.push_back({courtID, std::move(painted[i]),
                             proposal != proposals_.end() ? proposal->second : std::string()});
        }
    }
    pbCourts->SetBoxes(std::move(boxes));
    pbCourts->SetSelectedCourt(board_->SelectedCourtID());
}

void SchedulePage::refreshList() {
    MatchList& list = model_->List();
    // The check boxes are read again on every refresh, including the timer's, so the list follows
    // them even when applyFilter was muted.
    list.Filter.ShowCompleted = chkShowWon->isChecked();
    list.Filter.BothTeamsOnly = chkMatchesWithBothTeams->isChecked();
    list.HighlightNotCheckedIn = chkHighlightNotCheckedIn->isChecked();
    // The selection is kept by match ID rather than by row, because a refresh can shift the rows.
    const int32_t selected = SelectedMatch();
    // The minute's refresh must not move the list under the desk's eyes.
    const int top = grdMatches->verticalScrollBar()->value();
    model_->Refresh();
    SelectMatch(selected);
    grdMatches->verticalScrollBar()->setValue(top);
    // refreshProposals ends by repainting the courts, so the proposals follow the list's new
    // state.
    refreshProposals();
}

void SchedulePage::refreshProposals() {
    proposals_.clear();
    if (const Venue* venue = board_->SelectedVenue()) {
        for (const CourtProposal& proposal : CourtQueue(tournament()).Proposals(*venue)) {
            // A free court with no match ready gets no proposal.
            if (!proposal.Next)
                continue;
            const Match& next = *proposal.Next;
            const Event& event = *next.Owner->Owner;
            const MatchList& names = model_->List();
            // Stored by court ID as four lines, for example "ID: 12 - <event>", then team 1's
            // text, "VS", then team 2's text.
            proposals_[proposal.FreeCourt->CourtID] =
                "ID: " + std::to_string(next.MatchID) + " - " + event.Name + "\n" +
                names.TeamText(event, next.Team1ID) + "\nVS\n" + names.TeamText(event, next.Team2ID);
        }
    }
    refreshCourts();
}

void SchedulePage::AssignNext() {
    int32_t assigned = 0;
    // assigned stays 0 when no match was placed; otherwise the placed match is selected in the
    // list.
    Apply([&](EditPrompts& edits) { assigned = board_->AssignNext(edits); });
    refreshList();
    if (assigned != 0)
        SelectMatch(assigned);
}

int32_t SchedulePage::SelectedMatch() const {
    const QModelIndex current = grdMatches->currentIndex();
    // 0 when no row is current.
    return current.isValid() ? model_->MatchAt(current.row()) : 0;
}

void SchedulePage::SelectMatch(int32_t matchID) {
    const int row = model_->RowOf(matchID);
    if (row >= 0)
        grdMatches->setCurrentIndex(model_->index(row, 0));
    else
        grdMatches->setCurrentIndex({});
    fillMatch();
}

void SchedulePage::SelectCourt(int32_t courtID) {
    board_->SelectCourt(courtID);
    pbCourts->SetSelectedCourt(courtID);
}

void SchedulePage::fillMatch() {
    // Muted so that filling the winner list and the typed fields does not reach notesEdited.
    const QScopedValueRollback quiet(loading_, true);
    cboWinner->clear();
    const Match* match = tournament().FindMatch(SelectedMatch());
    // The inputs are usable only with a match selected and the page not read-only.
    const bool editable = match && !IsReadOnly();
    for (QWidget* input : std::initializer_list<QWidget*>{cboWinner, edtMatchScores, btnSetWinner, mmNotes})
        input->setEnabled(editable);
    if (!match) {
        typedFields().Show(edtMatchScores, QString());
        typedFields().Show(mmNotes, QString());
        return;
    }
    const Event& event = *match->Owner->Owner;
    for (const int32_t teamID : {match->Team1ID, match->Team2ID}) {
        // Only teams that are present are offered. With no winner, or a winner not in the list,
        // findData gives -1 and the list shows no selection.
        if (teamID != 0)
            cboWinner->addItem(QString::fromStdString(model_->List().TeamText(event, teamID)), teamID);
    }
    cboWinner->setCurrentIndex(cboWinner->findData(match->WinnerTeamID));
    // Ties the shown scores and notes to this event, draw and match.
    const int64_t owner = TypedFields::Owner(event.EventID, match->Owner->DrawID, match->MatchID);
    typedFields().Show(edtMatchScores, QString::fromStdString(match->Scores), owner);
    typedFields().Show(mmNotes, QString::fromStdString(match->Notes), owner);
}

void SchedulePage::AssignSelected() {
    const int32_t matchID = SelectedMatch();
    // The match comes from the grid selection, passed to the board as AssignFrom::Grid.
    Apply([&](EditPrompts& edits) { board_->Assign(matchID, AssignFrom::Grid, edits); });
    refreshCourts();
    refreshList();
}

void SchedulePage::DropMatch(int32_t courtID, int32_t matchID, int32_t fromCourtID) {
    // Kept so that if the move leaves no court selected, the court chosen before the drop is
    // selected again.
    const int32_t previous = board_->SelectedCourtID();
    Apply([&](EditPrompts& edits) {
        // A fromCourtID of 0 means the match was dragged from the list rather than from a court.
        if (fromCourtID == 0) {
            board_->SelectCourt(courtID);
            board_->Assign(matchID, AssignFrom::Grid, edits);
            return;
        }
        // From one court to another: off the first as Remove does, then on the second without asking.
        board_->SelectCourt(fromCourtID);
        // If the removal fails, the move stops and the match stays on its first court.
        if (!board_->Remove(RemoveKind::Remove, edits))
            return;
        board_->SelectCourt(courtID);
        board_->Assign(matchID, AssignFrom::Court, edits);
    });
    if (board_->SelectedCourtID() == 0)
        board_->SelectCourt(previous);
    refreshCourts();
    refreshList();
}

void SchedulePage::remove(bool waitingForScore) {
    Apply([&](EditPrompts& edits) {
        board_->Remove(waitingForScore ? RemoveKind::WaitingForScore : RemoveKind::Remove, edits);
    });
    refreshCourts();
    refreshList();
}

void SchedulePage::setWinnerClick() {
    const int32_t matchID = SelectedMatch();
    if (matchID == 0)
        return;
    const std::optional<int32_t> winner =
        cboWinner->currentIndex() >= 0 ? std::optional(cboWinner->currentData().toInt()) : std::nullopt;
    bool applied = false;
    Apply([&](EditPrompts& edits) {
        applied = board_->SetWinner(matchID, winner, edtMatchScores->text().toStdString(), edits);
    });
    // Nothing is refreshed when the board did not apply the winner.
    if (!applied)
        return;
    refreshCourts();
    refreshList();
}

// Decides every match the list shows, in its order, so that a test schedule runs on to its finals.
std::vector<int32_t> SchedulePage::listedMatches() const {
    // The match IDs of the rows the filter shows now, in row order.
    std::vector<int32_t> listed;
    for (int row = 0; row < model_->rowCount(); ++row)
        listed.push_back(model_->MatchAt(row));
    return listed;
}

void SchedulePage::autoWin(AutoWinners::Rule rule) {
    const std::vector<int32_t> listed = listedMatches();
    // Each draw from the page's random_ engine is cast to 32 bits for AutoWinners.
    const AutoWinners::RandomSource random = [this] { return static_cast<uint32_t>(random_()); };
    Apply([&](EditPrompts& edits) {
        // The "Highest rank wins" check box is passed on, along with the rule.
        AutoWinners::Assign(tournament(), listed, rule, chkHighestRankWins->isChecked(), random, edits);
    });
    refreshCourts();
    refreshList();
}

void SchedulePage::notesEdited() {
    Match* match = tournament().FindMatch(SelectedMatch());
    // Ignored while fields are being filled, and when no match is selected.
    if (loading_ || !match)
        return;
    const std::string notes = mmNotes->toPlainText().toStdString();
    Apply([&](EditPrompts& edits) { ResultCommands::ChangeNotes(*match, notes, edits); });
    refreshCourts();
}

// On a team cell: the players' own menu; elsewhere the courts to put the match on.
void SchedulePage::showGridMenu(const QPoint& at) {
    // A right-click outside the rows shows no menu. Otherwise the row becomes current first, which
    // refills the match panel.
    const QModelIndex index = grdMatches->indexAt(at);
    if (!index.isValid())
        return;
    grdMatches->setCurrentIndex(index);
    const Match* match = tournament().FindMatch(SelectedMatch());
    if (!match)
        return;
    QMenu menu(this);
    // The view's column index is looked up in AllMatchColumns, so the view's columns must keep
    // that order.
    const MatchColumn column = AllMatchColumns[static_cast<size_t>(index.column())];
    const bool teamCell = column == MatchColumn::Team1 || column == MatchColumn::Team2;
    // Other cells give an empty vector, so no player submenus are made.
    for (Player* player : teamCell ? PlayersOf(tournament(), *match) : std::vector<Player*>()) {
        // Only the players of the clicked team get submenus: on a Team2 cell, team 1's players are
        // skipped.
        const bool inTeam1 = [&] {
            const Team* team = match->Owner->Owner->FindTeam(match->Team1ID);
            return team && (team->Player1ID == player->PlayerID || team->Player2ID == player->PlayerID);
        }();
        if (inTeam1 != (column == MatchColumn::Team1))
            continue;
        QMenu* playerMenu = menu.addMenu(QString::fromStdString(board_->PlayerMenuCaption(*player)));
        const int32_t playerID = player->PlayerID;
        const QString name = QString::fromStdString(model_->List().PlayerName(*player));
        // Each action looks the player up by ID when it runs, not when the menu is built.
        playerMenu->addAction("Set player checked in", this, [this, playerID] {
            if (Player* p = tournament().FindPlayer(playerID))
                Apply([&](EditPrompts& edits) { CourtBoard::SetCheckedIn(*p, edits); });
            // The list is refreshed because a player's checked-in state can change the
            // highlighting; the paid action below refreshes nothing.
            refreshList();
        });
        playerMenu->addAction("Set player paid", this, [this, playerID] {
            if (Player* p = tournament().FindPlayer(playerID))
                Apply([&](EditPrompts& edits) { CourtBoard::SetPaid(*p, edits); });
        });
        playerMenu->addAction("Set players rest period...", this, [this, playerID] {
            const std::optional<int32_t> minutes = host().Dialogs().AskNumber(
                "Rest Period", "How many minutes would you like to allow this player to rest (0 for none)?",
                0);
            Player* p = tournament().FindPlayer(playerID);
            if (!minutes || !p)
                return;
            Apply([&](EditPrompts& edits) { CourtBoard::SetRestPeriod(*p, *minutes, edits); });
            refreshList();
        });
        playerMenu->addAction("View " + name + " in players tab", this,
                              [this, playerID] { host().ViewPlayer(playerID); });
        playerMenu->addAction("Filter schedule by " + name, this,
                              [this, playerID] { SelectData(*cboShowPlayer, playerID); });
    }
    if (!menu.isEmpty())
        menu.addSeparator();
    for (const CourtMenuEntry& entry : board_->CourtMenu()) {
        const int32_t courtID = entry.CourtID;
        const int32_t matchID = match->MatchID;
        menu.addAction(QString::fromStdString(entry.Caption), this, [this, courtID, matchID] {
            Apply([&](EditPrompts& edits) { board_->AssignTo(courtID, matchID, edits); });
            // After AssignTo, the view's selected court is set to whichever court the board has
            // selected.
            pbCourts->SetSelectedCourt(board_->SelectedCourtID());
            refreshCourts();
            refreshList();
        });
    }
    const Event& event = *match->Owner->Owner;
    const int32_t eventID = event.EventID;
    const int32_t drawID = match->Owner->DrawID;
    const int32_t matchID = match->MatchID;
    menu.addSeparator();
    menu.addAction("View " + QString::fromStdString(event.Name) + " in events tab", this,
                   [this, eventID] { host().ViewEvent(eventID); });
    menu.addAction("View " + QString::fromStdString(match->Owner->Name) + " in draws tab", this,
                   [this, eventID, drawID, matchID] { host().ViewMatch(eventID, drawID, matchID); });
    menu.addAction("Filter schedule by " + QString::fromStdString(event.Name), this,
                   [this, eventID] { SelectData(*cboShowEvent, eventID); });
    // When read-only, only the actions whose captions start with "Filter" or "View" stay enabled.
    for (QAction* action : menu.actions())
        action->setEnabled(!IsReadOnly() || action->text().startsWith("Filter") ||
                           action->text().startsWith("View"));
    // The position arrives in viewport coordinates, so it is mapped from the viewport, not from
    // the table.
    menu.exec(grdMatches->viewport()->mapToGlobal(at));
}

// Each column is shown or hidden from the header's menu.
void SchedulePage::showColumnMenu(const QPoint& at) {
    QMenu menu(this);
    for (size_t column = 0; column < AllMatchColumns.size(); ++column) {
        // Toggling a column hides or shows it at once; the choice is stored by writeSettings.
        QAction* action = menu.addAction(QString::fromStdString(MatchList::Caption(AllMatchColumns[column])));
        action->setCheckable(true);
        action->setChecked(!grdMatches->isColumnHidden(static_cast<int>(column)));
        connect(action, &QAction::toggled, this, [this, column](bool shown) {
            grdMatches->setColumnHidden(static_cast<int>(column), !shown);
        });
    }
    // The header reports its own coordinates, so the position is mapped from the header.
    menu.exec(grdMatches->horizontalHeader()->mapToGlobal(at));
}

void SchedulePage::showLegend(bool shown) {
    if (!shown) {
        // The legend is hidden, not deleted, so the same window is shown again next time.
        if (legend_)
            legend_->hide();
        return;
    }
    if (!legend_) {
        legend_ = new ScheduleLegendDialog(this);
        // Closing the legend window itself unchecks the box. The toggle then calls
        // showLegend(false), which hides an already hidden window.
        connect(legend_, &QDialog::finished, this, [this] { chkDisplayLegend->setChecked(false); });
    }
    legend_->show();
}

} // namespace mw
