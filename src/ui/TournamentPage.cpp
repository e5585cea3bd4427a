/*
 * Builds the tournament settings page inside a scroll area. It covers name and description, dates,
 * time options, system options including a sharing passphrase, and the template choices.
 * RefreshView copies the tournament into every widget with loading_ raised, so the handlers that
 * check loading_ do not write those values straight back. Most user changes go through store,
 * which wraps TournamentEditing::SetField in Apply. Time per match has its own edit, and the
 * server port goes to the host instead of the tournament. Text fields are registered with
 * typedFields instead of being connected directly.
 */
#include "ui/TournamentPage.h"

#include "commands/TournamentEditing.h"
#include "generation/GenerateTemplate.h"
#include "model/ApplicationDirectory.h"
#include "model/TextLimits.h"
#include "model/Tournament.h"
#include "presentation/DrawTemplateFile.h"
#include "sharing/SharingKey.h"
#include "ui/MainSettings.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace mw {

namespace {

// Upper bound of both minute spin boxes in the time options.
constexpr int MaxMinutes = 1435;
// AutoSaveInterval is kept in milliseconds and shown in minutes: 5 minutes are stored as 300000.
constexpr int MsPerMinute = 60000;

} // namespace

TournamentPage::TournamentPage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmTourInfo");
    auto* content = new QWidget();
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(10);
    rows->addWidget(buildDetails());
    auto* columns = new QHBoxLayout();
    columns->setSpacing(10);
    auto* left = new QVBoxLayout();
    left->addWidget(buildDates());
    left->addWidget(buildTimeOptions());
    left->addStretch(1);
    columns->addLayout(left, 1);
    columns->addWidget(buildSystemOptions(), 1);
    rows->addLayout(columns);
    rows->addWidget(buildTemplates());
    rows->addStretch(1);

    // The content is built first and then placed in a scroll area, so a small window can still
    // reach the lower groups. widgetResizable lets the content widen with the page.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // The port comes from the host, not the tournament, and is set before RefreshView. Its
    // valueChanged handler does not check loading_, so when this value differs from the spin's
    // starting value, this call also passes it to host().SetServerPort.
    edtServerPort->setValue(host.ServerPort());
    RefreshView();
}

TournamentPage::~TournamentPage() {
    // The port is written to the main settings when the page is destroyed, not stored in the
    // tournament.
    MainSettings::WriteServerPort(edtServerPort->value());
}

