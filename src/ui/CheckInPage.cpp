/*
 * Runs the check-in desk: a searchable table of players with tick boxes, and a panel for the shown
 * player with check-in, payment and prize fields. The table is a CheckInListModel over rows built
 * by CheckIn::Rows. A tick in the table calls back into tickInList, and each panel field's handler
 * runs its CheckIn command through Apply. The shown player is tracked by playerID_, not by row, so
 * it survives searches and refills. After a change, fillPlayers rebuilds the rows and showPlayer
 * reloads the panel, with loading_ raised so the page's own writes to its widgets are not taken as
 * edits.
 */
#include "ui/CheckInPage.h"

#include "commands/CheckIn.h"

#include "model/Tournament.h"
#include "ui/MoneySpinBox.h"
#include "ui/PageWidgets.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace mw {

namespace {

// A date edit at its lowest date shows nothing: no date paid yet.
const QDate NoDate(1899, 12, 30);

// The order sets the table's column order and indexes the header captions; ColumnCount is the
// number of columns.
enum Column { CheckedInColumn, NameColumn, PaidColumn, PrizeColumn, ColumnCount };

} // namespace

// The player list as a Qt model over the rows the core builds: a tick box each for checked in, paid and
// prize received, beside the name, so that every mark reads on its own. A tick made in the list runs
// the same command as the player's own box.
class CheckInListModel : public QAbstractTableModel {
public:
    using Ticked = std::function<void(int32_t playerID, Column column, bool on)>;

    // ticked_ receives every tick made in the table as the player's ID, the column and the new
    // state.
    explicit CheckInListModel(Ticked ticked) : ticked_(std::move(ticked)) {}
    // A full model reset, so views drop their current index; fillPlayers sets it again afterwards.
    void SetRows(std::vector<CheckIn::Row> rows);
    // When set, flags drops the checkable flag and setData refuses ticks.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    const std::vector<CheckIn::Row>& Rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Ticked ticked_;
    std::vector<CheckIn::Row> rows_;
    bool readOnly_ = false;
};

void CheckInListModel::SetRows(std::vector<CheckIn::Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int CheckInListModel::rowCount(const QModelIndex& parent) const {
    // A flat table, so no item has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CheckInListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CheckInListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()))
        return {};
    const CheckIn::Row& row = rows_[static_cast<size_t>(index.row())];
    // Under UserRole, every column gives back the player's ID; this is how the page maps a row of
    // the table to a player.
    if (role == Qt::UserRole)
        return row.PlayerID;
    // The row's flags are negative (NotCheckedIn, NotPaid, NoPrize), so a set flag shows an empty
    // box.
    const auto tick = [](bool missing) { return missing ? Qt::Unchecked : Qt::Checked; };
    switch (index.column()) {
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(row.Text)) : QVariant();
    case CheckedInColumn:
        return role == Qt::CheckStateRole ? QVariant(tick(row.NotCheckedIn)) : QVariant();
    case PaidColumn:
        return role == Qt::CheckStateRole ? QVariant(tick(row.NotPaid)) : QVariant();
    case PrizeColumn:
        return role == Qt::CheckStateRole ? QVariant(tick(row.NoPrize)) : QVariant();
    default:
        return {};
    }
}

QVariant CheckInListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const captions[] = {"In", "Name", "Paid", "Prize"};
    // Indexed by Column, so the captions must stay in the enum's order.
    return section >= 0 && section < ColumnCount ? QVariant(captions[section]) : QVariant();
}

Qt::ItemFlags CheckInListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The name column is never checkable, and the three mark columns are checkable only while the
    // page can be edited.
    if (index.isValid() && index.column() != NameColumn && !readOnly_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// Only check-state changes on a mark column reach the page. For example, ticking Paid on row 2
// calls ticked_ with that row's PlayerID, PaidColumn and true.
bool CheckInListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() == NameColumn || readOnly_ ||
        index.row() >= static_cast<int>(rows_.size()))
        return false;
    // The page fills the rows again from the tournament: this model changes nothing itself.
    ticked_(rows_[static_cast<size_t>(index.row())].PlayerID, static_cast<Column>(index.column()),
            value.toInt() == Qt::Checked);
    // The tick is reported as accepted, but the box shows its new state only once the page refills
    // the rows.
    return true;
}

