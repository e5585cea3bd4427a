/*
 * Builds the page where each draw's date/time ranges for automatic scheduling are set on a chart,
 * with the generated schedule shown below as a timeline or a grid. The chart draws one row per
 * draw from rows_, a list of event and draw ids rebuilt by RefreshView and resolved through
 * drawOfRow on each use, so rows hold ids rather than pointers into the tournament. Edits from the
 * chart, the range fields and the buttons go through Apply to DateRangeEditing or
 * RangeChartEditing, after which rangeEdited redraws, refills the fields and, with auto-generate
 * ticked, asks the session to generate. The loading_ flag is set while code fills widgets, so
 * their change signals do not write back into the tournament.
 */
#include "ui/AutoSchedulePage.h"

#include "commands/DateRangeEditing.h"
#include "commands/EventPriorities.h"
#include "commands/TournamentEditing.h"
#include "model/Court.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "model/Venue.h"
#include "painter/QtFontMetrics.h"
#include "presentation/ScheduleTimeline.h"
#include "session/TournamentSession.h"
#include "ui/DateRangeChartView.h"
#include "ui/DrawView.h"
#include "ui/EventPriorityDialog.h"
#include "ui/MatchListModel.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/RangeChartEditing.h"
#include "ui/ScheduleDisplayDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mw {

namespace {

// Upper bound of the days-shown spin box.
constexpr int MaximumDays = 365;

// The grid's six columns of the match list's twelve, with the settings of their widths.
constexpr std::array<const char*, 12> GridWidthSettings = {
    nullptr,
    "AutoScheduleFormEventColWidth",
    nullptr,
    nullptr,
    "AutoScheduleFormTeam1ColWidth",
    "AutoScheduleFormTeam2ColWidth",
    "AutoScheduleFormStartDateTimeColWidth",
    nullptr,
    nullptr,
    "AutoScheduleFormAutoSchedVenueColWidth",
    "AutoScheduleFormAutoSchedCourtColWidth",
    nullptr,
};
// The round levels as the draws' ranges name them.
constexpr std::array<const char*, 6> RoundLevelNames = {"Round of 64 and above", "Round of 32", "Round of 16",
                                                        "Quater Finals",         "Semi Finals", "Finals"};

} // namespace

// restoreSelection comes last because drawOfRow reads rows_, which RefreshView fills; the chart
// and timeline get their callbacks before anything asks them to draw.
AutoSchedulePage::AutoSchedulePage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmTimeScheduler");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->addWidget(newDisplayBar());
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(split);
    auto* topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(0, 0, 0, 0);
    pbChart = new DateRangeChartView(top);
    topRows->addWidget(pbChart, 1);
    auto* below = new QHBoxLayout();
    below->addWidget(newRangeBar(), 1);
    below->addWidget(newOptions());
    topRows->addLayout(below);
    split->addWidget(top);
    split->addWidget(newResultPanel(split));
    // The chart keeps the height the organiser gave it; the result below takes what the window gains.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({420, 220});
    splSetup = split;
    rows->addWidget(split, 1);

    // Row count and row content are asked for on demand, so the chart follows rows_ after each
    // RefreshView without being handed a copy.
    pbChart->SetRows(
        [this] { return static_cast<int32_t>(rows_.size()); },
        [this](int32_t row) { return RowOf(*drawOfRow(row), tournament(), RoundLevelColours()); });
    // A drag on the chart goes to move, which answers false for any range but the selected one.
    pbChart->SetMover([this](int32_t row, int32_t range, RangePart part, int32_t hours) {
        return move(row, range, part, hours);
    });
    // The timeline is built from the display fields each time; zoom scales 50 pixels an hour by
    // zoom/100 with a floor of 12, so zoom 100 gives 50 and zoom 20 gives 12 rather than 10.
    pbTimeline->SetBuilder([this](int32_t, int32_t, int zoom) {
        TimelineSettings timeline;
        timeline.Start = displayStart();
        timeline.Days = edtDays->value();
        timeline.PixelsPerHour = std::max(12, 50 * zoom / 100);
        // Kept so synchScroll can convert scroll positions between the timeline's scale and the
        // chart's.
        timelinePixelsPerHour_ = timeline.PixelsPerHour;
        timeline.LevelColours = RoundLevelColours();
        const QtFontMetrics metrics(*pbTimeline->viewport());
        return ScheduleTimeline::Build(tournament(), timeline, metrics);
    });
    connectInputs();
    resetGrid();
    readSettings();
    RefreshView();
    restoreSelection();
}

