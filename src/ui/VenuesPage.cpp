/*
 * Builds the venues page: a venue list with name and information fields beside a court list with
 * court name and type, writing each edit into the tournament through VenueEditing inside Apply.
 * venueID_ and courtID_ hold the selection; venue() and court() look them up afresh each time and
 * return null once they are gone. A refresh runs fillVenues, showVenue, fillCourts and showCourt
 * in that chain, each under loading_, so list and combo signals raised while filling are not taken
 * for the organiser's choices. Text fields go through typedFields() with an owner key per record,
 * so typing is never stored into another venue or court.
 */
#include "ui/VenuesPage.h"

#include "commands/VenueEditing.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"
#include "ui/PageWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw {

namespace {

// The combo order matters: the index plus one is the CourtType stored, so Singles Only is 1 and
// Next Available 3.
const char* const CourtTypes[] = {"Singles Only Court", "Singles And Doubles Court", "Next Available"};

QString OrUnnamed(const std::string& name) {
    return name.empty() ? QString("(no name)") : QString::fromStdString(name);
}

} // namespace

VenuesPage::VenuesPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmVenue");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(10);

    auto* venues = new QGroupBox("Venues", this);
    auto* venueRows = new QVBoxLayout(venues);
    lstVenues = new QListWidget(venues);
    lstVenues->setObjectName("lstVenues");
    venueRows->addWidget(lstVenues, 1);
    auto* venueButtons = new QHBoxLayout();
    btnNewVenue = NewButton("btnNewVenue", "&New Venue", venues);
    btnDeleteVenue = NewButton("btnDeleteVenue", "&Delete Venue", venues);
    venueButtons->addWidget(btnNewVenue);
    venueButtons->addWidget(btnDeleteVenue);
    venueRows->addLayout(venueButtons);
    auto* venueForm = new QFormLayout();
    edtVenueName = new QLineEdit(venues);
    edtVenueName->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtVenueName->setObjectName("edtVenueName");
    edtVenueInformation = new QPlainTextEdit(venues);
    edtVenueInformation->setObjectName("edtVenueInformation");
    // Tab moves on to the next field instead of typing a tab character.
    edtVenueInformation->setTabChangesFocus(true);
    edtVenueInformation->setFixedHeight(edtVenueInformation->fontMetrics().lineSpacing() * 5 + 12);
    venueForm->addRow("Venue N&ame", edtVenueName);
    venueForm->addRow("Venue &Information", edtVenueInformation);
    venueRows->addLayout(venueForm);
    columns->addWidget(venues, 1);

    auto* courts = new QGroupBox("Courts", this);
    auto* courtRows = new QVBoxLayout(courts);
    lstCourts = new QListWidget(courts);
    lstCourts->setObjectName("lstCourts");
    courtRows->addWidget(lstCourts, 1);
    auto* courtButtons = new QHBoxLayout();
    btnNewCourt = NewButton("btnNewCourt", "New &Court", courts);
    btnDeleteCourt = NewButton("btnDeleteCourt", "De&lete Court", courts);
    courtButtons->addWidget(btnNewCourt);
    courtButtons->addWidget(btnDeleteCourt);
    courtRows->addLayout(courtButtons);
    auto* courtForm = new QFormLayout();
    edtCourtName = new QLineEdit(courts);
    edtCourtName->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtCourtName->setObjectName("edtCourtName");
    cboCourtType = new QComboBox(courts);
    cboCourtType->setObjectName("cboCourtType");
    for (const char* type : CourtTypes)
        cboCourtType->addItem(type);
    courtForm->addRow("Court Na&me", edtCourtName);
    courtForm->addRow("Court T&ype", cboCourtType);
    courtRows->addLayout(courtForm);
    columns->addWidget(courts, 1);

    connect(lstVenues, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows arrive while the list is being filled, and -1 when it is cleared; neither is a
        // choice.
        if (loading_ || row < 0)
            return;
        // Typing is ended first, so it is stored for the venue it was typed for before venueID_
        // moves.
        FinishTyping();
        venueID_ = lstVenues->item(row)->data(Qt::UserRole).toInt();
        // Resetting the court makes fillCourts select the new venue's first court.
        courtID_ = 0;
        showVenue();
    });
    connect(lstCourts, &QListWidget::currentRowChanged, this, [this](int row) {
        if (loading_ || row < 0)
            return;
        FinishTyping();
        courtID_ = lstCourts->item(row)->data(Qt::UserRole).toInt();
        showCourt();
    });
    connect(btnNewVenue, &QPushButton::clicked, this, [this] {
        const Venue* added = nullptr;
        Apply([&](EditPrompts& edits) { added = VenueEditing::NewVenue(tournament(), edits); });
        // Null when no venue was added; the selection then stays as it was.
        if (!added)
            return;
        // Selected before the refresh so fillVenues makes the new venue current; its name field
        // then gets the focus.
        venueID_ = added->VenueID;
        RefreshView();
        edtVenueName->setFocus();
    });
    connect(btnDeleteVenue, &QPushButton::clicked, this, [this] {
        bool deleted = false;
        Apply(
            [&](EditPrompts& edits) { deleted = VenueEditing::DeleteVenue(tournament(), venueID_, edits); });
        // A deleted venue leaves venueID_ stale, and fillVenues then falls back to the first
        // venue.
        if (deleted)
            RefreshView();
    });
    connect(btnNewCourt, &QPushButton::clicked, this, [this] {
        const Court* added = nullptr;
        Apply([&](EditPrompts& edits) { added = VenueEditing::NewCourt(venue(), edits); });
        if (!added)
            return;
        courtID_ = added->CourtID;
        // Only the court side is refilled; the venue list is unchanged.
        fillCourts();
    });
    connect(btnDeleteCourt, &QPushButton::clicked, this, [this] {
        bool deleted = false;
        Apply([&](EditPrompts& edits) { deleted = VenueEditing::DeleteCourt(venue(), courtID_, edits); });
        if (deleted)
            fillCourts();
    });
    // Stored at each keystroke; the list row is renamed in place, so the list needs no refill.
    typedFields().Add(edtVenueName, [this](const QString& text) {
        if (Venue* v = venue()) {
            Apply([&](EditPrompts& edits) {
                VenueEditing::SetField(*v, &Venue::Name, text.toStdString(), edits);
            });
            if (QListWidgetItem* item = lstVenues->currentItem())
                item->setText(OrUnnamed(v->Name));
        }
    });
    typedFields().Add(edtVenueInformation, [this](const QString& text) {
        Venue* v = venue();
        if (loading_ || !v)
            return;
        Apply([&](EditPrompts& edits) {
            VenueEditing::SetField(*v, &Venue::Information, text.toStdString(), edits);
        });
    });
    typedFields().Add(edtCourtName, [this](const QString& text) {
        if (Court* c = court()) {
            Apply([&](EditPrompts& edits) {
                VenueEditing::SetField(*c, &Court::Name, text.toStdString(), edits);
            });
            if (QListWidgetItem* item = lstCourts->currentItem())
                item->setText(OrUnnamed(c->Name));
        }
    });
    // The combo is applied at once on change; loading_ keeps the index that showCourt puts in from
    // being stored.
    connect(cboCourtType, &QComboBox::currentIndexChanged, this, [this](int index) {
        Court* c = court();
        if (loading_ || !c || index < 0)
            return;
        Apply([&](EditPrompts& edits) {
            // Index 0 to 2 becomes CourtType 1 to 3.
            VenueEditing::SetField(*c, &Court::CourtType, int32_t(index + 1), edits);
        });
    });
    RefreshView();
}

