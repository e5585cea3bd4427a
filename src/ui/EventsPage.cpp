/*
 * Builds the Events page and moves edits between its widgets and the tournament. The page keeps
 * only eventID_ and drawID_ and looks up the event and draw again at each step. RefreshView runs
 * fillEvents, then showEventFields, fillDraws and showDrawFields. Each of these sets loading_
 * while it writes to widgets, so the change signals that writing fires do not reach storeEvent or
 * storeDraw. Each edit builds a full settings record from the fields, hands it to EventEditing
 * inside Apply, and then refills what the rules may have changed.
 */
#include "ui/EventsPage.h"

#include "commands/EventEditing.h"
#include "model/Event.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mw {

namespace {

// The upper bound of both age spin boxes. At the bottom of the range, 0 stands for no limit, as
// the form's labels say.
constexpr int MaxAge = 999;

// One row of the draw list: the name or "(no description)", the type, then where its players come
// from. For example, a knock-out "Plate" with ParentDrawID 3 and RoundDrop 1 reads "Plate - Knock
// Out - losers of round 1 of draw 3". A draw with ParentDrawID 0 ends in "Main Draw".
QString DrawLine(const Draw& draw) {
    // Every DrawType other than RoundRobin is labelled "Knock Out", matching the radio buttons in
    // showDrawFields.
    const QString type = draw.DrawType == Draw::RoundRobin ? "Round Robin" : "Knock Out";
    QString name = QString::fromStdString(draw.Name);
    if (name.isEmpty())
        name = "(no description)";
    return draw.ParentDrawID == 0
               ? name + " - " + type + " - Main Draw"
               : name + " - " + type + " - losers of round " + QString::number(draw.RoundDrop) + " of draw " +
                     QString::number(draw.ParentDrawID);
}

} // namespace

EventsPage::EventsPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmEvent");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(10);

    auto* navigation = new QHBoxLayout();
    lblEvents = new QLabel(this);
    lblEvents->setObjectName("lblEvents");
    // Created in the order Tab visits them: "<", the list, ">".
    btnPreviousEvent = NewButton("btnPreviousEvent", "<", this);
    cboEvents = new QComboBox(this);
    cboEvents->setObjectName("cboEvents");
    cboEvents->setMinimumContentsLength(24);
    btnNextEvent = NewButton("btnNextEvent", ">", this);
    btnPreviousEvent->setToolTip("Previous event");
    btnNextEvent->setToolTip("Next event");
    // Each step button is only a little wider than it is tall, so that the event list keeps the
    // width.
    for (QPushButton* step : {btnPreviousEvent, btnNextEvent})
        step->setFixedWidth(step->sizeHint().height() + 8);
    btnNew = NewButton("btnNew", "&New Event", this);
    btnDelete = NewButton("btnDelete", "&Delete Event", this);
    navigation->addWidget(lblEvents);
    navigation->addWidget(btnPreviousEvent);
    navigation->addWidget(cboEvents, 1);
    navigation->addWidget(btnNextEvent);
    navigation->addSpacing(12);
    navigation->addWidget(btnNew);
    navigation->addWidget(btnDelete);
    rows->addLayout(navigation);

    auto* columns = new QHBoxLayout();
    columns->addWidget(buildEventBox(), 1);
    columns->addWidget(buildDrawBox(), 1);
    rows->addLayout(columns, 1);

    // Refilling the list in fillEvents fires this signal too. loading_ keeps that from calling
    // ShowEvent again, and index -1 comes from a cleared list.
    connect(cboEvents, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!loading_ && index >= 0)
            ShowEvent(cboEvents->itemData(index).toInt());
    });
    connect(btnPreviousEvent, &QPushButton::clicked, this, [this] { stepEvent(-1); });
    connect(btnNextEvent, &QPushButton::clicked, this, [this] { stepEvent(1); });
    connect(btnNew, &QPushButton::clicked, this, &EventsPage::newEvent);
    connect(btnDelete, &QPushButton::clicked, this, &EventsPage::deleteEvent);
    // Fills the page from the tournament. FillEventList's result decides which event shows first,
    // since eventID_ is still 0 here.
    RefreshView();
}

