/*
 * A page that pairs a tree of events and their draws with a DrawView and a panel for editing the
 * selected match and the draw's winner. It keeps only eventID_, drawID_ and matchID_, and looks up
 * the Event, Draw and Match again through event(), draw() and match() whenever they are needed.
 * Each edit runs a ResultCommands call inside Apply. redraw() then rebuilds the picture, keeps the
 * match selected if it is still there and refills the panel. loading_ is raised while lists and
 * fields are filled, so the signals this fires are not taken as edits or setting writes. The zoom
 * and the draw shown are saved as view settings and read back on construction.
 */
#include "ui/DrawsPage.h"

#include "commands/ResultCommands.h"
#include "model/Event.h"
#include "model/Security.h"
#include "model/Tournament.h"
#include "painter/QtFontMetrics.h"
#include "presentation/DrawPictureBuilder.h"
#include "results/ScoreText.h"
#include "ui/DrawView.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace mw {

namespace {

// Draw rows hold both IDs. Event rows and the no-draws row have no DrawRole data, which reads as 0
// and is ignored on selection.
constexpr int EventRole = Qt::UserRole;
constexpr int DrawRole = Qt::UserRole + 1;

// A minimum of 16 characters sets the combo's width from that length instead of from its longest
// entry.
QComboBox* NewList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(16);
    return list;
}

// Every type other than RoundRobin is labelled knock-out.
QString DrawCaption(const Draw& draw) {
    const QString kind = draw.DrawType == Draw::RoundRobin ? "round robin" : "knock-out";
    return QString::fromStdString(draw.Name) + " (" + kind + ")";
}

using ResultCommands::Slot;
using ResultCommands::SlotChoice;

