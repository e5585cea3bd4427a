/*
 * Builds a form for a machine address, a port and a sharing passphrase, and seeds the address and
 * port from the values saved by the last accepted Connect. Ask runs the dialog modally. The
 * overridden accept checks the trimmed address, saves the address and port, and only then closes,
 * so a blank address leaves the dialog open. Target reads the fields after exec returns: it trims
 * the address but passes the passphrase exactly as typed.
 */
#include "ui/ConnectDialog.h"

#include "model/Prompts.h"
#include "ui/PageWidgets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mw {

ConnectDialog::ConnectDialog(Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
    setObjectName("frmConnect");
    setWindowTitle("Connect To Machine");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtAddress = new QLineEdit(this);
    edtAddress->setObjectName("edtAddress");
    // The range 1 to 65000 is the same range the stored port is checked against below, and hiding
    // the group separator shows a port such as 4001 as plain digits.
    edtPort = NewSpin("edtPort", 1, 65000, "", this);
    edtPort->setGroupSeparatorShown(false);
    edtPassphrase = new QLineEdit(this);
    edtPassphrase->setObjectName("edtPassphrase");
    edtPassphrase->setEchoMode(QLineEdit::Password);
    edtPassphrase->setPlaceholderText("Empty when the server shares with its own machine only");
    form->addRow(BuddyLabel("&Machine Address (IP or Hostname)", edtAddress, this), edtAddress);
    form->addRow(BuddyLabel("&Port", edtPort, this), edtPort);
    form->addRow(BuddyLabel("Sharing pass&phrase", edtPassphrase, this), edtPassphrase);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* connectButton = buttons->addButton("&Connect", QDialogButtonBox::AcceptRole);
    connectButton->setObjectName("btnConnect");
    connectButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ConnectDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QSettings settings("Galewood", "kvt");
    edtAddress->setText(settings.value("ServerAddress").toString());
    bool valid = false;
    // The port is stored as text, so a missing, non-numeric or out-of-range value such as "70000"
    // fails the check and the field falls back to 4001.
    const int port = settings.value("ConnectPort").toString().toInt(&valid);
    edtPort->setValue(valid && port >= 1 && port <= 65000 ? port : 4001);
}

ConnectTarget ConnectDialog::Target() const {
    return {edtAddress->text().trimmed().toStdString(), edtPort->value(),
            edtPassphrase->text().toStdString()};
}

// Overriding accept routes both the Connect button and Enter (Connect is the default button)
// through the address check before anything is saved.
void ConnectDialog::accept() {
    if (edtAddress->text().trimmed().isEmpty()) {
        prompts_.ShowMessage("That is not a valid server address");
        return;
    }
    QSettings settings("Galewood", "kvt");
    settings.setValue("ServerAddress", edtAddress->text().trimmed());
    // The port is written as text so that the constructor's toInt parse reads it back.
    settings.setValue("ConnectPort", QString::number(edtPort->value()));
    QDialog::accept();
}

// The dialog lives on the stack, so Target must be read here, before it is destroyed on return.
std::optional<ConnectTarget> ConnectDialog::Ask(Prompts& prompts, QWidget* parent) {
    ConnectDialog dialog(prompts, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Target();
}

} // namespace mw
