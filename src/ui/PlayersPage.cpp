/*
 * The players page: a searchable list of players on the left, the selected player's fields in the
 * middle, and their event entries and chosen costs on the right. PlayerList holds the filtered,
 * sorted rows and PlayerListModel exposes them to the list view. playerID_ names the player shown,
 * and each handler looks the player up again through player(). Each edit goes through Apply with a
 * PlayerEditing call, and the part it touches is then refilled from the tournament. loading_ is
 * set while the code fills widgets, so the change signals raised by filling are not taken as user
 * edits.
 */
#include "ui/PlayersPage.h"

#include "commands/PlayerEditing.h"
#include "commands/PlayerList.h"
#include "model/Clock.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"
#include "session/TournamentSession.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

#include <memory>

namespace mw {

namespace {

// A doubles entry's partner: it holds "No Partner" and the partner chosen until it is opened, focused or
// scrolled, and only then lists everyone who may partner the player. Listing every player in every
// row each time a player was shown made the page slow on a big open.
class PartnerBox : public QComboBox {
public:
    using Fill = std::function<void(QComboBox&)>;
    // fill_ runs at most once. An empty Fill, as a singles entry has, means the box keeps only
    // what the page put in it.
    PartnerBox(Fill fill, QWidget* parent) : QComboBox(parent), fill_(std::move(fill)) {}

    void showPopup() override {
        ensureFilled();
        QComboBox::showPopup();
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        ensureFilled();
        QComboBox::focusInEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override {
        ensureFilled();
        QComboBox::wheelEvent(event);
    }

private:
    // Runs the fill once, swapping fill_ for null before calling it so a nested call does nothing.
    // Signals are blocked, so the clear and refill do not reach the page's currentIndexChanged
    // handler and store an entry change. The partner chosen before is selected again, or "No
    // Partner" at index 0 when the new list no longer holds them.
    void ensureFilled() {
        if (!fill_)
            return;
        const QVariant chosen = currentData();
        const QSignalBlocker quiet(this);
        std::exchange(fill_, nullptr)(*this);
        setCurrentIndex(std::max(0, findData(chosen)));
    }

    Fill fill_;
};

// The rank of an entry: 0 shows as "No Rank".
QSpinBox* newRankBox(QWidget* parent) {
    // The range is 0 to 9999, and the special text replaces the 0 shown at the minimum.
    auto* rank = new QSpinBox(parent);
    rank->setRange(0, 9999);
    rank->setSpecialValueText("No Rank");
    return rank;
}

// Column indices of tblEvents.
enum EventColumn { EventName, EventRank, EventPartner };

// Every line edit on the page, the search field included, is limited to MaxNameCharacters.
QLineEdit* NewEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(static_cast<int>(MaxNameCharacters));
    return edit;
}

} // namespace

// The player list as a Qt model over the core's searchable list: "Last, First" and the club.
class PlayerListModel : public QAbstractListModel {
public:
    // Holds a reference to the list, which must outlive the model; the page makes a new model
    // whenever it makes a new list.
    explicit PlayerListModel(const PlayerList& list) : list_(list) {}
    // Tells attached views to drop everything and read the rows again, once the list has been
    // refreshed or searched anew.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(list_.Rows().size());
    }
    // The display text is the row's name, with " (club)" added when a club is set. Qt::UserRole
    // gives the player identifier that the selection handler reads.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const PlayerList::Row& row = list_.Rows()[static_cast<size_t>(index.row())];
        if (role == Qt::DisplayRole)
            return QString::fromStdString(row.Club.empty() ? row.Name : row.Name + " (" + row.Club + ")");
        if (role == Qt::UserRole)
            return row.PlayerID;
        return {};
    }

private:
    const PlayerList& list_;
};

// The list is built over the session's current tournament. The three columns share the width
// 2:3:3, and RefreshView fills everything once.
PlayersPage::PlayersPage(PageHost& host, QWidget* parent)
    : PageBase(host, parent), list_(std::make_unique<PlayerList>(host.Session().Current())),
      model_(std::make_unique<PlayerListModel>(*list_)) {
    setObjectName("frmPlayer");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(10);
    columns->addWidget(buildList(), 2);
    columns->addWidget(buildDetails(), 3);
    columns->addWidget(buildEntries(), 3);
    RefreshView();
}

PlayersPage::~PlayersPage() = default;

