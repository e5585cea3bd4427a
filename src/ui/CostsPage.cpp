/*
 * Shows the tournament's costs as a list beside an editor for the selected cost. costID_ names the
 * selection: fillCosts rebuilds the list and falls back to the first cost when the selected one is
 * gone, and showCost copies that cost into the editor. Each editor change goes through store,
 * which applies one CostEditing field change and rewrites that cost's list line in place. loading_
 * is raised while the page fills its own widgets so their signals are not taken as edits. A
 * renumbering notice moves costID_ and any pending typing over to the new ID.
 */
#include "ui/CostsPage.h"

#include "commands/CostEditing.h"
#include "model/TextLimits.h"
#include "ui/MoneySpinBox.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mw {

namespace {

// "Entry fee - $20.00", with the currency of the user's locale.
QString CostLine(const Cost& cost) {
    // An empty name shows as "(no description)" so that the row still has visible text to select.
    const QString name = cost.Name.empty() ? QString("(no description)") : QString::fromStdString(cost.Name);
    return name + " - " + MoneyText(cost.Amount);
}

} // namespace

CostsPage::CostsPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmCost");
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(10);

    auto* list = new QGroupBox("Costs", this);
    auto* listRows = new QVBoxLayout(list);
    lstCosts = new QListWidget(list);
    lstCosts->setObjectName("lstCosts");
    listRows->addWidget(lstCosts, 1);
    auto* buttons = new QHBoxLayout();
    btnNewCost = NewButton("btnNewCost", "&New Cost", list);
    btnDeleteCost = NewButton("btnDeleteCost", "&Delete Cost", list);
    btnCostWizard = NewButton("btnCostWizard", "Run Cost &Wizard", list);
    buttons->addWidget(btnNewCost);
    buttons->addWidget(btnDeleteCost);
    buttons->addWidget(btnCostWizard);
    listRows->addLayout(buttons);
    columns->addWidget(list, 1);

    auto* details = new QGroupBox("Cost", this);
    auto* form = new QFormLayout(details);
    edtCostDesc = new QLineEdit(details);
    edtCostDesc->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtCostDesc->setObjectName("edtCostDesc");
    // The spin buttons step by one within the amounts the program keeps.
    edtCost = new MoneySpinBox("edtCost", -9'999'999, 9'999'999, details);
    edtEventNumber = new QSpinBox(details);
    edtEventNumber->setObjectName("edtEventNumber");
    edtEventNumber->setRange(0, 99999);
    chkMultiple =
        new QCheckBox("This cost is a multiple (ie player may want 1 or more dinner tickets)", details);
    chkMultiple->setObjectName("chkMultiple");
    chkRequired = new QCheckBox(
        "Cost is required for all players (this cost is automatically applied to all players)", details);
    chkRequired->setObjectName("chkRequired");
    form->addRow("Cost Descri&ption", edtCostDesc);
    form->addRow("&Actual Cost", edtCost);
    form->addRow(
        "Associated &Event Number (ie first, second, third event entered) leave as 0 for non event cost",
        edtEventNumber);
    form->addRow(chkMultiple);
    form->addRow(chkRequired);
    // Word wrap lets long labels, such as the event-number hint, fold onto several lines instead
    // of widening the page.
    for (int row = 0; row < form->rowCount(); ++row) {
        if (QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole))
            if (auto* text = qobject_cast<QLabel*>(label->widget()))
                text->setWordWrap(true);
    }
    columns->addWidget(details, 1);

    connect(lstCosts, &QListWidget::currentRowChanged, this, [this](int row) {
        // This skips the selection changes raised while fillCosts clears and refills the list, as
        // well as the -1 row that a cleared list reports.
        if (loading_ || row < 0)
            return;
        // FinishTyping is called while costID_ still names the previous cost, before the selection
        // moves.
        FinishTyping();
        costID_ = lstCosts->item(row)->data(Qt::UserRole).toInt();
        showCost();
    });
    connect(btnNewCost, &QPushButton::clicked, this, [this] {
        const Cost* added = nullptr;
        Apply([&](EditPrompts& edits) { added = CostEditing::NewCost(tournament(), edits); });
        // A null result leaves the list and the selection as they were.
        if (!added)
            return;
        // Setting costID_ before fillCosts makes the refill select the new cost.
        costID_ = added->CostID;
        fillCosts();
        edtCostDesc->setFocus();
    });
    connect(btnDeleteCost, &QPushButton::clicked, this, [this] {
        bool deleted = false;
        Apply([&](EditPrompts& edits) { deleted = CostEditing::DeleteCost(tournament(), costID_, edits); });
        // After a delete, costID_ no longer resolves, so fillCosts falls back to the first
        // remaining cost, or to 0 when none are left.
        if (deleted)
            fillCosts();
    });
    connect(btnCostWizard, &QPushButton::clicked, this, &CostsPage::runWizard);
    // The description goes through typedFields rather than a direct signal; its callback ends in
    // store like the other fields.
    typedFields().Add(edtCostDesc, [this](const QString& text) { store(&Cost::Name, text.toStdString()); });
    connect(edtCost, &QDoubleSpinBox::valueChanged, this,
            [this](double amount) { store(&Cost::Amount, amount); });
    connect(edtEventNumber, &QSpinBox::valueChanged, this,
            [this](int number) { store(&Cost::EventNumber, static_cast<int32_t>(number)); });
    connect(chkMultiple, &QCheckBox::toggled, this, [this](bool on) { store(&Cost::Multiple, on); });
    connect(chkRequired, &QCheckBox::toggled, this, [this](bool on) { store(&Cost::Required, on); });
    RefreshView();
}