CheckInPage::CheckInPage(PageHost& host, QWidget* parent)
    : PageBase(host, parent),
      model_(std::make_unique<CheckInListModel>(
          [this](int32_t playerID, Column column, bool on) { tickInList(playerID, column, on); })) {
    setObjectName("frmCheckIn");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(10);

    auto* left = new QVBoxLayout();
    // The Players page's search: a player at the desk is found by typing part of the name or club.
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName("edtSearch");
    edtSearch->setPlaceholderText("Search by name or club");
    edtSearch->setClearButtonEnabled(true);
    left->addWidget(edtSearch);
    // Each keystroke refills the list from CheckIn::Rows with the search text.
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { fillPlayers(); });
    lstPlayers = new QTableView(this);
    lstPlayers->setObjectName("lstPlayers");
    lstPlayers->setModel(model_.get());
    lstPlayers->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPlayers->setSelectionMode(QAbstractItemView::SingleSelection);
    lstPlayers->setShowGrid(false);
    lstPlayers->setWordWrap(false);
    lstPlayers->verticalHeader()->hide();
    // Each row is one line of text plus 8 pixels high.
    lstPlayers->verticalHeader()->setDefaultSectionSize(lstPlayers->fontMetrics().height() + 8);
    QHeaderView* header = lstPlayers->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The tick columns fit their contents, and the name column takes the remaining width.
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setHighlightSections(false);
    lstPlayers->setToolTip("In: the player has checked in. Paid: has paid. Prize: has received their prize.");
    left->addWidget(lstPlayers, 1);
    btnReset = new QPushButton("&Reset all players to NOT checked in", this);
    btnReset->setObjectName("btnReset");
    left->addWidget(btnReset);
    columns->addLayout(left, 1);

    auto* details = new QGroupBox("Player", this);
    auto* form = new QFormLayout(details);
    lblPhone = new QLabel(details);
    lblPhone->setObjectName("lblPhone");
    lstEvents = new QListWidget(details);
    lstEvents->setObjectName("lstEvents");
    lstEvents->setFocusPolicy(Qt::NoFocus);
    // About six lines of events show before the list scrolls.
    lstEvents->setMaximumHeight(lstEvents->fontMetrics().lineSpacing() * 6 + 8);
    lblTotal = new QLabel(details);
    lblTotal->setObjectName("lblTotal");
    chkCheckedIn = new QCheckBox("Player has &checked in", details);
    chkCheckedIn->setObjectName("chkCheckedIn");
    chkPaid = new QCheckBox("Player has &paid", details);
    chkPaid->setObjectName("chkPaid");
    chkPrize = new QCheckBox("Player has received his/her pri&zes", details);
    chkPrize->setObjectName("chkPrize");
    dtpPaidDate = NewDate("dtpPaidDate", details);
    // A QDateEdit shows its special value text at its minimum date, so an unpaid player's date
    // shows as blank.
    dtpPaidDate->setSpecialValueText(" ");
    cboPaymentType = new QComboBox(details);
    cboPaymentType->setObjectName("cboPaymentType");
    // Editable, so a payment type outside the preset list can be typed and is passed on as text.
    cboPaymentType->setEditable(true);
    for (const char* type : CheckIn::PaymentTypes)
        cboPaymentType->addItem(type);
    // Negative amounts are accepted, up to 9,999,999 either way.
    edtAmountPaid = new MoneySpinBox("edtAmountPaid", -9'999'999, 9'999'999, details);
    lblOwing = new QLabel(details);
    lblOwing->setObjectName("lblOwing");
    form->addRow(lblPhone);
    form->addRow("Player is in events", lstEvents);
    form->addRow("Players total cost is", lblTotal);
    form->addRow(chkCheckedIn);
    form->addRow(chkPaid);
    form->addRow(chkPrize);
    form->addRow("&Date paid", dtpPaidDate);
    form->addRow("Payment t&ype", cboPaymentType);
    form->addRow("&Amount Paid", edtAmountPaid);
    form->addRow("Amount Still Owing", lblOwing);
    columns->addWidget(details, 1);

    connect(lstPlayers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Returns while fillPlayers moves the current row itself. Otherwise the player
                // comes from the row's UserRole data, and the row's position in the filtered list
                // is stored as a view setting.
                if (loading_ || !current.isValid())
                    return;
                playerID_ = current.data(Qt::UserRole).toInt();
                SetViewSetting("CheckIn", "PlayerItemIndex", std::to_string(current.row()));
                showPlayer();
            });
    // After a panel command: if it changed the player, the list is rebuilt so its ticks match. If
    // it did not, showPlayer sets the fields back to what the player holds, undoing what was typed
    // or ticked.
    const auto stored = [this](bool changed) {
        if (changed)
            refreshRow();
        else
            showPlayer();
    };
    connect(chkCheckedIn, &QCheckBox::toggled, this, [this, stored](bool on) {
        if (Player* p = player(); p && !loading_) {
            bool changed = false;
            Apply([&](EditPrompts& edits) { changed = CheckIn::SetCheckedIn(*p, on, edits); });
            stored(changed);
        }
    });
    connect(chkPaid, &QCheckBox::toggled, this, [this, stored](bool on) {
        if (Player* p = player(); p && !loading_) {
            bool changed = false;
            Apply([&](EditPrompts& edits) { changed = CheckIn::SetPaid(*p, on, edits); });
            stored(changed);
        }
    });
    connect(chkPrize, &QCheckBox::toggled, this, [this, stored](bool on) {
        if (Player* p = player(); p && !loading_) {
            bool changed = false;
            Apply([&](EditPrompts& edits) { changed = CheckIn::SetReceivedPrize(*p, on, edits); });
            stored(changed);
        }
    });
    connect(dtpPaidDate, &QDateEdit::dateChanged, this, [this, stored](QDate date) {
        if (Player* p = player(); p && !loading_) {
            // The blank lowest date means no date paid and is stored as a default DateTime; any
            // other date is stored at midnight.
            const DateTime paid = date == NoDate ? DateTime() : FromQt(date, QTime(0, 0));
            bool changed = false;
            Apply([&](EditPrompts& edits) { changed = CheckIn::SetPaidDate(*p, paid, edits); });
            stored(changed);
        }
    });
    connect(cboPaymentType, &QComboBox::currentTextChanged, this, [this, stored](const QString& text) {
        if (Player* p = player(); p && !loading_) {
            bool changed = false;
            Apply([&](EditPrompts& edits) {
                changed = CheckIn::SetPaymentType(*p, text.toStdString(), edits);
            });
            stored(changed);
        }
    });
    connect(edtAmountPaid, &QDoubleSpinBox::valueChanged, this, [this, stored](double amount) {
        if (Player* p = player(); p && !loading_) {
            bool changed = false;
            Apply([&](EditPrompts& edits) { changed = CheckIn::SetAmountPaid(*p, amount, edits); });
            stored(changed);
        }
    });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        bool reset = false;
        Apply([&](EditPrompts& edits) { reset = CheckIn::ResetAllCheckedIn(tournament(), edits); });
        // The list is refilled only when the command reports a reset.
        if (reset)
            RefreshView();
    });

    const std::string remembered = ViewSetting("CheckIn", "PlayerItemIndex");
    // Empty means the first player. The stored index is used as a position in the full Players
    // list. When it is past the end, playerID_ is left alone, and fillPlayers picks the first
    // listed player if playerID_ names no one.
    const size_t index = remembered.empty() ? 0 : std::stoul(remembered);
    if (index < tournament().Players.size())
        playerID_ = tournament().Players[index].PlayerID;
    RefreshView();
}

