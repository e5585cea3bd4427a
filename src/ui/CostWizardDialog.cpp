/*
 * Walks a CostWizard model through four stacked pages, and the second page is reused for every
 * event number. step_ counts logical steps: 0 is the event count, 1 to N are the events, N+1 is
 * the dinner and N+2 is the required cost; showStep maps each step onto a page index. Every field
 * writes into the wizard as soon as it changes, so Finish only has to accept. loading_ keeps the
 * event page's own refills from being taken as edits.
 */
#include "ui/CostWizardDialog.h"

#include "commands/CostEditing.h"
#include "ui/MoneySpinBox.h"
#include "ui/PageWidgets.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mw {

namespace {

// Steps: the number of events, one step for every event number, the dinner, the required cost.
constexpr int FirstEventStep = 1;

// Adds a page holding a form layout to the stack and hands the form back through the reference so
// the caller can fill it; page indices follow the order of the calls.
QWidget* Page(QStackedWidget* steps, QFormLayout*& form) {
    auto* page = new QWidget(steps);
    form = new QFormLayout(page);
    steps->addWidget(page);
    return page;
}

} // namespace

CostWizardDialog::CostWizardDialog(CostEditing::CostWizard& wizard, QWidget* parent)
    : QDialog(parent), wizard_(wizard) {
    setObjectName("frmCostWizard");
    setWindowTitle("Cost Wizard");
    auto* layout = new QVBoxLayout(this);
    steps = new QStackedWidget(this);
    layout->addWidget(steps, 1);

    QFormLayout* form = nullptr;
    Page(steps, form);
    edtEventCount = new QSpinBox(this);
    edtEventCount->setObjectName("edtEventCount");
    // The count is capped at the wizard's MaxEvents, and because it is read live by lastStep,
    // changing it moves the step at which Finish appears.
    edtEventCount->setRange(1, CostEditing::CostWizard::MaxEvents);
    form->addRow("How many events are players allowed to enter?", edtEventCount);

    Page(steps, form);
    lblEventStep = new QLabel(this);
    edtEventDescription = new QLineEdit(this);
    edtEventDescription->setObjectName("edtEventDescription");
    edtEventCost = new MoneySpinBox("edtEventCost", -9'999'999, 9'999'999, this);
    form->addRow(lblEventStep);
    form->addRow("Please enter the description for this events cost", edtEventDescription);
    form->addRow("Please enter the cost for this event", edtEventCost);

    Page(steps, form);
    chkDinner = new QCheckBox("Is there a dinner cost?", this);
    chkDinner->setObjectName("chkDinner");
    chkDinnerMultiple = new QCheckBox("Player can bring more than one person to the dinner?", this);
    chkDinnerMultiple->setObjectName("chkDinnerMultiple");
    // Cents as the Costs page takes them: "12.50" is twelve and a half, never 1250.
    edtDinnerCost = new MoneySpinBox("edtDinnerCost", 0, CostEditing::CostWizard::MaxAmount, this);
    form->addRow(chkDinner);
    form->addRow(chkDinnerMultiple);
    form->addRow("How much is the dinner per person", edtDinnerCost);

    Page(steps, form);
    chkRequired = new QCheckBox(
        "Is there a required cost for this tournament. An example would be manditory insurance", this);
    chkRequired->setObjectName("chkRequired");
    edtRequiredName = new QLineEdit(this);
    edtRequiredName->setObjectName("edtRequiredName");
    edtRequiredCost = new MoneySpinBox("edtRequiredCost", 0, CostEditing::CostWizard::MaxAmount, this);
    form->addRow(chkRequired);
    form->addRow("What is the name of the required cost?", edtRequiredName);
    form->addRow("How much is the required cost", edtRequiredCost);

    auto* buttons = new QHBoxLayout();
    btnBack = new QPushButton("<< Back", this);
    btnBack->setObjectName("btnBack");
    btnNext = new QPushButton("Next >>", this);
    btnNext->setObjectName("btnNext");
    btnNext->setDefault(true);
    auto* btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // This is set before the connection is made, so the model's own count is not echoed back into
    // it.
    edtEventCount->setValue(wizard_.EventCount());
    connect(edtEventCount, &QSpinBox::valueChanged, this,
            [this](int count) { wizard_.SetEventCount(count); });
    connect(edtEventDescription, &QLineEdit::textEdited, this, [this](const QString& text) {
        // There is no loading_ guard here because textEdited fires only on user typing, not on the
        // setText in showEventStep.
        wizard_.EventCost(step_ - FirstEventStep + 1).Name = text.toStdString();
    });
    connect(edtEventCost, &QDoubleSpinBox::valueChanged, this, [this](double amount) {
        // valueChanged also fires on setValue, so the guard keeps showEventStep's refill from
        // being recorded as an edit.
        if (!loading_)
            wizard_.EventCost(step_ - FirstEventStep + 1).Amount = amount;
    });
    connect(chkDinner, &QCheckBox::toggled, this, [this](bool on) {
        // Switching the dinner on also sends the multiple flag and price currently shown, so the
        // model matches the page at that moment.
        wizard_.SetDinner(on);
        if (on) {
            wizard_.SetDinnerMultiple(chkDinnerMultiple->isChecked());
            wizard_.SetDinnerAmount(edtDinnerCost->value());
        }
    });
    connect(chkDinnerMultiple, &QCheckBox::toggled, this, [this](bool on) { wizard_.SetDinnerMultiple(on); });
    connect(edtDinnerCost, &QDoubleSpinBox::valueChanged, this,
            [this](double amount) { wizard_.SetDinnerAmount(amount); });
    connect(chkRequired, &QCheckBox::toggled, this, [this](bool on) {
        wizard_.SetRequired(on);
        if (on) {
            wizard_.SetRequiredName(edtRequiredName->text().toStdString());
            wizard_.SetRequiredAmount(edtRequiredCost->value());
        }
    });
    // The default name is set before its textEdited connection, so it reaches the model only
    // through the required toggle, which sends the current text.
    edtRequiredName->setText("Insurance");
    connect(edtRequiredName, &QLineEdit::textEdited, this,
            [this](const QString& text) { wizard_.SetRequiredName(text.toStdString()); });
    connect(edtRequiredCost, &QDoubleSpinBox::valueChanged, this,
            [this](double amount) { wizard_.SetRequiredAmount(amount); });
    connect(btnBack, &QPushButton::clicked, this, &CostWizardDialog::back);
    connect(btnNext, &QPushButton::clicked, this, &CostWizardDialog::next);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The wizard always opens on the event-count step.
    showStep(0);
}