// The entry of the slot list that the match's slot now holds: its team, else the match it waits for.
int SlotIndex(const std::vector<SlotChoice>& choices, int32_t teamID, int32_t feederID) {
    // A team ID takes precedence; the feeder match is looked at only while the slot has no team.
    // When nothing matches, for example when both IDs are 0, entry 0 is chosen.
    for (size_t i = 0; i < choices.size(); ++i) {
        const SlotChoice& c = choices[i];
        if ((teamID != 0 && c.What == SlotChoice::Kind::Team && c.ID == teamID) ||
            (teamID == 0 && feederID != 0 && c.What == SlotChoice::Kind::FromMatch && c.ID == feederID))
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace

// Three columns: the draw list and zoom, the view stretched in the middle, and the match panel.
DrawsPage::DrawsPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmDraw");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);

    auto* left = new QVBoxLayout();
    tvDraws = new QTreeWidget(this);
    tvDraws->setObjectName("tvDraws");
    tvDraws->setHeaderHidden(true);
    tvDraws->setRootIsDecorated(false);
    tvDraws->setItemsExpandable(false);
    tvDraws->setMinimumWidth(160);
    tvDraws->setMaximumWidth(220);
    auto* drawsLabel = new QLabel("D&raws", this);
    drawsLabel->setBuddy(tvDraws);
    left->addWidget(drawsLabel);
    left->addWidget(tvDraws, 1);
    spnZoom = NewSpin("spnZoom", DrawView::MinimumZoom, DrawView::MaximumZoom, "%", this);
    spnZoom->setSingleStep(10);
    spnZoom->setValue(100);
    spnZoom->setToolTip("Ctrl+wheel on the draw zooms too");
    auto* zoomRow = new QHBoxLayout();
    auto* zoomLabel = new QLabel("&Zoom", this);
    zoomLabel->setBuddy(spnZoom);
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(spnZoom, 1);
    left->addLayout(zoomRow);
    columns->addLayout(left);

    pbDraw = new DrawView(this);
    // A right press has already selected the match in the view, so showDrawMenu acts on it.
    pbDraw->setContextMenuPolicy(Qt::CustomContextMenu);
    columns->addWidget(pbDraw, 1);
    columns->addWidget(newMatchPanel());

    // setCurrentItem in fillDrawList also fires this, and loading_ keeps that from calling
    // ShowDraw again; rows without a draw ID are skipped.
    connect(tvDraws, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (loading_ || !item || item->data(0, DrawRole).toInt() == 0)
            return;
        ShowDraw(item->data(0, EventRole).toInt(), item->data(0, DrawRole).toInt());
    });
    // The setting is written only for the user's changes, not for the value restored below.
    connect(spnZoom, &QSpinBox::valueChanged, this, [this](int zoom) {
        pbDraw->SetZoom(zoom);
        if (!loading_)
            SetViewSetting("Draws", "Zoom", std::to_string(zoom));
    });
    // The two-way link ends because SetZoom and QSpinBox::setValue both do nothing on an unchanged
    // value.
    connect(pbDraw, &DrawView::ZoomChanged, spnZoom, &QSpinBox::setValue);
    connect(pbDraw, &DrawView::MatchSelected, this, [this](int32_t matchID) {
        matchID_ = matchID;
        fillMatch();
    });
    connect(pbDraw, &DrawView::MatchActivated, this, &DrawsPage::enterResult);
    connect(pbDraw, &QWidget::customContextMenuRequested, this, &DrawsPage::showDrawMenu);

    // The view hands over IDs; the draw's SelectedMatch and MarkedMatch point at matches only for
    // the length of Build. The zoom percent applies to x, y and font size alike.
    pbDraw->SetBuilder([this](int32_t selected, int32_t marked, int zoom) {
        Draw* shown = draw();
        if (!shown)
            return DrawPicture();
        shown->SelectedMatch = shown->FindMatch(selected);
        shown->MarkedMatch = shown->FindMatch(marked);
        PictureSettings settings;
        settings.ZoomX = settings.ZoomY = settings.FontZoom = zoom;
        const QtFontMetrics metrics(*pbDraw->viewport());
        DrawPicture picture = DrawPictureBuilder(metrics).Build(*shown, tournament().DrawTemplate, settings);
        // The draw keeps no pointer into matches a change of result may replace.
        shown->SelectedMatch = shown->MarkedMatch = nullptr;
        return picture;
    });

    // loading_ is raised for this scope, so restoring the zoom does not write it back.
    const std::string zoom = ViewSetting("Draws", "Zoom");
    if (!zoom.empty()) {
        const QScopedValueRollback quiet(loading_, true);
        spnZoom->setValue(std::stoi(zoom));
    }
    // Stored as "eventID:drawID", e.g. "3:7". Without a colon the IDs stay as they are, and
    // fillDrawList falls back on the first draw when they find none.
    const std::string remembered = ViewSetting("Draws", "DrawID");
    const size_t colon = remembered.find(':');
    if (colon != std::string::npos) {
        eventID_ = std::stoi(remembered.substr(0, colon));
        drawID_ = std::stoi(remembered.substr(colon + 1));
    }
    RefreshView();
}