QWidget* TournamentPage::buildDetails() {
    auto* box = new QGroupBox("Tournament", this);
    auto* form = new QFormLayout(box);
    edtName = new QLineEdit(box);
    edtName->setMaxLength(static_cast<int>(MaxNameCharacters));
    edtName->setObjectName("edtName");
    edtDescription = new QPlainTextEdit(box);
    edtDescription->setObjectName("edtDescription");
    edtDescription->setTabChangesFocus(true);
    // Four lines tall plus 12 pixels: with a line spacing of 16 pixels the box is 76 pixels high.
    edtDescription->setFixedHeight(edtDescription->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow("Name", edtName);
    form->addRow("Description", edtDescription);
    // These fields are shown through typedFields().Show in RefreshView rather than set directly,
    // and their handlers store without checking loading_.
    typedFields().Add(edtName, [this](const QString& text) { store(&Tournament::Name, text.toStdString()); });
    typedFields().Add(edtDescription,
                      [this](const QString& text) { store(&Tournament::Description, text.toStdString()); });
    return box;
}

QWidget* TournamentPage::buildDates() {
    auto* dates = new QGroupBox("Tournament Dates", this);
    auto* dateForm = new QFormLayout(dates);
    edtStartDate = NewDate("edtStartDate", dates);
    edtStartTime = NewTime("edtStartTime", dates);
    edtEntryDeadlineDate = NewDate("edtEntryDeadlineDate", dates);
    edtEntryDeadlineTime = NewTime("edtEntryDeadlineTime", dates);
    dateForm->addRow("Start Date", edtStartDate);
    dateForm->addRow("Start Time", edtStartTime);
    dateForm->addRow("Entry Deadline Date", edtEntryDeadlineDate);
    dateForm->addRow("Entry Deadline Time", edtEntryDeadlineTime);
    // All four date and time edits share storeDates, which writes both the start and the deadline
    // on any change.
    for (QDateEdit* edit : {edtStartDate, edtEntryDeadlineDate})
        connect(edit, &QDateEdit::dateChanged, this, &TournamentPage::storeDates);
    for (QTimeEdit* edit : {edtStartTime, edtEntryDeadlineTime})
        connect(edit, &QTimeEdit::timeChanged, this, &TournamentPage::storeDates);
    return dates;
}

QWidget* TournamentPage::buildTimeOptions() {
    auto* box = new QGroupBox("Time Options", this);
    auto* form = new QFormLayout(box);
    cboRoundCategory = new QComboBox(box);
    cboRoundCategory->setObjectName("cboRoundCategory");
    // One entry per RoundCategories name. The combo's index selects which TimePerMatch slot the
    // spin below shows and edits.
    for (const char* category : RoundCategories)
        cboRoundCategory->addItem(category);
    edtTimePerMatch = NewSpin("edtTimePerMatch", 1, MaxMinutes, " min", box);
    edtRestPeriod = NewSpin("edtRestPeriod", 0, MaxMinutes, " min", box);
    form->addRow("Round", cboRoundCategory);
    form->addRow("Time per match", edtTimePerMatch);
    auto* rest = new QLabel("Default rest period between matches.  0 for no rest.", box);
    rest->setWordWrap(true);
    form->addRow(rest);
    form->addRow("Rest period", edtRestPeriod);

    // Changing the round only shows that round's time. showTimePerMatch raises loading_, so the
    // value it shows is not written back.
    connect(cboRoundCategory, &QComboBox::currentIndexChanged, this, &TournamentPage::showTimePerMatch);
    connect(edtTimePerMatch, &QSpinBox::valueChanged, this, &TournamentPage::timePerMatchChanged);
    connect(edtRestPeriod, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (!loading_)
            store(&Tournament::RestPeriod, static_cast<int32_t>(minutes));
    });
    return box;
}

// Binds a checkbox to a bool member of Tournament. The pair is kept in options_, so RefreshView
// can set every box from its field in one loop. Toggling a box stores the new value unless
// loading_ is raised.
QCheckBox* TournamentPage::addOption(QVBoxLayout* layout, const char* name, const QString& caption,
                                     bool Tournament::*field) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    layout->addWidget(box);
    options_.emplace_back(box, field);
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) {
        if (!loading_)
            store(field, on);
    });
    return box;
}

// Wraps a single field change in Apply, calling TournamentEditing::SetField with the edit prompts.
// The value is captured by reference and moved into SetField.
template <typename Value> void TournamentPage::store(Value Tournament::*field, Value value) {
    Apply([&](EditPrompts& edits) {
        TournamentEditing::SetField(tournament(), field, std::move(value), edits);
    });
}

