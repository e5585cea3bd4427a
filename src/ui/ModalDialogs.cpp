/*
 * Implements the window's dialog interface with Qt. Each request except ShowProgress takes its
 * parent from owner(), so a question asked while another dialog is open sits above that dialog.
 * Most methods build a modal Qt dialog on the stack, run exec() and turn the outcome into the
 * interface's types: an empty optional, false or nullptr for a cancel, and std::string instead of
 * QString. The message boxes built here are set to plain text, so tournament names are shown
 * exactly as written. Several larger dialogs are also handed *this, the same interface, alongside
 * the model objects they edit.
 */
#include "ui/ModalDialogs.h"

#include "commands/PlayerRegistration.h"
#include "generation/GenerateTemplateLibrary.h"
#include "model/ApplicationDirectory.h"
#include "model/Security.h"
#include "ui/ConnectDialog.h"
#include "ui/CopyDrawsDialog.h"
#include "ui/CostWizardDialog.h"
#include "ui/DrawPlacementTemplateDialog.h"
#include "ui/EmailPlayerDialog.h"
#include "ui/LoadErrorDialog.h"
#include "ui/MatchResultDialog.h"
#include "ui/MessageCheckDialog.h"
#include "ui/PageWidgets.h"
#include "ui/PasswordDialog.h"
#include "ui/PlayerCsvImportDialog.h"
#include "ui/PlayerImportWizardDialog.h"
#include "ui/ProgressDialog.h"
#include "ui/SecurityDialog.h"
#include "ui/SeedingDialog.h"
#include "ui/TemplateSelectorDialog.h"
#include "ui/UserGuide.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace mw {

