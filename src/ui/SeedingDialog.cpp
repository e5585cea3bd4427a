/*
 * Shows the seeding dialog of an event over an AutoRankList that holds the working order of the
 * teams, and shows that order in two lists: teams ranked above 0 and the auto-ranked rest. Every
 * button, double click and shortcut runs one AutoRankList operation by row and then rebuilds both
 * lists and the match-up preview through refreshLists. rowOf and selectedTeam turn list rows into
 * team ids and back by walking list_.Teams(), so the selected team can be found again after the
 * order changes. OK calls AutoRankList::Accept before closing, and View Draw opens a separate
 * window with the preview draw painted by DrawImage.
 */
#include "ui/SeedingDialog.h"

#include "model/Event.h"
#include "model/Tournament.h"
#include "painter/DrawImage.h"
#include "ui/ModalDialogs.h"
#include "ui/PageWidgets.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mw {

namespace {

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

// Both team lists share these settings: single selection, a minimum width of 36 average
// characters, and wrapping with no eliding, so a long doubles pair is never cut short.
QListWidget* teamList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumWidth(list->fontMetrics().averageCharWidth() * 36);
    // A name wider than the list (a doubles pair on a small screen) goes on two lines, never cut short.
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setResizeMode(QListView::Adjust);
    return list;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    label->setWordWrap(true);
    return label;
}

// Refills the list from the texts and clamps the wanted row to the new count, so a row past the
// end selects the last item. For example, row 5 with 3 items selects row 2. An empty list gets no
// current row.
void fill(QListWidget* list, const std::vector<std::string>& texts, int row) {
    list->clear();
    for (const std::string& text : texts)
        list->addItem(QString::fromStdString(text));
    if (list->count() > 0)
        list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
}

// Ctrl+Up / Ctrl+Down in a list move its selected team like the buttons beside it.
void moveKeys(QListWidget* list, QPushButton* up, QPushButton* down) {
    // WidgetShortcut makes each key pair act only while its own list has focus, so the same keys
    // move teams in whichever list the user is in.
    auto* upKey =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(upKey, &QShortcut::activated, up, &QPushButton::click);
    auto* downKey =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), list, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(downKey, &QShortcut::activated, down, &QPushButton::click);
    up->setToolTip("Move the selected team up (Ctrl+Up)");
    down->setToolTip("Move the selected team down (Ctrl+Down)");
}

} // namespace