AutoSchedulePage::~AutoSchedulePage() {
    writeSettings();
}

QWidget* AutoSchedulePage::newResultPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QHBoxLayout();
    rbTimelineView = new QRadioButton("Match T&imeline View", panel);
    rbTimelineView->setObjectName("rbTimelineView");
    rbGridView = new QRadioButton("Sched&ule Grid View", panel);
    rbGridView->setObjectName("rbGridView");
    chkSynchViews = new QCheckBox("S&ynch views when scrolling", panel);
    chkSynchViews->setObjectName("chkSynchViews");
    choice->addWidget(rbTimelineView);
    choice->addWidget(rbGridView);
    choice->addSpacing(24);
    choice->addWidget(chkSynchViews);
    choice->addStretch(1);
    rows->addLayout(choice);
    stkResult = new QStackedWidget(panel);
    pbTimeline = new DrawView(stkResult);
    pbTimeline->setObjectName("pbTimeline");
    grdSchedule = new QTableView(stkResult);
    grdSchedule->setObjectName("grdSchedule");
    grdSchedule->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSchedule->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only shows the result; ranges are changed on the chart and matches by generating.
    grdSchedule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSchedule->verticalHeader()->hide();
    grdSchedule->verticalHeader()->setDefaultSectionSize(grdSchedule->fontMetrics().height() + 6);
    grdSchedule->horizontalHeader()->setStretchLastSection(true);
    stkResult->addWidget(pbTimeline);
    stkResult->addWidget(grdSchedule);
    rows->addWidget(stkResult, 1);
    return panel;
}

// A new model resets the header, so the widths the user chose are carried over to it.
void AutoSchedulePage::resetGrid() {
    // Starts from the model's default widths and, when a model was already set, takes the current
    // widths of the visible columns instead.
    std::array<int, MatchListModel::DefaultColumnWidths.size()> widths = MatchListModel::DefaultColumnWidths;
    if (gridModel_) {
        for (size_t column = 0; column < widths.size(); ++column) {
            if (!grdSchedule->isColumnHidden(static_cast<int>(column)))
                widths[column] = grdSchedule->columnWidth(static_cast<int>(column));
        }
    }
    auto* model = new MatchListModel(tournament(), this);
    // Every match the scheduler placed, played ones too, in time order.
    model->List().Filter.ShowCompleted = true;
    grdSchedule->setModel(model);
    // The old model is deleted only after the view has taken the new one, so the view is not left
    // on a freed model.
    delete gridModel_;
    gridModel_ = model;
    for (size_t column = 0; column < GridWidthSettings.size(); ++column) {
        // Only columns with a width setting show: of the twelve, the event, both teams, start,
        // venue and court.
        grdSchedule->setColumnHidden(static_cast<int>(column), GridWidthSettings[column] == nullptr);
        grdSchedule->setColumnWidth(static_cast<int>(column), widths[column]);
    }
}

// Only the view in sight is built: the grid of a big open has thousands of rows.
void AutoSchedulePage::refreshResult() {
    if (rbGridView->isChecked())
        gridModel_->Refresh();
    else
        pbTimeline->Rebuild();
}

