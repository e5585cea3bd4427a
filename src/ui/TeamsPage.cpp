/*
 * Lets the user pick a doubles event in the combo box and pair its players who have no partner, by
 * hand or at random, or take teams apart again. The combo's choice sets eventID_, and event()
 * looks that ID up in the tournament on every call. Each button runs one TeamEditing call inside
 * Apply and then calls fillLists, which rebuilds both player lists and the team list from the
 * event. loading_ is raised while the combo and the lists are refilled, so the combo's change
 * handler ignores the signals that refilling sends.
 */
#include "ui/TeamsPage.h"

#include "commands/EventEditing.h"
#include "commands/TeamEditing.h"
#include "model/Tournament.h"
#include "ui/PageWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <random>

namespace mw {

namespace {

QListWidget* NewList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

// Returns the ID stored in the current item's UserRole data, or 0 when no item is current; the
// editing calls receive that 0 unchanged.
int32_t Selected(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

} // namespace

TeamsPage::TeamsPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmTeams");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 12);
    auto* top = new QHBoxLayout();
    cboEvents = new QComboBox(this);
    cboEvents->setObjectName("cboEvents");
    cboEvents->setMinimumContentsLength(24);
    auto* eventLabel = new QLabel("&Event", this);
    eventLabel->setBuddy(cboEvents);
    top->addWidget(eventLabel);
    top->addWidget(cboEvents, 1);
    rows->addLayout(top);

    auto* grid = new QGridLayout();
    lstPlayers1 = NewList("lstPlayers1", this);
    lstPlayers2 = NewList("lstPlayers2", this);
    lstTeams = NewList("lstTeams", this);
    btnCreate = NewButton("btnCreate", ">>", this);
    btnCreate->setToolTip("Make a team of the two players chosen");
    btnRemove = NewButton("btnRemove", "<<", this);
    btnRemove->setToolTip("Take the chosen team apart");
    auto* arrows = new QVBoxLayout();
    arrows->addStretch(1);
    arrows->addWidget(btnCreate);
    arrows->addWidget(btnRemove);
    arrows->addStretch(1);
    lblPlayers1 = new QLabel("Players without a partner", this);
    lblPlayers1->setObjectName("lblPlayers1");
    lblPlayers2 = new QLabel("Players without a partner", this);
    lblPlayers2->setObjectName("lblPlayers2");
    grid->addWidget(lblPlayers1, 0, 0);
    grid->addWidget(lblPlayers2, 0, 1);
    grid->addWidget(new QLabel("Teams", this), 0, 3);
    grid->addWidget(lstPlayers1, 1, 0);
    grid->addWidget(lstPlayers2, 1, 1);
    grid->addLayout(arrows, 1, 2);
    grid->addWidget(lstTeams, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    rows->addLayout(grid, 1);

    auto* buttons = new QHBoxLayout();
    btnRandom = NewButton("btnRandom", "Create &Random Teams From Remaining Players", this);
    btnRemoveAll = NewButton("btnRemoveAll", "Remove &All Teams", this);
    buttons->addWidget(btnRandom);
    buttons->addWidget(btnRemoveAll);
    buttons->addStretch(1);
    rows->addLayout(buttons);

    // The index is -1 when the combo is emptied. The view settings store the combo index, not the
    // event ID, and the constructor reads it back.
    connect(cboEvents, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (loading_ || index < 0)
            return;
        eventID_ = cboEvents->itemData(index).toInt();
        SetViewSetting("Teams", "EventItemIndex", std::to_string(index));
        fillLists();
    });
    // Pairs the current items of the two player lists. The lists are rebuilt afterwards whatever
    // Apply's edit did.
    connect(btnCreate, &QPushButton::clicked, this, [this] {
        if (Event* e = event()) {
            Apply([&](EditPrompts& edits) {
                TeamEditing::CreateTeam(*e, Selected(lstPlayers1), Selected(lstPlayers2), edits);
            });
            fillLists();
        }
    });
    connect(btnRemove, &QPushButton::clicked, this, [this] {
        if (Event* e = event()) {
            Apply([&](EditPrompts& edits) { TeamEditing::RemoveTeam(*e, Selected(lstTeams), edits); });
            fillLists();
        }
    });
    connect(btnRandom, &QPushButton::clicked, this, [this] {
        if (Event* e = event()) {
            // The engine is seeded again from random_device on every click. The generator lambda
            // captures the engine by reference, so the engine must outlive the Apply call, which
            // it does.
            std::random_device seed;
            std::mt19937 engine(seed());
            Apply([&](EditPrompts& edits) {
                TeamEditing::CreateRandomTeams(
                    *e, [&engine] { return static_cast<uint32_t>(engine()); }, edits);
            });
            fillLists();
        }
    });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] {
        if (Event* e = event()) {
            Apply([&](EditPrompts& edits) { TeamEditing::RemoveAllTeams(*e, edits); });
            fillLists();
        }
    });

    // The remembered index picks an event by its position in the order EventsByName returns: "2"
    // picks the third event. An index past the end, for example after events were deleted, leaves
    // eventID_ at 0, and fillEvents then sets it from what FillEventList returns.
    const std::string remembered = ViewSetting("Teams", "EventItemIndex");
    const std::vector<Event*> events = EventEditing::EventsByName(tournament());
    const size_t index = remembered.empty() ? 0 : std::stoul(remembered);
    if (index < events.size())
        eventID_ = events[index]->EventID;
    RefreshView();
}