QWidget* EventsPage::buildEventBox() {
    auto* box = new QGroupBox("Event", this);
    auto* form = new QFormLayout(box);
    edtDesc = new QLineEdit(box);
    edtDesc->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtDesc->setObjectName("edtDesc");
    cboType = new QComboBox(box);
    cboType->setObjectName("cboType");
    // The rows run from MensSingles to MixedDoubles in order, so a row index is the type minus
    // MensSingles. showEventFields and storeEvent both rely on this offset.
    for (int32_t type = Event::MensSingles; type <= Event::MixedDoubles; ++type)
        cboType->addItem(QString::fromStdString(EventTypeName(type)));
    edtMinAge = NewSpin("edtMinAge", 0, MaxAge, "", box);
    edtMaxAge = NewSpin("edtMaxAge", 0, MaxAge, "", box);
    dtpStartDate = NewDate("dtpStartDate", box);
    dtpStartTime = NewTime("dtpStartTime", box);
    cboTimesPerMatch = new QComboBox(box);
    cboTimesPerMatch->setObjectName("cboTimesPerMatch");
    // The row index of this list is the index into an event's TimePerMatch array. storeEvent also
    // stores it as RoundClass.
    for (const char* category : RoundCategories)
        cboTimesPerMatch->addItem(category);
    edtTimePerMatch = NewSpin("edtTimePerMatch", EventEditing::MinMinutesPerMatch,
                              EventEditing::MaxMinutesPerMatch, " min", box);
    lblTeams = new QLabel(box);
    lblTeams->setObjectName("lblTeams");
    form->addRow("Descri&ption *", edtDesc);
    form->addRow("T&ype", cboType);
    form->addRow("Minimum Age (0 no age limit)", edtMinAge);
    form->addRow("Maximum Age (0 no age limit)", edtMaxAge);
    form->addRow("Start Date", dtpStartDate);
    form->addRow("Start Time", dtpStartTime);
    form->addRow("Round", cboTimesPerMatch);
    form->addRow("Time per match", edtTimePerMatch);
    form->addRow(lblTeams);

    // The description is registered with typedFields, not connected directly. Its callback stores
    // the whole event, like every other field.
    typedFields().Add(edtDesc, [this](const QString&) { storeEvent(); });
    connect(cboType, &QComboBox::currentIndexChanged, this, &EventsPage::storeEvent);
    for (QSpinBox* spin : {edtMinAge, edtMaxAge, edtTimePerMatch})
        connect(spin, &QSpinBox::valueChanged, this, &EventsPage::storeEvent);
    connect(dtpStartDate, &QDateEdit::dateChanged, this, &EventsPage::storeEvent);
    connect(dtpStartTime, &QTimeEdit::timeChanged, this, &EventsPage::storeEvent);
    // Choosing a round only shows that round's minutes and stores nothing. loading_ is set so that
    // setValue does not reach storeEvent. std::exchange restores the earlier value, so a fill that
    // is already running stays marked.
    connect(cboTimesPerMatch, &QComboBox::currentIndexChanged, this, [this] {
        const bool wasLoading = std::exchange(loading_, true);
        if (const Event* e = event())
            edtTimePerMatch->setValue(
                e->TimePerMatch[static_cast<size_t>(std::max(0, cboTimesPerMatch->currentIndex()))]);
        loading_ = wasLoading;
    });
    return box;
}

