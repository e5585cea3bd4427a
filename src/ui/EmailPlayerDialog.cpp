/*
 * Builds a two-column mail window: message, SMTP server, port and attachments on the left, and a
 * checkable list of players with Send and Close on the right. The constructor lays out and wires
 * the widgets, ticks players with fillPlayers, then loads the saved server, sender and port with
 * readSettings. QDialog's accept and reject both end in done, which saves those three values back.
 * send collects the ticked rows and matches them by the player ID stored in each row against a
 * fresh MailRecipients list. It then checks the server, builds a MailContent, hands everything to
 * SendPlayerMail, and reports either the number sent or the Error text.
 */
#include "ui/EmailPlayerDialog.h"

#include "model/Error.h"
#include "model/Tournament.h"
#include "publishing/PlayerMail.h"
#include "ui/PageBase.h"
#include "ui/PageWidgets.h"
#include "ui/WindowDialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace mw {

namespace {

// The one page name used by both readSettings and writeSettings, so the three keys read on opening
// are the same ones written on closing.
constexpr const char* SettingsPage = "EmailPlayer";

} // namespace

EmailPlayerDialog::EmailPlayerDialog(const Tournament& tournament, int32_t playerID, WindowDialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent), tournament_(tournament), dialogs_(dialogs) {
    setObjectName("frmEmailPlayer");
    setWindowTitle("Email Player(s)");
    resize(900, 620);
    auto* layout = new QHBoxLayout(this);

    auto* message = new QFormLayout;
    edtSMTPServer = new QLineEdit(this);
    edtSMTPServer->setObjectName("edtSMTPServer");
    // The port box allows 1 to 65535 and starts at SmtpServer's default port; readSettings may
    // later replace it with a saved value.
    spnPort = NewSpin("spnPort", 1, 65535, "", this);
    spnPort->setValue(SmtpServer{}.Port);
    spnPort->setToolTip("25 for most servers; 587 for a server that takes mail from programs");
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(edtSMTPServer, 1);
    serverRow->addWidget(BuddyLabel("P&ort", spnPort, this));
    serverRow->addWidget(spnPort);
    message->addRow(BuddyLabel("SMTP Ser&ver", edtSMTPServer, this), serverRow);
    edtFrom = new QLineEdit(this);
    edtFrom->setObjectName("edtFrom");
    message->addRow(BuddyLabel("F&rom", edtFrom, this), edtFrom);
    edtSubject = new QLineEdit(this);
    edtSubject->setObjectName("edtSubject");
    message->addRow(BuddyLabel("S&ubject", edtSubject, this), edtSubject);
    memBody = new QPlainTextEdit(this);
    memBody->setObjectName("memBody");
    message->addRow(BuddyLabel("Email &Body", memBody, this));
    message->addRow(memBody);
    lstAttachments = new QListWidget(this);
    lstAttachments->setObjectName("lstAttachments");
    message->addRow(BuddyLabel("&Attachments", lstAttachments, this));
    message->addRow(lstAttachments);
    auto* attachmentButtons = new QHBoxLayout;
    QPushButton* btnAdd = NewButton("btnAddAttachment", "A&dd Attachment", this);
    QPushButton* btnRemove = NewButton("btnRemoveAttachment", "R&emove Attachment", this);
    attachmentButtons->addWidget(btnAdd);
    attachmentButtons->addWidget(btnRemove);
    attachmentButtons->addStretch(1);
    message->addRow(attachmentButtons);
    layout->addLayout(message, 3);

    auto* players = new QVBoxLayout;
    lstSendTo = new QListWidget(this);
    lstSendTo->setObjectName("lstSendTo");
    auto* sendToCaption = BuddyLabel(
        "Send To (Only players with email address entered will be displayed in this list)", lstSendTo, this);
    sendToCaption->setWordWrap(true);
    players->addWidget(sendToCaption);
    players->addWidget(lstSendTo, 1);
    auto* tickButtons = new QHBoxLayout;
    QPushButton* btnSelectAll = NewButton("btnSelectAll", "Se&lect All Players", this);
    QPushButton* btnUnselectAll = NewButton("btnUnselectAll", "U&nselect All Players", this);
    tickButtons->addWidget(btnSelectAll);
    tickButtons->addWidget(btnUnselectAll);
    players->addLayout(tickButtons);
    auto* closeButtons = new QHBoxLayout;
    btnSend = NewButton("btnSend", "&Send", this);
    QPushButton* btnClose = NewButton("btnClose", "&Close", this);
    closeButtons->addStretch(1);
    closeButtons->addWidget(btnSend);
    closeButtons->addWidget(btnClose);
    players->addLayout(closeButtons);
    layout->addLayout(players, 2);

    connect(btnAdd, &QPushButton::clicked, this, [this] { addAttachment(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { removeAttachment(); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(btnUnselectAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(btnSend, &QPushButton::clicked, this, [this] { send(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The players are listed and ticked first; readSettings then fills the empty server and sender
    // fields and may override the default port.
    fillPlayers(playerID);
    readSettings();
}

// Every way of closing (Close, Escape, the title bar) passes through here, so the settings are
// saved even when nothing was sent.
void EmailPlayerDialog::done(int result) {
    writeSettings();
    QDialog::done(result);
}

// Each row keeps its recipient's PlayerID under Qt::UserRole so send can match it back. For
// example, playerID 0 ticks every row, while playerID 12 ticks only the row whose recipient has
// PlayerID 12.
void EmailPlayerDialog::fillPlayers(int32_t playerID) {
    for (const MailRecipient& recipient : MailRecipients(tournament_)) {
        auto* item = new QListWidgetItem(QString::fromStdString(recipient.Name), lstSendTo);
        item->setData(Qt::UserRole, recipient.PlayerID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(playerID == 0 || playerID == recipient.PlayerID ? Qt::Checked : Qt::Unchecked);
    }
}

void EmailPlayerDialog::tickAll(bool ticked) {
    for (int row = 0; row < lstSendTo->count(); ++row)
        lstSendTo->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// When no file comes back, nothing is added; nothing stops the same path from being listed twice.
void EmailPlayerDialog::addAttachment() {
    const auto file = dialogs_.ChooseFileOfTypeToOpen("Add Attachment", "All files (*)", {});
    if (file)
        lstAttachments->addItem(QString::fromStdString(*file));
}

void EmailPlayerDialog::removeAttachment() {
    // With no current item, currentItem gives null and deleting null does nothing.
    delete lstAttachments->currentItem();
}

void EmailPlayerDialog::send() {
    std::vector<MailRecipient> recipients;
    // The recipients are read again rather than kept from fillPlayers, so a ticked row whose
    // player is no longer among them is skipped.
    const std::vector<MailRecipient> all = MailRecipients(tournament_);
    for (int row = 0; row < lstSendTo->count(); ++row) {
        const QListWidgetItem* item = lstSendTo->item(row);
        const int32_t playerID = item->data(Qt::UserRole).toInt();
        const auto found = std::find_if(all.begin(), all.end(),
                                        [&](const MailRecipient& r) { return r.PlayerID == playerID; });
        if (item->checkState() == Qt::Checked && found != all.end())
            recipients.push_back(*found);
    }
    // When no row is ticked, the send stops before the server text is even looked at.
    if (recipients.empty()) {
        dialogs_.ShowMessage("Please select at least one player to send this email too");
        return;
    }
    // The server text is trimmed; if ParseSmtpServer returns an empty optional, the user is asked
    // for the server.
    const auto server = ParseSmtpServer(edtSMTPServer->text().trimmed().toStdString());
    if (!server) {
        dialogs_.ShowMessage("Please enter the name of the SMTP server that sends the mail.");
        return;
    }
    MailContent content;
    content.From = edtFrom->text().trimmed().toStdString();
    content.Subject = edtSubject->text().toStdString();
    content.Body = memBody->toPlainText().toStdString();
    for (int row = 0; row < lstAttachments->count(); ++row)
        content.Attachments.push_back(lstAttachments->item(row)->text().toStdString());
    // For example, with a bare host name and 587 in the port box, to.Port becomes 587; the regex
    // only checks for a trailing colon followed by digits.
    SmtpServer to = *server;
    // "host:587" in the server field names its own port; the port field gives it otherwise.
    if (!QRegularExpression(":[0-9]+$").match(edtSMTPServer->text().trimmed()).hasMatch())
        to.Port = spnPort->value();
    std::string outcome;
    try {
        // The progress window has one step per recipient, and the progress object lives only
        // within the try block.
        const auto progress =
            dialogs_.ShowProgress("Sending Emails", static_cast<int>(recipients.size()), true);
        const int sent = SendPlayerMail(to, content, recipients, *progress);
        // For example, 1 gives "1 email was sent." and 3 gives "3 emails were sent."
        outcome = std::to_string(sent) + (sent == 1 ? " email was sent." : " emails were sent.");
    } catch (const Error& e) {
        // The window stays open so that the server or the addresses can be put right.
        outcome = e.what();
    }
    // Both the count and the error text are shown in the same message box, and the dialog stays
    // open in either case.
    dialogs_.ShowMessage(outcome);
}

// A stored port that is not a number, or lies outside 1 to 65535, is ignored; for example, "70000"
// or an empty value keeps the default port.
void EmailPlayerDialog::readSettings() {
    edtSMTPServer->setText(QString::fromStdString(FileViewSetting(tournament_, SettingsPage, "SMTPServer")));
    edtFrom->setText(QString::fromStdString(FileViewSetting(tournament_, SettingsPage, "SendersEmail")));
    const QString port = QString::fromStdString(FileViewSetting(tournament_, SettingsPage, "SMTPPort"));
    bool valid = false;
    const int value = port.toInt(&valid);
    if (valid && value >= spnPort->minimum() && value <= spnPort->maximum())
        spnPort->setValue(value);
}

// The texts are stored untrimmed, and the port is stored as a decimal string that readSettings
// parses back.
void EmailPlayerDialog::writeSettings() const {
    SetFileViewSetting(tournament_, SettingsPage, "SMTPServer", edtSMTPServer->text().toStdString());
    SetFileViewSetting(tournament_, SettingsPage, "SendersEmail", edtFrom->text().toStdString());
    SetFileViewSetting(tournament_, SettingsPage, "SMTPPort", std::to_string(spnPort->value()));
}

} // namespace mw
