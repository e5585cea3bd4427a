#pragma once

// moc cannot read the standard headers the core includes, and needs none of them.
#ifndef Q_MOC_RUN
#include "persistence/PlayerCsvFile.h"
#endif

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace mw {

// "Import Players": the records of a CSV file as they will be read, each column under its field name,
// with how many players they give, the separator the fields were split at and the record that would
// stop the import, so that a wrong file or a wrong order of day and month is caught before anything
// changes. OK imports.
class PlayerCsvImportDialog : public QDialog {
    Q_OBJECT
public:
    PlayerCsvImportDialog(const PlayerCsvFile::Contents& contents, DateOrder order,
                          QWidget* parent = nullptr);

    DateOrder Order() const;

private:
    void showPreview();

    const std::vector<PlayerCsvFile::Record> records_;
    QComboBox* cboDateOrder;
    QTableWidget* grdPreview;
    QLabel* lblCount;
    QPushButton* btnImport;
};

} // namespace mw
