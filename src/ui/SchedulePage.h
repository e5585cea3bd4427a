#pragma once

#include "ui/PageBase.h"

#ifndef Q_MOC_RUN
#include "commands/AutoWinners.h"
#endif

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;
class QTimer;

namespace mw {

class CourtBoard;
class CourtBoxesView;
class MatchListModel;
class ScheduleLegendDialog;

// The court board ("Schedule"): the courts of one venue as boxes above, the matches that can be put on
// them below, with the list's filters, the winner and score of the chosen match and its notes. Matches
// go on a court by the button or by dragging them there; the elapsed times run on a one-second timer
// and the list is rebuilt every minute.
class SchedulePage : public PageBase {
    Q_OBJECT
public:
    explicit SchedulePage(PageHost& host, QWidget* parent = nullptr);
    ~SchedulePage() override;

    void RefreshView() override;
    void TournamentReplaced() override;
    void SetReadOnly(bool readOnly) override;

    // The match chosen in the list (0: none).
    int32_t SelectedMatch() const;
    void SelectMatch(int32_t matchID);
    // The court chosen on the board (0: none).
    void SelectCourt(int32_t courtID);
    void AssignSelected();
    // Puts the match the queue proposes on the chosen court.
    void AssignNext();
    void DropMatch(int32_t courtID, int32_t matchID, int32_t fromCourtID);

    QComboBox* cboVenues;
    QSpinBox* edtCourtsPerRow;
    QComboBox* cboScale;
    CourtBoxesView* pbCourts;
    QPushButton* btnAssign;
    QPushButton* btnRemove;
    QPushButton* btnRemoveWaitingForScore;
    QPushButton* btnAssignNext;
    QPushButton* btnSetWinner;
    QCheckBox* chkDisplayLegend;
    QPushButton* btnScheduleDisplay;
    QPushButton* btnPrintScoreCards;
    QComboBox* cboShowVenue;
    QComboBox* cboShowEvent;
    QComboBox* cboShowPlayer;
    QCheckBox* chkShowWon;
    QCheckBox* chkMatchesWithBothTeams;
    QCheckBox* chkHighlightNotCheckedIn;
    QTableView* grdMatches;
    QComboBox* cboWinner;
    QLineEdit* edtMatchScores;
    QPlainTextEdit* mmNotes;
    QPushButton* btnAutoWinRandom;
    QPushButton* btnAutoWinRank;
    QCheckBox* chkHighestRankWins;
    QSplitter* splBoard;
    QTimer* tmrRefreshSchedule;
    QTimer* tmrRepaintCourts;

private:
    QWidget* newBoardPanel();
    QWidget* newListPanel();
    QWidget* newWinnerPanel();
    QWidget* newTestingPanel(QWidget* parent);
    void fillVenues();
    void fillFilters();
    void refreshCourts();
    // What the queue proposes for each free court of the venue, shown in the boxes until the next
    // refresh of the list.
    void refreshProposals();
    void refreshList();
    void fillMatch();
    void restoreGridPosition();
    void printScoreCards();
    // The matches the list shows, in its order.
    std::vector<int32_t> listedMatches() const;
    void readSettings();
    void writeSettings() const;
    void applyFilter();
    void remove(bool waitingForScore);
    void setWinnerClick();
    void notesEdited();
    void autoWin(AutoWinners::Rule rule);
    void showGridMenu(const QPoint& at);
    void showColumnMenu(const QPoint& at);
    void showLegend(bool shown);

    std::unique_ptr<CourtBoard> board_;
    MatchListModel* model_ = nullptr;
    ScheduleLegendDialog* legend_ = nullptr;
    bool loading_ = false;
    std::map<int32_t, std::string> proposals_;
    std::mt19937 random_{std::random_device{}()};
};

} // namespace mw
