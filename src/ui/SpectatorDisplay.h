#pragma once

#include "session/SessionObserver.h"

#include <QWidget>

class QLabel;
class QTimer;
class QVBoxLayout;

namespace mw {

class TournamentSession;

// The spectators' screen: every court with its match, players and running time, what is next on the
// free courts, and the latest results, in large type. It only shows: it follows the session's changes
// and a one-second clock for the running times.
class SpectatorDisplay : public QWidget, private SessionObserver {
    Q_OBJECT
public:
    explicit SpectatorDisplay(TournamentSession& session, QWidget* parent = nullptr);
    ~SpectatorDisplay() override;

    // Builds the screen again from the tournament.
    void Refresh();
    // Shows it full screen, on a second screen when there is one.
    void ShowOnSpectatorScreen();

    QLabel* lblTitle;
    QLabel* lblCourts;
    QLabel* lblResults;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The type grows with the screen, so a hall's far end can read it.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The courts and the results in the largest type that fits the screen.
    void fitType();
    void TournamentChanged(const ChangeNotice& notice) override;
    void TournamentReplaced(ReplaceReason reason) override;

    TournamentSession& session_;
    QTimer* tmrClock;
};

} // namespace mw