Event* TeamsPage::event() const {
    return tournament().FindEvent(eventID_);
}

void TeamsPage::RefreshView() {
    fillEvents();
}

// Only leaving read-only refills the lists, and that refill enables the buttons again for a
// doubles event.
void TeamsPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    if (!readOnly)
        fillLists();
}

void TeamsPage::fillEvents() {
    // std::exchange keeps the earlier flag, so a call made while already loading does not lower it
    // too early. eventID_ takes whatever ID FillEventList returns for the combo's selection.
    const bool wasLoading = std::exchange(loading_, true);
    eventID_ = FillEventList(*cboEvents, tournament(), eventID_);
    loading_ = wasLoading;
    fillLists();
}

void TeamsPage::fillLists() {
    const bool wasLoading = std::exchange(loading_, true);
    // The players chosen stay chosen while they are still there to choose.
    const int32_t chosen1 = Selected(lstPlayers1);
    const int32_t chosen2 = Selected(lstPlayers2);
    // Clearing a list changes its current item, which is why the chosen IDs are read before this.
    for (QListWidget* list : {lstPlayers1, lstPlayers2, lstTeams})
        list->clear();
    const Event* e = event();
    // A singles event, or no event at all, leaves all three lists empty and disables all four
    // buttons.
    const bool doubles = e && !e->IsSingles();
    for (QWidget* input : std::initializer_list<QWidget*>{btnCreate, btnRemove, btnRandom, btnRemoveAll})
        input->setEnabled(doubles && !IsReadOnly());
    if (!doubles) {
        loading_ = wasLoading;
        return;
    }
    const Tournament& t = tournament();
    // A mixed team is a man and a woman: the men are offered on the left, the women on the right (a unisex
    // player on both sides).
    const bool mixed = e->EventType == Event::MixedDoubles;
    lblPlayers1->setText(mixed ? "Men without a partner" : "Players without a partner");
    lblPlayers2->setText(mixed ? "Women without a partner" : "Players without a partner");
    for (const int32_t playerID : TeamEditing::UnpairedPlayers(*e)) {
        // A player not found in the tournament is shown by ID and treated as unisex, so that
        // player appears in both lists.
        const Player* player = t.FindPlayer(playerID);
        const QString name =
            QString::fromStdString(player ? player->LastFirstName() : std::to_string(playerID));
        const int32_t sex = player ? player->Sex : Player::Unisex;
        for (auto [list, chosen] : {std::pair{lstPlayers1, chosen1}, std::pair{lstPlayers2, chosen2}}) {
            // The left list skips a female player and the right list skips a male one; any other
            // sex value is shown on both sides.
            if (mixed && sex == (list == lstPlayers1 ? Player::Female : Player::Male))
                continue;
            auto* item = new QListWidgetItem(name, list);
            item->setData(Qt::UserRole, playerID);
            // Reselects the earlier choice. A player who has been paired since is no longer
            // offered, so that list ends with no current item.
            if (playerID == chosen)
                list->setCurrentItem(item);
        }
    }
    for (const Team& team : e->Teams) {
        // A team missing a member is not listed, so it cannot be chosen for removal here.
        if (team.Player1ID == 0 || team.Player2ID == 0)
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(e->TeamDisplayName(&team, false)), lstTeams);
        item->setData(Qt::UserRole, team.TeamID);
    }
    loading_ = wasLoading;
}

} // namespace mw
