/*
 * A modal message box with a "don't show again" tick box. Ask offers Yes and No, Warn offers only
 * OK, and both pass the tick box's state back through the reference argument whichever way the
 * dialog was closed.
 */
#include "ui/MessageCheckDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw {

MessageCheckDialog::MessageCheckDialog(const QString& text, Buttons buttons, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Matchwright");

    auto* lblMessage = new QLabel(text, this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setWordWrap(true);
    // Plain text makes markup characters in a message show as written.
    lblMessage->setTextFormat(Qt::PlainText);
    // A minimum of about 50 average characters keeps wrapped messages from shrinking into a narrow
    // column.
    lblMessage->setMinimumWidth(lblMessage->fontMetrics().averageCharWidth() * 50);

    chkDontShow = new QCheckBox("Dont show me this again", this);
    chkDontShow->setObjectName("chkDontShow");

    auto* box = new QDialogButtonBox(this);
    if (buttons == Buttons::YesNo) {
        QPushButton* yes = box->addButton(QDialogButtonBox::Yes);
        yes->setText("Yes");
        yes->setObjectName("btnYes");
        // Makes Enter answer Yes.
        yes->setDefault(true);
        QPushButton* no = box->addButton(QDialogButtonBox::No);
        no->setText("No");
        no->setObjectName("btnNo");
        connect(yes, &QPushButton::clicked, this, &QDialog::accept);
        // No, like closing the window, rejects, so only Yes makes Ask return true.
        connect(no, &QPushButton::clicked, this, &QDialog::reject);
    } else {
        QPushButton* ok = box->addButton(QDialogButtonBox::Ok);
        ok->setText("OK");
        ok->setObjectName("btnOK");
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addSpacing(6);
    layout->addWidget(chkDontShow);
    layout->addWidget(box);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool MessageCheckDialog::DontShowAgain() const {
    return chkDontShow->isChecked();
}

bool MessageCheckDialog::Ask(QWidget* parent, const std::string& question, bool& dontShowAgain) {
    MessageCheckDialog dialog(QString::fromStdString(question), Buttons::YesNo, parent);
    const bool yes = dialog.exec() == QDialog::Accepted;
    // The tick box is read even after No or a close, so the caller can stop asking whatever the
    // answer was.
    dontShowAgain = dialog.DontShowAgain();
    return yes;
}

void MessageCheckDialog::Warn(QWidget* parent, const std::string& text, bool& dontShowAgain) {
    MessageCheckDialog dialog(QString::fromStdString(text), Buttons::Ok, parent);
    // The result of exec is ignored; only the tick box matters.
    dialog.exec();
    dontShowAgain = dialog.DontShowAgain();
}

} // namespace mw