// Null when venueID_ names no venue, e.g. 0 or a deleted one.
Venue* VenuesPage::venue() const {
    return tournament().FindVenue(venueID_);
}

Court* VenuesPage::court() const {
    const Venue* v = venue();
    // Null without a venue as well, whatever courtID_ holds.
    return v ? v->FindCourt(courtID_) : nullptr;
}

void VenuesPage::RefreshView() {
    fillVenues();
}

void VenuesPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    // Becoming editable refills, so showVenue and showCourt enable the fields again.
    if (!readOnly)
        fillVenues();
}

void VenuesPage::fillVenues() {
    // The previous value is restored rather than false, so a fill nested inside another keeps
    // loading_ set.
    const bool wasLoading = std::exchange(loading_, true);
    const Tournament& t = tournament();
    // A missing selection falls back to the first venue, or to 0 when there are none.
    if (!venue())
        venueID_ = t.Venues.empty() ? 0 : t.Venues[0].VenueID;
    // clear() reports row -1 and setCurrentItem a row change; loading_ makes the handler ignore
    // both.
    lstVenues->clear();
    for (const Venue& v : t.Venues) {
        auto* item = new QListWidgetItem(OrUnnamed(v.Name), lstVenues);
        item->setData(Qt::UserRole, v.VenueID);
        if (v.VenueID == venueID_)
            lstVenues->setCurrentItem(item);
    }
    // Restored before showVenue, which sets loading_ itself.
    loading_ = wasLoading;
    showVenue();
}