CheckInPage::~CheckInPage() = default;

Player* CheckInPage::player() const {
    // Looked up by ID on every call rather than held as a pointer, so it reflects the tournament
    // as it is now.
    return tournament().FindPlayer(playerID_);
}

void CheckInPage::RefreshView() {
    fillPlayers();
}

void CheckInPage::tickInList(int32_t playerID, int column, bool on) {
    Player* p = tournament().FindPlayer(playerID);
    // A tick is ignored in read-only mode or when its player is no longer found.
    if (!p || IsReadOnly())
        return;
    // The ticked player becomes the shown one before the command runs, so the refill keeps that
    // row current.
    playerID_ = playerID;
    bool changed = false;
    Apply([&](EditPrompts& edits) {
        switch (column) {
        case CheckedInColumn:
            changed = CheckIn::SetCheckedIn(*p, on, edits);
            break;
        case PaidColumn:
            changed = CheckIn::SetPaid(*p, on, edits);
            break;
        case PrizeColumn:
            changed = CheckIn::SetReceivedPrize(*p, on, edits);
            break;
        // The name column carries no mark, so changed stays false and showPlayer runs.
        default:
            break;
        }
    });
    if (changed)
        refreshRow();
    else
        showPlayer();
}

void CheckInPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    model_->SetReadOnly(readOnly);
    // On leaving read-only, showPlayer enables the panel fields again if a player is shown.
    if (!readOnly)
        showPlayer();
}