void AutoSchedulePage::synchScroll(bool fromChart) {
    // synching_ stops the echo: setting one scroll bar fires its valueChanged, which would call
    // back here for the other.
    if (synching_ || !chkSynchViews->isChecked() || !rbTimelineView->isChecked())
        return;
    const QScopedValueRollback guard(synching_, true);
    QScrollBar* chart = pbChart->horizontalScrollBar();
    QScrollBar* timeline = pbTimeline->horizontalScrollBar();
    const int64_t chartHour = pbChart->PixelsPerHour();
    const int64_t timelineHour = timelinePixelsPerHour_;
    // Positions scale by the ratio of pixels per hour: chart value 600 at 20 pixels an hour is
    // hour 30, which at 50 on the timeline is 1500.
    if (fromChart)
        timeline->setValue(static_cast<int>(chart->value() * timelineHour / chartHour));
    else
        chart->setValue(static_cast<int>(timeline->value() * chartHour / timelineHour));
}

// The draw row and the range chosen when the page was last open, the range found again by its start.
void AutoSchedulePage::restoreSelection() {
    // -1 when nothing was stored; drawOfRow then gives null and nothing is selected.
    const int32_t row = ProgramSetting("AutoScheduleFormSelectedDrawRow", -1).toInt();
    const Draw* draw = drawOfRow(row);
    if (!draw)
        return;
    const qint64 start = ProgramSetting("AutoScheduleFormSelectedDateRangeStart", -1).toLongLong();
    pbChart->Select(row, RangeChartEditing::RangeStartingAt(draw->DateRanges, start));
    pbChart->EnsureRowVisible(row);
}

QWidget* AutoSchedulePage::newDisplayBar() {
    auto* bar = new QWidget(this);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    dtpStartDate = NewDate("dtpStartDate", bar);
    dtpStartTime = NewTime("dtpStartTime", bar);
    // Days shown run from 1 to MaximumDays.
    edtDays = NewSpin("edtDays", 1, MaximumDays, " days", bar);
    line->addWidget(BuddyLabel("Start Dat&e", dtpStartDate, bar));
    line->addWidget(dtpStartDate);
    line->addWidget(dtpStartTime);
    line->addSpacing(12);
    line->addWidget(BuddyLabel("Days sho&wn", edtDays, bar));
    line->addWidget(edtDays);
    line->addStretch(1);
    return bar;
}

QWidget* AutoSchedulePage::newRangeBar() {
    auto* box = new QGroupBox("Date/Time Range", this);
    auto* grid = new QGridLayout(box);
    dtpRangeStartDate = NewDate("dtpRangeStartDate", box);
    dtpRangeStartTime = NewTime("dtpRangeStartTime", box);
    dtpRangeEndDate = NewDate("dtpRangeEndDate", box);
    dtpRangeEndTime = NewTime("dtpRangeEndTime", box);
    cboVenue = new QComboBox(box);
    cboVenue->setObjectName("cboVenue");
    lstCourts = new QListWidget(box);
    lstCourts->setObjectName("lstCourts");
    lstCourts->setMaximumHeight(90);
    cboRoundLevel = new QComboBox(box);
    cboRoundLevel->setObjectName("cboRoundLevel");
    // The combo's index is the round level itself: SetRoundLevel receives the index and showRange
    // selects it from the range's RoundLevel.
    for (const char* name : RoundLevelNames)
        cboRoundLevel->addItem(name);
    btnSplit = NewButton("btnSplit", "&Split Date/Time Range", box);
    btnDelete = NewButton("btnDelete", "&Delete Date/Time Range", box);
    btnCopyRow = NewButton("btnCopyRow", "&Copy Row", box);
    btnPasteRow = NewButton("btnPasteRow", "&Paste Row", box);
    grid->addWidget(BuddyLabel("Range sta&rt", dtpRangeStartDate, box), 0, 0);
    grid->addWidget(dtpRangeStartDate, 0, 1);
    grid->addWidget(dtpRangeStartTime, 0, 2);
    grid->addWidget(BuddyLabel("E&nd", dtpRangeEndDate, box), 1, 0);
    grid->addWidget(dtpRangeEndDate, 1, 1);
    grid->addWidget(dtpRangeEndTime, 1, 2);
    grid->addWidget(BuddyLabel("&Venue", cboVenue, box), 0, 3);
    grid->addWidget(cboVenue, 0, 4);
    grid->addWidget(BuddyLabel("Round &level", cboRoundLevel, box), 1, 3);
    grid->addWidget(cboRoundLevel, 1, 4);
    grid->addWidget(BuddyLabel("C&ourts", lstCourts, box), 0, 5);
    // The courts list spans the three rows of the grid's rightmost column.
    grid->addWidget(lstCourts, 0, 6, 3, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnSplit);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnCopyRow);
    buttons->addWidget(btnPasteRow);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 5);
    return box;
}