QWidget* TournamentPage::buildSystemOptions() {
    auto* box = new QGroupBox("System Options", this);
    auto* layout = new QVBoxLayout(box);
    auto* form = new QFormLayout();
    edtAutoSaveInterval = NewSpin("edtAutoSaveInterval", 0, 1440, " min", box);
    edtUndoLevels = NewSpin("edtUndoLevels", 1, 25, "", box);
    edtServerPort = NewSpin("edtServerPort", 1, 65000, "", box);
    // Without group separators a port such as 8080 shows as 8080, not 8,080.
    edtServerPort->setGroupSeparatorShown(false);
    form->addRow("Auto Save Interval (0 for off)", edtAutoSaveInterval);
    form->addRow("Undo Levels", edtUndoLevels);
    form->addRow("KVT Server Port", edtServerPort);
    edtSharingPassphrase = new QLineEdit(box);
    edtSharingPassphrase->setObjectName("edtSharingPassphrase");
    // Password echo hides the typed text. The text itself is never stored; Set turns it into a
    // verifier.
    edtSharingPassphrase->setEchoMode(QLineEdit::Password);
    auto* setPassphrase = new QPushButton("Set", box);
    setPassphrase->setObjectName("btnSetSharingPassphrase");
    auto* removePassphrase = new QPushButton("Remove", box);
    removePassphrase->setObjectName("btnRemoveSharingPassphrase");
    auto* passphraseRow = new QHBoxLayout;
    passphraseRow->addWidget(edtSharingPassphrase, 1);
    passphraseRow->addWidget(setPassphrase);
    passphraseRow->addWidget(removePassphrase);
    form->addRow("Sharing passphrase", passphraseRow);
    lblSharing = new QLabel(box);
    lblSharing->setObjectName("lblSharing");
    lblSharing->setWordWrap(true);
    form->addRow(lblSharing);
    layout->addLayout(form);
    // Set does nothing while the field is empty. Sharing is removed only through Remove, which
    // passes an empty passphrase.
    connect(setPassphrase, &QPushButton::clicked, this, [this] {
        if (!edtSharingPassphrase->text().isEmpty())
            setSharingPassphrase(edtSharingPassphrase->text());
    });
    connect(removePassphrase, &QPushButton::clicked, this, [this] { setSharingPassphrase({}); });
    addOption(layout, "chkShowAutoRank", "Show auto rankings beside player names", &Tournament::ShowAutoRank);
    addOption(layout, "chkShowClub", "Show player club affiliation after player name", &Tournament::ShowClub);
    addOption(layout, "chkShowVenue", "Show venue for matches", &Tournament::ShowVenue);
    addOption(layout, "chkShowFullNames", "Show full player names", &Tournament::ShowFullNames);
    addOption(layout, "chkShowMatchTimesOnDraws", "Show match times on draws",
              &Tournament::ShowMatchTimesOnDraws);
    addOption(layout, "chkIncrementFilename", "Increament filename every save",
              &Tournament::IncrementFilename);
    layout->addStretch(1);

    connect(edtAutoSaveInterval, &QSpinBox::valueChanged, this, &TournamentPage::autoSaveIntervalChanged);
    connect(edtUndoLevels, &QSpinBox::valueChanged, this, [this](int levels) {
        if (!loading_)
            store(&Tournament::UndoLevels, static_cast<int32_t>(levels));
    });
    // Unlike the other fields, the port goes to the host on every change, whether or not loading_
    // is raised.
    connect(edtServerPort, &QSpinBox::valueChanged, this, [this](int port) { host().SetServerPort(port); });
    return box;
}