// Builds the Match and Draw group boxes and wires their inputs; the constructor places the
// returned panel.
QWidget* DrawsPage::newMatchPanel() {
    auto* panel = new QWidget(this);
    panel->setMaximumWidth(320);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);

    auto* matchBox = new QGroupBox("Match", panel);
    auto* form = new QFormLayout(matchBox);
    lblMatch = new QLabel(matchBox);
    lblMatch->setObjectName("lblMatch");
    lblMatch->setWordWrap(true);
    form->addRow(lblMatch);
    cboTeam1 = NewList("cboTeam1", matchBox);
    cboTeam2 = NewList("cboTeam2", matchBox);
    cboWinner = NewList("cboWinner", matchBox);
    form->addRow("Team &1", cboTeam1);
    form->addRow("Team &2", cboTeam2);
    form->addRow("Winn&er", cboWinner);
    edtMatchScores = new QLineEdit(matchBox);
    edtMatchScores->setObjectName("edtMatchScores");
    edtMatchScores->setPlaceholderText("6-4 3-6 10-8");
    edtMatchScores->setToolTip("The sets with the winner's games first; \"ret.\" when the loser retired, "
                               "\"w/o\" for a walkover");
    form->addRow("&Score", edtMatchScores);
    btnSetWinner = NewButton("btnSetWinner", "Set &Winner", matchBox);
    btnEnterResult = NewButton("btnEnterResult", "Enter Res&ult...", matchBox);
    btnEnterResult->setToolTip("Double-click a match, or press Enter on it, to do the same");
    btnResetMatch = NewButton("btnResetMatch", "Reset Match", matchBox);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnSetWinner);
    buttons->addWidget(btnEnterResult);
    form->addRow(buttons);
    form->addRow(btnResetMatch);
    dtpStartDate = NewDate("dtpStartDate", matchBox);
    dtpStartTime = NewTime("dtpStartTime", matchBox);
    auto* start = new QHBoxLayout();
    start->addWidget(dtpStartDate, 1);
    start->addWidget(dtpStartTime);
    auto* startLabel = new QLabel("Start Ti&me", matchBox);
    startLabel->setBuddy(dtpStartDate);
    form->addRow(startLabel, start);
    cboScheduledVenue = NewList("cboScheduledVenue", matchBox);
    form->addRow("&Venue", cboScheduledVenue);
    mmNotes = new QPlainTextEdit(matchBox);
    mmNotes->setObjectName("mmNotes");
    mmNotes->setTabChangesFocus(true);
    mmNotes->setMaximumHeight(80);
    form->addRow("N&otes", mmNotes);
    rows->addWidget(matchBox);

    auto* drawBox = new QGroupBox("Draw", panel);
    auto* drawForm = new QFormLayout(drawBox);
    cboDrawWinner = NewList("cboDrawWinner", drawBox);
    drawForm->addRow("Draw Wi&nner", cboDrawWinner);
    rows->addWidget(drawBox);
    rows->addStretch(1);

    // activated fires only on user choices, not on the setCurrentIndex calls made while filling;
    // the index is a position in SlotChoices.
    connect(cboTeam1, &QComboBox::activated, this, [this](int index) { slotChosen(true, index); });
    connect(cboTeam2, &QComboBox::activated, this, [this](int index) { slotChosen(false, index); });
    connect(btnSetWinner, &QPushButton::clicked, this, &DrawsPage::setWinnerClick);
    connect(btnEnterResult, &QPushButton::clicked, this, [this] { enterResult(matchID_); });
    connect(btnResetMatch, &QPushButton::clicked, this, &DrawsPage::resetMatchClick);
    // A score is taken whole, once typed.
    typedFields().Add(
        edtMatchScores, [this](const QString&) { scoreEdited(); }, TypedFields::Stored::WhenLeft);
    // Date and time share one handler, which reads both fields together.
    connect(dtpStartDate, &QDateEdit::editingFinished, this, &DrawsPage::startTimeEdited);
    connect(dtpStartTime, &QTimeEdit::editingFinished, this, &DrawsPage::startTimeEdited);
    connect(cboScheduledVenue, &QComboBox::activated, this, &DrawsPage::venueChosen);
    typedFields().Add(mmNotes, [this](const QString&) { notesEdited(); });
    connect(cboDrawWinner, &QComboBox::activated, this, &DrawsPage::drawWinnerChosen);
    return panel;
}

// Looked up from the stored IDs on each call; nullptr once the event is gone.
Event* DrawsPage::event() const {
    return tournament().FindEvent(eventID_);
}

Draw* DrawsPage::draw() const {
    Event* e = event();
    return e ? e->FindDraw(drawID_) : nullptr;
}

// matchID_ 0 means no match, with no lookup.
Match* DrawsPage::match() const {
    Draw* d = draw();
    return d && matchID_ != 0 ? d->FindMatch(matchID_) : nullptr;
}

// The tree is filled first, because fillDrawList may move the IDs to the first draw or clear them
// before redraw reads them.
void DrawsPage::RefreshView() {
    fillDrawList();
    redraw();
}

// The view controls are enabled again after the base call. Leaving read-only refills the match
// panel so its inputs follow the current match.
void DrawsPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    // The draws stay to be looked at; only the inputs lock.
    tvDraws->setEnabled(true);
    spnZoom->setEnabled(true);
    pbDraw->setEnabled(true);
    if (!readOnly)
        fillMatch();
}

// An unknown event or draw returns false and changes nothing. Showing the same draw again keeps
// the selected match; a different draw clears it. The choice is saved before the list is refilled.
bool DrawsPage::ShowDraw(int32_t eventID, int32_t drawID) {
    const Event* e = tournament().FindEvent(eventID);
    if (!e || !e->FindDraw(drawID))
        return false;
    const bool changed = eventID != eventID_ || drawID != drawID_;
    eventID_ = eventID;
    drawID_ = drawID;
    if (changed)
        matchID_ = 0;
    rememberView();
    fillDrawList();
    redraw();
    return true;
}

