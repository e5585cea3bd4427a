#pragma once

#include <QDialog>

#include <string>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace mw {

class GenerateTemplateLibrary;
class Tournament;
class WindowDialogs;

// "Template Selection": picks the draw generation template the tournament generates with, and edits,
// checks, saves and deletes templates. Templates are saved in the user's own folder (the library's);
// OK makes the chosen template the tournament's and loads it, and stays open when it is not a good one.
class TemplateSelectorDialog : public QDialog {
    Q_OBJECT

public:
    TemplateSelectorDialog(const GenerateTemplateLibrary& library, Tournament& tournament,
                           WindowDialogs& dialogs, QWidget* parent = nullptr);

    QComboBox* cboTemplate = nullptr;
    QPlainTextEdit* mmTemplate = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnCheck = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void accept() override;

private:
    std::string selected() const;
    void fill(const std::string& select);
    void showSelected();
    bool save();
    void saveAsNew(bool empty);
    void deleteSelected();
    void check();

    const GenerateTemplateLibrary& library_;
    Tournament& tournament_;
    WindowDialogs& dialogs_;
};

} // namespace mw
