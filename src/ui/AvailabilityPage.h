#pragma once

#include "ui/PageBase.h"

#ifndef Q_MOC_RUN
#include "model/DateTime.h"
#include "presentation/DateRangeChart.h"
#endif

#include <cstdint>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace mw {

class DateRangeChartView;
class Player;
class PlayerDateRange;

// The players' availability chart: one row per player with the stretches of time the player is or is
// not available, edited with the pointer, the pickers and the split, delete, copy and paste commands.
class AvailabilityPage : public PageBase {
    Q_OBJECT
public:
    explicit AvailabilityPage(PageHost& host, QWidget* parent = nullptr);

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
    QCheckBox* chkPlayerAvailable;
    QPushButton* btnSplit;
    QPushButton* btnDelete;
    QPushButton* btnCopyRow;
    QPushButton* btnPasteRow;

private:
    QWidget* newDisplayBar();
    QWidget* newRangeBar();
    void connectInputs();
    Player* selectedPlayer() const;
    PlayerDateRange* selectedRange() const;
    DateTime displayStart() const;
    void displayChanged();
    void showRange();
    void rangeEdited();
    bool move(int32_t row, int32_t range, RangePart part, int32_t hours);
    void split(bool atPointer);
    void deleteRange();
    void copyRow();
    void pasteRow();
    void setStart();
    void setEnd();
    void readSettings();

    int32_t copiedRow_ = -1;
    bool loading_ = false;
};

} // namespace mw