QWidget* PlayersPage::buildList() {
    auto* box = new QGroupBox(this);
    auto* rows = new QVBoxLayout(box);
    lblPlayers = new QLabel(box);
    lblPlayers->setObjectName("lblPlayers");
    edtSearch = NewEdit("edtSearch", box);
    edtSearch->setPlaceholderText("Search by name or club");
    edtSearch->setClearButtonEnabled(true);
    lstPlayers = new QListView(box);
    lstPlayers->setObjectName("lstPlayers");
    lstPlayers->setModel(model_.get());
    lstPlayers->setUniformItemSizes(true);
    auto* buttons = new QHBoxLayout();
    btnNewPlayer = NewButton("btnNewPlayer", "&New Player", box);
    btnDeletePlayer = NewButton("btnDeletePlayer", "&Delete Player", box);
    buttons->addWidget(btnNewPlayer);
    buttons->addWidget(btnDeletePlayer);
    rows->addWidget(lblPlayers);
    rows->addWidget(edtSearch);
    rows->addWidget(lstPlayers, 1);
    rows->addLayout(buttons);

    // Each keystroke filters and refills the list; if the shown player no longer matches, fillList
    // moves to the first match.
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        list_->SetSearch(text.toStdString());
        fillList();
    });
    // Ignored while loading_, since fillList moves the current row itself.
    connect(lstPlayers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!loading_ && current.isValid())
                    ShowPlayer(current.data(Qt::UserRole).toInt());
            });
    // Apply leaves added null when the new player is refused. The search is cleared so the new
    // player is listed. Clearing refills the list, which can pick another player, so playerID_ is
    // set after it; RefreshView then shows the new player with the first name focused.
    connect(btnNewPlayer, &QPushButton::clicked, this, [this] {
        const Player* added = nullptr;
        Apply([&](EditPrompts& edits) { added = PlayerEditing::NewPlayer(tournament(), edits); });
        if (!added)
            return;
        edtSearch->clear();
        playerID_ = added->PlayerID;
        RefreshView();
        edtFirstName->setFocus();
    });
    // After a delete the shown player is gone, so RefreshView falls back to the first listed
    // player.
    connect(btnDeletePlayer, &QPushButton::clicked, this, [this] {
        bool deleted = false;
        Apply([&](EditPrompts& edits) {
            deleted = PlayerEditing::DeletePlayer(tournament(), playerID_, edits);
        });
        if (deleted)
            RefreshView();
    });
    return box;
}