namespace {

// Window caption of every message box built here except the About box, which has a caption of its
// own.
const QString AppTitle = "Matchwright";
// Filter shared by ChooseFileToOpen and ChooseFileToSave; the save dialog also appends its
// extension to a name typed without one.
const QString FileFilter = "Matchwright (*.kvt)";

// Returns the standard button that closed the box, with Yes as the Enter default and escape as the
// Escape answer. A box closed with no button clicked gives NoButton, so AskYesNo reads it as No
// and AskYesNoCancel reads it as Cancel.
QMessageBox::StandardButton askBox(QWidget* parent, const std::string& question,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape) {
    QMessageBox box(QMessageBox::Question, AppTitle, QString::fromStdString(question), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(escape);
    box.exec();
    return box.standardButton(box.clickedButton());
}

// The extension of the filter's first pattern ("Images (*.png *.bmp)" gives "png"), which a name typed
// without one gets.
QString defaultSuffixOf(const QString& filter) {
    // Static, so the pattern is compiled once. match() finds only the first pattern: "Text
    // (*.txt);;CSV (*.csv)" gives "txt". "All files (*)" has no "*.", so the result is empty and
    // no suffix is added.
    static const QRegularExpression pattern(R"(\*\.(\w+))");
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The static QFileDialog helpers return an empty string on cancel, which becomes nullopt here.
// Every chooser below passes its result through this function.
std::optional<std::string> chosen(const QString& file) {
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

} // namespace

QWidget* ModalDialogs::owner() const {
    // A question asked from inside a dialog (the security dialog's refusal) must sit over that dialog.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent_;
}

std::optional<std::string> ModalDialogs::AskPassword(const std::string& caption, const std::string& prompt) {
    return PasswordDialog::Ask(owner(), caption, prompt);
}

// Enter answers Yes and Escape answers No; any other way of closing the box also counts as No.
bool ModalDialogs::AskYesNo(const std::string& question) {
    return askBox(owner(), question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void ModalDialogs::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::Information, AppTitle, QString::fromStdString(text), QMessageBox::Ok,
                    owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Escape answers Cancel. Any other result, including a box closed without a button, also falls to
// Cancel, so only an explicit Yes or No gets through.
WindowDialogs::Answer ModalDialogs::AskYesNoCancel(const std::string& question) {
    switch (askBox(owner(), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// Worked example: buttons {"Replace", "Keep", "Cancel"} put "Replace" on Enter and "Cancel" on
// Escape, and a click on "Keep" returns 1. An empty list returns 0 without showing anything, so 0
// then is no valid index.
size_t ModalDialogs::AskChoice(const std::string& question, const std::vector<std::string>& buttons) {
    QMessageBox box(QMessageBox::Question, AppTitle, QString::fromStdString(question), QMessageBox::NoButton,
                    owner());
    box.setTextFormat(Qt::PlainText);
    std::vector<QPushButton*> added;
    for (const std::string& caption : buttons)
        added.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::ActionRole));
    if (added.empty())
        return 0;
    // The first caption is the default and the last is the escape, so callers list the safe choice
    // last.
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.exec();
    // If the clicked button is not one of ours (the box was closed another way), the result is the
    // last index, which is the escape choice.
    const auto chosen = std::find(added.begin(), added.end(), box.clickedButton());
    return chosen == added.end() ? added.size() - 1 : static_cast<size_t>(chosen - added.begin());
}

std::optional<std::string> ModalDialogs::ChooseFileToOpen(const std::string& current) {
    // current is the starting file or folder. Only the FileFilter extension is listed.
    return chosen(QFileDialog::getOpenFileName(owner(), "Open", QString::fromStdString(current), FileFilter));
}

std::optional<std::string> ModalDialogs::ChooseDirectory(const std::string& current) {
    // The caption is fixed, whatever folder the caller needs.
    return chosen(QFileDialog::getExistingDirectory(owner(), "Save Tournament To HTML",
                                                    QString::fromStdString(current)));
}

std::optional<std::string> ModalDialogs::ChooseFileToSave(const std::string& current) {
    // Built as an object, not through the static helper, so the default suffix and save mode can
    // be set: typing "club" saves "club.kvt".
    QFileDialog dialog(owner(), "Save As", QString(), FileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("kvt");
    // Overwriting asks first: QFileDialog confirms unless DontConfirmOverwrite is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!current.empty())
        dialog.selectFile(QString::fromStdString(current));
    // selectedFiles() is read only after acceptance. An accepted dialog with no selection still
    // returns nullopt instead of indexing an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().constFirst());
}

std::optional<std::string> ModalDialogs::ChooseFileOfTypeToOpen(const std::string& caption,
                                                                const std::string& filter,
                                                                const std::vector<std::string>& folders) {
    // The first folder is the start directory. Every folder is also added to the sidebar after the
    // platform's own places; with no folders, Qt picks the start.
    QFileDialog dialog(owner(), QString::fromStdString(caption),
                       folders.empty() ? QString() : QString::fromStdString(folders.front()),
                       QString::fromStdString(filter));
    // Only one file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const std::string& folder : folders)
        places << QUrl::fromLocalFile(QString::fromStdString(folder));
    dialog.setSidebarUrls(places);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().constFirst());
}

std::optional<std::string> ModalDialogs::ChooseFileOfTypeToSave(const std::string& caption,
                                                                const std::string& filter,
                                                                const std::string& current) {
    const QString filters = QString::fromStdString(filter);
    QFileDialog dialog(owner(), QString::fromStdString(caption), QString(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Takes the extension from the first pattern of the caller's filter, so the suffix depends on
    // filter order.
    dialog.setDefaultSuffix(defaultSuffixOf(filters));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QString start = QString::fromStdString(current);
    // A current path ending in '/' is a folder to open in with no name filled in: "/exports/".
    // Otherwise it is a file name to preselect: "/exports/draw.pdf". An empty path leaves Qt's
    // default location.
    if (start.endsWith('/'))
        dialog.setDirectory(start);
    else if (!start.isEmpty())
        dialog.selectFile(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().constFirst());
}

void ModalDialogs::ShowLoadErrors(const std::vector<std::string>& errors, const std::string& note) {
    LoadErrorDialog dialog(errors, note, owner());
    dialog.exec();
}

bool ModalDialogs::AskWithCheck(const std::string& question, bool& dontShowAgain) {
    return MessageCheckDialog::Ask(owner(), question, dontShowAgain);
}

void ModalDialogs::WarnWithCheck(const std::string& text, bool& dontShowAgain) {
    MessageCheckDialog::Warn(owner(), text, dontShowAgain);
}

bool ModalDialogs::RankTeams(Event& event) {
    SeedingDialog dialog(event, owner());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int32_t> ModalDialogs::AskNumber(const std::string& caption, const std::string& question,
                                               int32_t initial) {
    bool ok = false;
    // The number is limited to 0..99999 in steps of 1. ok stays false on Cancel, which gives
    // nullopt.
    const int number = QInputDialog::getInt(owner(), QString::fromStdString(caption),
                                            QString::fromStdString(question), initial, 0, 99999, 1, &ok);
    return ok ? std::optional<int32_t>(number) : std::nullopt;
}

std::optional<std::string> ModalDialogs::AskText(const std::string& caption, const std::string& question,
                                                 const std::string& initial) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner(), QString::fromStdString(caption), QString::fromStdString(question),
                              QLineEdit::Normal, QString::fromStdString(initial), &ok);
    // The single-line answer is trimmed: " Court 3 " gives "Court 3". An accepted empty field
    // returns an empty string, not nullopt.
    return ok ? std::optional<std::string>(text.trimmed().toStdString()) : std::nullopt;
}

std::optional<std::string> ModalDialogs::AskLongText(const std::string& caption, const std::string& question,
                                                     const std::string& initial) {
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(owner(), QString::fromStdString(caption),
                                                        QString::fromStdString(question),
                                                        QString::fromStdString(initial), &ok);
    // Multi-line text is returned untrimmed, so indentation and blank lines survive.
    return ok ? std::optional<std::string>(text.toStdString()) : std::nullopt;
}

bool ModalDialogs::SelectGenerateTemplate(Tournament& tournament) {
    // The library is built afresh on every call from the user data directory and the application
    // directories.
    const GenerateTemplateLibrary library(UserDataDirectory(), ApplicationDirectories());
    TemplateSelectorDialog dialog(library, tournament, *this, owner());
    return dialog.exec() == QDialog::Accepted;
}

void ModalDialogs::EditDrawPlacementTemplate(Tournament& tournament) {
    DrawPlacementTemplateDialog dialog(tournament, *this, owner());
    dialog.exec();
}

std::optional<int32_t>
ModalDialogs::ChooseEventToCopy(const std::vector<std::pair<int32_t, std::string>>& events) {
    return CopyDrawsDialog::Choose(owner(), events);
}

std::optional<DateTime> ModalDialogs::AskDateTime(const std::string& caption, const std::string& question,
                                                  DateTime initial) {
    // Widgets and layouts are parented to the stack dialog and deleted with it at return. The date
    // and time are therefore read before the function leaves.
    QDialog dialog(owner());
    dialog.setWindowTitle(QString::fromStdString(caption));
    auto* rows = new QVBoxLayout(&dialog);
    auto* text = new QLabel(QString::fromStdString(question), &dialog);
    text->setWordWrap(true);
    rows->addWidget(text);
    auto* date = NewDate("dtpDate", &dialog);
    auto* time = NewTime("dtpTime", &dialog);
    date->setDate(ToQDate(initial));
    time->setTime(ToQTime(initial));
    auto* fields = new QHBoxLayout();
    // Stretch 1 gives the date field the spare width, while the time field keeps its natural size.
    fields->addWidget(date, 1);
    fields->addWidget(time);
    rows->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    rows->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Date and time are combined only on OK; Cancel or closing the dialog gives nullopt.
    return FromQt(date->date(), time->time());
}

std::optional<MatchResult> ModalDialogs::EnterMatchResult(const Event& event, const Match& match) {
    return MatchResultDialog::Enter(owner(), event, match);
}

bool ModalDialogs::RunCostWizard(CostEditing::CostWizard& wizard) {
    CostWizardDialog dialog(wizard, owner());
    return dialog.exec() == QDialog::Accepted;
}

// order is written only when the dialog is accepted. On cancel the caller's value is left as it
// was and false is returned.
bool ModalDialogs::ConfirmPlayerCsvImport(const PlayerCsvFile::Contents& contents, DateOrder& order) {
    PlayerCsvImportDialog dialog(contents, order, owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    order = dialog.Order();
    return true;
}

// Ownership of the registration passes to the caller only on acceptance; a cancelled wizard yields
// nullptr.
std::unique_ptr<PlayerRegistration> ModalDialogs::TakePlayerRegistration(Tournament& tournament) {
    PlayerImportWizardDialog dialog(tournament, *this, owner());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeRegistration();
}

void ModalDialogs::EmailPlayers(const Tournament& tournament, int32_t playerID) {
    EmailPlayerDialog dialog(tournament, playerID, *this, owner());
    dialog.exec();
}

std::optional<ConnectTarget> ModalDialogs::AskConnectTarget() {
    return ConnectDialog::Ask(*this, owner());
}

// ApplyTo runs only after acceptance. A cancelled dialog returns false without calling it.
bool ModalDialogs::EditSecurity(Security& security) {
    SecurityDialog dialog(security, *this, owner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.ApplyTo(security);
    return true;
}

void ModalDialogs::ShowAbout(const std::string& versionText) {
    // A plain-text box with no standard icon; the application window icon is drawn at 64x64 only
    // when one has been set.
    QMessageBox box(QMessageBox::NoIcon, "About Matchwright",
                    "Matchwright " + QString::fromStdString(versionText) +
                        "\n\nRuns racquet-sport tournaments: entries, draws, court scheduling, check-in and "
                        "results.",
                    QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    if (const QIcon icon = QApplication::windowIcon(); !icon.isNull())
        box.setIconPixmap(icon.pixmap(64, 64));
    box.exec();
}

void ModalDialogs::OpenHelp(const std::string& topic) {
    // A guide that fails to open is reported in a message box instead of failing silently.
    if (!UserGuide::Open(topic))
        ShowMessage("The user guide could not be opened.");
}

// The dialog is parented to the main window, not owner(), and returned to the caller, who owns it.
// It stays open until the returned object is destroyed.
std::unique_ptr<Progress> ModalDialogs::ShowProgress(const std::string& caption, int steps, bool showCancel) {
    auto progress =
        std::make_unique<ProgressDialog>(parent_, showCancel, steps, QString::fromStdString(caption));
    // Shown without a nested event loop, but the main window takes no input until the operation ends.
    progress->setWindowModality(Qt::WindowModal);
    // Shown, raised and activated before returning, so it is in front when the caller's work
    // begins.
    progress->show();
    progress->raise();
    progress->activateWindow();
    progress->ProcessEvents();
    return progress;
}

} // namespace mw
