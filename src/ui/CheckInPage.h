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
class QListWidget;
class QPushButton;
class QTableView;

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
    // A box ticked in the list: the same command as the player's own box (column of the list's model).
    void tickInList(int32_t playerID, int column, bool on);

    int32_t playerID_ = 0;
    bool loading_ = false;
    std::unique_ptr<CheckInListModel> model_;

    QLineEdit* edtSearch;
    QTableView* lstPlayers;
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