void CheckInPage::fillPlayers() {
    // std::exchange keeps the earlier value so that nested calls restore it. While raised, the
    // model reset and setCurrentIndex below do not reach the row handler.
    const bool wasLoading = std::exchange(loading_, true);
    model_->SetRows(CheckIn::Rows(tournament(), edtSearch->text().toStdString()));
    const auto& rows = model_->Rows();
    // The first player listed is shown when the one shown went or the search hides it.
    const bool listed = std::any_of(rows.begin(), rows.end(),
                                    [this](const CheckIn::Row& row) { return row.PlayerID == playerID_; });
    // For example, if a club search leaves 3 rows without the shown player, the first of them
    // becomes shown. With no rows, a shown player who still exists is kept, so the panel keeps
    // showing them; otherwise playerID_ becomes 0.
    if (!player() || (!listed && !rows.empty()))
        playerID_ = rows.empty() ? 0 : rows.front().PlayerID;
    // Selects the shown player's row; no row is selected when that player is not listed.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].PlayerID == playerID_)
            lstPlayers->setCurrentIndex(model_->index(static_cast<int>(i), NameColumn));
    }
    loading_ = wasLoading;
    // Runs after loading_ is restored; showPlayer raises it again for its own fills.
    showPlayer();
}

// The selected line follows the marks and the date paid at once.
void CheckInPage::refreshRow() {
    fillPlayers();
}

void CheckInPage::showPlayer() {
    // loading_ stops the panel handlers from applying the values set below as edits.
    const bool wasLoading = std::exchange(loading_, true);
    const Player* p = player();
    for (QWidget* field : std::initializer_list<QWidget*>{chkCheckedIn, chkPaid, chkPrize, dtpPaidDate,
                                                          cboPaymentType, edtAmountPaid})
        field->setEnabled(p != nullptr && !IsReadOnly());
    lstEvents->clear();
    // Without a player the labels and the events list are cleared, while the boxes, date, type and
    // amount keep their last values, disabled.
    if (!p) {
        lblPhone->clear();
        lblTotal->clear();
        lblOwing->clear();
        loading_ = wasLoading;
        return;
    }
    lblPhone->setText("Player phone number is: " + QString::fromStdString(p->Phone));
    for (const std::string& name : CheckIn::EventsOf(tournament(), *p))
        lstEvents->addItem(QString::fromStdString(name));
    lblTotal->setText(MoneyText(p->TotalCost()));
    chkCheckedIn->setChecked(p->CheckedIn);
    chkPaid->setChecked(p->Paid);
    chkPrize->setChecked(p->ReceivedPrize);
    // A default DateTime means not paid yet and shows as the blank lowest date.
    dtpPaidDate->setDate(p->PaidDate == DateTime() ? NoDate : ToQDate(p->PaidDate));
    cboPaymentType->setCurrentText(QString::fromStdString(p->PaymentType));
    edtAmountPaid->setValue(p->AmountPaid);
    lblOwing->setText(MoneyText(p->AmountOwing()));
    loading_ = wasLoading;
}

} // namespace mw