QWidget* AutoSchedulePage::newOptions() {
    auto* box = new QGroupBox("Scheduling Options", this);
    auto* rows = new QVBoxLayout(box);
    rbRoundAtATime = new QRadioButton("Draws are scheduled one round at a time", box);
    rbRoundAtATime->setObjectName("rbRoundAtATime");
    rbMatchAtATime = new QRadioButton("Draws are scheduled one match at a time", box);
    rbMatchAtATime->setObjectName("rbMatchAtATime");
    chkOverrideManual = new QCheckBox("Override manual scheduled matches", box);
    chkOverrideManual->setObjectName("chkOverrideManual");
    chkIncludeRest = new QCheckBox("Include rest persiod when auto scheduling", box);
    chkIncludeRest->setObjectName("chkIncludeRest");
    chkAutoGenerate = new QCheckBox("Auto generate schedule after changes", box);
    chkAutoGenerate->setObjectName("chkAutoGenerate");
    btnGenerateSchedule = NewButton("btnGenerateSchedule", "&Generate Schedule", box);
    btnPriorities = NewButton("btnPriorities", "Priorities", box);
    for (QWidget* input : std::initializer_list<QWidget*>{rbRoundAtATime, rbMatchAtATime, chkOverrideManual,
                                                          chkIncludeRest, chkAutoGenerate})
        rows->addWidget(input);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnGenerateSchedule);
    buttons->addWidget(btnPriorities);
    rows->addLayout(buttons);
    return box;
}

