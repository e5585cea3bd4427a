#pragma once

#include "ui/PageBase.h"

#ifndef Q_MOC_RUN
#include "model/DateTime.h"
#include "presentation/DateRangeChart.h"
#endif

#include <cstdint>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTimeEdit;

namespace mw {

class DateRange;
class DateRangeChartView;
class Draw;
class DrawView;
class MatchListModel;

// "Tournament Time Scheduler": one row per draw with the stretches of time its matches may be played
// in, each at a venue, on chosen courts and for a round level; the scheduler's options, "Generate
// Schedule" and the event priorities; below, the schedule it made on the courts' timeline.
class AutoSchedulePage : public PageBase {
    Q_OBJECT
public:
    explicit AutoSchedulePage(PageHost& host, QWidget* parent = nullptr);
    ~AutoSchedulePage() override;

    void RefreshView() override;
    void TournamentReplaced() override;

    DateRangeChartView* pbChart;
    QDateEdit* dtpStartDate;
    QTimeEdit* dtpStartTime;
    QSpinBox* edtDays;
    QDateEdit* dtpRangeStartDate;
    QTimeEdit* dtpRangeStartTime;
    QDateEdit* dtpRangeEndDate;
    QTimeEdit* dtpRangeEndTime;
    QComboBox* cboVenue;
    QListWidget* lstCourts;
    QComboBox* cboRoundLevel;
    QPushButton* btnSplit;
    QPushButton* btnDelete;
    QPushButton* btnCopyRow;
    QPushButton* btnPasteRow;
    QRadioButton* rbRoundAtATime;
    QRadioButton* rbMatchAtATime;
    QCheckBox* chkOverrideManual;
    QCheckBox* chkIncludeRest;
    QCheckBox* chkAutoGenerate;
    QPushButton* btnGenerateSchedule;
    QPushButton* btnPriorities;
    QRadioButton* rbTimelineView;
    QRadioButton* rbGridView;
    QCheckBox* chkSynchViews;
    QStackedWidget* stkResult;
    DrawView* pbTimeline;
    QTableView* grdSchedule;
    QSplitter* splSetup;

private:
    QWidget* newDisplayBar();
    QWidget* newRangeBar();
    QWidget* newOptions();
    QWidget* newResultPanel(QWidget* parent);
    // The grid lists match objects, so a new tournament object needs a new model.
    void resetGrid();
    void refreshResult();
    // Keeps the chart and the timeline at the same time when "Synch views when scrolling" is ticked.
    void synchScroll(bool fromChart);
    void restoreSelection();
    void connectInputs();
    Draw* drawOfRow(int32_t row) const;
    DateRange* selectedRange() const;
    DateTime displayStart() const;
    void displayChanged();
    void showRange();
    // After a change of a range: the chart and the fields follow, and the schedule is made again when
    // the organiser asked for that.
    void rangeEdited();
    bool move(int32_t row, int32_t range, RangePart part, int32_t hours);
    void split(bool atPointer);
    void deleteRange();
    void pasteRow();
    void generateSchedule();
    void readSettings();
    void writeSettings() const;

    // The draws in chart order: event by event, each event's draws in order.
    std::vector<std::pair<int32_t, int32_t>> rows_;
    int32_t copiedRow_ = -1;
    bool loading_ = false;
    bool synching_ = false;
    int32_t timelinePixelsPerHour_ = 50;
    MatchListModel* gridModel_ = nullptr;
};

} // namespace mw
