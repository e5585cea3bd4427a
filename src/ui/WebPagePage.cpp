/*
 * Builds the Web Page tab's widgets in two columns and keeps them in step with the tournament's
 * web publishing fields. The constructor puts the FTP, Local and Web Page boxes on the left and
 * the checkable report list, the two publish buttons and the read-only log on the right, then
 * calls RefreshView to fill them. Each edit is written back through the templated store, which
 * passes the value to TournamentEditing::SetField inside Apply. RefreshView holds loading_ true
 * for its whole run, and the write-back handlers that test loading_ do nothing while the widgets
 * are being filled.
 */
#include "ui/WebPagePage.h"

#include "commands/TournamentEditing.h"
#include "model/Tournament.h"
#include "publishing/Reports.h"
#include "session/TournamentSession.h"
#include "ui/PageHost.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace mw {

namespace {

// The interval is kept in milliseconds and typed in minutes.
constexpr int32_t MsPerMinute = 60000;

// The object name is set so the field can be found by name later, as the page's own members and
// lookups by object name do.
QLineEdit* newLine(const char* name, QWidget* parent) {
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

// Same as newLine, for a captioned check box; the caption is the visible text and the object name
// is the lookup key.
QCheckBox* newCheck(const char* name, const QString& caption, QWidget* parent) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace

// The left column gets stretch at its end so the three boxes stay at the top, and both columns get
// stretch factor 1, so they share the width equally.
WebPagePage::WebPagePage(PageHost& host, QWidget* parent) : PageBase(host, parent) {
    setObjectName("frmWebPage");
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    left->addWidget(newFtpBox());
    left->addWidget(newLocalBox());
    left->addWidget(newContentBox());
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout();
    lstReports = new QListWidget(this);
    lstReports->setObjectName("lstReports");
    // One item per entry of Reports(), in that order. The row index is what gets stored in
    // WebReports, so reordering Reports() would change which reports a saved tournament ticks.
    for (const ReportInfo& report : Reports()) {
        auto* item = new QListWidgetItem(QString::fromUtf8(report.WebCaption), lstReports);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    right->addWidget(new QLabel("Reports to show on web page", this));
    right->addWidget(lstReports, 1);
    auto* buttons = new QHBoxLayout();
    btnSendNow = NewButton("btnSendNow", "Send Now", this);
    btnSendNow->setToolTip("Write the web site and upload it to the FTP server now");
    btnUpdateNow = NewButton("btnUpdateNow", "Update Now", this);
    btnUpdateNow->setToolTip("Write the web site into the local directory now");
    buttons->addWidget(btnSendNow);
    buttons->addWidget(btnUpdateNow);
    buttons->addStretch(1);
    right->addLayout(buttons);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName("memLog");
    memLog->setReadOnly(true);
    right->addWidget(new QLabel("Log", this));
    right->addWidget(memLog, 1);
    columns->addLayout(right, 1);

    // itemChanged also fires when RefreshView sets check states, which is why storeReports returns
    // early while loading_ is set.
    connect(lstReports, &QListWidget::itemChanged, this, [this] { storeReports(); });
    connect(btnSendNow, &QPushButton::clicked, this, [this] { sendNow(); });
    connect(btnUpdateNow, &QPushButton::clicked, this, [this] { updateNow(); });
    // The widgets are built empty and unchecked, so this first refresh is what shows the
    // tournament's stored values.
    RefreshView();
}

QWidget* WebPagePage::newFtpBox() {
    auto* box = new QGroupBox("FTP", this);
    auto* form = new QFormLayout(box);
    edtFTPAddress = newLine("edtFTPAddress", box);
    // The port is limited to 1 through 99999.
    edtFTPPort = NewSpin("edtFTPPort", 1, 99999, {}, box);
    edtUsername = newLine("edtUsername", box);
    edtPassword = newLine("edtPassword", box);
    edtPassword->setEchoMode(QLineEdit::Password);
    chkPassive = newCheck("chkPassive", "Passive Mode", box);
    edtFTPDirectory = newLine("edtFTPDirectory", box);
    chkDeleteOldFiles =
        newCheck("chkDeleteOldFiles", "Delete old web page files for this ftp location.", box);
    form->addRow("FTP Address", edtFTPAddress);
    form->addRow("FTP Port", edtFTPPort);
    form->addRow("Username", edtUsername);
    form->addRow("Password", edtPassword);
    form->addRow(QString(), chkPassive);
    form->addRow("FTP Directory", edtFTPDirectory);
    form->addRow(QString(), chkDeleteOldFiles);

    // Each text field hands its store callback to typedFields() and does not test loading_ itself.
    // The spin box and check boxes below are connected directly, so each of them checks loading_
    // before storing.
    const auto text = [this](QLineEdit* line, std::string Tournament::*field) {
        typedFields().Add(line, [this, field](const QString& value) { store(field, value.toStdString()); });
    };
    text(edtFTPAddress, &Tournament::FTPAddress);
    text(edtUsername, &Tournament::FTPUsername);
    text(edtPassword, &Tournament::FTPPassword);
    text(edtFTPDirectory, &Tournament::FTPDirectory);
    connect(edtFTPPort, &QSpinBox::valueChanged, this, [this](int port) {
        // The int from the signal is cast to int32_t because store deduces Value from both its
        // arguments, and they must agree with the type of FTPPort.
        if (!loading_)
            store(&Tournament::FTPPort, static_cast<int32_t>(port));
    });
    connect(chkPassive, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            store(&Tournament::FTPPassive, on);
    });
    connect(chkDeleteOldFiles, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_)
            store(&Tournament::WebDeleteOldFiles, on);
    });
    return box;
}

