/*
 * Shows and edits the players' availability on a date-range chart. The display bar sets the window
 * the chart shows, the chart has one row per player, and the range bar edits the selected range.
 * Every edit goes through Apply with a DateRangeEditing or RangeChartEditing command, then
 * rangeEdited redraws the chart and reloads the range bar. loading_ is raised whenever the page
 * writes into its own inputs, so the change signals that follow neither store settings nor apply
 * edits. The window, the selection and the copied row are kept in program settings, and
 * readSettings restores them when the page is built.
 */
#include "ui/AvailabilityPage.h"

#include "commands/DateRangeEditing.h"
#include "model/Player.h"
#include "model/Tournament.h"
#include "ui/DateRangeChartView.h"
#include "ui/PageWidgets.h"
#include "ui/RangeChartEditing.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mw {

namespace {

// Upper bound of the Days shown box; the lower bound is 1 day.
constexpr int MaximumDays = 365;

} // namespace

AvailabilityPage::AvailabilityPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmPlayerAvailability");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(8);
    rows->addWidget(newDisplayBar());
    pbChart = new DateRangeChartView(this);
    rows->addWidget(pbChart, 1);
    rows->addWidget(newRangeBar());

    // The chart gets the row count and each row through these callbacks, which read the
    // tournament's player list at the time of the call; a row index is a position in Players.
    pbChart->SetRows([this] { return static_cast<int32_t>(tournament().Players.size()); },
                     [this](int32_t row) { return RowOf(tournament().Players[static_cast<size_t>(row)]); });
    // Drags on the chart are routed to move, and its result goes back to the chart as whether the
    // range changed.
    pbChart->SetMover([this](int32_t row, int32_t range, RangePart part, int32_t hours) {
        return move(row, range, part, hours);
    });
    // The inputs are connected before readSettings fills them; readSettings raises loading_ so
    // those fills are not written back. showRange then sets the range bar for whatever selection
    // was restored.
    connectInputs();
    readSettings();
    showRange();
}

