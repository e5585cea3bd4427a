#pragma once

#include "model/Tournament.h"
#include "ui/PageBase.h"

#include <QStringList>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTimeEdit;
class QVBoxLayout;

namespace mw {

// The Tournament page: the tournament's name, description and dates, the times per match, the
// system and display options and the templates. Every change goes into the tournament as it is typed.
class TournamentPage : public PageBase {
    Q_OBJECT
public:
    explicit TournamentPage(PageHost& host, QWidget* parent = nullptr);
    // Closing the page stores the server port among the program's settings.
    ~TournamentPage() override;

    void RefreshView() override;

    // The names of the web template sets: the folders under HTML in the application directories.
    static QStringList WebTemplateNames();

private:
    QWidget* buildDetails();
    QWidget* buildDates();
    QWidget* buildTimeOptions();
    QWidget* buildSystemOptions();
    QWidget* buildTemplates();
    QCheckBox* addOption(QVBoxLayout* layout, const char* name, const QString& caption,
                         bool Tournament::*field);
    template <typename Value> void store(Value Tournament::*field, Value value);
    void storeDates();
    void showTimePerMatch();
    void timePerMatchChanged(int minutes);
    void autoSaveIntervalChanged(int minutes);
    void setSharingPassphrase(const QString& passphrase);
    void showSharing();
    void loadPlacementTemplateClick();
    void editPlacementTemplateClick();
    void loadGenerateTemplateClick();

    // Set while the fields are being filled, so that filling them is not taken for an edit.
    bool loading_ = false;
    QLineEdit* edtName;
    QPlainTextEdit* edtDescription;
    QDateEdit* edtStartDate;
    QTimeEdit* edtStartTime;
    QDateEdit* edtEntryDeadlineDate;
    QTimeEdit* edtEntryDeadlineTime;
    QComboBox* cboRoundCategory;
    QSpinBox* edtTimePerMatch;
    QSpinBox* edtRestPeriod;
    QSpinBox* edtAutoSaveInterval;
    QSpinBox* edtUndoLevels;
    QSpinBox* edtServerPort;
    QLineEdit* edtSharingPassphrase;
    QLabel* lblSharing;
    QComboBox* cboWebTemplate;
    QLineEdit* edtDrawPlacementTemplate;
    QLineEdit* edtDrawGenerateTemplate;
    std::vector<std::pair<QCheckBox*, bool Tournament::*>> options_;
};

} // namespace mw