// The member pointer chooses the field, so a single path serves all five editors. The method
// returns while the page is filling itself or when no cost is selected. Afterwards it rewrites
// only the current row's text; for example, changing the amount to 12.5 updates that line without
// rebuilding the list.
template <typename Value> void CostsPage::store(Value Cost::*field, Value value) {
    Cost* c = cost();
    if (loading_ || !c)
        return;
    Apply([&](EditPrompts& edits) { CostEditing::SetField(*c, field, std::move(value), edits); });
    if (QListWidgetItem* item = lstCosts->currentItem())
        item->setText(CostLine(*c));
}

void CostsPage::RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) {
    // Only a renumbering of the cost being shown matters here, and pending typing is moved to the
    // new owner before costID_ changes.
    if (type != ChangeNotice::Object::Cost || costID_ != from)
        return;
    typedFields().Follow(TypedFields::Owner(from), TypedFields::Owner(to));
    costID_ = to;
    RefreshView();
}

Cost* CostsPage::cost() const {
    return tournament().FindCost(costID_);
}

void CostsPage::RefreshView() {
    fillCosts();
}

void CostsPage::SetReadOnly(bool readOnly) {
    PageBase::SetReadOnly(readOnly);
    // Only leaving read-only refills the page, which runs showCost so the editor fields are
    // enabled again for the selected cost.
    if (!readOnly)
        fillCosts();
}

void CostsPage::fillCosts() {
    // std::exchange saves the caller's flag, so a nested call restores it rather than clearing it
    // early.
    const bool wasLoading = std::exchange(loading_, true);
    const Tournament& t = tournament();
    // If the remembered cost is gone, the first cost is selected, or 0 when the list is empty.
    if (!cost())
        costID_ = t.Costs.empty() ? 0 : t.Costs[0].CostID;
    lstCosts->clear();
    for (const Cost& c : t.Costs) {
        auto* item = new QListWidgetItem(CostLine(c), lstCosts);
        item->setData(Qt::UserRole, c.CostID);
        if (c.CostID == costID_)
            lstCosts->setCurrentItem(item);
    }
    loading_ = wasLoading;
    showCost();
}

void CostsPage::showCost() {
    const bool wasLoading = std::exchange(loading_, true);
    const Cost* c = cost();
    for (QWidget* field : std::initializer_list<QWidget*>{edtCostDesc, edtCost, edtEventNumber, chkMultiple,
                                                          chkRequired, btnDeleteCost})
        field->setEnabled(c != nullptr && !IsReadOnly());
    // The cost's ID is passed as the owner, so pending typing stays tied to that cost; with no
    // cost the owner is 0.
    typedFields().Show(edtCostDesc, c ? QString::fromStdString(c->Name) : QString(),
                       TypedFields::Owner(c ? c->CostID : 0));
    // With no cost selected, the fields show zero, unticked or empty values.
    edtCost->setValue(c ? c->Amount : 0);
    edtEventNumber->setValue(c ? c->EventNumber : 0);
    chkMultiple->setChecked(c && c->Multiple);
    chkRequired->setChecked(c && c->Required);
    loading_ = wasLoading;
}

void CostsPage::runWizard() {
    if (IsReadOnly())
        return;
    // The wizard is local: MayOpen is checked first, the dialog fills the wizard, and only OK
    // leads to Finish applying the answers to the tournament.
    CostEditing::CostWizard wizard;
    bool allowed = false;
    Apply([&](EditPrompts& edits) { allowed = CostEditing::CostWizard::MayOpen(edits); });
    if (!allowed || !host().Dialogs().RunCostWizard(wizard))
        return;
    Apply([&](EditPrompts& edits) { wizard.Finish(tournament(), edits); });
    // Resetting costID_ to 0 makes fillCosts select the first cost of the rebuilt list.
    costID_ = 0;
    fillCosts();
}

} // namespace mw
