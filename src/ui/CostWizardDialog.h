#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace mw {

namespace CostEditing {
class CostWizard;
}

// "Cost Wizard": the number of events a player may enter, the description and cost of each event, a
// dinner and a cost required of all players, one step at a time. The answers go into the wizard model;
// Finish closes the dialog with OK.
class CostWizardDialog : public QDialog {
    Q_OBJECT
public:
    CostWizardDialog(CostEditing::CostWizard& wizard, QWidget* parent = nullptr);

private:
    void showStep(int step);
    void next();
    void back();
    int lastStep() const;
    void showEventStep(int eventNumber);

    CostEditing::CostWizard& wizard_;
    int step_ = 0;
    bool loading_ = false;

    QStackedWidget* steps;
    QSpinBox* edtEventCount;
    QLabel* lblEventStep;
    QLineEdit* edtEventDescription;
    QDoubleSpinBox* edtEventCost;
    QCheckBox* chkDinner;
    QCheckBox* chkDinnerMultiple;
    QDoubleSpinBox* edtDinnerCost;
    QCheckBox* chkRequired;
    QLineEdit* edtRequiredName;
    QDoubleSpinBox* edtRequiredCost;
    QPushButton* btnBack;
    QPushButton* btnNext;
};

} // namespace mw
