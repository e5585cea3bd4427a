#pragma once

#include "ui/PageBase.h"

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace mw {

class Player;
class PlayerList;
class PlayerListModel;

// The Players page: the players, found by name and club as the user types; the chosen player's
// details; the events the player is entered in, with rank and partner; and the fees the player chose.
class PlayersPage : public PageBase {
    Q_OBJECT
public:
    explicit PlayersPage(PageHost& host, QWidget* parent = nullptr);
    ~PlayersPage() override;

    void RefreshView() override;
    void TournamentReplaced() override;
    void RecordRenumbered(ChangeNotice::Object type, int32_t from, int32_t to) override;
    void SetReadOnly(bool readOnly) override;

    // The player shown (0: none).
    void ShowPlayer(int32_t playerID);
    int32_t ShownPlayerID() const { return playerID_; }

private:
    QWidget* buildList();
    QWidget* buildDetails();
    QWidget* buildEntries();
    Player* player() const;
    void fillList();
    void showDetails();
    void fillEvents();
    void fillCosts();
    void eventTicked(int row, bool entered);
    void entryChanged(int row);
    void costTicked(QListWidgetItem* item);
    void storeText(std::string Player::*field, const QString& text);
    void emailPlayer();

    int32_t playerID_ = 0;
    bool loading_ = false;
    std::unique_ptr<PlayerList> list_;
    std::unique_ptr<PlayerListModel> model_;

    QLineEdit* edtSearch;
    QLabel* lblPlayers;
    QListView* lstPlayers;
    QPushButton* btnNewPlayer;
    QPushButton* btnDeletePlayer;
    QLineEdit* edtFirstName;
    QLineEdit* edtLastName;
    QLineEdit* edtClub;
    QLineEdit* edtMemberNumber;
    QLineEdit* edtAddress;
    QLineEdit* edtCity;
    QLineEdit* edtProvince;
    QLineEdit* edtCountry;
    QLineEdit* edtPostal;
    QLineEdit* edtEmail;
    QPushButton* btnEmail;
    QLineEdit* edtPhone;
    QDateEdit* dtpBirthDate;
    QComboBox* cboSex;
    QPlainTextEdit* edtNotes;
    QLabel* lblRegistration;
    QTableWidget* tblEvents;
    QListWidget* lstCosts;
};

} // namespace mw