// Read back from the view, since an ID that is not in the picture ends as 0 there.
void DrawsPage::SelectMatch(int32_t matchID) {
    pbDraw->SetSelectedMatch(matchID);
    matchID_ = pbDraw->SelectedMatch();
    fillMatch();
}

void DrawsPage::rememberView() const {
    SetViewSetting("Draws", "DrawID", std::to_string(eventID_) + ":" + std::to_string(drawID_));
}

// Events with their draws beneath them, in the events' order; the draw shown stays chosen, else the
// first draw there is.
void DrawsPage::fillDrawList() {
    // loading_ keeps setCurrentItem from reaching ShowDraw. Event rows have only ItemIsEnabled, so
    // they cannot be selected. With no draws at all, all three IDs become 0 and nothing is made
    // current.
    const QScopedValueRollback quiet(loading_, true);
    tvDraws->clear();
    QTreeWidgetItem* current = nullptr;
    QTreeWidgetItem* first = nullptr;
    for (const Event& e : tournament().Events) {
        auto* eventItem = new QTreeWidgetItem(tvDraws, {QString::fromStdString(e.Name)});
        eventItem->setFlags(Qt::ItemIsEnabled);
        QFont bold = eventItem->font(0);
        bold.setBold(true);
        eventItem->setFont(0, bold);
        for (const Draw& d : e.Draws) {
            auto* drawItem = new QTreeWidgetItem(eventItem, {DrawCaption(d)});
            drawItem->setData(0, EventRole, e.EventID);
            drawItem->setData(0, DrawRole, d.DrawID);
            if (!first)
                first = drawItem;
            if (e.EventID == eventID_ && d.DrawID == drawID_)
                current = drawItem;
        }
        if (e.Draws.empty()) {
            auto* none = new QTreeWidgetItem(eventItem, {"(no draws generated)"});
            none->setFlags(Qt::ItemIsEnabled);
        }
    }
    tvDraws->expandAll();
    if (!current && first) {
        current = first;
        eventID_ = first->data(0, EventRole).toInt();
        drawID_ = first->data(0, DrawRole).toInt();
        matchID_ = 0;
    }
    if (!current) {
        eventID_ = drawID_ = matchID_ = 0;
        return;
    }
    tvDraws->setCurrentItem(current);
}

// The placeholder shows only while the picture is empty. match() checks that the stored ID still
// exists in the draw before it is passed on, and the view's answer is taken back.
void DrawsPage::redraw() {
    pbDraw->SetPlaceholder(draw() ? QString()
                                  : "There are no draws yet. Generate them with Tournament, Generate All "
                                    "Draws, or on the Events page.");
    pbDraw->Rebuild();
    pbDraw->SetSelectedMatch(match() ? matchID_ : 0);
    matchID_ = pbDraw->SelectedMatch();
    fillMatch();
    fillDrawWinner();
}

