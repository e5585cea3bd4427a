/*
 * Builds the result dialog in its constructor: radios for the two team slots, a sets line edit and
 * three ending radios, filled in from the match's stored winner and score. Every edit recomputes
 * the text shown below them through scoreText, which combines the sets with the chosen ending
 * through ScoreWithOutcome. Enter runs the dialog modally and returns Result only on OK: the
 * winner's team ID, or 0 when neither team radio is ticked, together with that same text.
 */
#include "ui/MatchResultDialog.h"

#include "model/Event.h"
#include "results/ScoreText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mw {

namespace {

QRadioButton* NewRadio(const char* name, const QString& caption, QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    // The object name lets the radio be found with findChild.
    radio->setObjectName(name);
    return radio;
}

// The team's name as the draw shows it; an empty slot says what it waits for.
QString SlotCaption(const Event& event, int32_t teamID, int32_t feederID) {
    // A known team comes first, then the match the slot waits on, then nothing; team 0 with feeder
    // 12 reads "Winner of match 12 (not known yet)".
    if (teamID != 0)
        return QString::fromStdString(event.TeamDisplayNameByID(teamID, false));
    if (feederID != 0)
        return QString("Winner of match %1 (not known yet)").arg(feederID);
    return "No team";
}

} // namespace

MatchResultDialog::MatchResultDialog(const Event& event, const Match& match, QWidget* parent)
    : QDialog(parent), team1_(match.Team1ID), team2_(match.Team2ID) {
    setObjectName("frmMatchResult");
    setWindowTitle(QString("Match Result - Match #%1").arg(match.MatchID));
    auto* rows = new QVBoxLayout(this);

    auto* winnerBox = new QGroupBox("Winner", this);
    auto* winnerRows = new QVBoxLayout(winnerBox);
    rbTeam1 =
        NewRadio("rbTeam1", "&1  " + SlotCaption(event, match.Team1ID, match.FeederMatch1ID), winnerBox);
    rbTeam2 =
        NewRadio("rbTeam2", "&2  " + SlotCaption(event, match.Team2ID, match.FeederMatch2ID), winnerBox);
    // An empty slot, ID 0, cannot be chosen as the winner.
    rbTeam1->setEnabled(match.Team1ID != 0);
    rbTeam2->setEnabled(match.Team2ID != 0);
    // The non-zero test keeps an undecided match (winner 0) from ticking an empty slot whose ID is
    // also 0.
    rbTeam1->setChecked(match.WinnerTeamID != 0 && match.WinnerTeamID == match.Team1ID);
    rbTeam2->setChecked(match.WinnerTeamID != 0 && match.WinnerTeamID == match.Team2ID);
    winnerRows->addWidget(rbTeam1);
    winnerRows->addWidget(rbTeam2);
    rows->addWidget(winnerBox);

    auto* form = new QFormLayout();
    edtSets = new QLineEdit(this);
    edtSets->setObjectName("edtSets");
    edtSets->setPlaceholderText("6-4 3-6 10-8");
    edtSets->setToolTip("The sets with the winner's games first, separated by blanks; a tie-break's points "
                        "in brackets: 7-6(5)");
    form->addRow("&Sets (winner's games first)", edtSets);
    rows->addLayout(form);

    auto* endingBox = new QGroupBox("How the match ended", this);
    auto* endingRows = new QVBoxLayout(endingBox);
    rbPlayed = NewRadio("rbPlayed", "&Played out", endingBox);
    rbRetired = NewRadio("rbRetired", "The loser &retired", endingBox);
    rbWalkover = NewRadio("rbWalkover", "&Walkover (not played)", endingBox);
    endingRows->addWidget(rbPlayed);
    endingRows->addWidget(rbRetired);
    endingRows->addWidget(rbWalkover);
    rows->addWidget(endingBox);

    // The text the match already has is split back into its sets and its ending.
    const std::optional<ScoreText> current = ReadScoreText(match.Scores);
    // When the stored text cannot be read, the ending falls back to Played and the raw text goes
    // into the sets box unchanged, so nothing entered earlier is lost.
    ScoreText::Outcome ending = current ? current->Ending : ScoreText::Outcome::Played;
    if (current) {
        // The parsed score is written back with its ending forced to Played, so the box holds only
        // the sets; the ending shows in the radios instead.
        ScoreText sets = *current;
        sets.Ending = ScoreText::Outcome::Played;
        edtSets->setText(QString::fromStdString(WriteScoreText(sets)));
    } else {
        edtSets->setText(QString::fromStdString(match.Scores));
    }
    rbPlayed->setChecked(ending == ScoreText::Outcome::Played);
    rbRetired->setChecked(ending == ScoreText::Outcome::Retired);
    rbWalkover->setChecked(ending == ScoreText::Outcome::Walkover);

    lblStored = new QLabel(this);
    lblStored->setObjectName("lblStored");
    rows->addWidget(lblStored);
    // Runs on every sets edit and every radio toggle, so the label always shows what Result would
    // store. Toggling fires for both the radio losing its tick and the one gaining it, which only
    // repeats the same text. The call at the end covers the starting state.
    const auto showStored = [this] {
        const std::string text = scoreText();
        lblStored->setText("Stored as: " +
                           (text.empty() ? QString("(no score)") : QString::fromStdString(text)));
    };
    connect(edtSets, &QLineEdit::textChanged, this, showStored);
    for (QRadioButton* radio : {rbPlayed, rbRetired, rbWalkover})
        connect(radio, &QRadioButton::toggled, this, showStored);
    showStored();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    rows->addWidget(buttons);
    edtSets->setFocus();
}

std::string MatchResultDialog::scoreText() const {
    // Retired is tested before Walkover; with no ending ticked, the match counts as played out.
    const ScoreText::Outcome outcome = rbRetired->isChecked()    ? ScoreText::Outcome::Retired
                                       : rbWalkover->isChecked() ? ScoreText::Outcome::Walkover
                                                                 : ScoreText::Outcome::Played;
    return ScoreWithOutcome(edtSets->text().toStdString(), outcome);
}

MatchResult MatchResultDialog::Result() const {
    const int32_t winner = rbTeam1->isChecked() ? team1_ : rbTeam2->isChecked() ? team2_ : 0;
    return {winner, scoreText()};
}

std::optional<MatchResult> MatchResultDialog::Enter(QWidget* parent, const Event& event, const Match& match) {
    MatchResultDialog dialog(event, match, parent);
    // Cancelling or closing the dialog gives nullopt; the stack dialog is destroyed when Enter
    // returns.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

} // namespace mw
