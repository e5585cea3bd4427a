#pragma once

#include "ui/PageBase.h"

#include <cstdint>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace mw {

class Draw;
class Event;

// The Events page: an event's name, type, ages, start and match lengths, and its draws (name, parent
// draw, the round its losers drop from, knock-out or round robin). Every change is stored as it is
// made, through the events page's rules.
class EventsPage : public PageBase {
    Q_OBJECT
public:
    explicit EventsPage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;
    void RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) override;

    // The event shown (0: none); the page shows it when it still exists.
    void ShowEvent(int32_t eventID);
    int32_t ShownEventID() const { return eventID_; }

private:
    QWidget* buildEventBox();
    QWidget* buildDrawBox();
    Event* event() const;
    Draw* draw() const;
    void fillEvents();
    void showEventFields();
    void fillDraws();
    void showDrawFields();
    void storeEvent();
    void storeDraw();
    void stepEvent(int step);
    void newEvent();
    void deleteEvent();
    void newDraw();
    void deleteDraw();
    void copyDraws();

    int32_t eventID_ = 0;
    int32_t drawID_ = 0;
    // Set while the fields are being filled, so that filling them is not taken for an edit.
    bool loading_ = false;

    QLabel* lblEvents;
    QComboBox* cboEvents;
    QPushButton* btnPreviousEvent;
    QPushButton* btnNextEvent;
    QPushButton* btnNew;
    QPushButton* btnDelete;
    QLineEdit* edtDesc;
    QComboBox* cboType;
    QSpinBox* edtMinAge;
    QSpinBox* edtMaxAge;
    QDateEdit* dtpStartDate;
    QTimeEdit* dtpStartTime;
    QComboBox* cboTimesPerMatch;
    QSpinBox* edtTimePerMatch;
    QLabel* lblTeams;
    QListWidget* lstDraws;
    QPushButton* btnNewDraw;
    QPushButton* btnDeleteDraw;
    QPushButton* btnCloneDraws;
    QLineEdit* edtDrawDesc;
    QComboBox* cboParentDraw;
    QSpinBox* edtRoundDrop;
    QRadioButton* rdbKnockOut;
    QRadioButton* rdbRoundRobin;
};

} // namespace mw