QWidget* PlayersPage::buildDetails() {
    auto* box = new QGroupBox("Player", this);
    auto* form = new QFormLayout(box);
    edtFirstName = NewEdit("edtFirstName", box);
    edtLastName = NewEdit("edtLastName", box);
    edtClub = NewEdit("edtClub", box);
    edtMemberNumber = NewEdit("edtMemberNumber", box);
    edtAddress = NewEdit("edtAddress", box);
    edtCity = NewEdit("edtCity", box);
    edtProvince = NewEdit("edtProvince", box);
    edtCountry = NewEdit("edtCountry", box);
    edtPostal = NewEdit("edtPostal", box);
    edtEmail = NewEdit("edtEmail", box);
    edtPhone = NewEdit("edtPhone", box);
    dtpBirthDate = NewDate("dtpBirthDate", box);
    cboSex = new QComboBox(box);
    cboSex->setObjectName("cboSex");
    cboSex->addItems({"Female", "Male", "Unisex"});
    edtNotes = new QPlainTextEdit(box);
    edtNotes->setObjectName("edtNotes");
    edtNotes->setTabChangesFocus(true);
    edtNotes->setFixedHeight(edtNotes->fontMetrics().lineSpacing() * 3 + 12);
    lblRegistration = new QLabel(box);
    lblRegistration->setObjectName("lblRegistration");
    lblRegistration->setWordWrap(true);
    // Caption and field pairs in form order; the ampersand marks each access key.
    const std::pair<const char*, QLineEdit*> texts[] = {{"Fi&rst Name *", edtFirstName},
                                                        {"&Last Name *", edtLastName},
                                                        {"&Club", edtClub},
                                                        {"Member N&umber", edtMemberNumber},
                                                        {"&Address", edtAddress},
                                                        {"Cit&y", edtCity},
                                                        {"Province/State", edtProvince},
                                                        {"Country", edtCountry},
                                                        {"Postal/Zip", edtPostal},
                                                        {"E&mail", edtEmail},
                                                        {"Phon&e", edtPhone}};
    btnEmail = NewButton("btnEmail", "Email", box);
    // The email field shares its row with the Email button, so that row is a layout. A row added
    // with a layout gets no buddy from its caption, so the buddy label is made here to let the
    // access key reach the field.
    for (const auto& [caption, edit] : texts) {
        if (edit != edtEmail) {
            form->addRow(caption, edit);
            continue;
        }
        auto* emailRow = new QHBoxLayout;
        emailRow->addWidget(edit, 1);
        emailRow->addWidget(btnEmail);
        form->addRow(BuddyLabel(caption, edit, box), emailRow);
    }
    connect(btnEmail, &QPushButton::clicked, this, [this] { emailPlayer(); });
    form->addRow("&Birth Date", dtpBirthDate);
    form->addRow("&Sex", cboSex);
    form->addRow("N&otes", edtNotes);
    form->addRow(lblRegistration);

    // Maps each line edit to the Player string member it edits, so a single storeText serves them
    // all.
    const std::pair<QLineEdit*, std::string Player::*> fields[] = {
        {edtFirstName, &Player::FirstName}, {edtLastName, &Player::LastName},
        {edtClub, &Player::Club},           {edtMemberNumber, &Player::MemberNumber},
        {edtAddress, &Player::Address},     {edtCity, &Player::City},
        {edtProvince, &Player::Province},   {edtCountry, &Player::Country},
        {edtPostal, &Player::Postal},       {edtEmail, &Player::Email},
        {edtPhone, &Player::Phone}};
    // Each field is registered with typedFields(), whose callback passes the text and the member
    // on to storeText.
    for (const auto& [edit, field] : fields)
        typedFields().Add(edit, [this, field = field](const QString& text) { storeText(field, text); });
    // The name and club show in the list, which is sorted by them: it follows once the field is left.
    for (QLineEdit* shown : {edtFirstName, edtLastName, edtClub})
        connect(shown, &QLineEdit::editingFinished, this, [this] {
            list_->Refresh();
            fillList();
        });
    typedFields().Add(edtNotes, [this](const QString& text) { storeText(&Player::Notes, text); });
    // The birth date is stored at midnight, since only its date part is used.
    connect(dtpBirthDate, &QDateEdit::dateChanged, this, [this](QDate date) {
        Player* p = player();
        if (loading_ || !p)
            return;
        Apply([&](EditPrompts& edits) {
            PlayerEditing::SetField(*p, &Player::BirthDate, FromQt(date, QTime(0, 0)), edits);
        });
    });
    // The combo's index is stored as the sex and the stored sex is shown as the index, so the item
    // order must match the values. An index of -1 comes from an empty combo and is ignored.
    connect(cboSex, &QComboBox::currentIndexChanged, this, [this](int sex) {
        Player* p = player();
        if (loading_ || !p || sex < 0)
            return;
        Apply([&](EditPrompts& edits) { PlayerEditing::SetSex(*p, sex, edits); });
        // A refused change puts the sex back; an accepted one took the player out of the events.
        showDetails();
    });
    return box;
}

QWidget* PlayersPage::buildEntries() {
    auto* box = new QGroupBox("Events and costs", this);
    auto* rows = new QVBoxLayout(box);
    tblEvents = new QTableWidget(0, 3, box);
    tblEvents->setObjectName("tblEvents");
    tblEvents->setHorizontalHeaderLabels({"Event", "Rank", "Partner"});
    tblEvents->horizontalHeader()->setSectionResizeMode(EventName, QHeaderView::Stretch);
    // The column fits the rank box with its widest text, "No Rank" (a cell's box is no content of the
    // column to the header).
    tblEvents->horizontalHeader()->setSectionResizeMode(EventRank, QHeaderView::Fixed);
    // A throwaway rank box measures the width, and the unique_ptr deletes it at once.
    tblEvents->setColumnWidth(EventRank, std::unique_ptr<QSpinBox>(newRankBox(nullptr))->sizeHint().width());
    tblEvents->horizontalHeader()->setSectionResizeMode(EventPartner, QHeaderView::Stretch);
    tblEvents->verticalHeader()->hide();
    tblEvents->setSelectionMode(QAbstractItemView::NoSelection);
    lstCosts = new QListWidget(box);
    lstCosts->setObjectName("lstCosts");
    rows->addWidget(new QLabel("Events", box));
    rows->addWidget(tblEvents, 2);
    rows->addWidget(new QLabel("Costs the player chose", box));
    rows->addWidget(lstCosts, 1);

    // Only ticks in the name column count; rank and partner changes arrive through their own cell
    // widgets.
    connect(tblEvents, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!loading_ && item->column() == EventName)
            eventTicked(item->row(), item->checkState() == Qt::Checked);
    });
    connect(lstCosts, &QListWidget::itemChanged, this, &PlayersPage::costTicked);
    return box;
}