// Inputs are enabled only with a match and outside read-only. Every list is cleared and filled
// again. When the winner is 0 or not among the choices, findData gives -1 and cboWinner shows no
// entry, so setWinnerClick passes no winner. The venue falls back on "Not Assigned" through the
// max with 0. Scores and notes go to typedFields with an owner key made of the event, draw and
// match IDs.
void DrawsPage::fillMatch() {
    const QScopedValueRollback quiet(loading_, true);
    const Match* m = match();
    const Event* e = event();
    const bool editable = m && !IsReadOnly();
    for (QWidget* input : std::initializer_list<QWidget*>{
             cboTeam1, cboTeam2, cboWinner, edtMatchScores, btnSetWinner, btnEnterResult, btnResetMatch,
             dtpStartDate, dtpStartTime, cboScheduledVenue, mmNotes})
        input->setEnabled(editable);
    for (QComboBox* list : {cboTeam1, cboTeam2, cboWinner, cboScheduledVenue})
        list->clear();
    if (!m || !e) {
        lblMatch->setText(draw() ? "Click a match to choose it." : "");
        typedFields().Show(edtMatchScores, QString());
        typedFields().Show(mmNotes, QString());
        return;
    }
    lblMatch->setText(QString("Match #%1").arg(m->MatchID) +
                      (m->WinnerTeamID != 0 ? ", won by " + QString::fromStdString(e->TeamDisplayNameByID(
                                                                m->WinnerTeamID, false))
                                            : QString()));
    fillSlot(*cboTeam1, *m, true);
    fillSlot(*cboTeam2, *m, false);
    for (const int32_t teamID : ResultCommands::WinnerChoices(*m))
        cboWinner->addItem(QString::fromStdString(e->TeamDisplayNameByID(teamID, false)), teamID);
    cboWinner->setCurrentIndex(cboWinner->findData(m->WinnerTeamID));
    const int64_t owner = TypedFields::Owner(e->EventID, m->Owner->DrawID, m->MatchID);
    typedFields().Show(edtMatchScores, QString::fromStdString(m->Scores), owner);
    dtpStartDate->setDate(ToQDate(m->StartTime));
    dtpStartTime->setTime(ToQTime(m->StartTime));
    cboScheduledVenue->addItem("Not Assigned", 0);
    for (const Venue& venue : tournament().Venues)
        cboScheduledVenue->addItem(QString::fromStdString(venue.Name), venue.VenueID);
    cboScheduledVenue->setCurrentIndex(std::max(0, cboScheduledVenue->findData(m->VenueID)));
    typedFields().Show(mmNotes, QString::fromStdString(m->Notes), owner);
}

// slotChosen builds the same SlotChoices list again, so list positions map to the same choices.
void DrawsPage::fillSlot(QComboBox& list, const Match& m, bool first) {
    const std::vector<SlotChoice> choices = ResultCommands::SlotChoices(*m.Owner);
    for (const SlotChoice& choice : choices)
        list.addItem(QString::fromStdString(choice.Caption));
    list.setCurrentIndex(
        SlotIndex(choices, first ? m.Team1ID : m.Team2ID, first ? m.FeederMatch1ID : m.FeederMatch2ID));
}

// "None" with data 0 comes first, so a draw with no winner, or one not among its teams, shows
// None.
void DrawsPage::fillDrawWinner() {
    const QScopedValueRollback quiet(loading_, true);
    cboDrawWinner->clear();
    const Draw* d = draw();
    cboDrawWinner->setEnabled(d && !IsReadOnly());
    if (!d)
        return;
    cboDrawWinner->addItem("None", 0);
    for (const Team& team : d->Owner->Teams)
        cboDrawWinner->addItem(QString::fromStdString(d->Owner->TeamDisplayName(&team, false)), team.TeamID);
    cboDrawWinner->setCurrentIndex(std::max(0, cboDrawWinner->findData(d->WinnerTeamID)));
}

// An empty winner list gives index -1 and so no winner. The typed score is normalised before it is
// applied.
void DrawsPage::setWinnerClick() {
    const Match* m = match();
    if (!m)
        return;
    const std::optional<int32_t> winner =
        cboWinner->currentIndex() >= 0 ? std::optional(cboWinner->currentData().toInt()) : std::nullopt;
    applyResult(m->MatchID, winner, NormalScoreText(edtMatchScores->text().toStdString()));
}

// Works on the given ID, not matchID_, so a double-click uses the view's match directly. A match
// with neither team gets a message instead of the dialog.
void DrawsPage::enterResult(int32_t matchID) {
    const Event* e = event();
    const Draw* d = draw();
    const Match* m = d ? d->FindMatch(matchID) : nullptr;
    if (!m || IsReadOnly())
        return;
    if (m->Team1ID == 0 && m->Team2ID == 0) {
        host().Dialogs().ShowMessage("This match has no teams yet.");
        return;
    }
    const std::optional<MatchResult> result = host().Dialogs().EnterMatchResult(*e, *m);
    if (result)
        applyResult(matchID, result->WinnerTeamID, result->Score);
}

