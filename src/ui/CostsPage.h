#pragma once

#include "ui/PageBase.h"

#include <cstdint>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace mw {

class Cost;

// The Costs page: the fees of the tournament, each with its description, amount, event number and the
// multiple and required marks; and the Cost Wizard that builds the usual set.
class CostsPage : public PageBase {
    Q_OBJECT
public:
    explicit CostsPage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;
    void RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) override;

private:
    Cost* cost() const;
    void fillCosts();
    void showCost();
    void runWizard();
    template <typename Value> void store(Value Cost::*field, Value value);

    int32_t costID_ = 0;
    bool loading_ = false;

    QListWidget* lstCosts;
    QPushButton* btnNewCost;
    QPushButton* btnDeleteCost;
    QPushButton* btnCostWizard;
    QLineEdit* edtCostDesc;
    QDoubleSpinBox* edtCost;
    QSpinBox* edtEventNumber;
    QCheckBox* chkMultiple;
    QCheckBox* chkRequired;
};

} // namespace mw
