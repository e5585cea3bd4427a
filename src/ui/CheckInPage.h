#pragma once

#include "ui/PageBase.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;

namespace mw {

class CheckInListModel;
class Player;

// The Check In page: players arriving, paying and collecting their prizes at the desk.
class CheckInPage : public PageBase {
    Q_OBJECT
public:
    explicit CheckInPage(PageHost& host, QWidget* parent = nullptr);
    ~CheckInPage() override;

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;

private:
    Player* player() const;
    void fillPlayers();
    void showPlayer();
    void refreshRow();

    int32_t playerID_ = 0;
    bool loading_ = false;
    std::unique_ptr<CheckInListModel> model_;

    QLineEdit* edtSearch;
    QListView* lstPlayers;
    QLabel* lblPhone;
    QListWidget* lstEvents;
    QLabel* lblTotal;
    QCheckBox* chkCheckedIn;
    QCheckBox* chkPaid;
    QCheckBox* chkPrize;
    QDateEdit* dtpPaidDate;
    QComboBox* cboPaymentType;
    QDoubleSpinBox* edtAmountPaid;
    QLabel* lblOwing;
    QPushButton* btnReset;
};

} // namespace mw