void AutoSchedulePage::connectInputs() {
    // Any change of the display start or days goes to displayChanged, which stores it and redraws
    // chart and timeline.
    connect(dtpStartDate, &QDateEdit::dateChanged, this, [this] { displayChanged(); });
    connect(dtpStartTime, &QTimeEdit::timeChanged, this, [this] { displayChanged(); });
    connect(edtDays, &QSpinBox::valueChanged, this, [this] { displayChanged(); });
    // The selection is stored as the draw row and the range's start in milliseconds, or an empty
    // value without a range, which restoreSelection reads back.
    connect(pbChart, &DateRangeChartView::SelectionChanged, this, [this](int32_t row) {
        StoreProgramSetting("AutoScheduleFormSelectedDrawRow", row);
        const DateRange* range = selectedRange();
        StoreProgramSetting("AutoScheduleFormSelectedDateRangeStart",
                            range ? QVariant(qint64(range->Start.Ms())) : QVariant());
        showRange();
    });
    // Only the grid's button is watched: the two radio buttons share a parent and are exclusive,
    // so it toggles on every switch of view.
    connect(rbGridView, &QRadioButton::toggled, this, [this](bool grid) {
        stkResult->setCurrentWidget(grid ? static_cast<QWidget*>(grdSchedule) : pbTimeline);
        // Scrolling in step applies to the timeline only, so the box is disabled while the grid
        // shows.
        chkSynchViews->setEnabled(!grid);
        refreshResult();
    });
    connect(pbChart->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { synchScroll(true); });
    connect(pbTimeline->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { synchScroll(false); });
    connect(chkSynchViews, &QCheckBox::toggled, this, [this] { synchScroll(true); });
    connect(pbChart, &DateRangeChartView::RangeMoved, this, [this] { rangeEdited(); });
    // The four date and time fields share two handlers: a change of either part sets the whole
    // start or end, and loading_ keeps showRange's filling from editing the range.
    const auto setStart = [this] {
        DateRange* range = selectedRange();
        if (loading_ || !range)
            return;
        const DateTime start = FromQt(dtpRangeStartDate->date(), dtpRangeStartTime->time());
        Apply([&](EditPrompts& e) { DateRangeEditing::SetStart(*range, start, pbChart->DisplayStart(), e); });
        rangeEdited();
    };
    const auto setEnd = [this] {
        DateRange* range = selectedRange();
        if (loading_ || !range)
            return;
        const DateTime end = FromQt(dtpRangeEndDate->date(), dtpRangeEndTime->time());
        Apply([&](EditPrompts& e) { DateRangeEditing::SetEnd(*range, end, pbChart->DisplayStart(), e); });
        rangeEdited();
    };
    connect(dtpRangeStartDate, &QDateEdit::dateChanged, this, setStart);
    connect(dtpRangeStartTime, &QTimeEdit::timeChanged, this, setStart);
    connect(dtpRangeEndDate, &QDateEdit::dateChanged, this, setEnd);
    connect(dtpRangeEndTime, &QTimeEdit::timeChanged, this, setEnd);
    // activated fires only on the user's choice, not on showRange's setCurrentIndex, so this
    // handler needs no loading_ test.
    connect(cboVenue, &QComboBox::activated, this, [this](int index) {
        DateRange* range = selectedRange();
        if (!range || index < 0)
            return;
        const int32_t venueID = cboVenue->itemData(index).toInt();
        Apply([&](EditPrompts& e) { DateRangeEditing::SelectVenue(*range, tournament(), venueID, e); });
        rangeEdited();
    });
    // itemChanged also fires while showRange sets check states, hence the loading_ test; the court
    // is found again from the id stored in the item.
    connect(lstCourts, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        DateRange* range = selectedRange();
        const Venue* venue = range ? tournament().FindVenue(range->VenueID) : nullptr;
        const Court* court = venue ? venue->FindCourt(item->data(Qt::UserRole).toInt()) : nullptr;
        if (loading_ || !court)
            return;
        const bool ticked = item->checkState() == Qt::Checked;
        Apply([&](EditPrompts& e) { DateRangeEditing::SetCourtTicked(*range, *court, ticked, e); });
        rangeEdited();
    });
    connect(cboRoundLevel, &QComboBox::activated, this, [this](int level) {
        DateRange* range = selectedRange();
        if (!range)
            return;
        Apply([&](EditPrompts& e) { DateRangeEditing::SetRoundLevel(*range, level, e); });
        rangeEdited();
    });
    connect(btnSplit, &QPushButton::clicked, this, [this] { split(false); });
    // The chart's menu passes true for atPointer and the button false; RangeChartEditing::Split
    // receives the chart for the pointer's place.
    connect(pbChart->actSplit, &QAction::triggered, this, [this] { split(true); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteRange(); });
    connect(pbChart->actDelete, &QAction::triggered, this, [this] { deleteRange(); });
    // The copied row is kept by index and stored, so paste still works after the page is reopened,
    // taking whatever draw then sits in that row.
    const auto copy = [this] {
        copiedRow_ = pbChart->SelectedRow();
        StoreProgramSetting("AutoScheduleFormCopyDrawRow", copiedRow_);
        showRange();
    };
    connect(btnCopyRow, &QPushButton::clicked, this, copy);
    connect(pbChart->actCopyRow, &QAction::triggered, this, copy);
    connect(btnPasteRow, &QPushButton::clicked, this, [this] { pasteRow(); });
    connect(pbChart->actPasteRow, &QAction::triggered, this, [this] { pasteRow(); });

    // Each option writes one bool field of the tournament through a member pointer and regenerates
    // when auto-generate is ticked; loading_ stops RefreshView's setChecked from writing back.
    const auto option = [this](bool Tournament::*field, bool value) {
        if (loading_)
            return;
        Apply([&](EditPrompts& e) { TournamentEditing::SetField(tournament(), field, value, e); });
        if (chkAutoGenerate->isChecked())
            generateSchedule();
    };
    // rbMatchAtATime needs no handler: switching to it unticks rbRoundAtATime, whose state is the
    // field.
    connect(rbRoundAtATime, &QRadioButton::toggled, this,
            [option](bool on) { option(&Tournament::RoundAtATime, on); });
    connect(chkOverrideManual, &QCheckBox::toggled, this,
            [option](bool on) { option(&Tournament::OverrideManual, on); });
    connect(chkIncludeRest, &QCheckBox::toggled, this,
            [option](bool on) { option(&Tournament::IncludeRestInScheduling, on); });
    // Auto-generate is a program setting of this page, not a tournament field, so nothing is
    // applied to the tournament.
    connect(chkAutoGenerate, &QCheckBox::toggled, this,
            [this](bool on) { StoreProgramSetting("AutoScheduleFormAutoGenerate", on); });
    connect(btnGenerateSchedule, &QPushButton::clicked, this, &AutoSchedulePage::generateSchedule);
    connect(btnPriorities, &QPushButton::clicked, this, [this] {
        // Priorities are edited in a dialog and applied only when it is accepted.
        EventPriorityDialog dialog(tournament(), host().Dialogs(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        Apply([&](EditPrompts& e) { dialog.Priorities().Apply(tournament(), e); });
        if (chkAutoGenerate->isChecked())
            generateSchedule();
    });
}

void AutoSchedulePage::readSettings() {
    // loading_ is held while the fields are set, so displayChanged and the range handlers ignore
    // the signals this raises.
    const QScopedValueRollback loading(loading_, true);
    const DateTime start = tournament().StartDate;
    // The tournament's start date is the display start until the user has stored another.
    dtpStartDate->setDate(ProgramSetting("AutoScheduleFormStartDate", ToQDate(start)).toDate());
    dtpStartTime->setTime(ProgramSetting("AutoScheduleFormStartTime", QTime(0, 0)).toTime());
    edtDays->setValue(ProgramSetting("AutoScheduleFormDisplayDays", 3).toInt());
    copiedRow_ = ProgramSetting("AutoScheduleFormCopyDrawRow", -1).toInt();
    chkAutoGenerate->setChecked(ProgramSetting("AutoScheduleFormAutoGenerate", false).toBool());
    chkSynchViews->setChecked(ProgramSetting("AutoScheduleFormSynchViews", true).toBool());
    // Stored as the view's number: 0 the timeline, 1 the grid.
    (ProgramSetting("AutoScheduleFormScheduleView", 0).toInt() == 1 ? rbGridView : rbTimelineView)
        ->setChecked(true);
    RestoreColumnWidths(*grdSchedule, GridWidthSettings);
    // 0 means no height was stored, and the splitter keeps the constructor's sizes.
    const int chartHeight = ProgramSetting("AutoScheduleFormAutoScheduleSetupPanelHeight", 0).toInt();
    if (chartHeight > 0)
        splSetup->setSizes({chartHeight, 220});
    // The display is handed to the chart here directly, since displayChanged ignores the changes
    // made while loading.
    pbChart->SetDisplay(displayStart(), edtDays->value());
}

void AutoSchedulePage::writeSettings() const {
    StoreProgramSetting("AutoScheduleFormSynchViews", chkSynchViews->isChecked());
    StoreProgramSetting("AutoScheduleFormScheduleView", rbGridView->isChecked() ? 1 : 0);
    StoreColumnWidths(*grdSchedule, GridWidthSettings);
    // The splitter's first size is the chart's height, read back in readSettings.
    StoreProgramSetting("AutoScheduleFormAutoScheduleSetupPanelHeight", splSetup->sizes().value(0));
}

void AutoSchedulePage::RefreshView() {
    {
        const QScopedValueRollback loading(loading_, true);
        // rows_ lists draws in event order and then draw order within an event; the stored
        // selected and copied rows are indexes into this order.
        rows_.clear();
        for (const Event& event : tournament().Events) {
            for (const Draw& draw : event.Draws)
                rows_.emplace_back(event.EventID, draw.DrawID);
        }
        const Tournament& t = tournament();
        rbRoundAtATime->setChecked(t.RoundAtATime);
        rbMatchAtATime->setChecked(!t.RoundAtATime);
        chkOverrideManual->setChecked(t.OverrideManual);
        chkIncludeRest->setChecked(t.IncludeRestInScheduling);
    }
    // The chart redraws after rows_ is rebuilt, since it counts rows through the callback.
    pbChart->Rebuild();
    refreshResult();
    showRange();
}

void AutoSchedulePage::TournamentReplaced() {
    // The model was built on the previous tournament, so the grid gets a new one; the range is
    // unselected while the draw row is kept.
    resetGrid();
    pbChart->Select(pbChart->SelectedRow(), -1);
    RefreshView();
}

Draw* AutoSchedulePage::drawOfRow(int32_t row) const {
    // Rows out of range, -1 for no selection among them, give null, as does a row whose event or
    // draw is no longer found.
    if (row < 0 || row >= static_cast<int32_t>(rows_.size()))
        return nullptr;
    const auto& [eventID, drawID] = rows_[static_cast<size_t>(row)];
    Event* event = tournament().FindEvent(eventID);
    return event ? event->FindDraw(drawID) : nullptr;
}

DateRange* AutoSchedulePage::selectedRange() const {
    Draw* draw = drawOfRow(pbChart->SelectedRow());
    const int32_t range = pbChart->SelectedRange();
    // Null when no draw or no range is selected or the range index is past the draw's ranges.
    if (!draw || range < 0 || range >= static_cast<int32_t>(draw->DateRanges.size()))
        return nullptr;
    return &draw->DateRanges[static_cast<size_t>(range)];
}

DateTime AutoSchedulePage::displayStart() const {
    return FromQt(dtpStartDate->date(), dtpStartTime->time());
}

void AutoSchedulePage::displayChanged() {
    // Changes made while loading are neither stored nor drawn.
    if (loading_)
        return;
    StoreProgramSetting("AutoScheduleFormStartDate", dtpStartDate->date());
    StoreProgramSetting("AutoScheduleFormStartTime", dtpStartTime->time());
    StoreProgramSetting("AutoScheduleFormDisplayDays", edtDays->value());
    pbChart->SetDisplay(displayStart(), edtDays->value());
    pbTimeline->Rebuild();
    // Realigns the timeline's scroll position with the chart's after the redraw.
    synchScroll(true);
}

// The fields follow the selected range; without one they are cleared and disabled.
void AutoSchedulePage::showRange() {
    // Held while the fields are filled, so their change signals do not write the shown values back
    // into the range.
    const QScopedValueRollback loading(loading_, true);
    const DateRange* range = selectedRange();
    for (QWidget* input : std::initializer_list<QWidget*>{dtpRangeStartDate, dtpRangeStartTime, cboVenue,
                                                          lstCourts, cboRoundLevel, btnSplit, btnDelete})
        input->setEnabled(range && !IsReadOnly());
    // A range ending at Forever has no end to edit, so the end fields stay disabled for it.
    dtpRangeEndDate->setEnabled(range && range->End != DateTime::Forever() && !IsReadOnly());
    dtpRangeEndTime->setEnabled(dtpRangeEndDate->isEnabled());
    btnCopyRow->setEnabled(drawOfRow(pbChart->SelectedRow()) != nullptr);
    // Paste needs a selected draw and a copied row and is barred when read-only; copy only reads,
    // so it stays enabled there.
    btnPasteRow->setEnabled(drawOfRow(pbChart->SelectedRow()) != nullptr && copiedRow_ >= 0 && !IsReadOnly());
    cboVenue->clear();
    lstCourts->clear();
    if (!range)
        return;
    dtpRangeStartDate->setDate(ToQDate(range->Start));
    dtpRangeStartTime->setTime(ToQTime(range->Start));
    dtpRangeEndDate->setDate(ToQDate(range->End));
    dtpRangeEndTime->setTime(ToQTime(range->End));
    cboRoundLevel->setCurrentIndex(range->RoundLevel);
    // Item 0 is the empty choice with venue id 0; findData gives -1 for a venue id not listed,
    // which max turns into that empty item.
    cboVenue->addItem("", 0);
    for (const Venue& venue : tournament().Venues)
        cboVenue->addItem(QString::fromStdString(venue.Name), venue.VenueID);
    cboVenue->setCurrentIndex(std::max(0, cboVenue->findData(range->VenueID)));
    if (const Venue* venue = tournament().FindVenue(range->VenueID)) {
        for (const Court& court : venue->Courts) {
            // Each court carries its id in UserRole, which the itemChanged handler uses to find it
            // again.
            auto* item = new QListWidgetItem(QString::fromStdString(court.Name), lstCourts);
            item->setData(Qt::UserRole, court.CourtID);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(range->HasCourt(court.CourtID) ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void AutoSchedulePage::rangeEdited() {
    pbChart->Rebuild();
    showRange();
    if (chkAutoGenerate->isChecked())
        generateSchedule();
}

bool AutoSchedulePage::move(int32_t row, int32_t range, RangePart part, int32_t hours) {
    // Only the selected range can be dragged; a drag on any other gives false.
    if (row != pbChart->SelectedRow() || range != pbChart->SelectedRange())
        return false;
    DateRange* selected = selectedRange();
    if (!selected)
        return false;
    bool moved = false;
    Apply([&](EditPrompts& edits) {
        // Whether the edit took is passed back to the chart through move's return value.
        moved = RangeChartEditing::Move(*selected, part, hours, pbChart->DisplayStart(), edits);
    });
    return moved;
}

void AutoSchedulePage::split(bool atPointer) {
    DateRange* range = selectedRange();
    if (!range)
        return;
    Apply([&](EditPrompts& edits) { RangeChartEditing::Split(*range, atPointer, *pbChart, edits); });
    rangeEdited();
}

void AutoSchedulePage::deleteRange() {
    DateRange* range = selectedRange();
    if (!range)
        return;
    bool deleted = false;
    Apply([&](EditPrompts& edits) {
        deleted = DateRangeEditing::DeleteRange(*range, DateRangeEditing::Chart::Setup, edits);
    });
    // After a delete the old index may point at another range or past the end, so only the row
    // stays selected.
    if (deleted)
        pbChart->Select(pbChart->SelectedRow(), -1);
    rangeEdited();
}

void AutoSchedulePage::pasteRow() {
    Draw* target = drawOfRow(pbChart->SelectedRow());
    const Draw* copied = drawOfRow(copiedRow_);
    if (!target || !copied)
        return;
    bool pasted = false;
    Apply([&](EditPrompts& edits) { pasted = DateRangeEditing::PasteRow(copied, *target, edits); });
    if (pasted)
        pbChart->Select(-1, -1);
    rangeEdited();
}

// The same command as the Tournament menu's; the session replaces the tournament, and the page follows.
void AutoSchedulePage::generateSchedule() {
    if (IsReadOnly())
        return;
    host().Session().GenerateSchedule();
}

} // namespace mw
