#pragma once

#include "ui/PageBase.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace mw {

class Event;

// The Teams page: pairing the players entered in a doubles event without a partner, by hand or at
// random, and taking teams apart again.
class TeamsPage : public PageBase {
    Q_OBJECT
public:
    explicit TeamsPage(PageHost& host, QWidget* parent = nullptr);

    void RefreshView() override;
    void SetReadOnly(bool readOnly) override;

private:
    Event* event() const;
    void fillEvents();
    void fillLists();

    int32_t eventID_ = 0;
    bool loading_ = false;

    QComboBox* cboEvents;
    QListWidget* lstPlayers1;
    QListWidget* lstPlayers2;
    // Over the two lists: men and women apart in a mixed event.
    QLabel* lblPlayers1;
    QLabel* lblPlayers2;
    QListWidget* lstTeams;
    QPushButton* btnCreate;
    QPushButton* btnRemove;
    QPushButton* btnRandom;
    QPushButton* btnRemoveAll;
};

} // namespace mw