QWidget* WebPagePage::newLocalBox() {
    auto* box = new QGroupBox("Local", this);
    auto* form = new QFormLayout(box);
    edtLocalDirectory = newLine("edtLocalDirectory", box);
    btnBrowse = NewButton("btnBrowse", "...", box);
    auto* folder = new QHBoxLayout();
    folder->addWidget(edtLocalDirectory, 1);
    folder->addWidget(btnBrowse);
    form->addRow(new QLabel("Default local directory to save HTML auto update files", box));
    form->addRow(folder);
    // The interval is typed in whole minutes from 0 to 1440, and the label says that 0 turns auto
    // updates off.
    edtUpdateInterval = NewSpin("edtUpdateInterval", 0, 1440, " min", box);
    form->addRow("Auto Update Interval (0 for off no updates FTP or local)", edtUpdateInterval);

    typedFields().Add(edtLocalDirectory, [this](const QString& value) {
        store(&Tournament::WebSaveDirectory, value.toStdString());
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { browse(); });
    connect(edtUpdateInterval, &QSpinBox::valueChanged, this, [this](int minutes) {
        // Minutes become milliseconds before they are stored, for example 15 minutes stores 900000
        // and the top value of 1440 stores 86400000, which still fits in int32_t.
        if (!loading_)
            store(&Tournament::WebUpdateInterval, static_cast<int32_t>(minutes * MsPerMinute));
    });
    return box;
}

QWidget* WebPagePage::newContentBox() {
    auto* box = new QGroupBox("Web Page", this);
    auto* rows = new QVBoxLayout(box);
    chkRegistration = newCheck("chkRegistration", "Online registration displayed on web page", box);
    chkCosts = newCheck("chkCosts", "Costs displayed on web page", box);
    chkVenues = newCheck("chkVenues", "Venues displayed on web page", box);
    chkDraws = newCheck("chkDraws", "Draws displayed on web page", box);
    // Each check box is paired with the bool member it controls, so a single loop can lay out and
    // connect all four.
    const std::pair<QCheckBox*, bool Tournament::*> shows[] = {
        {chkRegistration, &Tournament::WebShowOnlineRegistration},
        {chkCosts, &Tournament::WebShowCosts},
        {chkVenues, &Tournament::WebShowVenues},
        {chkDraws, &Tournament::WebShowDraws},
    };
    for (const auto& [check, field] : shows) {
        rows->addWidget(check);
        // The init-capture copies the member pointer into each lambda, so each box writes only its
        // own field.
        connect(check, &QCheckBox::toggled, this, [this, field = field](bool on) {
            if (!loading_)
                store(field, on);
        });
    }
    edtRegistrationEmail = newLine("edtRegistrationEmail", box);
    rows->addWidget(new QLabel("Email address where registrations are to be sent", box));
    rows->addWidget(edtRegistrationEmail);
    typedFields().Add(edtRegistrationEmail, [this](const QString& value) {
        store(&Tournament::RegistrationEmail, value.toStdString());
    });
    return box;
}

// Value is deduced from both the member pointer and the value, so callers must pass exactly the
// field's type. The lambda is handed to Apply, which gives it the EditPrompts that SetField
// receives.
template <typename Value> void WebPagePage::store(Value Tournament::*field, Value value) {
    Apply([&](EditPrompts& edits) {
        TournamentEditing::SetField(tournament(), field, std::move(value), edits);
    });
}

// Stores the indexes of the ticked rows in row order. For example, ticking rows 0 and 3 stores {0,
// 3}, and ticking none stores an empty list.
void WebPagePage::storeReports() {
    if (loading_)
        return;
    std::vector<int32_t> ticked;
    for (int row = 0; row < lstReports->count(); ++row) {
        if (lstReports->item(row)->checkState() == Qt::Checked)
            ticked.push_back(row);
    }
    store(&Tournament::WebReports, std::move(ticked));
}

void WebPagePage::RefreshView() {
    // The rollback sets loading_ to true and restores its old value when the function returns, so
    // the value and check-state signals raised below are not written back as edits.
    const QScopedValueRollback quiet(loading_, true);
    const Tournament& t = tournament();
    typedFields().Show(edtFTPAddress, QString::fromStdString(t.FTPAddress));
    edtFTPPort->setValue(t.FTPPort);
    typedFields().Show(edtUsername, QString::fromStdString(t.FTPUsername));
    typedFields().Show(edtPassword, QString::fromStdString(t.FTPPassword));
    chkPassive->setChecked(t.FTPPassive);
    typedFields().Show(edtFTPDirectory, QString::fromStdString(t.FTPDirectory));
    chkDeleteOldFiles->setChecked(t.WebDeleteOldFiles);
    typedFields().Show(edtLocalDirectory, QString::fromStdString(t.WebSaveDirectory));
    // Integer division rounds down to whole minutes, so a stored 90000 shows as 1 minute.
    edtUpdateInterval->setValue(t.WebUpdateInterval / MsPerMinute);
    chkRegistration->setChecked(t.WebShowOnlineRegistration);
    chkCosts->setChecked(t.WebShowCosts);
    chkVenues->setChecked(t.WebShowVenues);
    chkDraws->setChecked(t.WebShowDraws);
    typedFields().Show(edtRegistrationEmail, QString::fromStdString(t.RegistrationEmail));
    // A row is ticked when its index appears anywhere in WebReports, and an index past the last
    // row ticks nothing.
    for (int row = 0; row < lstReports->count(); ++row) {
        const bool ticked = std::find(t.WebReports.begin(), t.WebReports.end(), row) != t.WebReports.end();
        lstReports->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Each message goes on its own line at the end of the read-only log.
void WebPagePage::LogLine(const std::string& line) {
    memLog->appendPlainText(QString::fromStdString(line));
}

// Opens the folder chooser at the current save directory. A chosen folder is shown in the field
// first and then stored.
void WebPagePage::browse() {
    const auto folder = host().Dialogs().ChooseDirectory(tournament().WebSaveDirectory);
    // A cancelled dialog returns no folder, and neither the field nor the tournament changes.
    if (!folder)
        return;
    typedFields().Show(edtLocalDirectory, QString::fromStdString(*folder));
    store(&Tournament::WebSaveDirectory, *folder);
}

// Hands the whole upload to the session, with no folder or password check on this page.
void WebPagePage::sendNow() {
    host().Session().UploadSite();
}

// Without a local directory yet, it is asked for first, as the browse button does.
void WebPagePage::updateNow() {
    // With no directory set, the folder chooser is shown first.
    if (tournament().WebSaveDirectory.empty())
        browse();
    // The directory is read again after browse, because browse may have just stored one.
    const std::string folder = tournament().WebSaveDirectory;
    // Stops when the folder is still empty, meaning the chooser was cancelled, or when
    // CheckPassword() returns false. The folder test comes first, so no password is asked for
    // after a cancel.
    if (folder.empty() || !CheckPassword())
        return;
    host().Session().PublishSite(folder);
}

} // namespace mw