// Looked up on each call, so a deleted player gives null.
Player* PlayersPage::player() const {
    return tournament().FindPlayer(playerID_);
}

void PlayersPage::RefreshView() {
    list_->Refresh();
    fillList();
}

void PlayersPage::TournamentReplaced() {
    // The list reads the tournament the session holds now.
    list_ = std::make_unique<PlayerList>(tournament());
    model_ = std::make_unique<PlayerListModel>(*list_);
    // setModel gives the view a new selection model, so the row-change connection is made again on
    // it.
    lstPlayers->setModel(model_.get());
    connect(lstPlayers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!loading_ && current.isValid())
                    ShowPlayer(current.data(Qt::UserRole).toInt());
            });
    // The new list takes the search still typed in the field.
    list_->SetSearch(edtSearch->text().toStdString());
    RefreshView();
}

// Turning read-only off re-enables the fields, since showDetails enables them only for a shown
// player on an editable page.
void PlayersPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    if (!readOnly)
        showDetails();
}

void PlayersPage::ShowPlayer(int32_t playerID) {
    // What was typed belongs to the player shown until now.
    if (playerID != playerID_)
        FinishTyping();
    // fillList selects the player's row and shows the details; a player missing from the filtered
    // list gives way to the first row.
    playerID_ = playerID;
    fillList();
}

// Only a renumbered player who is the one shown matters; other records and other players are
// ignored.
void PlayersPage::RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) {
    if (type != ChangeNotice::Object::Player || playerID_ != from)
        return;
    // The same player, typing and all, under the number the server gave it.
    typedFields().Follow(TypedFields::Owner(from), TypedFields::Owner(to));
    playerID_ = to;
    list_->Refresh();
    fillList();
}

// Refills the view from list_ without refreshing list_. loading_ is saved and restored rather than
// cleared, so a call nested in another fill leaves it set. A shown player that is gone or filtered
// out is replaced by the first row, or by 0 when there is none. The row is selected while loading_
// is set, so the selection handler does not call ShowPlayer again.
void PlayersPage::fillList() {
    const bool wasLoading = std::exchange(loading_, true);
    model_->Reset();
    lblPlayers->setText(QString::fromStdString(list_->Caption()));
    if (!player() || list_->RowOf(playerID_) < 0)
        playerID_ = list_->Rows().empty() ? 0 : list_->Rows().front().PlayerID;
    const int row = list_->RowOf(playerID_);
    if (row >= 0)
        lstPlayers->setCurrentIndex(model_->index(row));
    loading_ = wasLoading;
    showDetails();
}

void PlayersPage::showDetails() {
    const bool wasLoading = std::exchange(loading_, true);
    const Player* p = player();
    // Every input is disabled when no player is shown or the page is read-only.
    for (QWidget* field : std::initializer_list<QWidget*>{
             edtFirstName, edtLastName, edtClub, edtMemberNumber, edtAddress, edtCity, edtProvince,
             edtCountry, edtPostal, edtEmail, edtPhone, dtpBirthDate, cboSex, edtNotes, tblEvents, lstCosts,
             btnDeletePlayer, btnEmail})
        field->setEnabled(p != nullptr && !IsReadOnly());
    const auto text = [p](std::string Player::*field) {
        return p ? QString::fromStdString(p->*field) : QString();
    };
    TypedFields& fields = typedFields();
    // The owner passed with each text is built from the shown player's identifier, or from 0 when
    // none is shown, and is the same kind RecordRenumbered follows to a new number.
    const int64_t owner = TypedFields::Owner(p ? p->PlayerID : 0);
    fields.Show(edtFirstName, text(&Player::FirstName), owner);
    fields.Show(edtLastName, text(&Player::LastName), owner);
    fields.Show(edtClub, text(&Player::Club), owner);
    fields.Show(edtMemberNumber, text(&Player::MemberNumber), owner);
    fields.Show(edtAddress, text(&Player::Address), owner);
    fields.Show(edtCity, text(&Player::City), owner);
    fields.Show(edtProvince, text(&Player::Province), owner);
    fields.Show(edtCountry, text(&Player::Country), owner);
    fields.Show(edtPostal, text(&Player::Postal), owner);
    fields.Show(edtEmail, text(&Player::Email), owner);
    fields.Show(edtPhone, text(&Player::Phone), owner);
    fields.Show(edtNotes, text(&Player::Notes), owner);
    // With no player the date and sex keep their last values; the fields were disabled above.
    if (p) {
        dtpBirthDate->setDate(ToQDate(p->BirthDate));
        cboSex->setCurrentIndex(p->Sex);
    }
    lblRegistration->setText(p && !p->RegistrationIP.empty()
                                 ? "This players online registration IP address: " +
                                       QString::fromStdString(p->RegistrationIP)
                                 : QString());
    loading_ = wasLoading;
    fillEvents();
    fillCosts();
}

