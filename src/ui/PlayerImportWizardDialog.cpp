/*
 * A two-step dialog built on a QStackedWidget. On the file page, next() reads the chosen path into
 * a PlayerRegistration. The events page then lists the registration's events and, for the selected
 * one, the partner choices. registration_ exists only while the events page is shown: readFile
 * creates it, back() drops it, and TakeRegistration hands it to the caller after OK. filling_
 * marks the partner list as being rebuilt, so selections the code makes are not stored as the
 * user's choice.
 */
#include "ui/PlayerImportWizardDialog.h"

#include "commands/PlayerRegistration.h"
#include "model/Error.h"
#include "model/Event.h"
#include "model/Tournament.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace mw {

namespace {

// Page indices in the stack; they follow the order the pages are added in the constructor.
constexpr int FileStep = 0;
constexpr int EventsStep = 1;

// Creates an item owned by the list, with the identifier under Qt::UserRole, where the handlers
// read event and player identifiers back.
QListWidgetItem* listItem(const std::string& text, int32_t id, QListWidget* list) {
    auto* item = new QListWidgetItem(QString::fromStdString(text), list);
    item->setData(Qt::UserRole, id);
    return item;
}

} // namespace

PlayerImportWizardDialog::PlayerImportWizardDialog(Tournament& tournament, WindowDialogs& dialogs,
                                                   QWidget* parent)
    : QDialog(parent), tournament_(tournament), dialogs_(dialogs) {
    setObjectName("frmPlayerImportWizard");
    setWindowTitle("Player Import Wizard");
    resize(620, 460);
    auto* layout = new QVBoxLayout(this);
    steps = new QStackedWidget(this);
    layout->addWidget(steps, 1);

    auto* filePage = new QWidget(steps);
    auto* fileLayout = new QVBoxLayout(filePage);
    auto* fileRow = new QHBoxLayout;
    edtFile = new QLineEdit(filePage);
    edtFile->setObjectName("edtFile");
    btnLoad = NewButton("btnLoad", "&Load", filePage);
    fileRow->addWidget(edtFile, 1);
    fileRow->addWidget(btnLoad);
    fileLayout->addWidget(BuddyLabel("Player &registration File", edtFile, filePage));
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch(1);
    steps->addWidget(filePage);

    auto* eventsPage = new QWidget(steps);
    auto* eventsLayout = new QVBoxLayout(eventsPage);
    lstEvents = new QListWidget(eventsPage);
    lstEvents->setObjectName("lstEvents");
    lstPartners = new QListWidget(eventsPage);
    lstPartners->setObjectName("lstPartners");
    auto* partnerCaption =
        BuddyLabel("&Partner (note: The system will try to find the correct partner based on the "
                   "name given.  If the name is not displayed you will have to manually select "
                   "the partner.)",
                   lstPartners, eventsPage);
    partnerCaption->setWordWrap(true);
    eventsLayout->addWidget(BuddyLabel("&Events", lstEvents, eventsPage));
    eventsLayout->addWidget(lstEvents, 1);
    eventsLayout->addWidget(partnerCaption);
    eventsLayout->addWidget(lstPartners, 2);
    steps->addWidget(eventsPage);

    auto* buttons = new QHBoxLayout;
    auto* btnCancel = NewButton("btnCancel", "&Cancel", this);
    btnBack = NewButton("btnBack", "<< &Back", this);
    btnNext = NewButton("btnNext", "&Next >>", this);
    btnNext->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    layout->addLayout(buttons);

    connect(btnLoad, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, [this] { back(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { next(); });
    connect(lstEvents, &QListWidget::currentRowChanged, this, [this] { showPartners(); });
    connect(lstPartners, &QListWidget::currentRowChanged, this, [this] { partnerChosen(); });
    // Back starts disabled because the file page comes first.
    btnBack->setEnabled(false);
}

PlayerImportWizardDialog::~PlayerImportWizardDialog() = default;

// Moves the registration out; a second call, or a call after Cancel or Back, gives null.
std::unique_ptr<PlayerRegistration> PlayerImportWizardDialog::TakeRegistration() {
    return std::move(registration_);
}

// Only the parent folder of whatever the field holds is used, and an empty field passes no start
// folder. A cancelled choice leaves the field as it was.
void PlayerImportWizardDialog::chooseFile() {
    // Several registrations usually wait in one folder: start in the folder of the last one.
    const std::string folder = std::filesystem::path(edtFile->text().toStdString()).parent_path().string();
    const auto file = dialogs_.ChooseFileOfTypeToOpen("Player registration File", "Import File (*.kvi)",
                                                      folder.empty() ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{folder});
    if (file)
        edtFile->setText(QString::fromStdString(*file));
}

// Fails with a message on an empty name, on an Error thrown while reading, or when the
// registration gives a non-empty refusal. In that last case the registration just read is dropped,
// so registration_ is left set only when reading succeeds. Other exception types are not caught
// here.
bool PlayerImportWizardDialog::readFile() {
    const std::string fileName = edtFile->text().trimmed().toStdString();
    if (fileName.empty()) {
        dialogs_.ShowMessage("Please choose the player registration file.");
        return false;
    }
    try {
        registration_ = std::make_unique<PlayerRegistration>(tournament_, fileName);
    } catch (const Error& e) {
        dialogs_.ShowMessage(e.what());
        return false;
    }
    if (const std::string refusal = registration_->Refusal(); !refusal.empty()) {
        registration_.reset();
        dialogs_.ShowMessage(refusal);
        return false;
    }
    return true;
}

// On the events page this acts as Finish: a non-empty PartnerRefusal shows its message and keeps
// the dialog open, and otherwise the dialog accepts. On the file page it reads the file and, if
// that succeeds, fills the events page and switches to it.
void PlayerImportWizardDialog::next() {
    if (steps->currentIndex() == EventsStep) {
        if (const std::string refusal = registration_->PartnerRefusal(); !refusal.empty()) {
            dialogs_.ShowMessage(refusal);
            return;
        }
        accept();
        return;
    }
    if (!readFile())
        return;
    lstEvents->clear();
    // Each event's name is looked up in the tournament, and its identifier is kept on the item.
    for (const int32_t eventID : registration_->Events())
        listItem(tournament_.FindEvent(eventID)->Name, eventID, lstEvents);
    steps->setCurrentIndex(EventsStep);
    btnNext->setText("&Finish");
    btnBack->setEnabled(true);
    // Selecting row 0 reaches showPartners through currentRowChanged. The direct call after it
    // covers cases where no change is signalled, such as an empty list.
    lstEvents->setCurrentRow(0);
    showPartners();
}

// Going back throws the registration away, so Next reads the file again and any partners chosen so
// far are lost.
void PlayerImportWizardDialog::back() {
    registration_.reset();
    lstEvents->clear();
    lstPartners->clear();
    steps->setCurrentIndex(FileStep);
    btnNext->setText("&Next >>");
    btnBack->setEnabled(false);
}

// Rebuilds the partner choices for the selected event. The rollback keeps filling_ true until
// return, so the currentRowChanged raised by clear and setCurrentItem never reaches SetPartner.
// The first choice added is selected, and a later one matching the registration's partner for the
// event takes its place. An event with no choices leaves the list empty and disabled.
void PlayerImportWizardDialog::showPartners() {
    const QListWidgetItem* event = lstEvents->currentItem();
    const QScopedValueRollback filling(filling_, true);
    lstPartners->clear();
    if (!registration_ || !event) {
        lstPartners->setEnabled(false);
        return;
    }
    const int32_t eventID = event->data(Qt::UserRole).toInt();
    const auto choices = registration_->PartnerChoices(eventID);
    lstPartners->setEnabled(!choices.empty());
    for (const PlayerRegistration::PartnerChoice& choice : choices) {
        QListWidgetItem* item = listItem(choice.Text, choice.PlayerID, lstPartners);
        if (choice.PlayerID == registration_->Partner(eventID) || lstPartners->count() == 1)
            lstPartners->setCurrentItem(item);
    }
}

// Stores the user's pick for the selected event. It does nothing while the list is being filled,
// or when the events or partner list has no current item.
void PlayerImportWizardDialog::partnerChosen() {
    const QListWidgetItem* event = lstEvents->currentItem();
    const QListWidgetItem* partner = lstPartners->currentItem();
    if (filling_ || !registration_ || !event || !partner)
        return;
    registration_->SetPartner(event->data(Qt::UserRole).toInt(), partner->data(Qt::UserRole).toInt());
}

} // namespace mw