QWidget* TournamentPage::buildTemplates() {
    auto* box = new QGroupBox("Templates", this);
    auto* grid = new QGridLayout(box);
    edtDrawPlacementTemplate = new QLineEdit(box);
    edtDrawPlacementTemplate->setObjectName("edtDrawPlacementTemplate");
    auto* loadPlacement = new QPushButton("Load Draw Placement Template", box);
    loadPlacement->setObjectName("btnLoadDrawPlacementTemplate");
    auto* editPlacement = new QPushButton("Edit Draw Placement Temp&late...", box);
    editPlacement->setObjectName("btnEditDrawPlacementTemplate");
    edtDrawGenerateTemplate = new QLineEdit(box);
    edtDrawGenerateTemplate->setObjectName("edtDrawGenerateTemplate");
    auto* loadGenerate = new QPushButton("Load Draw Generate Template", box);
    loadGenerate->setObjectName("btnLoadDrawGenerateTemplate");
    auto* selectGenerate = new QPushButton("Template Selection...", box);
    selectGenerate->setObjectName("btnSelectDrawGenerateTemplate");
    cboWebTemplate = new QComboBox(box);
    cboWebTemplate->setObjectName("cboWebTemplate");
    grid->addWidget(new QLabel("Draw Placement Template", box), 0, 0);
    grid->addWidget(edtDrawPlacementTemplate, 0, 1);
    grid->addWidget(loadPlacement, 0, 2);
    grid->addWidget(editPlacement, 0, 3);
    grid->addWidget(new QLabel("Draw Generate Template", box), 1, 0);
    grid->addWidget(edtDrawGenerateTemplate, 1, 1);
    grid->addWidget(loadGenerate, 1, 2);
    grid->addWidget(selectGenerate, 2, 2);
    grid->addWidget(new QLabel("Web Template To Use", box), 3, 0);
    grid->addWidget(cboWebTemplate, 3, 1);
    grid->setColumnStretch(1, 1);

    typedFields().Add(edtDrawPlacementTemplate, [this](const QString& text) {
        store(&Tournament::DrawPlacementTemplate, text.toStdString());
    });
    typedFields().Add(edtDrawGenerateTemplate, [this](const QString& text) {
        store(&Tournament::DrawGenerateTemplate, text.toStdString());
    });
    // currentTextChanged also fires while RefreshView clears and refills the combo; loading_ keeps
    // those empty or passing names from reaching the tournament.
    connect(cboWebTemplate, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!loading_)
            store(&Tournament::WebTemplate, text.toStdString());
    });
    connect(loadPlacement, &QPushButton::clicked, this, &TournamentPage::loadPlacementTemplateClick);
    connect(editPlacement, &QPushButton::clicked, this, &TournamentPage::editPlacementTemplateClick);
    connect(loadGenerate, &QPushButton::clicked, this, &TournamentPage::loadGenerateTemplateClick);
    // The chosen template's path shows in the field; it is the tournament's until the file closes.
    connect(selectGenerate, &QPushButton::clicked, this, [this] {
        // RefreshView runs only when the selection dialog returns true, so that the field picks up
        // the new template path.
        if (host().Dialogs().SelectGenerateTemplate(tournament()))
            RefreshView();
    });
    return box;
}

// Collects the subfolder names under HTML in each application directory. Within a directory the
// names are sorted by name; a name found in several directories is listed once, at its first
// position.
QStringList TournamentPage::WebTemplateNames() {
    QStringList names;
    for (const auto& folder : ApplicationDirectories()) {
        const QDir html(QString::fromStdString((folder / "HTML").string()));
        for (const QString& name : html.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!names.contains(name))
                names << name;
    }
    return names;
}

void TournamentPage::RefreshView() {
    // Raised for the whole refill, so none of the setText, setValue, setDate or setChecked calls
    // below is stored back as an edit.
    loading_ = true;
    const Tournament& t = tournament();
    typedFields().Show(edtName, QString::fromStdString(t.Name));
    typedFields().Show(edtDescription, QString::fromStdString(t.Description));
    // The date edit and the time edit each show their part of one stored value; storeDates joins
    // them again.
    edtStartDate->setDate(ToQDate(t.StartDate));
    edtStartTime->setTime(ToQTime(t.StartDate));
    edtEntryDeadlineDate->setDate(ToQDate(t.EntryDeadline));
    edtEntryDeadlineTime->setTime(ToQTime(t.EntryDeadline));
    // Shows the time for whichever round the combo currently has; the combo itself is not reset.
    showTimePerMatch();
    edtRestPeriod->setValue(t.RestPeriod);
    // Integer division: 90000 ms show as 1 minute.
    edtAutoSaveInterval->setValue(t.AutoSaveInterval / MsPerMinute);
    edtUndoLevels->setValue(t.UndoLevels);
    for (const auto& [box, field] : options_)
        box->setChecked(t.*field);
    typedFields().Show(edtDrawPlacementTemplate, QString::fromStdString(t.DrawPlacementTemplate));
    typedFields().Show(edtDrawGenerateTemplate, QString::fromStdString(t.DrawGenerateTemplate));
    // Cleared and refilled on every refresh, so web template folders added since the last refresh
    // appear.
    cboWebTemplate->clear();
    QStringList names = WebTemplateNames();
    const QString chosen = QString::fromStdString(t.WebTemplate);
    // A set named by the file but not installed here still shows, so the choice is not lost.
    if (!chosen.isEmpty() && !names.contains(chosen))
        names.prepend(chosen);
    cboWebTemplate->addItems(names);
    cboWebTemplate->setCurrentText(chosen);
    showSharing();
    loading_ = false;
}

