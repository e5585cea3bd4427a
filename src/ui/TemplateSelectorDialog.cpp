/*
 * Runs the template selection dialog. The combo lists the library's template names, the text box
 * shows the chosen template, and each button reads, writes, deletes or tries a template through
 * the library. fill rebuilds the combo and then shows the selection. Exceptions thrown by the
 * library are caught and shown as messages. Check and OK both try the template on the tournament
 * with Use; only OK closes the dialog, and only when Use succeeds or nothing is selected.
 */
#include "ui/TemplateSelectorDialog.h"

#include "generation/GenerateTemplateLibrary.h"
#include "ui/WindowDialogs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <exception>

namespace mw {

namespace {

QPushButton* newButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Not auto-default, so Enter triggers OK, the single default button, rather than whichever
    // button last had focus.
    button->setAutoDefault(false);
    return button;
}

// A name typed without the extension gets it, as the save dialog's default extension would give it.
std::string templateName(std::string name) {
    // Looks at the last four characters only: "draw" becomes "draw.kvd", and "draw.kvd" is kept as
    // it is. A name shorter than four characters always gets the extension.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".kvd") != 0)
        name += ".kvd";
    return name;
}

} // namespace

TemplateSelectorDialog::TemplateSelectorDialog(const GenerateTemplateLibrary& library, Tournament& tournament,
                                               WindowDialogs& dialogs, QWidget* parent)
    : QDialog(parent), library_(library), tournament_(tournament), dialogs_(dialogs) {
    setObjectName("frmTemplateSelector");
    setWindowTitle("Template Selection");
    auto* rows = new QVBoxLayout(this);
    auto* prompt = new QLabel("Please select a template to use for generating your draws:", this);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName("cboTemplate");
    prompt->setBuddy(cboTemplate);
    mmTemplate = new QPlainTextEdit(this);
    mmTemplate->setObjectName("mmTemplate");
    mmTemplate->setTabChangesFocus(true);
    mmTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmTemplate->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    rows->addWidget(prompt);
    rows->addWidget(cboTemplate);
    rows->addWidget(mmTemplate, 1);

    auto* files = new QHBoxLayout();
    btnNew = newButton("btnNew", "&New", this);
    btnSave = newButton("btnSave", "&Save", this);
    btnSaveAs = newButton("btnSaveAs", "Save &As", this);
    btnDelete = newButton("btnDelete", "&Delete", this);
    btnCheck = newButton("btnCheck", "C&heck Template", this);
    for (QPushButton* button : {btnNew, btnSave, btnSaveAs, btnDelete, btnCheck})
        files->addWidget(button);
    files->addStretch(1);
    btnOk = newButton("btnOk", "OK", this);
    btnOk->setDefault(true);
    btnCancel = newButton("btnCancel", "Cancel", this);
    files->addWidget(btnOk);
    files->addWidget(btnCancel);
    rows->addLayout(files);
    resize(560, 480);

    connect(cboTemplate, &QComboBox::currentIndexChanged, this, [this] { showSelected(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { saveAsNew(true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnSaveAs, &QPushButton::clicked, this, [this] { saveAsNew(false); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(btnCheck, &QPushButton::clicked, this, [this] { check(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Starts on the template the library reports as the tournament's current choice.
    fill(library_.Selected(tournament_));
}

std::string TemplateSelectorDialog::selected() const {
    // An empty string stands for no selection, and every caller checks for it before using the
    // library.
    return cboTemplate->currentIndex() < 0 ? std::string() : cboTemplate->currentText().toStdString();
}

void TemplateSelectorDialog::fill(const std::string& select) {
    {
        // The blocker stops clear, addItem and setCurrentIndex from calling showSelected for each
        // intermediate index. showSelected runs once below, after the blocker has gone out of
        // scope.
        const QSignalBlocker quiet(cboTemplate);
        cboTemplate->clear();
        for (const std::string& name : library_.Names())
            cboTemplate->addItem(QString::fromStdString(name));
        const int found = cboTemplate->findText(QString::fromStdString(select));
        // A name not found falls back to the first template, or to no selection (-1) when the
        // library is empty.
        cboTemplate->setCurrentIndex(found >= 0 ? found : (cboTemplate->count() > 0 ? 0 : -1));
    }
    showSelected();
}

void TemplateSelectorDialog::showSelected() {
    // Cleared first, so a failed read leaves the box empty instead of showing the previous
    // template's text.
    mmTemplate->clear();
    const std::string name = selected();
    if (name.empty())
        return;
    try {
        mmTemplate->setPlainText(QString::fromStdString(library_.Read(name)));
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
    }
}

bool TemplateSelectorDialog::save() {
    const std::string name = selected();
    // Nothing selected counts as success; check then stops at its own empty-name test.
    if (name.empty())
        return true;
    try {
        library_.Write(name, mmTemplate->toPlainText().toStdString());
        return true;
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
        return false;
    }
}

void TemplateSelectorDialog::saveAsNew(bool empty) {
    // A cancelled prompt or an empty name does nothing.
    const auto typed = dialogs_.AskText("Save Template", "Name of the template:", "");
    if (!typed || typed->empty())
        return;
    const std::string name = templateName(*typed);
    try {
        // New writes an empty template and Save As writes the text being edited. On success the
        // combo is refilled and selects the new name; a failed write leaves the combo unchanged.
        library_.Write(name, empty ? std::string() : mmTemplate->toPlainText().toStdString());
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
        return;
    }
    fill(name);
}

void TemplateSelectorDialog::deleteSelected() {
    const std::string name = selected();
    if (name.empty() || !dialogs_.AskYesNo("Are you sure you want to delete this template?"))
        return;
    try {
        library_.Delete(name);
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
        return;
    }
    // After a delete the combo falls back to its first remaining template, or to none.
    fill("");
}

void TemplateSelectorDialog::check() {
    // The edited text is saved before the check, so the check runs on what is shown, not on the
    // file's earlier contents. A failed save stops the check.
    if (!save())
        return;
    const std::string name = selected();
    if (name.empty())
        return;
    try {
        library_.Use(tournament_, name);
        dialogs_.ShowMessage("Your template is correct");
    } catch (const std::exception& failure) {
        dialogs_.ShowMessage(failure.what());
    }
}

void TemplateSelectorDialog::accept() {
    const std::string name = selected();
    if (!name.empty()) {
        try {
            // Use applies the chosen template to the tournament. With nothing selected, OK closes
            // the dialog and leaves the tournament unchanged.
            library_.Use(tournament_, name);
        } catch (const std::exception& failure) {
            // A template generation would refuse is not taken: the dialog stays for it to be mended.
            dialogs_.ShowMessage(failure.what());
            return;
        }
    }
    QDialog::accept();
}

} // namespace mw
