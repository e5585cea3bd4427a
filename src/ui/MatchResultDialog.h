#pragma once

#include "ui/WindowDialogs.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace mw {

class Event;
class Match;

// "Match Result": the winner chosen from the match's teams, the sets as the umpire wrote them and how
// the match ended (played out, the loser retired, a walkover), with the score text it will be stored as.
class MatchResultDialog : public QDialog {
    Q_OBJECT
public:
    MatchResultDialog(const Event& event, const Match& match, QWidget* parent = nullptr);

    static std::optional<MatchResult> Enter(QWidget* parent, const Event& event, const Match& match);
    MatchResult Result() const;

    QRadioButton* rbTeam1;
    QRadioButton* rbTeam2;
    QLineEdit* edtSets;
    QRadioButton* rbPlayed;
    QRadioButton* rbRetired;
    QRadioButton* rbWalkover;
    QLabel* lblStored;

private:
    std::string scoreText() const;

    int32_t team1_;
    int32_t team2_;
};

} // namespace mw
