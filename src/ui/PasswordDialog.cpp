/*
 * A modal password prompt. The constructor lays out a word-wrapped prompt, a masked line edit and
 * OK and Cancel buttons. Ask runs the dialog and turns the result into an optional standard
 * string. OK is the default button, so Enter in the field accepts.
 */
#include "ui/PasswordDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw {

PasswordDialog::PasswordDialog(const QString& caption, const QString& prompt, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);

    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setObjectName("lblPrompt");
    lblPrompt->setWordWrap(true);

    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    // Wide enough for a long pass phrase without the field looking cramped.
    edtPassword->setMinimumWidth(edtPassword->fontMetrics().averageCharWidth() * 36);
    lblPrompt->setBuddy(edtPassword);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edtPassword);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog is fixed at the size its layout asks for, so the user cannot resize it; the
    // wrapped prompt decides its height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The field holds the keyboard focus when the dialog appears, so typing can start at once.
    edtPassword->setFocus();
}

QString PasswordDialog::Text() const {
    return edtPassword->text();
}

// Cancel, Escape and closing the window all give nullopt. OK with an empty field gives an empty
// string, not nullopt, so callers can tell an empty password from a cancel.
std::optional<std::string> PasswordDialog::Ask(QWidget* parent, const std::string& caption,
                                               const std::string& prompt) {
    PasswordDialog dialog(QString::fromStdString(caption), QString::fromStdString(prompt), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Text().toStdString();
}

} // namespace mw
