#pragma once

#include "generation/AutoRankList.h"

#include <QDialog>

class QListWidget;

namespace mw {

class Event;
class classDrawTemplate;

// The seeding dialog of a knock-out event ("Rankings - " + event name) over AutoRankList: the ranked
// and the auto-ranked teams, the moves between and within the lists, "&Randomize" and the live
// first-round preview. OK writes the ranks back to the event; Cancel writes nothing.
class SeedingDialog : public QDialog {
    Q_OBJECT
public:
    SeedingDialog(Event& event, QWidget* parent = nullptr, AutoRankList::RandomSource random = {});

    // Writes the ranks back before closing.
    void accept() override;
    const AutoRankList& List() const { return list_; }

private:
    void fitNames();
    void refreshLists(int rankedRow, int unrankedRow);
    void btnRandomizeClick();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void btnRankedMoveUpClick();
    void btnRankedMoveDownClick();
    void btnMoveToRankedClick();
    void btnMoveToAutoRankClick();
    void btnViewDrawClick();
    // The team's row in the list it belongs to; -1 when it is not a working team.
    int rowOf(int32_t teamID) const;
    // The id of the team selected in the ranked or the auto-ranked list; 0 when none is.
    int32_t selectedTeam(bool ranked) const;
    // Runs an up/down move on the selected row of one list and keeps that team selected.
    void moveWithin(bool ranked, bool (AutoRankList::*move)(size_t));

    AutoRankList list_;
    classDrawTemplate& layout_;
    QListWidget* lstRanked;
    QListWidget* lstTeams;
    QListWidget* lstPlayerMatchUps;
};

} // namespace mw