// Only the key derived from the passphrase is kept, in the tournament; the field is emptied at once.
void TournamentPage::setSharingPassphrase(const QString& passphrase) {
    // An empty passphrase gives an empty verifier, which showSharing reads as sharing turned off.
    const std::string verifier = passphrase.isEmpty()
                                     ? std::string()
                                     : SharingKey::FromPassphrase(passphrase.toStdString()).Verifier();
    edtSharingPassphrase->clear();
    store(&Tournament::SharingVerifier, verifier);
    // showSharing reads the tournament, so it runs after store in order to show the new state.
    showSharing();
}

void TournamentPage::showSharing() {
    lblSharing->setText(tournament().SharingVerifier.empty()
                            ? "No passphrase: only this machine may connect."
                            : "Other machines may connect with the passphrase set.");
}

void TournamentPage::storeDates() {
    if (loading_)
        return;
    // Each date is combined with its time through FromQt. Both values are stored on every change,
    // including the one that was not touched.
    store(&Tournament::StartDate, FromQt(edtStartDate->date(), edtStartTime->time()));
    store(&Tournament::EntryDeadline, FromQt(edtEntryDeadlineDate->date(), edtEntryDeadlineTime->time()));
}

void TournamentPage::showTimePerMatch() {
    // A combo with no current item (-1) reads round 0's time.
    const int category = std::max(0, cboRoundCategory->currentIndex());
    // The earlier flag is restored rather than cleared, because RefreshView calls this while
    // loading_ is already raised and lowers it only at its own end.
    const bool wasLoading = loading_;
    loading_ = true;
    edtTimePerMatch->setValue(tournament().TimePerMatch[static_cast<size_t>(category)]);
    loading_ = wasLoading;
}

void TournamentPage::timePerMatchChanged(int minutes) {
    if (loading_)
        return;
    // The same -1-to-0 rule applies, so the minutes go to the round the spin was showing.
    const auto category = static_cast<size_t>(std::max(0, cboRoundCategory->currentIndex()));
    Apply([&](EditPrompts& edits) {
        TournamentEditing::SetTimePerMatch(tournament(), category, minutes, edits);
    });
}

// Minutes are turned into milliseconds before storing: 10 minutes are stored as 600000.
void TournamentPage::autoSaveIntervalChanged(int minutes) {
    // The window restarts its auto-save timer from the notice.
    if (!loading_)
        store(&Tournament::AutoSaveInterval, static_cast<int32_t>(minutes * MsPerMinute));
}

// Reports success in a message. If loading throws, the exception's text is shown in its place.
void TournamentPage::loadPlacementTemplateClick() {
    try {
        LoadPlacementTemplate(tournament());
        host().Dialogs().ShowMessage("The draw placement template was loaded.");
    } catch (const std::exception& failure) {
        host().Dialogs().ShowMessage(failure.what());
    }
}

// The editor works on files; what it saved reaches the draws once the tournament's layout is reloaded.
void TournamentPage::editPlacementTemplateClick() {
    // The template is reloaded after the editor closes, whatever the editor did. Only a failure is
    // reported; a successful reload shows no message.
    host().Dialogs().EditDrawPlacementTemplate(tournament());
    try {
        LoadPlacementTemplate(tournament());
    } catch (const std::exception& failure) {
        host().Dialogs().ShowMessage(failure.what());
    }
}

void TournamentPage::loadGenerateTemplateClick() {
    try {
        // Works like the placement load: a success message, or the text of the exception that was
        // thrown.
        LoadGenerateTemplate(tournament());
        host().Dialogs().ShowMessage("The draw generation template was loaded.");
    } catch (const std::exception& failure) {
        host().Dialogs().ShowMessage(failure.what());
    }
}

} // namespace mw