QWidget* EventsPage::buildDrawBox() {
    auto* box = new QGroupBox("Draws", this);
    auto* layout = new QVBoxLayout(box);
    lstDraws = new QListWidget(box);
    lstDraws->setObjectName("lstDraws");
    layout->addWidget(lstDraws, 1);
    auto* buttons = new QHBoxLayout();
    btnNewDraw = NewButton("btnNewDraw", "New D&raw", box);
    btnDeleteDraw = NewButton("btnDeleteDraw", "De&lete Draw", box);
    btnCloneDraws = NewButton("btnCloneDraws", "Copy Draws From Event", box);
    buttons->addWidget(btnNewDraw);
    buttons->addWidget(btnDeleteDraw);
    buttons->addWidget(btnCloneDraws);
    layout->addLayout(buttons);
    auto* form = new QFormLayout();
    edtDrawDesc = new QLineEdit(box);
    edtDrawDesc->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtDrawDesc->setObjectName("edtDrawDesc");
    cboParentDraw = new QComboBox(box);
    cboParentDraw->setObjectName("cboParentDraw");
    cboParentDraw->setToolTip("This is the draw from which the losers drop to this draw");
    // The parent round whose losers drop here. 0 is allowed at the bottom of the range.
    edtRoundDrop = NewSpin("edtRoundDrop", 0, 1023, "", box);
    edtRoundDrop->setToolTip(
        "This value tells us when the player drops down from the parent draw to this draw "
        "i.e. loser of parent round 1 drops to this event then set value to 1");
    rdbKnockOut = new QRadioButton("&Knock Out", box);
    rdbKnockOut->setObjectName("rdbKnockOut");
    rdbRoundRobin = new QRadioButton("Round R&obin", box);
    rdbRoundRobin->setObjectName("rdbRoundRobin");
    auto* types = new QHBoxLayout();
    types->addWidget(rdbKnockOut);
    types->addWidget(rdbRoundRobin);
    types->addStretch(1);
    form->addRow("Draw Description *", edtDrawDesc);
    form->addRow("Parent draw", cboParentDraw);
    form->addRow("Knock-out round from parent", edtRoundDrop);
    form->addRow("Type", types);
    layout->addLayout(form);

    // fillDraws selects the current row itself while loading_ is set, so only a row chosen by the
    // user reaches this handler.
    connect(lstDraws, &QListWidget::currentRowChanged, this, [this](int row) {
        if (loading_ || row < 0)
            return;
        // Each item carries its DrawID under Qt::UserRole, set by fillDraws.
        drawID_ = lstDraws->item(row)->data(Qt::UserRole).toInt();
        showDrawFields();
    });
    connect(btnNewDraw, &QPushButton::clicked, this, &EventsPage::newDraw);
    connect(btnDeleteDraw, &QPushButton::clicked, this, &EventsPage::deleteDraw);
    connect(btnCloneDraws, &QPushButton::clicked, this, &EventsPage::copyDraws);
    typedFields().Add(edtDrawDesc, [this](const QString&) { storeDraw(); });
    connect(cboParentDraw, &QComboBox::currentIndexChanged, this, &EventsPage::storeDraw);
    connect(edtRoundDrop, &QSpinBox::valueChanged, this, &EventsPage::storeDraw);
    // Switching type toggles both buttons, one off and one on. Storing only on the "on" signal
    // gives one store per switch.
    connect(rdbKnockOut, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            storeDraw();
    });
    connect(rdbRoundRobin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            storeDraw();
    });
    return box;
}

// Only a renumbering of the event now shown matters here. Other objects, and other events, leave
// the page as it is.
void EventsPage::RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) {
    if (type != ChangeNotice::Object::Event || eventID_ != from)
        return;
    // The typing owner moves from the old ID to the new one before eventID_ changes, so the
    // description field stays tied to this event.
    typedFields().Follow(TypedFields::Owner(from), TypedFields::Owner(to));
    eventID_ = to;
    RefreshView();
}

// Looked up on every use, because edits and peers can remove or replace events. The result is null
// when eventID_ is 0 or names no event, and every caller checks for that.
Event* EventsPage::event() const {
    return tournament().FindEvent(eventID_);
}

// Null when there is no event, or when drawID_ is not one of its draws.
Draw* EventsPage::draw() const {
    const Event* e = event();
    return e ? e->FindDraw(drawID_) : nullptr;
}

// fillEvents settles eventID_ first. showEventFields then fills the draws from that event.
void EventsPage::RefreshView() {
    fillEvents();
    showEventFields();
}

// Leaving read-only runs the per-field enabling again. It enables the event fields only when there
// is an event, and the draw fields only when there is a draw.
void EventsPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    // Which inputs apply depends on the event and draw shown as well.
    if (!readOnly)
        showEventFields();
}

void EventsPage::ShowEvent(int32_t eventID) {
    // What was typed belongs to the event shown until now.
    if (eventID != eventID_)
        FinishTyping();
    eventID_ = eventID;
    // With drawID_ at 0, fillDraws falls back to the event's first draw.
    drawID_ = 0;
    RefreshView();
}

void EventsPage::fillEvents() {
    const bool wasLoading = std::exchange(loading_, true);
    // eventID_ takes the ID that FillEventList reports as selected, so event() and the list agree
    // afterwards.
    eventID_ = FillEventList(*cboEvents, tournament(), eventID_);
    lblEvents->setText("All Events (" + QString::number(cboEvents->count()) + ")");
    loading_ = wasLoading;
}