// applied is set inside the Apply callback; the standings winner is offered only after a result
// was applied.
void DrawsPage::applyResult(int32_t matchID, std::optional<int32_t> winner, const std::string& score) {
    Event* e = event();
    if (!e)
        return;
    bool applied = false;
    Apply([&](EditPrompts& edits) {
        applied = ResultCommands::SetWinner(*e, matchID, winner, score, &Security::DrawSetWinner, edits);
        // The result replaced the event's matches; the draw is looked up again.
        if (Draw* d = applied ? draw() : nullptr)
            ResultCommands::OfferStandingsWinner(*d, edits);
    });
    // A refused result leaves what was chosen and typed in place, to be corrected.
    if (applied)
        redraw();
}

// Redraws whether or not the reset went through.
void DrawsPage::resetMatchClick() {
    Event* e = event();
    if (!e || !match())
        return;
    Apply([&](EditPrompts& edits) {
        ResultCommands::ResetMatch(*e, matchID_, &Security::DrawSetWinner, edits);
    });
    redraw();
}

// The loading_ guard drops the activated signal during filling. An index outside the rebuilt list
// is ignored.
void DrawsPage::slotChosen(bool first, int index) {
    Event* e = event();
    const Match* m = match();
    if (loading_ || !e || !m)
        return;
    // The lists were filled from these entries, in this order.
    const std::vector<SlotChoice> choices = ResultCommands::SlotChoices(*m->Owner);
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    const SlotChoice choice = choices[static_cast<size_t>(index)];
    const Slot slot = first ? Slot::Team1 : Slot::Team2;
    Apply([&](EditPrompts& edits) { ResultCommands::ChangeSlot(*e, matchID_, slot, choice, edits); });
    redraw();
}

// Only a match that already has a winner takes a score this way. If the normalised text equals the
// stored score, no edit is made.
void DrawsPage::scoreEdited() {
    Event* e = event();
    Match* m = match();
    if (loading_ || !e || !m || m->WinnerTeamID == 0)
        return;
    const std::string score = NormalScoreText(edtMatchScores->text().toStdString());
    if (score == m->Scores)
        return;
    Apply([&](EditPrompts& edits) { ResultCommands::EditScore(*e, *m, score, edits); });
    redraw();
}

// Both fields are combined into one DateTime. An unchanged value makes no edit, so leaving a field
// without a change does nothing.
void DrawsPage::startTimeEdited() {
    Match* m = match();
    if (loading_ || !m)
        return;
    const DateTime start = FromQt(dtpStartDate->date(), dtpStartTime->time());
    if (start == m->StartTime)
        return;
    Apply([&](EditPrompts& edits) { ResultCommands::ChangeStartTime(*m, start, edits); });
    redraw();
}

// Item data 0 is the "Not Assigned" entry.
void DrawsPage::venueChosen(int index) {
    Match* m = match();
    if (loading_ || !m || index < 0)
        return;
    const int32_t venueID = cboScheduledVenue->itemData(index).toInt();
    Apply([&](EditPrompts& edits) { ResultCommands::ChangeVenue(*m, venueID, edits); });
    redraw();
}

// Notes are written without a redraw.
void DrawsPage::notesEdited() {
    Match* m = match();
    if (loading_ || !m)
        return;
    const std::string notes = mmNotes->toPlainText().toStdString();
    Apply([&](EditPrompts& edits) { ResultCommands::ChangeNotes(*m, notes, edits); });
}

void DrawsPage::drawWinnerChosen(int index) {
    Draw* d = draw();
    if (loading_ || !d || index < 0)
        return;
    const int32_t teamID = cboDrawWinner->itemData(index).toInt();
    Apply([&](EditPrompts& edits) { ResultCommands::ChooseDrawWinner(*d, teamID, edits); });
    // Refilled either way, so a refused choice shows the winner the draw has.
    redraw();
}

// Nothing opens without a selected match; both actions are shown but disabled in read-only mode.
// exec blocks until the menu closes and returns the chosen action, or nullptr.
void DrawsPage::showDrawMenu(const QPoint& at) {
    if (!match())
        return;
    QMenu menu(this);
    QAction* result = menu.addAction("Enter Result...");
    QAction* reset = menu.addAction("Reset Match");
    result->setEnabled(!IsReadOnly());
    reset->setEnabled(!IsReadOnly());
    QAction* chosen = menu.exec(pbDraw->viewport()->mapToGlobal(at));
    if (chosen == result)
        enterResult(matchID_);
    else if (chosen == reset)
        resetMatchClick();
}

} // namespace mw