int CostWizardDialog::lastStep() const {
    // With 3 events, the steps run from 0 to 5 (0 is the count, 1 to 3 are the events, 4 is the
    // dinner, 5 is the required cost), and lastStep is 1 + 3 + 1 = 5.
    return FirstEventStep + wizard_.EventCount() + 1;
}

void CostWizardDialog::showStep(int step) {
    step_ = step;
    const int events = wizard_.EventCount();
    if (step == 0)
        steps->setCurrentIndex(0);
    else if (step <= events)
        showEventStep(step);
    else
        steps->setCurrentIndex(step == events + 1 ? 2 : 3);
    btnBack->setEnabled(step > 0);
    // On the last step the Next button reads Finish, and next() accepts instead of advancing.
    btnNext->setText(step == lastStep() ? "Finish" : "Next >>");
}

void CostWizardDialog::showEventStep(int eventNumber) {
    // Entering the step makes the event's cost, or finds the one made before.
    const Cost& cost = wizard_.EventCost(eventNumber);
    // loading_ brackets the refill so the amount handler ignores the setValue below.
    loading_ = true;
    lblEventStep->setText("Event " + QString::number(eventNumber) + " of " +
                          QString::number(wizard_.EventCount()));
    edtEventDescription->setText(QString::fromStdString(cost.Name));
    edtEventCost->setValue(cost.Amount);
    loading_ = false;
    steps->setCurrentIndex(1);
}

void CostWizardDialog::next() {
    // The model already holds every answer, so finishing is only the accept.
    if (step_ == lastStep()) {
        accept();
        return;
    }
    showStep(step_ + 1);
}

void CostWizardDialog::back() {
    // The guard matters only if back is called directly, since the Back button is disabled on step
    // 0.
    if (step_ > 0)
        showStep(step_ - 1);
}

} // namespace mw