// Enables the inputs only when there is an event and the page is not read-only, then writes the
// event's values into them. The Delete Draw button is not in this list: showDrawFields sets it
// from the draw.
void EventsPage::showEventFields() {
    const bool wasLoading = std::exchange(loading_, true);
    const Event* e = event();
    for (QWidget* field : std::initializer_list<QWidget*>{
             edtDesc, cboType, edtMinAge, edtMaxAge, dtpStartDate, dtpStartTime, cboTimesPerMatch,
             edtTimePerMatch, lstDraws, btnNewDraw, btnCloneDraws, btnDelete})
        field->setEnabled(e != nullptr && !IsReadOnly());
    if (e) {
        typedFields().Show(edtDesc, QString::fromStdString(e->Name), TypedFields::Owner(e->EventID));
        // This reverses the row-to-type offset set up in buildEventBox.
        cboType->setCurrentIndex(e->EventType - Event::MensSingles);
        edtMinAge->setValue(e->MinAge);
        edtMaxAge->setValue(e->MaxAge);
        // StartDate holds both parts, so the date and time editors both read it.
        dtpStartDate->setDate(ToQDate(e->StartDate));
        dtpStartTime->setTime(ToQTime(e->StartDate));
        // Shows the minutes for the round currently chosen in cboTimesPerMatch. Slot 0 is used
        // when nothing is chosen.
        edtTimePerMatch->setValue(
            e->TimePerMatch[static_cast<size_t>(std::max(0, cboTimesPerMatch->currentIndex()))]);
        lblTeams->setText("Teams in this event (" + QString::number(e->Teams.size()) + ")");
    } else {
        typedFields().Show(edtDesc, QString());
        lblTeams->setText("Teams in this event (0)");
    }
    // loading_ is restored before fillDraws, which sets and clears its own.
    loading_ = wasLoading;
    fillDraws();
}

// Rebuilds the draw list and picks the draw to show. If drawID_ is 0 or no longer one of the
// event's draws, the first draw is shown, or none when the event has no draws.
void EventsPage::fillDraws() {
    const bool wasLoading = std::exchange(loading_, true);
    lstDraws->clear();
    const Event* e = event();
    if (e) {
        if (!e->FindDraw(drawID_))
            drawID_ = e->Draws.empty() ? 0 : e->Draws[0].DrawID;
        for (const Draw& d : e->Draws) {
            auto* item = new QListWidgetItem(DrawLine(d), lstDraws);
            item->setData(Qt::UserRole, d.DrawID);
            if (d.DrawID == drawID_)
                lstDraws->setCurrentItem(item);
        }
    }
    loading_ = wasLoading;
    showDrawFields();
}

// The parent list is rebuilt for each draw. "No Parent" comes first with data 0, then every other
// draw of the same event. The draw itself is left out, so it cannot be chosen as its own parent.
void EventsPage::showDrawFields() {
    const bool wasLoading = std::exchange(loading_, true);
    const Draw* d = draw();
    for (QWidget* field : std::initializer_list<QWidget*>{edtDrawDesc, cboParentDraw, edtRoundDrop,
                                                          rdbKnockOut, rdbRoundRobin, btnDeleteDraw})
        field->setEnabled(d != nullptr && !IsReadOnly());
    // Clearing the list and adding items fire currentIndexChanged. loading_ keeps those signals
    // from storeDraw.
    cboParentDraw->clear();
    cboParentDraw->addItem("No Parent (Main Draw)", 0);
    if (d) {
        for (const Draw& other : d->Owner->Draws) {
            if (other.DrawID != d->DrawID)
                cboParentDraw->addItem(
                    QString::fromStdString(other.Name.empty() ? "(no description)" : other.Name),
                    other.DrawID);
        }
        typedFields().Show(edtDrawDesc, QString::fromStdString(d->Name),
                           TypedFields::Owner(eventID_, d->DrawID));
        // findData gives -1 when the stored parent is not listed. std::max then shows "No Parent"
        // instead of an empty choice.
        cboParentDraw->setCurrentIndex(std::max(0, cboParentDraw->findData(d->ParentDrawID)));
        edtRoundDrop->setValue(d->RoundDrop);
        // Both buttons are set explicitly, so exactly one shows checked for any stored type.
        rdbKnockOut->setChecked(d->DrawType != Draw::RoundRobin);
        rdbRoundRobin->setChecked(d->DrawType == Draw::RoundRobin);
    } else {
        typedFields().Show(edtDrawDesc, QString());
    }
    loading_ = wasLoading;
}

// Sends every event field at once. EventEditing::ApplyEventSettings decides what to accept and may
// ask questions through edits.
void EventsPage::storeEvent() {
    Event* e = event();
    if (loading_ || !e)
        return;
    EventSettings settings;
    settings.Name = edtDesc->text().toStdString();
    // The same row-to-type offset as in buildEventBox. For example, row 0 gives MensSingles.
    settings.EventType = cboType->currentIndex() + Event::MensSingles;
    settings.MinAge = edtMinAge->value();
    settings.MaxAge = edtMaxAge->value();
    settings.RoundClass = std::max(0, cboTimesPerMatch->currentIndex());
    settings.RoundClassMinutes = edtTimePerMatch->value();
    // The date is paired with midnight and the time with the fixed date 1899-12-30. Each setting
    // therefore carries only its own part.
    settings.StartDate = FromQt(dtpStartDate->date(), QTime(0, 0));
    settings.StartTime = FromQt(QDate(1899, 12, 30), dtpStartTime->time());
    EditOutcome outcome = EditOutcome::Applied;
    // outcome starts as Applied, so if the lambda never runs, no refill of the fields follows.
    Apply([&](EditPrompts& edits) { outcome = EventEditing::ApplyEventSettings(*e, settings, edits); });
    // A refused type change puts the type back; an accepted one took the draws and teams away.
    if (outcome != EditOutcome::Applied)
        showEventFields();
    // The name shows in the list of events, which is sorted by it.
    fillEvents();
}