SeedingDialog::SeedingDialog(Event& event, QWidget* parent, AutoRankList::RandomSource random)
    : QDialog(parent), list_(event, std::move(random)), layout_(event.Owner->DrawTemplate) {
    setWindowTitle("Rankings - " + QString::fromStdString(event.Name));

    lstRanked = teamList("lstRanked", this);
    auto* btnRankedMoveUp = button("Move Up", "btnRankedMoveUp", this);
    auto* btnRankedMoveDown = button("Move Down", "btnRankedMoveDown", this);
    auto* btnMoveToAutoRank = button("Move Team To Auto Ranked List", "btnMoveToAutoRank", this);

    lstTeams = teamList("lstTeams", this);
    auto* btnMoveUp = button("Move Up", "btnMoveUp", this);
    auto* btnMoveDown = button("Move Down", "btnMoveDown", this);
    auto* btnMoveToRanked = button("Move Team To Ranked List", "btnMoveToRanked", this);
    auto* btnRandomize = button("&Randomize", "btnRandomize", this);

    lstPlayerMatchUps = new QListWidget(this);
    lstPlayerMatchUps->setObjectName("lstPlayerMatchUps");

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    QPushButton* btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    QPushButton* btnViewDraw = buttons->addButton("&View Draw", QDialogButtonBox::ActionRole);
    btnViewDraw->setObjectName("btnViewDraw");
    btnViewDraw->setAutoDefault(false);
    QPushButton* btnHelp = buttons->button(QDialogButtonBox::Help);
    btnHelp->setObjectName("btnHelp");
    btnHelp->setAutoDefault(false);

    connect(btnRankedMoveUp, &QPushButton::clicked, this, &SeedingDialog::btnRankedMoveUpClick);
    connect(btnRankedMoveDown, &QPushButton::clicked, this, &SeedingDialog::btnRankedMoveDownClick);
    connect(btnMoveToAutoRank, &QPushButton::clicked, this, &SeedingDialog::btnMoveToAutoRankClick);
    connect(btnMoveUp, &QPushButton::clicked, this, &SeedingDialog::btnMoveUpClick);
    connect(btnMoveDown, &QPushButton::clicked, this, &SeedingDialog::btnMoveDownClick);
    connect(btnMoveToRanked, &QPushButton::clicked, this, &SeedingDialog::btnMoveToRankedClick);
    connect(btnRandomize, &QPushButton::clicked, this, &SeedingDialog::btnRandomizeClick);
    // A double click sends the team to the other list.
    connect(lstRanked, &QListWidget::itemDoubleClicked, this, &SeedingDialog::btnMoveToAutoRankClick);
    connect(lstTeams, &QListWidget::itemDoubleClicked, this, &SeedingDialog::btnMoveToRankedClick);
    connect(btnViewDraw, &QPushButton::clicked, this, &SeedingDialog::btnViewDrawClick);
    connect(buttons, &QDialogButtonBox::accepted, this, &SeedingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { ModalDialogs(this).OpenHelp("Rank_Dialog"); });
    moveKeys(lstRanked, btnRankedMoveUp, btnRankedMoveDown);
    moveKeys(lstTeams, btnMoveUp, btnMoveDown);

    auto* rankedButtons = new QVBoxLayout;
    rankedButtons->addWidget(btnRankedMoveUp);
    rankedButtons->addWidget(btnRankedMoveDown);
    rankedButtons->addStretch(1);
    auto* teamButtons = new QVBoxLayout;
    teamButtons->addWidget(btnMoveUp);
    teamButtons->addWidget(btnMoveDown);
    teamButtons->addStretch(1);
    teamButtons->addWidget(btnRandomize);
    auto* rankedMoves = new QHBoxLayout;
    rankedMoves->addWidget(btnMoveToAutoRank);
    rankedMoves->addStretch(1);
    auto* teamMoves = new QHBoxLayout;
    teamMoves->addWidget(btnMoveToRanked);
    teamMoves->addStretch(1);

    // Two columns of a caption, the list with its up/down buttons, and the moves to the other list.
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(12);
    lists->addWidget(caption("Ranked Teams", lstRanked, this), 0, 0, 1, 2, Qt::AlignBottom);
    lists->addWidget(lstRanked, 1, 0);
    lists->addLayout(rankedButtons, 1, 1);
    lists->addLayout(rankedMoves, 2, 0, 1, 2);
    lists->addWidget(caption("Auto Ranked Teams (These teams are not officially ranked)", lstTeams, this), 0,
                     3, 1, 2, Qt::AlignBottom);
    lists->addWidget(lstTeams, 1, 3);
    lists->addLayout(teamButtons, 1, 4);
    lists->addLayout(teamMoves, 2, 3, 1, 2);
    lists->setColumnMinimumWidth(2, 12);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 3);
    layout->addSpacing(12);
    layout->addWidget(caption("Team vs. Team (This displays how the teams will be laid out after generating)",
                              lstPlayerMatchUps, this));
    layout->addWidget(lstPlayerMatchUps, 2);
    layout->addWidget(buttons);

    setTabOrder(lstRanked, btnRankedMoveUp);
    setTabOrder(btnRankedMoveUp, btnRankedMoveDown);
    setTabOrder(btnRankedMoveDown, btnMoveToAutoRank);
    setTabOrder(btnMoveToAutoRank, lstTeams);
    setTabOrder(lstTeams, btnMoveUp);
    setTabOrder(btnMoveUp, btnMoveDown);
    setTabOrder(btnMoveDown, btnRandomize);
    setTabOrder(btnRandomize, btnMoveToRanked);
    setTabOrder(btnMoveToRanked, lstPlayerMatchUps);

    // Open must run before the first refreshLists, since the lists and the preview are read from
    // list_. Row 0 selects the first team in each list, and fitNames runs last because it measures
    // the filled items.
    list_.Open();
    refreshLists(0, 0);
    fitNames();
}

