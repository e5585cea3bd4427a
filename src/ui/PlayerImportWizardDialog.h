#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace mw {

class PlayerRegistration;
class Tournament;
class WindowDialogs;

// "Player Import Wizard": step one reads a registration file from the web site (a player already in the
// tournament is refused there); step two lists the events asked for and, for a doubles event, the
// partners who fit, with the one found from the name given chosen. Finish closes with OK once the
// partners chosen can be; the registration is then ready to be finished.
class PlayerImportWizardDialog : public QDialog {
    Q_OBJECT
public:
    PlayerImportWizardDialog(Tournament& tournament, WindowDialogs& dialogs, QWidget* parent = nullptr);
    ~PlayerImportWizardDialog() override;

    // The registration read, after OK.
    std::unique_ptr<PlayerRegistration> TakeRegistration();

private:
    void chooseFile();
    void next();
    void back();
    bool readFile();
    void showPartners();
    void partnerChosen();

    Tournament& tournament_;
    WindowDialogs& dialogs_;
    std::unique_ptr<PlayerRegistration> registration_;
    bool filling_ = false;

    QStackedWidget* steps;
    QLineEdit* edtFile;
    QPushButton* btnLoad;
    QListWidget* lstEvents;
    QListWidget* lstPartners;
    QPushButton* btnBack;
    QPushButton* btnNext;
};

} // namespace mw