QWidget* AvailabilityPage::newDisplayBar() {
    auto* bar = new QWidget(this);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    dtpStartDate = NewDate("dtpStartDate", bar);
    dtpStartTime = NewTime("dtpStartTime", bar);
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

QWidget* AvailabilityPage::newRangeBar() {
    auto* bar = new QWidget(this);
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    dtpRangeStartDate = NewDate("dtpRangeStartDate", bar);
    dtpRangeStartTime = NewTime("dtpRangeStartTime", bar);
    dtpRangeEndDate = NewDate("dtpRangeEndDate", bar);
    dtpRangeEndTime = NewTime("dtpRangeEndTime", bar);
    chkPlayerAvailable = new QCheckBox("&Available", bar);
    chkPlayerAvailable->setObjectName("chkPlayerAvailable");
    btnSplit = NewButton("btnSplit", "&Split Date/Time Range", bar);
    btnDelete = NewButton("btnDelete", "&Delete Date/Time Range", bar);
    btnCopyRow = NewButton("btnCopyRow", "&Copy Row", bar);
    btnPasteRow = NewButton("btnPasteRow", "&Paste Row", bar);
    line->addWidget(BuddyLabel("Range sta&rt", dtpRangeStartDate, bar));
    line->addWidget(dtpRangeStartDate);
    line->addWidget(dtpRangeStartTime);
    line->addWidget(BuddyLabel("E&nd", dtpRangeEndDate, bar));
    line->addWidget(dtpRangeEndDate);
    line->addWidget(dtpRangeEndTime);
    line->addWidget(chkPlayerAvailable);
    line->addStretch(1);
    line->addWidget(btnSplit);
    line->addWidget(btnDelete);
    line->addWidget(btnCopyRow);
    line->addWidget(btnPasteRow);
    return bar;
}

void AvailabilityPage::connectInputs() {
    connect(dtpStartDate, &QDateEdit::dateChanged, this, [this] { displayChanged(); });
    connect(dtpStartTime, &QTimeEdit::timeChanged, this, [this] { displayChanged(); });
    connect(edtDays, &QSpinBox::valueChanged, this, [this] { displayChanged(); });
    // A selection is remembered as the row plus the start time in milliseconds of the selected
    // range, not the range's index; a null value is stored when only a row, or nothing, is
    // selected.
    connect(pbChart, &DateRangeChartView::SelectionChanged, this, [this](int32_t row) {
        StoreProgramSetting("PlayerAvailabilityFormSelectedPlayerRow", row);
        const PlayerDateRange* range = selectedRange();
        StoreProgramSetting("PlayerAvailabilityFormSelectedDateRangeStart",
                            range ? QVariant(qint64(range->Start.Ms())) : QVariant());
        showRange();
    });
    // A drag changes a range inside the chart, so the pickers are reloaded to match it.
    connect(pbChart, &DateRangeChartView::RangeMoved, this, [this] { showRange(); });
    connect(dtpRangeStartDate, &QDateEdit::dateChanged, this, [this] { setStart(); });
    connect(dtpRangeStartTime, &QTimeEdit::timeChanged, this, [this] { setStart(); });
    connect(dtpRangeEndDate, &QDateEdit::dateChanged, this, [this] { setEnd(); });
    connect(dtpRangeEndTime, &QTimeEdit::timeChanged, this, [this] { setEnd(); });
    connect(chkPlayerAvailable, &QCheckBox::toggled, this, [this](bool on) {
        PlayerDateRange* range = selectedRange();
        // Returns while showRange loads the box, so showing a range never edits it.
        if (loading_ || !range)
            return;
        Apply([&](EditPrompts& edits) { DateRangeEditing::SetAvailable(*range, on, edits); });
        rangeEdited();
    });
    // The button passes false for atPointer and the chart's context action passes true, with the
    // chart handed to RangeChartEditing::Split; delete, copy and paste likewise share one handler
    // between button and chart action.
    connect(btnSplit, &QPushButton::clicked, this, [this] { split(false); });
    connect(pbChart->actSplit, &QAction::triggered, this, [this] { split(true); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteRange(); });
    connect(pbChart->actDelete, &QAction::triggered, this, [this] { deleteRange(); });
    connect(btnCopyRow, &QPushButton::clicked, this, [this] { copyRow(); });
    connect(pbChart->actCopyRow, &QAction::triggered, this, [this] { copyRow(); });
    connect(btnPasteRow, &QPushButton::clicked, this, [this] { pasteRow(); });
    connect(pbChart->actPasteRow, &QAction::triggered, this, [this] { pasteRow(); });
}

void AvailabilityPage::readSettings() {
    // loading_ returns to its earlier value when this function returns. Each picker set below
    // fires its change signal and displayChanged returns early, so the chart window is set once,
    // from all three values. With nothing stored, the chart opens at midnight on the tournament's
    // start date and shows 7 days.
    const QScopedValueRollback loading(loading_, true);
    const DateTime start = tournament().StartDate;
    dtpStartDate->setDate(ProgramSetting("PlayerAvailabilityFormStartDate", ToQDate(start)).toDate());
    dtpStartTime->setTime(ProgramSetting("PlayerAvailabilityFormStartTime", QTime(0, 0)).toTime());
    edtDays->setValue(ProgramSetting("PlayerAvailabilityFormDisplayDays", 7).toInt());
    // The copied row survives a restart; pasteRow checks it against the player list before using
    // it.
    copiedRow_ = ProgramSetting("PlayerAvailabilityFormCopyPlayerRow", -1).toInt();
    pbChart->SetDisplay(displayStart(), edtDays->value());
    const int32_t row = ProgramSetting("PlayerAvailabilityFormSelectedPlayerRow", -1).toInt();
    // A stored row of -1 or past the end of Players leaves nothing selected. Within that player's
    // Availability, the range is found again by its stored start time, or none if the start was
    // null (-1).
    if (row >= 0 && row < static_cast<int32_t>(tournament().Players.size())) {
        const qint64 start = ProgramSetting("PlayerAvailabilityFormSelectedDateRangeStart", -1).toLongLong();
        const auto& ranges = tournament().Players[static_cast<size_t>(row)].Availability;
        pbChart->Select(row, RangeChartEditing::RangeStartingAt(ranges, start));
        pbChart->EnsureRowVisible(row);
    }
}

DateTime AvailabilityPage::displayStart() const {
    return FromQt(dtpStartDate->date(), dtpStartTime->time());
}

void AvailabilityPage::displayChanged() {
    // Returns while readSettings fills the pickers; otherwise the three values are stored and the
    // chart window follows at once.
    if (loading_)
        return;
    StoreProgramSetting("PlayerAvailabilityFormStartDate", dtpStartDate->date());
    StoreProgramSetting("PlayerAvailabilityFormStartTime", dtpStartTime->time());
    StoreProgramSetting("PlayerAvailabilityFormDisplayDays", edtDays->value());
    pbChart->SetDisplay(displayStart(), edtDays->value());
}

Player* AvailabilityPage::selectedPlayer() const {
    // Null when the chart has no row selected (-1) or the row is past the end of Players.
    const int32_t row = pbChart->SelectedRow();
    if (row < 0 || row >= static_cast<int32_t>(tournament().Players.size()))
        return nullptr;
    return &tournament().Players[static_cast<size_t>(row)];
}

PlayerDateRange* AvailabilityPage::selectedRange() const {
    // Null unless a player is selected and the selected range index is within that player's
    // Availability.
    Player* player = selectedPlayer();
    const int32_t range = pbChart->SelectedRange();
    if (!player || range < 0 || range >= static_cast<int32_t>(player->Availability.size()))
        return nullptr;
    return &player->Availability[static_cast<size_t>(range)];
}

// The pickers and the box follow the selected range; without one they are cleared and disabled.
void AvailabilityPage::showRange() {
    const QScopedValueRollback loading(loading_, true);
    const PlayerDateRange* range = selectedRange();
    // Editing inputs are also disabled in read-only mode. Copy Row stays usable there because it
    // changes only copiedRow_, not the tournament.
    for (QWidget* input : {static_cast<QWidget*>(dtpRangeStartDate), static_cast<QWidget*>(dtpRangeStartTime),
                           static_cast<QWidget*>(chkPlayerAvailable), static_cast<QWidget*>(btnSplit),
                           static_cast<QWidget*>(btnDelete)})
        input->setEnabled(range && !IsReadOnly());
    // A range that goes forever has no end to edit, so its end pickers are disabled, though they
    // are still filled below.
    dtpRangeEndDate->setEnabled(range && !range->GoesForever() && !IsReadOnly());
    dtpRangeEndTime->setEnabled(dtpRangeEndDate->isEnabled());
    btnCopyRow->setEnabled(selectedPlayer() != nullptr);
    // Pasting needs a target row, a copied row and write access.
    btnPasteRow->setEnabled(selectedPlayer() != nullptr && copiedRow_ >= 0 && !IsReadOnly());
    // With no range the pickers keep their last values, only disabled.
    if (!range)
        return;
    dtpRangeStartDate->setDate(ToQDate(range->Start));
    dtpRangeStartTime->setTime(ToQTime(range->Start));
    dtpRangeEndDate->setDate(ToQDate(range->End));
    dtpRangeEndTime->setTime(ToQTime(range->End));
    chkPlayerAvailable->setChecked(range->Available);
}

void AvailabilityPage::rangeEdited() {
    // Every edit ends here: the chart is rebuilt, and the range bar is filled again under
    // loading_.
    pbChart->Rebuild();
    showRange();
}

bool AvailabilityPage::move(int32_t row, int32_t range, RangePart part, int32_t hours) {
    // Only the selected range can be dragged; a drag on any other range is refused with false.
    if (row != pbChart->SelectedRow() || range != pbChart->SelectedRange())
        return false;
    PlayerDateRange* selected = selectedRange();
    if (!selected)
        return false;
    bool moved = false;
    Apply([&](EditPrompts& edits) {
        // The chart's display start is passed along with the part and hours, and Move's result is
        // returned to the chart.
        moved = RangeChartEditing::Move(*selected, part, hours, pbChart->DisplayStart(), edits);
    });
    return moved;
}

void AvailabilityPage::split(bool atPointer) {
    PlayerDateRange* range = selectedRange();
    if (!range)
        return;
    Apply([&](EditPrompts& edits) { RangeChartEditing::Split(*range, atPointer, *pbChart, edits); });
    rangeEdited();
}

void AvailabilityPage::deleteRange() {
    PlayerDateRange* range = selectedRange();
    if (!range)
        return;
    bool deleted = false;
    Apply([&](EditPrompts& edits) {
        deleted = DateRangeEditing::DeleteRange(*range, DateRangeEditing::Chart::Availability, edits);
    });
    // After a delete the old range index no longer holds, so the row stays selected and the range
    // selection is cleared; the chart and fields refresh either way.
    if (deleted)
        pbChart->Select(pbChart->SelectedRow(), -1);
    rangeEdited();
}

void AvailabilityPage::copyRow() {
    // Only the row index is remembered, not its ranges: pasteRow reads that player's ranges when
    // pasting. The index is stored so it survives a restart.
    copiedRow_ = pbChart->SelectedRow();
    StoreProgramSetting("PlayerAvailabilityFormCopyPlayerRow", copiedRow_);
    showRange();
}

void AvailabilityPage::pasteRow() {
    Player* target = selectedPlayer();
    // The stored row may lie beyond the current list, so it is checked against Players; with no
    // target or no copied row nothing happens.
    if (!target || copiedRow_ < 0 || copiedRow_ >= static_cast<int32_t>(tournament().Players.size()))
        return;
    const Player& copied = tournament().Players[static_cast<size_t>(copiedRow_)];
    bool pasted = false;
    Apply([&](EditPrompts& edits) { pasted = DateRangeEditing::PasteRow(&copied, *target, edits); });
    // A successful paste clears the whole selection, so showRange then disables the range inputs.
    if (pasted)
        pbChart->Select(-1, -1);
    rangeEdited();
}

void AvailabilityPage::setStart() {
    PlayerDateRange* range = selectedRange();
    // Returns while showRange fills the pickers. The date and time pickers fire separately, so
    // changing only the date applies a new start with the time already shown.
    if (loading_ || !range)
        return;
    const DateTime start = FromQt(dtpRangeStartDate->date(), dtpRangeStartTime->time());
    Apply([&](EditPrompts& edits) {
        DateRangeEditing::SetStart(*range, start, pbChart->DisplayStart(), edits);
    });
    rangeEdited();
}

void AvailabilityPage::setEnd() {
    PlayerDateRange* range = selectedRange();
    // Same guard as setStart; the end is built from both end pickers.
    if (loading_ || !range)
        return;
    const DateTime end = FromQt(dtpRangeEndDate->date(), dtpRangeEndTime->time());
    Apply([&](EditPrompts& edits) { DateRangeEditing::SetEnd(*range, end, pbChart->DisplayStart(), edits); });
    rangeEdited();
}

void AvailabilityPage::RefreshView() {
    // Redraws from the tournament and reloads the range bar while keeping the current selection.
    pbChart->Rebuild();
    showRange();
}

// The rows are indexes into the players' list, which undo gives back in the same order; a range may
// be gone, so only the row stays selected.
void AvailabilityPage::TournamentReplaced() {
    pbChart->Select(pbChart->SelectedRow(), -1);
    RefreshView();
}

} // namespace mw
