#pragma once

#include "ui/PageBase.h"

#include <cstdint>
#include <optional>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

namespace mw {

class Draw;
class DrawView;
class Event;
class Match;

// The Draws page: every draw of every event as its picture, where results are entered by clicking on
// the matches, and a match's teams, time, venue and notes and the draw's winner are changed by hand.
// The page keeps numbers, not pointers: a change of result replaces the event's matches.
class DrawsPage : public PageBase {
    Q_OBJECT
public:
    explicit DrawsPage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;

    // Shows the draw (false when the event has no such draw) and selects a match of it (0: none).
    bool ShowDraw(int32_t eventID, int32_t drawID);
    void SelectMatch(int32_t matchID);
    int32_t CurrentEventID() const { return eventID_; }
    int32_t CurrentDrawID() const { return drawID_; }

    QTreeWidget* tvDraws;
    QSpinBox* spnZoom;
    DrawView* pbDraw;
    QLabel* lblMatch;
    QComboBox* cboTeam1;
    QComboBox* cboTeam2;
    QComboBox* cboWinner;
    QLineEdit* edtMatchScores;
    QPushButton* btnSetWinner;
    QPushButton* btnEnterResult;
    QPushButton* btnResetMatch;
    QDateEdit* dtpStartDate;
    QTimeEdit* dtpStartTime;
    QComboBox* cboScheduledVenue;
    QPlainTextEdit* mmNotes;
    QComboBox* cboDrawWinner;

private:
    QWidget* newMatchPanel();
    Event* event() const;
    Draw* draw() const;
    Match* match() const;
    void fillDrawList();
    void fillMatch();
    void fillSlot(QComboBox& list, const Match& match, bool first);
    void fillDrawWinner();
    void redraw();
    void rememberView() const;

    void setWinnerClick();
    void enterResult(int32_t matchID);
    // Sets the result, then offers a finished round robin's winner from its standings.
    void applyResult(int32_t matchID, std::optional<int32_t> winner, const std::string& score);
    void resetMatchClick();
    // A team or feeder chosen by hand for slot 1 (first) or 2.
    void slotChosen(bool first, int index);
    void scoreEdited();
    void startTimeEdited();
    void venueChosen(int index);
    void notesEdited();
    void drawWinnerChosen(int index);
    void showDrawMenu(const QPoint& at);

    int32_t eventID_ = 0;
    int32_t drawID_ = 0;
    int32_t matchID_ = 0;
    bool loading_ = false;
};

} // namespace mw