// Rebuilds the events table from PlayerList::EventsOf. Each row holds a checkable name carrying
// the event identifier, a rank box and a partner box. setRowCount(0) first discards the old rows
// with their cell widgets, so the row index r that each handler captures holds only until the next
// fill.
void PlayersPage::fillEvents() {
    const bool wasLoading = std::exchange(loading_, true);
    tblEvents->setRowCount(0);
    const Player* p = player();
    if (!p) {
        loading_ = wasLoading;
        return;
    }
    const Tournament& t = tournament();
    const std::vector<PlayerList::EventRow> rows = PlayerList::EventsOf(t, *p);
    tblEvents->setRowCount(static_cast<int>(rows.size()));
    QWidget* previous = tblEvents;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PlayerList::EventRow& row = rows[static_cast<size_t>(r)];
        auto* name = new QTableWidgetItem(QString::fromStdString(row.Name));
        name->setData(Qt::UserRole, row.EventID);
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        name->setCheckState(row.Entered ? Qt::Checked : Qt::Unchecked);
        tblEvents->setItem(r, EventName, name);

        QSpinBox* rank = newRankBox(tblEvents);
        rank->setValue(row.Rank);
        tblEvents->setCellWidget(r, EventRank, rank);
        // Connected after setValue, so the starting rank raises no entry change.
        connect(rank, &QSpinBox::valueChanged, this, [this, r] { entryChanged(r); });

        PartnerBox::Fill fill;
        if (row.Doubles) {
            // The fill captures identifiers rather than pointers, and looks the event and player
            // up again when the box is first opened, since the tournament can change in between.
            // It lists "No Partner", then every player that PlayerEditing::FitsAsPartner accepts.
            fill = [this, eventID = row.EventID, playerID = p->PlayerID](QComboBox& box) {
                const Tournament& now = tournament();
                const Event* event = now.FindEvent(eventID);
                const Player* entrant = now.FindPlayer(playerID);
                box.clear();
                box.addItem("No Partner", 0);
                if (!event || !entrant)
                    return;
                for (const Player& other : now.Players) {
                    if (PlayerEditing::FitsAsPartner(*event, *entrant, other))
                        box.addItem(QString::fromStdString(other.LastFirstName()), other.PlayerID);
                }
            };
        }
        auto* partner = new PartnerBox(std::move(fill), tblEvents);
        // Until it is filled the box holds "No Partner" and the current partner only; singles rows
        // stay disabled on "No Partner".
        partner->addItem("No Partner", 0);
        partner->setEnabled(row.Doubles);
        if (const Player* chosen = row.Doubles ? t.FindPlayer(row.PartnerID) : nullptr)
            partner->addItem(QString::fromStdString(chosen->LastFirstName()), chosen->PlayerID);
        // A partner not found selects index 0, "No Partner".
        partner->setCurrentIndex(std::max(0, partner->findData(row.PartnerID)));
        tblEvents->setCellWidget(r, EventPartner, partner);
        connect(partner, &QComboBox::currentIndexChanged, this, [this, r] { entryChanged(r); });
        // Tab goes through each row's rank and partner before the costs below the table.
        setTabOrder(previous, rank);
        setTabOrder(rank, partner);
        previous = partner;
    }
    // After the last row, Tab moves on to the costs list; with no rows it goes from the table
    // straight there.
    setTabOrder(previous, lstCosts);
    loading_ = wasLoading;
}