// Like storeEvent, this sends the whole draw. The rules may change it, so the list is rebuilt
// afterwards.
void EventsPage::storeDraw() {
    Draw* d = draw();
    if (loading_ || !d)
        return;
    DrawSettings settings;
    settings.Name = edtDrawDesc->text().toStdString();
    // 0 when "No Parent (Main Draw)" is chosen.
    settings.ParentDrawID = cboParentDraw->currentData().toInt();
    settings.RoundDrop = edtRoundDrop->value();
    settings.DrawType = rdbRoundRobin->isChecked() ? Draw::RoundRobin : Draw::KnockOut;
    Apply([&](EditPrompts& edits) { EventEditing::ChangeDraw(*d, settings, edits); });
    // The rules may have set the parent or the round otherwise, or erased draws.
    fillDraws();
}

// Steps through the list and wraps at both ends. With 5 events, index 4 plus 1 gives (4+1+5)%5 =
// 0, and index 0 minus 1 gives (0-1+5)%5 = 4.
void EventsPage::stepEvent(int step) {
    const int count = cboEvents->count();
    if (count == 0)
        return;
    // Adding count keeps the left side non-negative for a step of -1. With currentIndex -1 and 3
    // events, a step of +1 gives (−1+1+3)%3 = 0.
    const int index = (cboEvents->currentIndex() + step + count) % count;
    ShowEvent(cboEvents->itemData(index).toInt());
}

void EventsPage::newEvent() {
    const Event* added = nullptr;
    Apply([&](EditPrompts& edits) { added = EventEditing::NewEvent(tournament(), edits); });
    // added stays null when the rules refuse the new event or the lambda does not run.
    if (!added)
        return;
    ShowEvent(added->EventID);
    // The description field takes focus so that the new event can be named at once.
    edtDesc->setFocus();
}

void EventsPage::deleteEvent() {
    bool deleted = false;
    Apply([&](EditPrompts& edits) { deleted = EventEditing::DeleteEvent(tournament(), eventID_, edits); });
    // With ID 0, FillEventList decides which event, if any, is shown next.
    if (deleted)
        ShowEvent(0);
}

// Adds a draw to the shown event. The new draw becomes the shown one and its description field
// takes focus.
void EventsPage::newDraw() {
    Event* e = event();
    if (!e)
        return;
    const Draw* added = nullptr;
    Apply([&](EditPrompts& edits) { added = EventEditing::NewDraw(*e, edits); });
    if (!added)
        return;
    // drawID_ is set before fillDraws, so the list selects the new draw rather than the first one.
    drawID_ = added->DrawID;
    fillDraws();
    edtDrawDesc->setFocus();
}

void EventsPage::deleteDraw() {
    Event* e = event();
    // Both an event and a draw must exist before the rules are asked to delete the draw.
    if (!e || !draw())
        return;
    bool deleted = false;
    Apply([&](EditPrompts& edits) { deleted = EventEditing::DeleteDraw(*e, drawID_, edits); });
    if (deleted) {
        // 0 lets fillDraws fall back to the first remaining draw.
        drawID_ = 0;
        fillDraws();
    }
}

// Offers the events by name and copies the chosen one's draws into the shown event.
void EventsPage::copyDraws() {
    Event* e = event();
    if (!e)
        return;
    std::vector<std::pair<int32_t, std::string>> events;
    for (const Event* other : EventEditing::EventsByName(tournament()))
        events.emplace_back(other->EventID, other->Name);
    const std::optional<int32_t> chosen = host().Dialogs().ChooseEventToCopy(events);
    // chosen is empty when the choice is cancelled. source is null if that ID no longer names an
    // event.
    const Event* source = chosen ? tournament().FindEvent(*chosen) : nullptr;
    if (!source)
        return;
    Apply([&](EditPrompts& edits) { EventEditing::CopyDraws(*e, *source, edits); });
    // The copy may replace the draws, so the first draw is shown afterwards.
    drawID_ = 0;
    fillDraws();
}

} // namespace mw