void VenuesPage::RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) {
    // Only a renumbering of the venue on show matters here.
    if (type != ChangeNotice::Object::Venue || venueID_ != from)
        return;
    // Typing in the venue fields moves to the new key, so the Show calls that follow find the same
    // owner and do not drop it.
    typedFields().Follow(TypedFields::Owner(from), TypedFields::Owner(to));
    venueID_ = to;
    RefreshView();
}

void VenuesPage::showVenue() {
    const bool wasLoading = std::exchange(loading_, true);
    const Venue* v = venue();
    for (QWidget* field : std::initializer_list<QWidget*>{edtVenueName, edtVenueInformation, btnDeleteVenue})
        field->setEnabled(v != nullptr && !IsReadOnly());
    // Example: venue 3 gives 3 << 32 = 12884901888; no venue gives key 0.
    const int64_t owner = TypedFields::Owner(v ? v->VenueID : 0);
    typedFields().Show(edtVenueName, v ? QString::fromStdString(v->Name) : QString(), owner);
    typedFields().Show(edtVenueInformation, v ? QString::fromStdString(v->Information) : QString(), owner);
    loading_ = wasLoading;
    fillCourts();
}

void VenuesPage::fillCourts() {
    const bool wasLoading = std::exchange(loading_, true);
    lstCourts->clear();
    if (const Venue* v = venue()) {
        // A court not in this venue, e.g. after a venue switch or a delete, falls back to the
        // first court, or 0 when there are none.
        if (!v->FindCourt(courtID_))
            courtID_ = v->Courts.empty() ? 0 : v->Courts[0].CourtID;
        for (const Court& c : v->Courts) {
            auto* item = new QListWidgetItem(OrUnnamed(c.Name), lstCourts);
            item->setData(Qt::UserRole, c.CourtID);
            if (c.CourtID == courtID_)
                lstCourts->setCurrentItem(item);
        }
    }
    loading_ = wasLoading;
    showCourt();
}

void VenuesPage::showCourt() {
    const bool wasLoading = std::exchange(loading_, true);
    const Court* c = court();
    for (QWidget* field : std::initializer_list<QWidget*>{edtCourtName, cboCourtType, btnDeleteCourt})
        field->setEnabled(c != nullptr && !IsReadOnly());
    // Court keys combine both ids: venue 3 with court 5 gives (3 << 32) ^ (5 << 16) = 12885229568,
    // distinct from the venue's own key.
    typedFields().Show(edtCourtName, c ? QString::fromStdString(c->Name) : QString(),
                       TypedFields::Owner(venueID_, c ? c->CourtID : 0));
    // Types outside 1 to 3 are clamped to the nearest entry; -1 shows no selection when there is
    // no court.
    cboCourtType->setCurrentIndex(c ? std::clamp(c->CourtType - 1, 0, 2) : -1);
    loading_ = wasLoading;
}

} // namespace mw