// Lists each cost that is not automatic, ticked when the player has it. A cost that allows several
// shows its name followed by " x " and the quantity chosen.
void PlayersPage::fillCosts() {
    const bool wasLoading = std::exchange(loading_, true);
    lstCosts->clear();
    if (const Player* p = player()) {
        // The automatic fees follow the entries; the others are the player's choice.
        for (const Cost& cost : tournament().Costs) {
            if (cost.IsAutomatic())
                continue;
            const PlayerCost* chosen = p->FindCost(cost.CostID);
            QString text = QString::fromStdString(cost.Name);
            if (cost.Multiple && chosen)
                text += " x " + QString::number(chosen->Quantity);
            auto* item = new QListWidgetItem(text, lstCosts);
            item->setData(Qt::UserRole, cost.CostID);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
    }
    loading_ = wasLoading;
}

// Shared by all text fields; does nothing while loading_ or when no player is shown.
void PlayersPage::storeText(std::string Player::*field, const QString& text) {
    Player* p = player();
    if (loading_ || !p)
        return;
    Apply([&](EditPrompts& edits) { PlayerEditing::SetField(*p, field, text.toStdString(), edits); });
}

// Entering takes the rank and partner currently in that row's widgets, and the current time from
// Clock; leaving drops the entry.
void PlayersPage::eventTicked(int row, bool entered) {
    Player* p = player();
    Event* event =
        p ? tournament().FindEvent(tblEvents->item(row, EventName)->data(Qt::UserRole).toInt()) : nullptr;
    if (!event)
        return;
    const auto* rank = qobject_cast<QSpinBox*>(tblEvents->cellWidget(row, EventRank));
    const auto* partner = qobject_cast<QComboBox*>(tblEvents->cellWidget(row, EventPartner));
    Apply([&](EditPrompts& edits) {
        if (entered)
            PlayerEditing::EnterEvent(*p, *event, rank->value(), partner->currentData().toInt(),
                                      Clock::Current().Now(), edits);
        else
            PlayerEditing::LeaveEvent(*p, *event, edits);
    });
    // A refused entry or leave puts the tick back; the costs follow the entries.
    fillEvents();
    fillCosts();
}

// Rank and partner changes are stored only for an event where the player already has a team. On an
// unentered row they stay in the widgets and are used when the event is ticked. The table is
// refilled afterwards, so a refused change shows the stored values again.
void PlayersPage::entryChanged(int row) {
    Player* p = player();
    if (loading_ || !p)
        return;
    Event* event = tournament().FindEvent(tblEvents->item(row, EventName)->data(Qt::UserRole).toInt());
    const Team* team = event ? event->FindTeamWithPlayer(p->PlayerID) : nullptr;
    if (!team)
        return;
    const auto* rank = qobject_cast<QSpinBox*>(tblEvents->cellWidget(row, EventRank));
    const auto* partner = qobject_cast<QComboBox*>(tblEvents->cellWidget(row, EventPartner));
    Apply([&](EditPrompts& edits) {
        PlayerEditing::ChangeEntry(*event, team->TeamID, rank->value(), partner->currentData().toInt(),
                                   edits);
    });
    fillEvents();
}

// Unticking removes the cost by passing nullopt. Ticking stores 1, or for a cost that allows
// several, the number asked for, starting at 1. Cancelling that question refills the list, which
// takes the tick away again without storing anything.
void PlayersPage::costTicked(QListWidgetItem* item) {
    Player* p = player();
    const Cost* cost = p ? tournament().FindCost(item->data(Qt::UserRole).toInt()) : nullptr;
    if (loading_ || !cost)
        return;
    std::optional<int32_t> quantity = 1;
    if (item->checkState() != Qt::Checked) {
        quantity = std::nullopt;
    } else if (cost->Multiple) {
        quantity = host().Dialogs().AskNumber("How many?", "How many " + cost->Name + "?", 1);
        if (!quantity) {
            fillCosts();
            return;
        }
    }
    Apply([&](EditPrompts& edits) { PlayerEditing::SetCost(*p, cost->CostID, quantity, edits); });
    fillCosts();
}

// Without an email address only a message is shown; otherwise the email dialog opens for this
// player.
void PlayersPage::emailPlayer() {
    const Player* player = tournament().FindPlayer(playerID_);
    if (!player)
        return;
    if (player->Email.empty()) {
        host().Dialogs().ShowMessage("The players email address has not been entered");
        return;
    }
    host().Dialogs().EmailPlayers(tournament(), playerID_);
}

} // namespace mw
