#pragma once

#include <QDialog>

#ifndef Q_MOC_RUN
#include "presentation/TextStyle.h"
#endif

#include <array>

class QDateEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace mw {

class DrawView;
class Tournament;

// The colours of the six round levels as the organiser chose them, shared by the timeline and the
// draws' range chart.
std::array<Colour, 6> RoundLevelColours();

// "Schedule Display": the scheduled matches on a timeline, one row per court, from a start for a number
// of days, each match in its round level's colour (a click on a level's button chooses the colour, kept
// with the program's settings). Resting on a match shows its details and the scheduler's notes;
// Ctrl+wheel widens the hours.
class ScheduleDisplayDialog : public QDialog {
    Q_OBJECT
public:
    ScheduleDisplayDialog(const Tournament& tournament, QWidget* parent = nullptr);
    ~ScheduleDisplayDialog() override;

    QDateEdit* dtpStartDate;
    QTimeEdit* dtpStartTime;
    QSpinBox* edtDisplayDays;
    std::array<QPushButton*, 6> btnLevelColours{};
    DrawView* pbTimeline;

private:
    void chooseColour(size_t level);
    void showColour(size_t level);

    const Tournament& tournament_;
    std::array<QColor, 6> colours_;
};

} // namespace mw