// Every team's name shown whole (a doubles pair is long), as far as the screen allows.
void SeedingDialog::fitNames() {
    // Finds the widest team text in either list, using each list's own font metrics.
    int widest = 0;
    for (const QListWidget* list : {lstRanked, lstTeams}) {
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(row)->text()));
    }
    // When no screen is known, a 1024 by 768 screen is assumed.
    const QSize room = screen() ? screen()->availableGeometry().size() : QSize(1024, 768);
    // Two lists and their buttons side by side: each list gets at most a third of the screen.
    const int frame = 2 * lstRanked->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    for (QListWidget* list : {lstRanked, lstTeams}) {
        const int least = list->minimumWidth();
        // Each list's width is the widest name plus the frame, kept at or above the current
        // minimum and at or below a third of the screen. For example, on a 1920-pixel screen with
        // a 300-pixel minimum, a 700-pixel need is cut to 640.
        list->setMinimumWidth(std::clamp(widest + frame, least, std::max(least, room.width() / 3)));
    }
    // The dialog is at least 60% of the screen's width and 70% of its height, for example 1152 by
    // 756 on a 1920 by 1080 screen, or larger if its size hint asks for more.
    SizeWithinScreen(*this, sizeHint().expandedTo(QSize(room.width() * 6 / 10, room.height() * 7 / 10)));
}

// The preview's main draw as the Draws page and the pictures paint it, in a window over the dialog.
void SeedingDialog::btnViewDrawClick() {
    // When there is no preview draw to paint, nothing opens.
    Draw* draw = list_.PreviewDrawToPaint();
    if (!draw)
        return;
    auto* view = new QDialog(this);
    view->setObjectName("frmViewDraw");
    view->setWindowTitle("View Draw");
    // The window deletes itself on close, and it is a child of the dialog, so each click makes a
    // new window and none outlives the dialog.
    view->setAttribute(Qt::WA_DeleteOnClose);
    auto* picture = new QLabel(view);
    picture->setObjectName("pbDraw");
    // A failure while painting is shown as the exception's text in place of the picture, rather
    // than leaving the dialog through the signal handler.
    try {
        picture->setPixmap(QPixmap::fromImage(DrawImage(*draw, layout_)));
    } catch (const std::exception& failure) {
        picture->setText(QString::fromStdString(failure.what()));
    }
    auto* scroll = new QScrollArea(view);
    scroll->setWidget(picture);
    scroll->setBackgroundRole(QPalette::Base);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, view);
    connect(close, &QDialogButtonBox::rejected, view, &QDialog::reject);
    auto* rows = new QVBoxLayout(view);
    rows->addWidget(scroll, 1);
    rows->addWidget(close);
    // The whole draw when the screen holds it, scrolled otherwise.
    SizeWithinScreen(*view, picture->sizeHint() + QSize(48, 96));
    // open() shows the window modal to the dialog and returns at once.
    view->open();
}

void SeedingDialog::accept() {
    // The ranks are written back before the dialog closes; Cancel goes straight to reject and
    // never calls Accept.
    list_.Accept();
    QDialog::accept();
}

