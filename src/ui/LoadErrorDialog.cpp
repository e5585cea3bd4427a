/*
 * Builds the modal "Load Errors" dialog. It shows two fixed explanatory lines, a list with one row
 * per message, and the note below the list only when one is given. A single OK button accepts the
 * dialog.
 */
#include "ui/LoadErrorDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw {

namespace {

// Plain text, so that a message containing markup characters shows as written. Word wrap keeps
// long notes inside the dialog.
QLabel* wrappedLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

LoadErrorDialog::LoadErrorDialog(const std::vector<std::string>& errors, const std::string& note,
                                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Load Errors");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        wrappedLabel("The following errors occured while loading your file.", "lblErrorsOccured", this));
    layout->addWidget(
        wrappedLabel("You may be able to continue using the program with this file but you will "
                     "probably need to regenerate and reschedule.",
                     "lblMayContinue", this));

    lstErrors = new QListWidget(this);
    lstErrors->setObjectName("lstErrors");
    for (const std::string& error : errors)
        lstErrors->addItem(QString::fromStdString(error));
    // About 70 average characters wide, so typical messages fit on one row.
    lstErrors->setMinimumWidth(lstErrors->fontMetrics().averageCharWidth() * 70);
    layout->addWidget(lstErrors, 1);

    // An empty note adds no label at all.
    if (!note.empty())
        layout->addWidget(wrappedLabel(QString::fromStdString(note), "lblNote", this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // OK has focus and is the default, so Enter closes the dialog.
    ok->setFocus();
}

} // namespace mw
