/*
 * Shows how a parsed CSV file will import before anything changes. The constructor copies the
 * file's records and builds a date-order choice, a read-only grid with one column per field name,
 * and a summary label, then calls showPreview. Each change of the date order calls showPreview
 * again: it asks PlayerImport::PreviewCsv to reread all records with that order and redraws the
 * grid and the label. After OK the caller reads Order() to import with the order the user settled
 * on.
 */
#include "ui/PlayerCsvImportDialog.h"

#include "commands/PlayerImport.h"
#include "ui/PageWidgets.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mw {

namespace {

// The file is shown, not loaded into the window: a few hundred rows tell whether the columns are right.
constexpr int ShownRows = 500;

} // namespace

// records_ is a copy of the file's records, so the preview can be rebuilt at any time from the
// dialog's own data.
PlayerCsvImportDialog::PlayerCsvImportDialog(const PlayerCsvFile::Contents& contents, DateOrder order,
                                             QWidget* parent)
    : QDialog(parent), records_(contents.Records) {
    setObjectName("frmPlayerCsvImport");
    setWindowTitle("Import Players");
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);

    auto* orderRow = new QHBoxLayout;
    cboDateOrder = new QComboBox(this);
    cboDateOrder->setObjectName("cboDateOrder");
    cboDateOrder->addItem("Day/Month/Year", static_cast<int>(DateOrder::DayMonthYear));
    cboDateOrder->addItem("Month/Day/Year", static_cast<int>(DateOrder::MonthDayYear));
    cboDateOrder->addItem("Year/Month/Day", static_cast<int>(DateOrder::YearMonthDay));
    // Each item's data is a DateOrder as an int, and the order passed in picks the starting item.
    cboDateOrder->setCurrentIndex(cboDateOrder->findData(static_cast<int>(order)));
    orderRow->addWidget(BuddyLabel("&Birth dates written", cboDateOrder, this));
    orderRow->addWidget(cboDateOrder);
    orderRow->addWidget(new QLabel("(YYYY-MM-DD is always read)", this));
    orderRow->addStretch(1);
    auto* separator = new QLabel(
        QString::fromStdString("Fields separated by " + PlayerCsvFile::SeparatorName(contents.Separator)),
        this);
    separator->setObjectName("lblSeparator");
    orderRow->addWidget(separator);
    layout->addLayout(orderRow);

    grdPreview = new QTableWidget(this);
    grdPreview->setObjectName("grdPreview");
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->setColumnCount(static_cast<int>(PlayerCsvFile::ColumnNames.size()));
    QStringList captions;
    for (const char* name : PlayerCsvFile::ColumnNames)
        captions << name;
    grdPreview->setHorizontalHeaderLabels(captions);
    // A column fits its contents up to a third of the dialog, so one long text leaves the others in view.
    grdPreview->horizontalHeader()->setMaximumSectionSize(320);
    layout->addWidget(grdPreview, 1);

    lblCount = new QLabel(this);
    lblCount->setObjectName("lblCount");
    lblCount->setWordWrap(true);
    layout->addWidget(lblCount);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    btnImport = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    btnImport->setObjectName("btnImport");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after the starting item is set, so choosing it raises no preview; the direct call
    // below draws the first one.
    connect(cboDateOrder, &QComboBox::currentIndexChanged, this, [this] { showPreview(); });
    showPreview();
}

// Casts back the int stored as item data, so each of the three items must keep its DateOrder value
// as data.
DateOrder PlayerCsvImportDialog::Order() const {
    return static_cast<DateOrder>(cboDateOrder->currentData().toInt());
}

// The whole preview is recomputed from records_ each time; only the grid rows are capped. Example:
// a file of 1200 records fills 500 grid rows, while the label still reads "N of 1200 players" and
// counts every record.
void PlayerCsvImportDialog::showPreview() {
    const PlayerImport::CsvPreview preview = PlayerImport::PreviewCsv(records_, Order());
    const int rows = std::min(static_cast<int>(preview.Rows.size()), ShownRows);
    grdPreview->setRowCount(rows);
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        const PlayerImport::CsvPreview::Row& shown = preview.Rows[static_cast<size_t>(row)];
        lines << QString::number(shown.Line);
        for (size_t column = 0; column < shown.Columns.size(); ++column)
            grdPreview->setItem(row, static_cast<int>(column),
                                new QTableWidgetItem(QString::fromStdString(shown.Columns[column])));
    }
    // Rows are named by their line in the file, so a failure's line can be found.
    grdPreview->setVerticalHeaderLabels(lines);
    grdPreview->resizeColumnsToContents();
    QString text = QString("%1 of %2 players will be imported.")
                       .arg(preview.Count)
                       .arg(static_cast<qsizetype>(preview.Rows.size()));
    if (preview.Failure)
        text += "\nThe import will stop at " + QString::fromStdString(*preview.Failure);
    // A few cuts are named; the rest are counted, so the label stays readable.
    constexpr size_t ShownCuts = 3;
    // Example: with five cut texts the first three are listed, and the label ends "... and 2 more
    // texts cut."
    for (size_t i = 0; i < std::min(preview.Cuts.size(), ShownCuts); ++i)
        text += "\n" + QString::fromStdString(preview.Cuts[i]);
    if (preview.Cuts.size() > ShownCuts)
        text += QString("\n... and %1 more texts cut.")
                    .arg(static_cast<qsizetype>(preview.Cuts.size() - ShownCuts));
    lblCount->setText(text);
    // Import stays disabled while no player would be imported.
    btnImport->setEnabled(preview.Count > 0);
}

} // namespace mw