// Rebuilds both team lists and the whole match-up preview from list_, because one move can change
// rows in both lists and every preview line.
void SeedingDialog::refreshLists(int rankedRow, int unrankedRow) {
    fill(lstRanked, list_.RankedTexts(), rankedRow);
    fill(lstTeams, list_.UnrankedTexts(), unrankedRow);
    lstPlayerMatchUps->clear();
    for (const std::string& line : list_.PreviewLines())
        lstPlayerMatchUps->addItem(QString::fromStdString(line));
}

// The lists follow the working order, officially ranked teams (rank above 0) in one, the others in the other.
int SeedingDialog::rowOf(int32_t teamID) const {
    // Counts the rows of both kinds in working order until the team is found. For example, with
    // the order A (rank 1), B (0), C (2), D (0), C is ranked row 1 and D is unranked row 1.
    int ranked = 0;
    int unranked = 0;
    for (const Team& team : list_.Teams()) {
        const bool isRanked = team.Rank > 0;
        if (team.TeamID == teamID)
            return isRanked ? ranked : unranked;
        ++(isRanked ? ranked : unranked);
    }
    return -1;
}

int32_t SeedingDialog::selectedTeam(bool ranked) const {
    const QListWidget* list = ranked ? lstRanked : lstTeams;
    int row = list->currentRow();
    if (row < 0)
        return 0;
    for (const Team& team : list_.Teams()) {
        // Counts down the selected row over only the teams of the wanted kind, so the id returned
        // belongs to the team at that row of that list; 0 means nothing is selected.
        if ((team.Rank > 0) == ranked && row-- == 0)
            return team.TeamID;
    }
    return 0;
}

void SeedingDialog::moveWithin(bool ranked, bool (AutoRankList::*move)(size_t)) {
    QListWidget* list = ranked ? lstRanked : lstTeams;
    // The team id is taken before the move, because after the move the same row can hold a
    // different team.
    const int row = list->currentRow();
    const int32_t teamID = selectedTeam(ranked);
    // When nothing is selected, or the move reports false, the lists are left untouched.
    if (row < 0 || !(list_.*move)(static_cast<size_t>(row)))
        return;
    const int newRow = rowOf(teamID);
    // The moved team is selected again at its new row, and the other list keeps its current row.
    refreshLists(ranked ? newRow : lstRanked->currentRow(), ranked ? lstTeams->currentRow() : newRow);
    list->setFocus();
}

void SeedingDialog::btnRandomizeClick() {
    list_.Randomize();
    // The current rows are kept by index, so the selection may now rest on a different team.
    refreshLists(lstRanked->currentRow(), lstTeams->currentRow());
}

void SeedingDialog::btnMoveUpClick() {
    moveWithin(false, &AutoRankList::MoveUp);
}

void SeedingDialog::btnMoveDownClick() {
    moveWithin(false, &AutoRankList::MoveDown);
}

void SeedingDialog::btnRankedMoveUpClick() {
    moveWithin(true, &AutoRankList::RankedMoveUp);
}

void SeedingDialog::btnRankedMoveDownClick() {
    moveWithin(true, &AutoRankList::RankedMoveDown);
}

void SeedingDialog::btnMoveToRankedClick() {
    const int row = lstTeams->currentRow();
    const int32_t teamID = selectedTeam(false);
    // The old row index is reused for the auto-ranked list; when the moved team was the last row,
    // fill clamps it to the new last row.
    if (row < 0 || !list_.MoveToRanked(static_cast<size_t>(row)))
        return;
    // The moved team is selected in its new list; the old list selects the team that took its place.
    refreshLists(rowOf(teamID), row);
}

// Mirrors btnMoveToRankedClick: the moved team is selected in the auto-ranked list, and the ranked
// list keeps the row the team left.
void SeedingDialog::btnMoveToAutoRankClick() {
    const int row = lstRanked->currentRow();
    const int32_t teamID = selectedTeam(true);
    if (row < 0 || !list_.MoveToAutoRank(static_cast<size_t>(row)))
        return;
    refreshLists(row, rowOf(teamID));
}

} // namespace mw
